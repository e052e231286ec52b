#pragma once
// The rest of the grid's plain text helpers: line-break and control-character conventions of
// the grid's text, CSV and print formats, the OEM code page, number characters, name casing,
// the clipboard's HTML header, colour texts and small string utilities. None keeps state;
// positions are 1-based with 0 for "not found", as the callers count them.

#include "common/ColorValues.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace zfw {

// Position of a wide substring (1-based, 0 when absent).
int WidePos(const QString& sub, const QString& text);

// Grid text files: only when the text has a CR or an LF, CR -> character 9, LF -> 8, NUL -> 1.
QString EncodeCtrlChars(const QString& text);
// Only when the text has a character 8: the reverse; then the first line unless keepAllLines.
QString DecodeCtrlChars(const QString& text, bool keepAllLines);
// The text before the first CR (all of it without one). With keepRest and a CR, the source
// keeps the text after the CR less one LF; otherwise the source becomes empty.
QString CutFirstLine(QString& text, bool keepRest);
QString CRToBR(const QString& text);
// CSV export of multi-line cells: CR LF -> character 11, then wrapped in double quotes.
QString QuoteMultiLine(const QString& text);
// CSV import: character 11 -> CR LF.
QString LTToCRLF(const QString& text);
// The CR of every CR LF removed.
QString RemoveCR(const QString& text);
QString StripCRChars(const QString& text);
QString CRToLF(const QString& text);
// CR -> "~", LF dropped; and back: "~" -> CR LF, a lone "^" (an empty cell) -> empty.
QString CRToTilde(const QString& text);
QString TildeToCRLF(const QString& text);

// The OEM code page is fixed to CP850 (Linux has no OEM code page of its own). A character
// the code page lacks becomes "?"; OemToString reads every byte.
QByteArray StringToOem(const QString& text);
QString OemToString(const QByteArray& bytes);

// Decimal digits 0-9 only (not every Unicode number).
bool IsDigitChar(QChar c);
bool IsDigitOrMinus(QChar c);
bool IsNumberBodyChar(QChar c, QChar thousandSep, QChar decimalSep);
bool IsNumberExportChar(QChar c);
bool IsNumberChar(QChar c, QChar thousandSep, QChar decimalSep);

// Capitalises each word: «o'brien-smith jr.» -> «O'Brien-Smith Jr.», «mcdonald» ->
// «McDonald», a trailing «iii» -> «III».
QString NameCase(const QString& text);
// Contains "://" or "mailto:" (case as written).
bool IsUrlText(const QString& text);
// The clipboard "HTML Format" around a fragment: the version and offset header, the fixed
// document head, the fragment and the tail; offsets count characters.
QString WrapCFHtml(const QString& fragment);
// "R<row>C<col>" (any case): true with (col, row) in point when both numbers read completely.
bool ParseRCRef(const QString& text, QPoint& point);
// Six upper-case hexadecimal digits RRGGBB of an RGB colour value (0x00BBGGRR).
QString ColorToHexText(TColor color);
// Each channel c becomes round(c + percent * c / 100), kept within 0..255: wrapping made a
// light colour dark.
TColor LightenColor(TColor rgb, int percent);

int PosInUpper(const QString& sub, const QString& text);
int PosOut(const QString& sub, const QString& text, int& position);
int CharPosOut(QChar c, const QString& text, int& position);
int CharPosIn(QChar c, const QString& text);
// The part before the delimiter, removed with the delimiter from text; empty and text
// unchanged when the delimiter is absent.
QString CutToDelimiter(QString& text, const QString& delimiter);
QString ConcatAllStrings(const QStringList& list);
QString DoubleQuoteChars(const QString& text);
// Every doubled c collapsed to one.
QString UndoubleChar(QChar c, const QString& text);
// The position of the last character of the first run of c of odd length; when there is none
// and the text ends with c, the last position; 0 otherwise.
int FindSingleChar(QChar c, const QString& text);
// How often FindSingleChar finds a position, each time continuing after it.
int CountSingleChar(QChar c, const QString& text);
int CountChar(QChar c, const QString& text);
void FillChars(QString& text, QChar c);

}  // namespace zfw
