// Column layouts kept between runs: as one line of text, and as entries of a settings file
// ("Col" widths, "Pos" order). Every reader checks all it read before the grid changes, so a
// damaged or hostile layout leaves the grid as it was and says why.

#include "grid/ExtGrid_p.h"
#include "grid/core/ColumnLayout.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>

namespace zfw {

QString TExtStringGrid::ColumnStatesToString() const
{
    ColumnLayout l;
    l.count = store().TotalColCount();
    for (int i = 0; i < l.count; ++i) {
        const int w = i < ColCount() ? ColWidths(i) : DefaultColWidth();
        l.widths.push_back(std::clamp(w, 0, ColumnLayout::kMaxWidth));
        l.visible.push_back(!IsHiddenColumn(i));
    }
    if (isColumnPermutation(d->m_columnOrder, l.count))
        l.order = d->m_columnOrder;
    return columnLayoutToString(l);
}

QString TExtStringGrid::StringToColumnStates(const QString& Value, const QString& source)
{
    const ColumnLayoutRead read = columnLayoutFromString(Value, source);
    if (!read.ok())
        return read.error;
    const ColumnLayout& l = *read.layout;
    const int shown = int(std::count(l.visible.begin(), l.visible.end(), true));
    if (shown <= FixedCols())
        return QStringLiteral(
                   "%1: column layout refused: it leaves no column beside the fixed "
                   "ones")
            .arg(source);

    BeginUpdate();
    d->m_columnOrder.clear();
    UnHideColumnsAll();
    SetColCount(l.count);
    if (!l.order.empty())
        applyColumnOrder(l.order);
    // Downwards, so that the real indexes of the columns still to hide do not shift.
    for (int c = l.count - 1; c >= 0; --c)
        if (!l.visible[std::size_t(c)])
            HideColumn(c);
    const bool stretch = ColumnSize.Stretch();
    ColumnSize.SetStretch(false);
    // A stretched layout makes the stretch column's width the default one, so that columns
    // added later open as wide as the layout's stretch column.
    if (stretch) {
        const int sc = ColumnSize.StretchColumn == -1 ? ColCount() - 1 : ColumnSize.StretchColumn;
        if (sc >= 0 && sc < ColCount())
            SetDefaultColWidth(ColWidths(sc));
    }
    for (int i = 0; i < ColCount(); ++i)
        SetColWidths(i, l.widths[std::size_t(i)]);
    ColumnSize.SetStretch(stretch);
    if (stretch)
        StretchColumn(ColumnSize.StretchColumn);
    EndUpdate();
    return {};
}

QString TExtStringGrid::columnSizeFile() const
{
    if (ColumnSize.Key.isEmpty())
        return {};
    if (ColumnSize.Location == TColumnSize::clIniFile)
        return ColumnSize.Key;
    // The per-user place: one file per key in the user's configuration folder. The key is
    // made a plain file name so that it can never point outside that folder.
    QString name = ColumnSize.Key;
    for (QChar& ch : name)
        if (!ch.isLetterOrNumber() && ch != u'-' && ch != u'_')
            ch = u'_';
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(dir).filePath(QStringLiteral("zfw-grid/") + name + QStringLiteral(".ini"));
}

QString TExtStringGrid::SaveColSizes() const
{
    const QString file = columnSizeFile();
    if (file.isEmpty() || ColumnSize.Section.isEmpty())
        return {};
    std::vector<int> widths;
    for (int i = 0; i < ColCount(); ++i)
        widths.push_back(ColWidths(i));
    return writeLayoutEntries(file, ColumnSize.Section, QStringLiteral("Col"), widths);
}

QString TExtStringGrid::LoadColSizes()
{
    const QString file = columnSizeFile();
    if (file.isEmpty() || ColumnSize.Section.isEmpty())
        return {};
    const LayoutEntries read = readLayoutEntries(file, ColumnSize.Section, QStringLiteral("Col"),
                                                 ColCount());
    if (!read.error.isEmpty())
        return read.error;
    for (std::size_t i = 0; i < read.values.size(); ++i)
        if (const auto w = read.values[i]; w && (*w < 0 || *w > ColumnLayout::kMaxWidth))
            return QStringLiteral("%1: column widths refused: Col%2 is no width within 0..%3")
                .arg(file)
                .arg(i)
                .arg(ColumnLayout::kMaxWidth);
    for (int i = 0; i < ColCount(); ++i)
        if (const auto w = read.values[std::size_t(i)]; w && *w != ColWidths(i))
            SetColWidths(i, *w);
    return {};
}

QString TExtStringGrid::SaveColPositions() const
{
    const QString file = columnSizeFile();
    if (file.isEmpty() || ColumnSize.Section.isEmpty())
        return {};
    return writeLayoutEntries(file, ColumnSize.Section, QStringLiteral("Pos"), d->m_columnOrder);
}

QString TExtStringGrid::LoadColPositions()
{
    const QString file = columnSizeFile();
    if (file.isEmpty() || ColumnSize.Section.isEmpty())
        return {};
    const int n = store().TotalColCount();
    const LayoutEntries read = readLayoutEntries(file, ColumnSize.Section, QStringLiteral("Pos"),
                                                 n);
    if (!read.error.isEmpty())
        return read.error;
    // Without a first entry nothing was saved.
    if (read.values.empty() || !read.values.front() || *read.values.front() == -1)
        return {};
    std::vector<int> order;
    for (const auto& v : read.values)
        if (v && *v != -1)
            order.push_back(*v);
    if (!isColumnPermutation(order, n))
        return QStringLiteral("%1: column order refused: it is no arrangement of columns 0..%2")
            .arg(file)
            .arg(n - 1);

    BeginUpdate();
    std::vector<int> hidden;
    for (int c = 0; c < n; ++c)
        if (IsHiddenColumn(c))
            hidden.push_back(c);
    UnHideColumnsAll();
    applyColumnOrder(order);
    for (auto it = hidden.rbegin(); it != hidden.rend(); ++it)
        HideColumn(*it);
    EndUpdate();
    return {};
}

}  // namespace zfw
