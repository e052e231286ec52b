#pragma once
// The data facet's settings and events as a plain aggregate: filtering, sorting, node rows,
// numbering, calculations, the footer panels' events and what a clear or a load keeps. The
// string grid inherits it, so callers write Grid->OnCustomCompare and Grid->FilterIncremental
// as on the grid itself.

#include "common/Rect.h"
#include "common/SettingsFields.h"
#include "common/SortDirection.h"
#include "grid/core/CellStore.h"
#include "grid/core/GridSettingsEnums.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <tuple>

class QObject;

namespace zfw {

class GridFilterDropList;
class ICanvas;

enum class TFilterDropDownColumns { fdNormal, fdAll };

enum class TSearchAction { saFindFirst, saFindPrevious, saFindNext };

struct ExtGridDataApi {
    QString FilterDropDownClear = QStringLiteral("(All)");
    bool FilterNormalCellsOnly = true;
    bool AutoFilterUpdate = true;
    // The filter drop-down lists the values of its column. Written through the grid's
    // SetFilterDropDownAuto, which repaints the header glyphs.
    bool FFilterDropDownAuto = false;
    TFilterDropDownColumns FilterDropDownColumns = TFilterDropDownColumns::fdNormal;
    // The filter narrows as the user types; the filter list then leaves hidden rows out.
    bool FilterIncremental = false;
    // The list offers check boxes and several values are joined.
    bool FilterDropDownCheck = false;
    int AutoNumberStart = 0;
    int AutoNumberOffset = 0;
    TSortDirection AutoNumberDirection = sdAscending;
    // While set, ClearRect leaves properties alone, or empties their object slots unfreed.
    bool ClearTextOnly = false;
    bool NilObjects = false;
    bool BlockCellChange = false;
    // Cells hold several lines: rows size, print and edit to them. Off: a file load keeps the
    // first line of each cell only.
    bool Multilinecells = false;
    // Sizes all normal columns to their contents in Loaded.
    bool AutoSize = false;
    // The grid follows the size changes of its window (width and height by the same delta).
    bool SizeWithForm = false;
    std::function<void(QObject* Sender, int ACol, TSortStyle& AStyle, QString& aPrefix,
                       QString& aSuffix)>
        OnGetFormat;
    std::function<void(QObject* Sender, int Column, QStringList& Filter)> OnGetColumnFilter;
    std::function<void(QObject* Sender, const TCellRange& R)> OnCellsChanged;
    std::function<void(QObject* Sender, const QString& str1, const QString& str2, int& Res)>
        OnCustomCompare;
    std::function<void(QObject* Sender, int ACol, int Row1, int Row2, int& Res)> OnRawCompare;
    std::function<void(QObject* Sender, int ARow, bool& AcceptRow)> OnCustomFilter;
    std::function<void(QObject* Sender, int progress)> OnFilterProgress;
    // A user's fold of a node row (glyph click, Right and Left keys): ARow display, ARowReal
    // real. Before it the application may refuse it (Allow false); after it, it hears of it.
    std::function<void(QObject* Sender, int ARow, int ARowReal, bool& Allow)> OnBeforeExpandNode;
    std::function<void(QObject* Sender, int ARow, int ARowReal, bool& Allow)> OnBeforeContractNode;
    std::function<void(QObject* Sender, int ARow, int ARowReal)> OnExpandNode;
    std::function<void(QObject* Sender, int ARow, int ARowReal)> OnContractNode;
    // Header clicks on SortSettings.Row: whether the click may sort (DoSort preset false for an
    // ignored column), and the notice after the sort.
    std::function<void(QObject* Sender, int ACol, bool& DoSort)> OnCanSort;
    std::function<void(QObject* Sender, int ACol)> OnClickSort;
    std::function<void(QObject* Sender, int Column, int ItemIndex, const QString& FriendlyName,
                       QString& FilterCondition)>
        OnFilterSelect;
    // CheckList: the open check list, whose other entries' states the handler may read.
    std::function<void(QObject* Sender, int Column, int ItemIndex, const QString& FriendlyName,
                       QString& FilterCondition, GridFilterDropList* CheckList)>
        OnFilterCheck;
    std::function<void(QObject* Sender)> OnFilterDone;
    std::function<void(QObject* Sender, int ACol, int FromRow, int ToRow, double& Res)>
        OnColumnCalc;
    std::function<void(QObject* Sender, int ACol, int ARow, QString& Value)> OnFooterCalc;
    std::function<void(QObject* Sender, int ACol, int FromRow, int ToRow, double& Res)> OnGroupCalc;
    std::function<void(QObject* Sender, const QString& Value, int ACol, int ARow,
                       TSearchAction SearchAction)>
        OnSearchFooterAction;
    // The panels under the cells (GridFooterPanel.cpp, GridSearchFooter.cpp)
    // Paints the footer column's cell instead of the cell painter (the footer panel is Sender).
    std::function<void(QObject* Sender, int AColumn, ICanvas& Canvas, const TRect& ARect)>
        OnFooterPaint;
    std::function<void(QObject* Sender)> OnCreatedFloatingFooter;
    // DefaultSearch preset true; false leaves the search to the handler.
    std::function<void(QObject* Sender, const QString& Value, bool& DefaultSearch)>
        OnSearchEditChange;
    std::function<void(QObject* Sender)> OnSearchFooterClose;
    std::function<void(QObject* Sender)> OnCreatedSearchFooter;

    // The settings above (not the events), in the order the defaults listing shows them.
    static constexpr auto fields()
    {
        return std::tuple{
            settingsField("FilterDropDownClear", &ExtGridDataApi::FilterDropDownClear),
            settingsField("FilterNormalCellsOnly", &ExtGridDataApi::FilterNormalCellsOnly),
            settingsField("AutoFilterUpdate", &ExtGridDataApi::AutoFilterUpdate),
            settingsField("FilterDropDownAuto", &ExtGridDataApi::FFilterDropDownAuto),
            settingsField("FilterDropDownColumns", &ExtGridDataApi::FilterDropDownColumns),
            settingsField("FilterIncremental", &ExtGridDataApi::FilterIncremental),
            settingsField("FilterDropDownCheck", &ExtGridDataApi::FilterDropDownCheck),
            settingsField("AutoNumberStart", &ExtGridDataApi::AutoNumberStart),
            settingsField("AutoNumberOffset", &ExtGridDataApi::AutoNumberOffset),
            settingsField("AutoNumberDirection", &ExtGridDataApi::AutoNumberDirection),
            settingsField("ClearTextOnly", &ExtGridDataApi::ClearTextOnly),
            settingsField("NilObjects", &ExtGridDataApi::NilObjects),
            settingsField("BlockCellChange", &ExtGridDataApi::BlockCellChange),
            settingsField("Multilinecells", &ExtGridDataApi::Multilinecells),
            settingsField("AutoSize", &ExtGridDataApi::AutoSize),
            settingsField("SizeWithForm", &ExtGridDataApi::SizeWithForm)};
    }
};

}  // namespace zfw
