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

void GridFooterCalc::calcColumn(int ACol, const GridFooterSettings& settings)
{
    const CellStore& s = m_ops.store();
    const int L = s.RowCount() - 1;
    if (ACol < 0 || ACol >= s.TotalColCount() || L < 0)
        return;
    const TCellProperties* p = s.GetGridObject(ACol, L);
    if (!p)
        return;
    const int H = settings.calculateHiddenRows ? s.NumHiddenRows() : 0;
    const int from = s.FixedRows();
    const int to = L - 1 + H;
    GridCalcSettings cs = settings.calc;
    cs.footerVisible = true;
    const GridCalc calc(s, m_host, cs);
    const auto asFloat = [&](double v) {
        return settings.formatFloat ? settings.formatFloat(ACol, v) : QString::number(v, 'f', 2);
    };
    // A calculation that fails (a non-number where the minimum starts) leaves the cell empty:
    // a stale result would pass for a current one.
    const auto orEmpty = [&](const GridNumber& n) { return n.ok ? asFloat(n.value) : QString(); };
    QString text;
    switch (p->CalcType) {
    case TColumnCalcType::acNONE:
    case TColumnCalcType::acSPREAD: return;
    case TColumnCalcType::acSUM: text = asFloat(calc.ColumnSum(ACol, from, to)); break;
    case TColumnCalcType::acAVG: text = asFloat(calc.ColumnAvg(ACol, from, to)); break;
    case TColumnCalcType::acCOUNT: text = QString::number(L - from + H); break;
    case TColumnCalcType::acMIN: text = orEmpty(calc.ColumnMin(ACol, from, to)); break;
    case TColumnCalcType::acMAX: text = orEmpty(calc.ColumnMax(ACol, from, to)); break;
    case TColumnCalcType::acCUSTOM:
        if (settings.custom)
            text = settings.custom(ACol, L + H).value_or(QString());
        break;
    case TColumnCalcType::acDISTINCT: text = asFloat(calc.ColumnDistinct(ACol, from, to)); break;
    case TColumnCalcType::acSTDDEV: text = orEmpty(calc.ColumnStdDev(ACol, from, to)); break;
    }
    ++m_recalculations;
    const bool was = std::exchange(m_writing, true);
    m_ops.setText(ACol, L, text);
    m_writing = was;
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
        for (int c = change.range.Left; c <= change.range.Right && !m_allDirty; ++c)
            if (std::find(m_dirty.begin(), m_dirty.end(), c) == m_dirty.end())
                m_dirty.push_back(c);
        break;
    case GridChangeKind::Properties:
        // Node and summary records stand in column 0 and decide which rows count; a
        // calculation stored in the footer row is recalculated by whoever stored it.
        if (change.range.Left != 0)
            return;
        m_allDirty = true;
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
    std::vector<int> dirty;
    dirty.swap(m_dirty);
    const bool all = std::exchange(m_allDirty, false);
    const GridFooterSettings settings = this->settings();
    if (!settings.enabled)
        return;
    if (all) {
        calcFooter(-1);
        return;
    }
    for (int c : dirty)
        calcColumn(c, settings);
}

}  // namespace zfw
