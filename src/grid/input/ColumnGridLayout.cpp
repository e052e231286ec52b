// The column grid's saved column positions: each item's position when the grid was loaded,
// so that loading them twice gives the same arrangement.

#include "grid/ColumnGrid.h"
#include "grid/core/ColumnLayout.h"

#include <QDir>
#include <QFileInfo>

namespace zfw {

QString TExtColumnGrid::SaveColPositions() const
{
    if (ColumnSize.Location != TColumnSize::clIniFile)
        return TExtStringGrid::SaveColPositions();
    if (ColumnSize.Key.isEmpty() || ColumnSize.Section.isEmpty())
        return {};
    return SaveColumnPositions(ColumnSize.Key, ColumnSize.Section);
}

QString TExtColumnGrid::LoadColPositions()
{
    if (ColumnSize.Location != TColumnSize::clIniFile)
        return TExtStringGrid::LoadColPositions();
    if (ColumnSize.Key.isEmpty() || ColumnSize.Section.isEmpty())
        return {};
    return LoadColumnPositions(ColumnSize.Key, ColumnSize.Section);
}

QString TExtColumnGrid::SaveColumnPositions(const QString& Key, const QString& Section) const
{
    std::vector<int> positions;
    for (int i = 0; i < Columns().Count(); ++i)
        positions.push_back(Columns()[i]->DefIdx());
    // A bare name went to the current folder, so positions saved from one folder were lost
    // when the program next started from another; it names the configuration folder's file.
    const QString file = profileFile(Key);
    if (file != Key && !QDir().mkpath(QFileInfo(file).absolutePath()))
        return QStringLiteral("%1: the folder cannot be made").arg(file);
    return writeLayoutEntries(file, Section, QStringLiteral("CP"), positions);
}

QString TExtColumnGrid::LoadColumnPositions(const QString& Key, const QString& Section)
{
    const int n = Columns().Count();
    const QString file = profileFile(Key);
    const LayoutEntries read = readLayoutEntries(file, Section, QStringLiteral("CP"), n);
    if (!read.error.isEmpty())
        return read.error;
    std::vector<int> saved;
    for (const auto& v : read.values) {
        // -1 is what a missing entry reads as: nothing saved, nothing to do.
        if (!v || *v == -1)
            return {};
        saved.push_back(*v);
    }
    // Repeated or out-of-range positions made the moves below loop for ever or reach outside
    // the items; only an arrangement of the items is applied.
    if (!isColumnPermutation(saved, n))
        return QStringLiteral(
                   "%1: column positions refused: they are no arrangement of columns "
                   "0..%2")
            .arg(file)
            .arg(n - 1);
    BeginUpdate();
    ResetColumnOrder();
    if (Columns().Count() == n) {
        for (int j = 0; j < n; ++j)
            Columns()[saved[std::size_t(j)]]->SetDefIdx(j);
        Columns().ResetOrganization();
        for (int k = 0; k < n; ++k)
            Columns()[k]->SetDefIdx(saved[std::size_t(k)]);
    }
    EndUpdate();
    return {};
}

}  // namespace zfw
