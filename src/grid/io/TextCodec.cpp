/*
 * Reads and writes text in the exchange formats' encodings. On reading, detectBom picks the
 * encoding from a leading mark and exactly that mark is cut off. UTF-8 and UTF-16 then go to Qt's
 * decoders and everything else to decodeCodePage. decodeTextPreferUtf8 first tries a strict UTF-8
 * read of unmarked bytes and falls back to decodeText when that read reports an error. Code-page
 * output goes through encodeWith, which feeds one character at a time to an iconv converter from
 * UTF-32LE so that an unknown character can be replaced on its own. Pure ASCII skips iconv in both
 * directions, and the Iconv holder closes each converter it opened.
 */
#include "grid/io/TextCodec.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace zfw {

TextEncoding detectBom(const QByteArray& bytes, int* bomLength)
{
    // The cast to unsigned char lets the bytes compare with 0xEF, 0xFF and so on even where char
    // is signed.
    const auto at = [&](int i) { return static_cast<unsigned char>(bytes[i]); };
    int len = 0;
    TextEncoding e = TextEncoding::CodePage;
    if (bytes.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        e = TextEncoding::Utf8;
        len = 3;
    } else if (bytes.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE) {
        e = TextEncoding::Utf16LE;
        len = 2;
    } else if (bytes.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF) {
        e = TextEncoding::Utf16BE;
        len = 2;
    }
    // bomLength may be null; decodeTextPreferUtf8 passes nullptr because it only needs the kind.
    if (bomLength)
        *bomLength = len;
    return e;
}

QString decodeText(const QByteArray& bytes, const QByteArray& codePage)
{
    int bom = 0;
    const TextEncoding e = detectBom(bytes, &bom);
    // A view past the mark's 0, 2 or 3 bytes; nothing is copied for the Unicode paths.
    const QByteArrayView body(bytes.constData() + bom, bytes.size() - bom);
    // Exactly one mark goes: the decoders used to drop a second one, which belongs to the
    // text (a first cell that starts with U+FEFF lost it).
    constexpr auto keepMark = QStringDecoder::Flag::Stateless
                              | QStringDecoder::Flag::ConvertInitialBom;
    switch (e) {
    case TextEncoding::Utf8: return decodeUtf8(body);
    case TextEncoding::Utf16LE: {
        QStringDecoder d(QStringDecoder::Utf16LE, keepMark);
        return d.decode(body);
    }
    case TextEncoding::Utf16BE: {
        QStringDecoder d(QStringDecoder::Utf16BE, keepMark);
        return d.decode(body);
    }
    case TextEncoding::CodePage: break;
    }
    // decodeCodePage takes a QByteArray, so only this path copies the body.
    return decodeCodePage(QByteArray(body.data(), body.size()), codePage);
}

QString decodeUtf8(QByteArrayView bytes)
{
    QStringDecoder d(QStringDecoder::Utf8,
                     QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return d.decode(bytes);
}

QString decodeTextPreferUtf8(const QByteArray& bytes, const QByteArray& codePage)
{
    // Only unmarked bytes get the UTF-8 attempt; a marked file goes straight to decodeText and its
    // mark decides.
    if (detectBom(bytes, nullptr) == TextEncoding::CodePage) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(bytes);
        // The stateless decoder counts both an invalid sequence and one cut off at the end as an
        // error, so such bytes fall back to the code page.
        if (!utf8.hasError())
            return text;
    }
    return decodeText(bytes, codePage);
}

namespace {

// One converter for one call; closed on every path.
class Iconv {
public:
    // iconv_open returns (iconv_t)-1 on failure, which ok() tests; the destructor closes only a
    // descriptor that opened.
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (ok())
            iconv_close(m_cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

bool isAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

}  // namespace

namespace {
QByteArray encodeWith(const QString& text, const QByteArray& codePage, bool charRefs);
}

QByteArray encodeCodePage(const QString& text, const QByteArray& codePage)
{
    return encodeWith(text, codePage, false);
}

QByteArray encodeCodePageCharRefs(const QString& text, const QByteArray& codePage)
{
    return encodeWith(text, codePage, true);
}

namespace {

QByteArray encodeWith(const QString& text, const QByteArray& codePage, bool charRefs)
{
    // Text below 0x80 is written as it stands, without opening a converter.
    if (isAscii(text))
        return text.toLatin1();
    Iconv cd(codePage.constData(), "UTF-32LE");
    if (!cd.ok())
        return charRefs ? encodeWith(text, "ISO-8859-1", true) : text.toLatin1();
    // Whole characters (surrogate pairs joined), so that one unknown character is one "?".
    const QList<uint> ucs4 = text.toUcs4();
    QByteArray out;
    out.reserve(text.size());
    char buf[16];
    for (const uint u : ucs4) {
        // The code point as four little-endian bytes, matching the "UTF-32LE" source: U+20AC gives
        // AC 20 00 00.
        char in[4] = {char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF),
                      char((u >> 24) & 0xFF)};
        char* ip = in;
        std::size_t il = 4;
        char* op = buf;
        std::size_t ol = sizeof buf;
        if (u < 0x80) {
            out.append(char(u));
            continue;
        }
        // A failed call, or one that left input unconsumed, counts as unknown. The null call
        // resets the converter's state before the next character, and U+20AC then comes out as
        // "&#8364;" or "?".
        if (iconv(cd.get(), &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || il != 0) {
            iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
            out.append(charRefs ? "&#" + QByteArray::number(u) + ";" : QByteArray("?"));
            continue;
        }
        // op has moved past the bytes written for this one character; 16 bytes is room for one.
        out.append(buf, int(op - buf));
    }
    return out;
}

}  // namespace

QString decodeCodePage(const QByteArray& bytes, const QByteArray& codePage)
{
    bool ascii = true;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(bytes);
    // The output is UTF-16LE, so each pair of bytes in buf is one UTF-16 unit.
    Iconv cd("UTF-16LE", codePage.constData());
    if (!cd.ok())
        return QString::fromLatin1(bytes);
    QString out;
    out.reserve(bytes.size());
    std::vector<char> buf(4096);
    char* ip = const_cast<char*>(bytes.constData());
    std::size_t il = std::size_t(bytes.size());
    while (il > 0) {
        char* op = buf.data();
        std::size_t ol = buf.size();
        // E2BIG only means buf filled up: what was converted is appended and the loop calls again
        // from where ip stopped.
        const std::size_t r = iconv(cd.get(), &ip, &il, &op, &ol);
        out.append(
            QStringView(reinterpret_cast<const char16_t*>(buf.data()), (op - buf.data()) / 2));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // An undecodable or cut-off byte: one replacement character, then on.
            out.append(QChar::ReplacementCharacter);
            // The byte that failed is skipped and the state is reset, so decoding goes on and one
            // bad byte costs one U+FFFD.
            ++ip;
            --il;
            iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

QByteArray encodeUtf16LE(const QString& text, bool withBom)
{
    QByteArray out;
    out.reserve(text.size() * 2 + 2);
    if (withBom)
        out.append("\xFF\xFE", 2);
    // Each UTF-16 unit goes out low byte first; a surrogate pair passes as its two units.
    for (const QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

QByteArray encodeUtf8(const QString& text, bool withBom)
{
    QByteArray out;
    if (withBom)
        out.append("\xEF\xBB\xBF", 3);
    out.append(text.toUtf8());
    return out;
}

}  // namespace zfw
