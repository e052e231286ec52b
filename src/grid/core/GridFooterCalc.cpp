#include "grid/core/GridFooterCalc.h"

#include <algorithm>

namespace zfw {

GridFooterCalc::GridFooterCalc(GridOps& ops, const GridDataHost& host) : m_ops(ops), m_host(host)
{
    m_ops.addListener(this);
}

GridFooterCalc::~GridFooterCalc() { m_ops.removeListener(this); }

void GridFooterCalc::setSettings(GridFooterSettings settings) { m_settings = std::move(settings); }

void GridFooterCalc::setSettingsProvider(std::function<GridFooterSettings()> provider)
{
    m_provider = std::move(provider);
}

TColumnCalcType GridFooterCalc::columnCalc(int ACol) const
{
    const CellStore& s = m_ops.store();
    const TCellProperties* p = s.GetGridObject(ACol, s.RowCount() - 1);
    return p ? p->CalcType : TColumnCalcType::acNONE;
}

void GridFooterCalc::setColumnCalc(int ACol, TColumnCalcType type)
{
    const CellStore& s = m_ops.store();
    {
        const bool was = std::exchange(m_writing, true);
        m_ops.changeProperties(ACol, s.RowCount() - 1,
                               [&](TCellProperties& p) { p.CalcType = type; });
        m_writing = was;
    }
    calcFooter(ACol);
}

void GridFooterCalc::calcFooter(int ACol)
{
    const GridFooterSettings settings = this->settings();
    if (!settings.enabled)
        return;
    if (ACol >= 0) {
        calcColumn(ACol, settings);
        return;
    }
    for (int c = 0; c < m_ops.store().TotalColCount(); ++c)
        calcColumn(c, settings);
}

namespace {

bool keepsNumbers(TColumnCalcType type)
{
    switch (type) {
    case TColumnCalcType::acSUM:
    case TColumnCalcType::acAVG:
    case TColumnCalcType::acMIN:
    case TColumnCalcType::acMAX:
    case TColumnCalcType::acSTDDEV: return true;
    default: return false;
    }
}

// Past this many touched rows a column is read whole: one pass costs what that many re-reads
// cost, without the bookkeeping.
constexpr int kMostTouchedRows = 4096;

}  // namespace

const GridFooterCalc::Kept* GridFooterCalc::keptRows(int ACol, TColumnCalcType type,
                                                     const GridCalc& calc, int from, int to,
                                                     const GridCalcSettings& cs, const Dirty* rows)
{
    const bool numbers = keepsNumbers(type);
    const bool distinct = type == TColumnCalcType::acDISTINCT;
    if (!numbers && !distinct) {
        m_kept.erase(ACol);
        return nullptr;
    }
    const CellStore& s = m_ops.store();
    const GridCalc::Rows range = calc.columnRows(from, to);
    const auto same = [&](const Kept& k) {
        return k.type == type && k.rowCount == s.RowCount() && k.totalRowCount == s.TotalRowCount()
               && k.grouped == cs.grouped && k.decimal == cs.locale.decimalSeparator
               && k.thousand == cs.locale.thousandSeparator && k.values.from == range.from
               && k.values.to == range.to && k.values.real == range.real
               && k.values.first == range.first;
    };
    auto it = m_kept.find(ACol);
    bool whole = !rows || rows->whole || it == m_kept.end() || !same(it->second);
    // A merged area shows its base cell's text in every cell it covers: a write there
    // changes rows that were not written.
    if (!whole)
        for (int r : rows->rows)
            if (r >= 0 && r < s.RowCount() && s.IsMergedCell(ACol, r)) {
                whole = true;
                break;
            }
    if (whole) {
        Kept k;
        k.type = type;
        k.rowCount = s.RowCount();
        k.totalRowCount = s.TotalRowCount();
        k.grouped = cs.grouped;
        k.decimal = cs.locale.decimalSeparator;
        k.thousand = cs.locale.thousandSeparator;
        if (numbers) {
            k.values = calc.readColumn(ACol, from, to);
        } else {
            k.values.from = range.from;
            k.values.to = range.to;
            k.values.real = range.real;
            k.values.first = range.first;
            for (int r = range.first; r <= range.last; ++r) {
                k.keys.push_back(calc.distinctKey(ACol, r, range.real));
                ++k.keyCounts[k.keys.back()];
            }
        }
        return &(m_kept[ACol] = std::move(k));
    }
    Kept& k = it->second;
    for (int r : rows->rows) {
        if (r < 0 || r >= s.RowCount())
            continue;
        const int row = range.real ? s.RealRowIndex(r) : r;
        const int i = row - k.values.first;
        if (numbers) {
            if (i >= 0 && i < int(k.values.cells.size()))
                k.values.cells[std::size_t(i)] = calc.readCell(ACol, row, range.real);
            continue;
        }
        if (i < 0 || i >= int(k.keys.size()))
            continue;
        QString key = calc.distinctKey(ACol, row, range.real);
        QString& was = k.keys[std::size_t(i)];
        if (key == was)
            continue;
        if (--k.keyCounts[was] <= 0)
            k.keyCounts.remove(was);
        ++k.keyCounts[key];
        was = std::move(key);
    }
    // The start of the minimum and maximum is read by display row: read it again always.
    if (numbers)
        k.values.start = calc.readStart(ACol, k.values.from);
    return &k;
}

void GridFooterCalc::calcColumn(int ACol, const GridFooterSettings& settings, const Dirty* rows)
{
    const CellStore& s = m_ops.store();
    const int L = s.RowCount() - 1;
    if (ACol < 0 || ACol >= s.TotalColCount() || L < 0)
        return;
    const TCellProperties* p = s.GetGridObject(ACol, L);
    if (!p) {
        m_kept.erase(ACol);
        return;
    }
    const int H = settings.calculateHiddenRows ? s.NumHiddenRows() : 0;
    const int from = s.FixedRows();
    const int to = L - 1 + H;
    GridCalcSettings cs = settings.calc;
    cs.footerVisible = true;
    const GridCalc calc(s, m_host, cs);
    // The type's top bit is a flag of its own, never part of the calculation asked for.
    const auto type = TColumnCalcType(int(p->CalcType) & 0x7F);
    const Kept* kept = keptRows(ACol, type, calc, from, to, cs, rows);
    const auto asFloat = [&](double v) {
        return settings.formatFloat ? settings.formatFloat(ACol, v) : QString::number(v, 'f', 2);
    };
    // A calculation that fails (a non-number where the minimum starts) leaves the cell empty:
    // a stale result would pass for a current one.
    const auto orEmpty = [&](const GridNumber& n) { return n.ok ? asFloat(n.value) : QString(); };
    QString text;
    switch (type) {
    case TColumnCalcType::acNONE:
    case TColumnCalcType::acSPREAD: return;
    case TColumnCalcType::acSUM: text = asFloat(kept->values.sum()); break;
    case TColumnCalcType::acAVG: text = asFloat(kept->values.avg()); break;
    case TColumnCalcType::acCOUNT: text = QString::number(L - from + H); break;
    case TColumnCalcType::acMIN: text = orEmpty(kept->values.extreme(false)); break;
    case TColumnCalcType::acMAX: text = orEmpty(kept->values.extreme(true)); break;
    case TColumnCalcType::acCUSTOM:
        if (settings.custom)
            text = settings.custom(ACol, L + H).value_or(QString());
        break;
    case TColumnCalcType::acDISTINCT: text = asFloat(double(kept->keyCounts.size())); break;
    case TColumnCalcType::acSTDDEV: text = orEmpty(kept->values.stdDev()); break;
    }
    ++m_recalculations;
    const bool was = std::exchange(m_writing, true);
    m_ops.setText(ACol, L, text);
    m_writing = was;
}

void GridFooterCalc::markDirty(int ACol, int Top, int Bottom)
{
    auto it = std::find_if(m_dirty.begin(), m_dirty.end(),
                           [ACol](const auto& d) { return d.first == ACol; });
    if (it == m_dirty.end()) {
        m_dirty.push_back({ACol, {}});
        it = m_dirty.end() - 1;
    }
    Dirty& d = it->second;
    if (d.whole)
        return;
    if (Top < 0 || Bottom - Top + 1 + int(d.rows.size()) > kMostTouchedRows) {
        d.whole = true;
        d.rows.clear();
        return;
    }
    for (int r = Top; r <= Bottom; ++r)
        d.rows.push_back(r);
}

void GridFooterCalc::gridChange(const GridChange& change)
{
    if (m_writing)
        return;
    const int L = m_ops.store().RowCount() - 1;
    switch (change.kind) {
    case GridChangeKind::Text:
    case GridChangeKind::Texts:
    case GridChangeKind::Cleared:
    case GridChangeKind::Hidden:
        // A write into the footer row itself changes no result.
        if (change.kind != GridChangeKind::Hidden && change.range.Top == L
            && change.range.Bottom == L)
            return;
        // Clearing a cell also frees its properties: a node record in column 0 decides which
        // rows count everywhere.
        if (change.kind == GridChangeKind::Cleared && change.range.Left == 0) {
            m_allDirty = true;
            break;
        }
        // A hidden row's text is named by real row, and a cleared cell may have split the
        // merged area it belonged to: that column is read whole.
        for (int c = change.range.Left; c <= change.range.Right && !m_allDirty; ++c)
            markDirty(c,
                      change.kind == GridChangeKind::Hidden
                              || change.kind == GridChangeKind::Cleared
                          ? -1
                          : change.range.Top,
                      change.range.Bottom);
        break;
    case GridChangeKind::Properties:
        // Node and summary records stand in column 0 and decide which rows count; a
        // calculation stored in the footer row is recalculated by whoever stored it.
        if (change.range.Left != 0)
            return;
        m_allDirty = true;
        break;
    case GridChangeKind::Graphic:
    case GridChangeKind::CheckState:
        // A check box's state or a progress value counts in its own column only.
        markDirty(change.range.Left, change.range.Top, change.range.Bottom);
        break;
    case GridChangeKind::ColWidth:
    case GridChangeKind::RowHeight:
    case GridChangeKind::DefaultSize: return;
    default:
        // Rows or columns came, went, moved or were hidden: every result may differ.
        m_allDirty = true;
        break;
    }
    if (m_ops.stepDepth() == 0)
        flush();
}

void GridFooterCalc::gridStepEnd() { flush(); }

void GridFooterCalc::flush()
{
    std::vector<std::pair<int, Dirty>> dirty;
    dirty.swap(m_dirty);
    const bool all = std::exchange(m_allDirty, false);
    const GridFooterSettings settings = this->settings();
    if (!settings.enabled) {
        // Changes pass unheard while the footer is off: what was kept may be out of date.
        m_kept.clear();
        return;
    }
    if (all) {
        calcFooter(-1);
        return;
    }
    for (const auto& [c, rows] : dirty)
        calcColumn(c, settings, &rows);
}

}  // namespace zfw
