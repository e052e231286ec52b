#pragma once
// The floating footer's results without a widget: each column whose last-row cell names a
// calculation (TColumnCalcType in its properties) gets the result over the data rows written
// into that cell. It listens to the operations: a text change recalculates only the footer
// columns it touched, a change of rows recalculates every footer column.
//
// Each calculated column keeps its rows as read (numbers, or the distinct texts with their
// counts): a text change re-reads only the cells it touched and folds the kept rows again,
// the same fold over the same rows as a full pass, so the result is the full pass's to the
// last bit. Anything else (rows or columns moved, hidden or shown, merged cells, other
// settings) reads the column whole again.

#include "grid/core/GridCalc.h"
#include "grid/core/GridOps.h"
#include "grid/core/GridSettingsEnums.h"

#include <QHash>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace zfw {

struct GridFooterSettings {
    // Visible, fsFixedLastRow and EnableCalculation: without all three nothing is written.
    bool enabled = false;
    bool calculateHiddenRows = true;
    GridCalcSettings calc;
    // The text of a float result in cell (ACol, footer row); empty: "%.2f"-like default.
    std::function<QString(int ACol, double value)> formatFloat;
    // The application's text for acCUSTOM (ARow is the footer row plus the hidden rows); no
    // value when it has no handler, which empties the cell.
    std::function<std::optional<QString>(int ACol, int ARow)> custom;
};

class GridFooterCalc final : public GridChangeListener {
public:
    // Listens to ops for its lifetime; host answers display texts and node rows.
    GridFooterCalc(GridOps& ops, const GridDataHost& host);
    ~GridFooterCalc() override;
    GridFooterCalc(const GridFooterCalc&) = delete;
    GridFooterCalc& operator=(const GridFooterCalc&) = delete;

    void setSettings(GridFooterSettings settings);
    // Settings read afresh at each calculation (a grid whose switches are plain fields).
    void setSettingsProvider(std::function<GridFooterSettings()> provider);
    GridFooterSettings settings() const { return m_provider ? m_provider() : m_settings; }

    // The calculation in the properties of (ACol, RowCount - 1); acNONE without properties.
    TColumnCalcType columnCalc(int ACol) const;
    // Stores the calculation in that cell's properties and recalculates the column.
    void setColumnCalc(int ACol, TColumnCalcType type);

    // One column, or with -1 every column holding a calculation, each read whole.
    void calcFooter(int ACol);
    // Results written since construction (one per column calculated), for upkeep measures.
    long long recalculations() const { return m_recalculations; }

    void gridChange(const GridChange& change) override;
    void gridStepEnd() override;

private:
    // The rows a column's result was last folded from, and what they were read under.
    struct Kept {
        TColumnCalcType type = TColumnCalcType::acNONE;
        int rowCount = 0;
        int totalRowCount = 0;
        bool grouped = false;
        QChar decimal;
        QChar thousand;
        ColumnValues values;            // the number kinds
        std::vector<QString> keys;      // acDISTINCT: each row's key
        QHash<QString, int> keyCounts;  // acDISTINCT: rows per key
    };
    // A column's touched display rows since its last result; `whole` reads it all again.
    struct Dirty {
        bool whole = false;
        std::vector<int> rows;
    };

    // rows: the display rows changed since the kept read; null reads the column whole.
    void calcColumn(int ACol, const GridFooterSettings& settings, const Dirty* rows = nullptr);
    // The kept rows of the column brought up to date (re-read whole when `rows` is null or
    // they were read under other conditions); null for a kind that keeps nothing.
    const Kept* keptRows(int ACol, TColumnCalcType type, const GridCalc& calc, int from, int to,
                         const GridCalcSettings& cs, const Dirty* rows);
    void markDirty(int ACol, int Top, int Bottom);
    void flush();

    GridOps& m_ops;
    const GridDataHost& m_host;
    GridFooterSettings m_settings;
    std::function<GridFooterSettings()> m_provider;
    // Columns touched by text changes not yet recalculated (real columns), in order of touch.
    std::vector<std::pair<int, Dirty>> m_dirty;
    std::map<int, Kept> m_kept;
    bool m_allDirty = false;
    bool m_writing = false;
    long long m_recalculations = 0;
};

}  // namespace zfw
