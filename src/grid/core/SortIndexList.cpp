/*
 * Keeps the sort entries of a multi-column sort in TIntList's integers, one per column, and reads
 * them back through three helpers. entryOf packs a column and a direction into one integer,
 * columnOf unpacks the column and ascendingOf the direction. Every public method goes through
 * these helpers over GetInteger, SetInteger and Add, so the column and the direction of an entry
 * can each be replaced while the other is kept. SaveToString and LoadFromString turn the list into
 * a text of "u" or "d" pieces and read such a text back.
 */
#include "grid/core/SortIndexList.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace zfw {

namespace {

// The bits are built as unsigned values, so setting the top bit is no signed overflow; column 5
// descending gives 0x80000005, which is stored as a negative int32.
std::int32_t entryOf(int column, bool ascending)
{
    const std::uint32_t bits = std::uint32_t(column)
                               | (ascending ? 0u : TSortIndexList::kDescendingBit);
    return std::int32_t(bits);
}

// Masking off the direction bit gives the column again: 0x80000005 gives 5.
int columnOf(std::int32_t entry)
{
    return int(std::uint32_t(entry) & ~TSortIndexList::kDescendingBit);
}

bool ascendingOf(std::int32_t entry)
{
    return (std::uint32_t(entry) & TSortIndexList::kDescendingBit) == 0;
}

}  // namespace

bool TSortIndexList::AddIndex(int ColumnIndex, bool Ascending)
{
    if (ColumnIndex < 0)
        return false;
    Add(entryOf(ColumnIndex, Ascending));
    return true;
}

int TSortIndexList::FindIndex(int ColumnIndex) const
{
    for (int i = 0; i < Count(); ++i)
        if (columnOf(GetInteger(i)) == ColumnIndex)
            return i;
    return -1;
}

void TSortIndexList::ToggleIndex(int ColumnIndex)
{
    const int i = FindIndex(ColumnIndex);
    // The XOR changes only the top bit: column 3 ascending (3) becomes 0x80000003, and toggling
    // again gives back 3.
    if (i >= 0)
        SetInteger(i, std::int32_t(std::uint32_t(GetInteger(i)) ^ kDescendingBit));
}

int TSortIndexList::SortColumns(int i) const
{
    return i >= 0 && i < Count() ? columnOf(GetInteger(i)) : -1;
}

bool TSortIndexList::SetSortColumns(int i, int ColumnIndex)
{
    if (i < 0 || i >= Count() || ColumnIndex < 0)
        return false;
    // The old entry's direction is read first and packed with the new column.
    return SetInteger(i, entryOf(ColumnIndex, ascendingOf(GetInteger(i))));
}

bool TSortIndexList::SortDirections(int i) const
{
    return i >= 0 && i < Count() && ascendingOf(GetInteger(i));
}

bool TSortIndexList::SetSortDirections(int i, bool Ascending)
{
    if (i < 0 || i >= Count())
        return false;
    return SetInteger(i, entryOf(columnOf(GetInteger(i)), Ascending));
}

QString TSortIndexList::SaveToString() const
{
    QStringList parts;
    for (int i = 0; i < Count(); ++i) {
        const std::int32_t e = GetInteger(i);
        // Entries for column 2 ascending and column 7 descending give "u2;d7".
        parts << QStringLiteral("%1%2").arg(QChar(ascendingOf(e) ? u'u' : u'd')).arg(columnOf(e));
    }
    return parts.join(u';');
}

bool TSortIndexList::LoadFromString(const QString& s, QString* badPiece)
{
    std::vector<std::pair<int, bool>> read;
    // An empty text splits into one empty piece, which the size check skips, so an empty text
    // clears the list.
    for (const QString& piece : s.split(u';')) {
        if (piece.size() < 2)
            continue;
        bool ok = false;
        // The number is read as a qlonglong, so a column beyond the int range still fails the
        // kMaxColumn check before it is narrowed; a text that is no number, such as "ux", sets ok
        // to false.
        const qlonglong column = piece.mid(1).toLongLong(&ok);
        if (!ok || column < 0 || column > kMaxColumn) {
            if (badPiece)
                *badPiece = piece;
            return false;
        }
        read.emplace_back(int(column), piece.front() == u'u');
    }
    // Every piece has already been checked, so a refused text leaves the list unchanged; AddIndex
    // cannot refuse here because each column is at least 0.
    Clear();
    for (const auto& [column, ascending] : read)
        AddIndex(column, ascending);
    return true;
}

}  // namespace zfw
