#pragma once
// Reading an EDS file: its text, its prepared lines and an index of its sections and keys, so
// that a decoder looks an entry up instead of scanning the file once per member.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace zfw {

// The file's lines, decoded from UTF-8 or UTF-16 with a byte-order mark, else from UTF-8 when
// valid, else from Windows-1252. Nothing and *error set (naming the file) when it cannot be read.
std::optional<QStringList> readEdsLines(const QString& path, QString* error);

// The first c of the line at or after from that stands outside double quotes, or -1: a "$",
// ";" or bracket inside a quoted name or help text is text, not syntax.
qsizetype edsIndexOutsideQuotes(QStringView line, QChar c, qsizetype from = 0);

// A line trimmed, cut at its first "$" outside double quotes (a comment) and trimmed again.
// A "$" inside a quoted text is text: cutting there lost the entry's end and read the next
// entry's line into it.
QString prepareEdsLine(QStringView raw);

// Decimal with a sign, or hexadecimal after "0x" or "$" (up to 16 digits give the 64-bit
// pattern); nothing for any other text. The text is taken as it stands, blanks included.
std::optional<qint64> parseEdsInt64(QStringView s);

// Fields of an entry text by the comma rule of assembly, parameter and enumeration entries:
// "," separates; an empty text has no field, a final "," adds an empty one; a field whose
// first non-blank character is a double quote runs to the closing quote ("" stands for one)
// and loses its quotes; other fields are kept as they stand.
QStringList splitEdsCommaList(QStringView text);

// The prepared non-empty lines of an EDS file, cut into sections at every line holding a "["
// and a later "]" outside double quotes (brackets in a quoted text end no section), with the
// lines of each section indexed by their key (the text before the first "=", trimmed).
class EdsIndex {
public:
    explicit EdsIndex(const QStringList& rawLines);

    struct Section {
        qsizetype header = -1;  // the line holding "[" and "]"
        qsizetype end = 0;      // one past the section's last line
        QHash<QString, QList<qsizetype>> keys;
    };

    const QStringList& lines() const { return m_lines; }
    // The first section whose header line contains marker (exact case), or null.
    const Section* section(QStringView marker) const;
    // The lines of section s that start entry key, in file order.
    QList<qsizetype> keyLines(const Section& s, const QString& key) const;

private:
    QStringList m_lines;
    QList<Section> m_sections;
};

}  // namespace zfw
