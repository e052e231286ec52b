#pragma once
// Text of files in the encodings the exchange formats use: UTF-8 and UTF-16 chosen by a
// byte-order mark, and single-byte code pages (the "ANSI" and "OEM" pages of the other
// platform) through the system's iconv. Bad input never fails: an undecodable byte gives
// U+FFFD, a character the code page lacks gives "?".

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zfw {

enum class TextEncoding { CodePage, Utf8, Utf16LE, Utf16BE };

// The encoding named by a byte-order mark at the start of bytes (CodePage when there is none)
// and the mark's length.
TextEncoding detectBom(const QByteArray& bytes, int* bomLength);

// The whole of bytes as text: the mark decides, else the code page. Only the first mark is
// taken as one; a second belongs to the text.
QString decodeText(const QByteArray& bytes, const QByteArray& codePage);
// The same, but bytes without a mark that are valid UTF-8 are read as UTF-8 (text files made
// here are UTF-8 without a mark; a code-page text with bytes above 127 is hardly ever valid
// UTF-8).
QString decodeTextPreferUtf8(const QByteArray& bytes, const QByteArray& codePage);

// UTF-8 bytes as text, a U+FEFF at the start kept (QString::fromUtf8 drops it).
QString decodeUtf8(QByteArrayView bytes);

// Text in a code page; without a usable iconv converter for the name, Latin-1.
QByteArray encodeCodePage(const QString& text, const QByteArray& codePage);
// The same, with a character the code page lacks written as "&#N;" (its code point).
QByteArray encodeCodePageCharRefs(const QString& text, const QByteArray& codePage);
QString decodeCodePage(const QByteArray& bytes, const QByteArray& codePage);

QByteArray encodeUtf16LE(const QString& text, bool withBom);
QByteArray encodeUtf8(const QString& text, bool withBom);

}  // namespace zfw
