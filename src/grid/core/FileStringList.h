#pragma once
// A list of lines read and written like a text file: a read cursor and a pending line.

#include <QString>
#include <QStringList>

namespace zfw {

class TFileStringList : public QStringList {
public:
    using QStringList::QStringList;

    // Cursor to the first line, pending text dropped.
    void Reset();
    bool Eof() const { return fp >= size(); }
    // The line at the cursor, cursor + 1; false (s cleared) at or past the end.
    bool ReadLn(QString& s);
    // Appends to the pending text.
    void Write(const QString& s) { cache += s; }
    // The pending text followed by s as a new line; the pending text is cleared.
    void WriteLn(const QString& s);

private:
    qsizetype fp = 0;
    QString cache;
};

}  // namespace zfw
