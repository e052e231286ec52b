/*
 * Serves the list as a text file: ReadLn takes lines at a cursor, Write gathers pending text until
 * WriteLn appends it.
 */
#include "grid/core/FileStringList.h"

namespace zfw {

void TFileStringList::Reset()
{
    fp = 0;
    cache.clear();
}

bool TFileStringList::ReadLn(QString& s)
{
    if (fp < 0 || fp >= size()) {
        s.clear();
        return false;
    }
    s = at(fp++);
    return true;
}

void TFileStringList::WriteLn(const QString& s)
{
    append(cache + s);
    cache.clear();
}

}  // namespace zfw
