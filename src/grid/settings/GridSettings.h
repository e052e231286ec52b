#pragma once
// The string grid's groups of switches: Navigation, MouseActions, SearchFooter, SyncGrid,
// Bands and FocusHelper. Plain switches are plain members; a switch whose writer does more
// than store (change notification, switching another one) is a getter and a Set... writer.
// Assign copies what the grid copies between grids, without notifications.

#include "common/SettingsFields.h"
#include "grid/core/GridSettingsEnums.h"
#include "platform/Colors.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <tuple>

namespace zfw {

class TExtStringGrid;

class TNavigation {
public:
    std::function<void(TNavigation* Sender)> OnChange;

    bool AllowInsertRow = false;
    bool AllowDeleteRow = false;
    bool AlwaysEdit = false;
    bool AdvanceOnEnter = false;
    bool AdvanceOnEnterLoop = true;
    bool AdvanceAutoEdit = true;
    bool AdvanceSkipReadOnlyCells = true;
    TAdvanceDirection TabAdvanceDirection = TAdvanceDirection::adLeftRight;
    bool TabToNextAtEnd = false;
    bool AutoGotoWhenSorted = false;
    bool AutoGotoIncremental = false;
    bool AutoComboDropSize = false;
    bool AllowClipboardShortCuts = false;
    bool AllowCtrlEnter = true;
    bool AllowSmartClipboard = false;
    bool AllowRTFClipboard = false;
    bool AllowFmtClipboard = false;
    bool AllowClipboardAlways = false;
    bool AllowClipboardRowGrow = true;
    bool AllowClipboardColGrow = true;
    TClipboardPasteAction ClipboardPasteAction = TClipboardPasteAction::paReplace;
    bool CopyHTMLTagsToClipboard = true;
    bool AppendOnArrowDown = false;
    bool EditSelectAll = true;
    TInsertPosition InsertPosition = TInsertPosition::pInsertBefore;
    bool ComboGetUpDown = true;
    TCursorAdvance CursorAdvance = TCursorAdvance::caDefault;
    bool CursorWalkEditor = false;
    bool CursorWalkAlwaysEdit = true;
    bool CursorMoveRows = false;
    bool MoveRowOnSort = false;
    bool KeepScrollOnSort = false;
    bool MoveScrollOnly = false;
    bool ImproveMaskSel = false;
    bool LeftRightRowSelect = true;
    bool KeepHorizScroll = false;
    bool LineFeedOnEnter = false;
    THomeEndAction HomeEndKey = THomeEndAction::heFirstLastColumn;
    bool SkipFixedCells = true;
    bool SkipDisabledRows = true;

    bool AdvanceInsert() const { return FAdvanceInsert; }
    // Fires OnChange when the value changes.
    void SetAdvanceInsert(bool Value);
    TAdvanceDirection AdvanceDirection() const { return FAdvanceDirection; }
    // Fires OnChange when the value changes.
    void SetAdvanceDirection(TAdvanceDirection Value);
    bool AdvanceAuto() const { return FAdvanceAuto; }
    // Switching it on switches AdvanceOnEnter on too (no notification); off leaves that alone.
    void SetAdvanceAuto(bool Value);

    // Everything but KeepScrollOnSort.
    void Assign(const TNavigation& Source);

    // The stored settings, in the order they are listed; Assign copies through it.
    static constexpr auto fields()
    {
        return std::tuple{
            settingsField("AllowInsertRow", &TNavigation::AllowInsertRow),
            settingsField("AllowDeleteRow", &TNavigation::AllowDeleteRow),
            settingsField("AlwaysEdit", &TNavigation::AlwaysEdit),
            settingsField("AdvanceOnEnter", &TNavigation::AdvanceOnEnter),
            settingsField("AdvanceOnEnterLoop", &TNavigation::AdvanceOnEnterLoop),
            settingsField("AdvanceInsert", &TNavigation::FAdvanceInsert),
            settingsField("AdvanceAutoEdit", &TNavigation::AdvanceAutoEdit),
            settingsField("AdvanceSkipReadOnlyCells", &TNavigation::AdvanceSkipReadOnlyCells),
            settingsField("AdvanceAuto", &TNavigation::FAdvanceAuto),
            settingsField("AdvanceDirection", &TNavigation::FAdvanceDirection),
            settingsField("TabAdvanceDirection", &TNavigation::TabAdvanceDirection),
            settingsField("TabToNextAtEnd", &TNavigation::TabToNextAtEnd),
            settingsField("AutoGotoWhenSorted", &TNavigation::AutoGotoWhenSorted),
            settingsField("AutoGotoIncremental", &TNavigation::AutoGotoIncremental),
            settingsField("AutoComboDropSize", &TNavigation::AutoComboDropSize),
            settingsField("AllowClipboardShortCuts", &TNavigation::AllowClipboardShortCuts),
            settingsField("AllowCtrlEnter", &TNavigation::AllowCtrlEnter),
            settingsField("AllowSmartClipboard", &TNavigation::AllowSmartClipboard),
            settingsField("AllowRTFClipboard", &TNavigation::AllowRTFClipboard),
            settingsField("AllowFmtClipboard", &TNavigation::AllowFmtClipboard),
            settingsField("AllowClipboardAlways", &TNavigation::AllowClipboardAlways),
            settingsField("AllowClipboardRowGrow", &TNavigation::AllowClipboardRowGrow),
            settingsField("AllowClipboardColGrow", &TNavigation::AllowClipboardColGrow),
            settingsField("ClipboardPasteAction", &TNavigation::ClipboardPasteAction),
            settingsField("CopyHTMLTagsToClipboard", &TNavigation::CopyHTMLTagsToClipboard),
            settingsField("AppendOnArrowDown", &TNavigation::AppendOnArrowDown),
            settingsField("EditSelectAll", &TNavigation::EditSelectAll),
            settingsField("InsertPosition", &TNavigation::InsertPosition),
            settingsField("ComboGetUpDown", &TNavigation::ComboGetUpDown),
            settingsField("CursorAdvance", &TNavigation::CursorAdvance),
            settingsField("CursorWalkEditor", &TNavigation::CursorWalkEditor),
            settingsField("CursorWalkAlwaysEdit", &TNavigation::CursorWalkAlwaysEdit),
            settingsField("CursorMoveRows", &TNavigation::CursorMoveRows),
            settingsField("MoveRowOnSort", &TNavigation::MoveRowOnSort),
            settingsField("KeepScrollOnSort", &TNavigation::KeepScrollOnSort, FieldCopy::Kept),
            settingsField("MoveScrollOnly", &TNavigation::MoveScrollOnly),
            settingsField("ImproveMaskSel", &TNavigation::ImproveMaskSel),
            settingsField("LeftRightRowSelect", &TNavigation::LeftRightRowSelect),
            settingsField("KeepHorizScroll", &TNavigation::KeepHorizScroll),
            settingsField("LineFeedOnEnter", &TNavigation::LineFeedOnEnter),
            settingsField("HomeEndKey", &TNavigation::HomeEndKey),
            settingsField("SkipFixedCells", &TNavigation::SkipFixedCells),
            settingsField("SkipDisabledRows", &TNavigation::SkipDisabledRows)};
    }

private:
    bool FAdvanceInsert = false;
    TAdvanceDirection FAdvanceDirection = TAdvanceDirection::adLeftRight;
    bool FAdvanceAuto = false;
};

class TMouseActions {
public:
    std::function<void(TMouseActions* Sender)> OnChange;
    std::function<void(TMouseActions* Sender)> OnInvalidate;
    std::function<void(TMouseActions* Sender)> OnDisableEdit;
    std::function<void(TMouseActions* Sender, bool& Designing)> OnIsDesigning;

    bool AllColumnSize = false;
    bool AllRowSize = false;
    bool AllSelect = false;
    bool ColSelect = false;
    bool RowSelect = false;
    bool AutoSizeColOnDblClick = true;
    bool CaretPositioning = false;
    bool CheckAllCheck = false;
    bool DirectComboClose = false;
    bool DirectComboDrop = false;
    bool DirectDateClose = false;
    bool DirectDateDrop = false;
    bool DirectEdit = false;
    bool DisjunctRowSelectNoCtrl = false;
    TGridFixedCellEdit FixedRowsEdit = TGridFixedCellEdit::fceNone;
    TGridFixedCellEdit FixedColsEdit = TGridFixedCellEdit::fceNone;
    TGridFixedCellEditor FixedRowsEditor = TGridFixedCellEditor::fceEdit;
    TGridFixedCellEditor FixedColsEditor = TGridFixedCellEditor::fceEdit;
    bool MoveRowOnNodeClick = false;
    bool NodeAllExpandContract = false;
    bool NoAutoRangeScroll = false;
    bool NoScrollOnPartialRow = false;
    bool PreciseCheckBoxCheck = false;
    bool PreciseNodeClick = true;
    bool RangeSelectAndEdit = false;
    bool RowSelectPersistent = false;
    bool SelectOnRightClick = false;
    bool SizeFixedCol = false;
    bool SizeFixedRow = false;
    int WheelIncrement = 0;

    // The three disjunct selections: in design mode switching one on switches the other two
    // off; at run time they are independent.
    bool DisjunctRowSelect() const { return FDisjunctRowSelect; }
    void SetDisjunctRowSelect(bool Value);
    bool DisjunctColSelect() const { return FDisjunctColSelect; }
    void SetDisjunctColSelect(bool Value);
    bool DisjunctCellSelect() const { return FDisjunctCellSelect; }
    void SetDisjunctCellSelect(bool Value);
    // The field without the writer's side effects.
    bool DisjunctRowSelectDirect() const { return FDisjunctRowSelect; }
    void SetDisjunctRowSelectDirect(bool Value) { FDisjunctRowSelect = Value; }
    bool HotmailRowSelect() const { return FHotmailRowSelect; }
    // On also switches DisjunctRowSelect and CheckAllCheck on; fires OnInvalidate.
    void SetHotmailRowSelect(bool Value);
    bool EditOnDblClickOnly() const { return FEditOnDblClickOnly; }
    // On fires OnDisableEdit.
    void SetEditOnDblClickOnly(bool Value);
    TWheelAction WheelAction() const { return FWheelAction; }
    // Fires OnChange when the value changes.
    void SetWheelAction(TWheelAction Value);
    const QStringList& FixedComboValues() const { return FFixedComboValues; }
    void SetFixedComboValues(const QStringList& Value) { FFixedComboValues = Value; }

    // Everything but EditOnDblClickOnly, FixedComboValues, HotmailRowSelect and SizeFixedRow.
    void Assign(const TMouseActions& Source);

    // The stored settings, in the order they are listed; Assign copies through it.
    static constexpr auto fields()
    {
        return std::tuple{
            settingsField("AllColumnSize", &TMouseActions::AllColumnSize),
            settingsField("AllRowSize", &TMouseActions::AllRowSize),
            settingsField("AllSelect", &TMouseActions::AllSelect),
            settingsField("ColSelect", &TMouseActions::ColSelect),
            settingsField("RowSelect", &TMouseActions::RowSelect),
            settingsField("AutoSizeColOnDblClick", &TMouseActions::AutoSizeColOnDblClick),
            settingsField("CaretPositioning", &TMouseActions::CaretPositioning),
            settingsField("CheckAllCheck", &TMouseActions::CheckAllCheck),
            settingsField("DirectComboClose", &TMouseActions::DirectComboClose),
            settingsField("DirectComboDrop", &TMouseActions::DirectComboDrop),
            settingsField("DirectDateClose", &TMouseActions::DirectDateClose),
            settingsField("DirectDateDrop", &TMouseActions::DirectDateDrop),
            settingsField("DirectEdit", &TMouseActions::DirectEdit),
            settingsField("DisjunctRowSelect", &TMouseActions::FDisjunctRowSelect),
            settingsField("DisjunctColSelect", &TMouseActions::FDisjunctColSelect),
            settingsField("DisjunctCellSelect", &TMouseActions::FDisjunctCellSelect),
            settingsField("DisjunctRowSelectNoCtrl", &TMouseActions::DisjunctRowSelectNoCtrl),
            settingsField("EditOnDblClickOnly", &TMouseActions::FEditOnDblClickOnly,
                          FieldCopy::Kept),
            settingsField("FixedRowsEdit", &TMouseActions::FixedRowsEdit),
            settingsField("FixedColsEdit", &TMouseActions::FixedColsEdit),
            settingsField("FixedRowsEditor", &TMouseActions::FixedRowsEditor),
            settingsField("FixedColsEditor", &TMouseActions::FixedColsEditor),
            settingsField("FixedComboValues", &TMouseActions::FFixedComboValues, FieldCopy::Kept),
            settingsField("HotmailRowSelect", &TMouseActions::FHotmailRowSelect, FieldCopy::Kept),
            settingsField("MoveRowOnNodeClick", &TMouseActions::MoveRowOnNodeClick),
            settingsField("NodeAllExpandContract", &TMouseActions::NodeAllExpandContract),
            settingsField("NoAutoRangeScroll", &TMouseActions::NoAutoRangeScroll),
            settingsField("NoScrollOnPartialRow", &TMouseActions::NoScrollOnPartialRow),
            settingsField("PreciseCheckBoxCheck", &TMouseActions::PreciseCheckBoxCheck),
            settingsField("PreciseNodeClick", &TMouseActions::PreciseNodeClick),
            settingsField("RangeSelectAndEdit", &TMouseActions::RangeSelectAndEdit),
            settingsField("RowSelectPersistent", &TMouseActions::RowSelectPersistent),
            settingsField("SelectOnRightClick", &TMouseActions::SelectOnRightClick),
            settingsField("SizeFixedCol", &TMouseActions::SizeFixedCol),
            settingsField("SizeFixedRow", &TMouseActions::SizeFixedRow, FieldCopy::Kept),
            settingsField("WheelIncrement", &TMouseActions::WheelIncrement),
            settingsField("WheelAction", &TMouseActions::FWheelAction)};
    }

private:
    bool designing();

    bool FDisjunctRowSelect = false;
    bool FDisjunctColSelect = false;
    bool FDisjunctCellSelect = false;
    bool FHotmailRowSelect = false;
    bool FEditOnDblClickOnly = false;
    TWheelAction FWheelAction = TWheelAction::waMoveSelection;
    QStringList FFixedComboValues;
};

class TSearchFooter {
public:
    // NewAtDesignTime: the grid is being placed new in a designer, which gives the captions
    // and hints their starting texts; at run time they stay empty unless set.
    explicit TSearchFooter(bool NewAtDesignTime = false);

    std::function<void(TSearchFooter* Sender)> OnChange;
    // The last searched text.
    QString LastSearch;

    bool AutoSearch = true;
    bool AlwaysHighLight = false;
    int SearchColumn = -1;  // all columns
    bool SearchActiveColumnOnly = false;
    bool SearchMatchStart = false;
    bool SearchFixedCells = false;
    bool SearchHiddenRows = false;
    TSearchDirection SearchDirection = TSearchDirection::sdTopBottom;

    // Fire OnChange when the value changes.
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool ShowFindNext() const { return FShowFindNext; }
    void SetShowFindNext(bool Value);
    bool ShowFindPrev() const { return FShowFindPrev; }
    void SetShowFindPrev(bool Value);
    bool ShowHighLight() const { return FShowHighLight; }
    void SetShowHighLight(bool Value);
    bool ShowMatchCase() const { return FShowMatchCase; }
    void SetShowMatchCase(bool Value);

    // Fire OnChange on every write.
    bool ShowClose() const { return FShowClose; }
    void SetShowClose(bool Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TColor ColorTo() const { return FColorTo; }
    void SetColorTo(TColor Value);
    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& Value);
    bool AutoThemeAdapt() const { return FAutoThemeAdapt; }
    void SetAutoThemeAdapt(bool Value);
    const QString& FindNextCaption() const { return FFindNextCaption; }
    void SetFindNextCaption(const QString& Value);
    const QString& FindPrevCaption() const { return FFindPrevCaption; }
    void SetFindPrevCaption(const QString& Value);
    const QString& MatchCaseCaption() const { return FMatchCaseCaption; }
    void SetMatchCaseCaption(const QString& Value);
    const QString& HighLightCaption() const { return FHighLightCaption; }
    void SetHighLightCaption(const QString& Value);
    const QString& HintFindNext() const { return FHintFindNext; }
    void SetHintFindNext(const QString& Value);
    const QString& HintFindPrev() const { return FHintFindPrev; }
    void SetHintFindPrev(const QString& Value);
    const QString& HintHighlight() const { return FHintHighlight; }
    void SetHintHighlight(const QString& Value);
    const QString& HintClose() const { return FHintClose; }
    void SetHintClose(const QString& Value);

    // Everything published but AutoSearch and SearchFixedCells; AutoThemeAdapt and LastSearch
    // stay too.
    void Assign(const TSearchFooter& Source);

    // The stored settings, in the order they are listed; Assign copies through it.
    static constexpr auto fields()
    {
        return std::tuple{
            settingsField("Visible", &TSearchFooter::FVisible),
            settingsField("Color", &TSearchFooter::FColor),
            settingsField("ColorTo", &TSearchFooter::FColorTo),
            settingsField("Font", &TSearchFooter::FFont),
            settingsField("AutoSearch", &TSearchFooter::AutoSearch, FieldCopy::Kept),
            settingsField("AlwaysHighLight", &TSearchFooter::AlwaysHighLight),
            settingsField("SearchColumn", &TSearchFooter::SearchColumn),
            settingsField("SearchActiveColumnOnly", &TSearchFooter::SearchActiveColumnOnly),
            settingsField("SearchMatchStart", &TSearchFooter::SearchMatchStart),
            settingsField("SearchFixedCells", &TSearchFooter::SearchFixedCells, FieldCopy::Kept),
            settingsField("SearchHiddenRows", &TSearchFooter::SearchHiddenRows),
            settingsField("SearchDirection", &TSearchFooter::SearchDirection),
            settingsField("ShowFindNext", &TSearchFooter::FShowFindNext),
            settingsField("ShowFindPrev", &TSearchFooter::FShowFindPrev),
            settingsField("ShowHighLight", &TSearchFooter::FShowHighLight),
            settingsField("ShowMatchCase", &TSearchFooter::FShowMatchCase),
            settingsField("ShowClose", &TSearchFooter::FShowClose),
            settingsField("FindNextCaption", &TSearchFooter::FFindNextCaption),
            settingsField("FindPrevCaption", &TSearchFooter::FFindPrevCaption),
            settingsField("MatchCaseCaption", &TSearchFooter::FMatchCaseCaption),
            settingsField("HighLightCaption", &TSearchFooter::FHighLightCaption),
            settingsField("HintFindNext", &TSearchFooter::FHintFindNext),
            settingsField("HintFindPrev", &TSearchFooter::FHintFindPrev),
            settingsField("HintHighlight", &TSearchFooter::FHintHighlight),
            settingsField("HintClose", &TSearchFooter::FHintClose),
            settingsField("AutoThemeAdapt", &TSearchFooter::FAutoThemeAdapt, FieldCopy::Kept),
            settingsField("LastSearch", &TSearchFooter::LastSearch, FieldCopy::Kept)};
    }

private:
    void changed();
    void setIfChanged(bool& field, bool Value);

    bool FVisible = false;
    bool FShowFindNext = true;
    bool FShowFindPrev = true;
    bool FShowHighLight = true;
    bool FShowMatchCase = true;
    bool FShowClose = true;
    TColor FColor = 0xFFFFFF;
    TColor FColorTo = clBtnFace;
    QFont FFont;
    bool FAutoThemeAdapt = false;
    QString FFindNextCaption;
    QString FFindPrevCaption;
    QString FMatchCaseCaption;
    QString FHighLightCaption;
    QString FHintFindNext;
    QString FHintFindPrev;
    QString FHintHighlight;
    QString FHintClose;
};

class TSyncGrid {
public:
    explicit TSyncGrid(TExtStringGrid* Owner = nullptr) : FOwner(Owner) {}

    bool ScrollVertical = false;
    bool ScrollHorizontal = false;
    bool SelectionColumn = false;
    bool SelectionRow = false;
    bool MoveColumn = false;
    bool MoveRow = false;

    TExtStringGrid* Owner() const { return FOwner; }
    // Null once the partner grid was deleted: a grid that goes drops out of every pairing.
    TExtStringGrid* Grid() const;
    // A grid cannot follow itself: writing the owner is ignored.
    void SetGrid(TExtStringGrid* Value);

    // Grid goes through SetGrid; the owner is no setting and stays.
    void Assign(const TSyncGrid& Source);

    // The stored settings, in the order they are listed; Assign copies the others through it.
    static constexpr auto fields()
    {
        return std::tuple{settingsField("Grid", &TSyncGrid::FGrid, FieldCopy::Kept),
                          settingsField("ScrollVertical", &TSyncGrid::ScrollVertical),
                          settingsField("ScrollHorizontal", &TSyncGrid::ScrollHorizontal),
                          settingsField("SelectionColumn", &TSyncGrid::SelectionColumn),
                          settingsField("SelectionRow", &TSyncGrid::SelectionRow),
                          settingsField("MoveColumn", &TSyncGrid::MoveColumn),
                          settingsField("MoveRow", &TSyncGrid::MoveRow)};
    }

private:
    TExtStringGrid* FOwner = nullptr;
    QPointer<TExtStringGrid> FGrid;
};

class TBands {
public:
    std::function<void(TBands* Sender)> OnChange;

    bool Print = false;

    // Fires OnChange when it changes.
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    // The colours and lengths store a changed value and fire OnChange only while Active.
    TColor PrimaryColor() const { return FPrimaryColor; }
    void SetPrimaryColor(TColor Value);
    TColor SecondaryColor() const { return FSecondaryColor; }
    void SetSecondaryColor(TColor Value);
    int PrimaryLength() const { return FPrimaryLength; }
    void SetPrimaryLength(int Value);
    int SecondaryLength() const { return FSecondaryLength; }
    void SetSecondaryLength(int Value);
    // The band cycle in rows.
    int TotalLength() const { return FPrimaryLength + FSecondaryLength; }

    void Assign(const TBands& Source);

    // The stored settings, in the order they are listed; Assign copies through it.
    static constexpr auto fields()
    {
        return std::tuple{settingsField("Active", &TBands::FActive),
                          settingsField("PrimaryColor", &TBands::FPrimaryColor),
                          settingsField("PrimaryLength", &TBands::FPrimaryLength),
                          settingsField("SecondaryColor", &TBands::FSecondaryColor),
                          settingsField("SecondaryLength", &TBands::FSecondaryLength),
                          settingsField("Print", &TBands::Print)};
    }

private:
    void changedWhileActive();

    bool FActive = false;
    TColor FPrimaryColor = clInfoBk;
    TColor FSecondaryColor = clWindow;
    int FPrimaryLength = 1;
    int FSecondaryLength = 1;
};

// Grow the cell while the user types in it: Height the row (with the grid's word wrap),
// Width the column (never narrower).
class TSizeWhileTyping {
public:
    bool Height = false;
    bool Width = false;
    void Assign(const TSizeWhileTyping& Source) { assignFields(*this, Source); }

    // The stored settings, in the order they are listed; Assign copies through it.
    static constexpr auto fields()
    {
        return std::tuple{settingsField("Height", &TSizeWhileTyping::Height),
                          settingsField("Width", &TSizeWhileTyping::Width)};
    }
};

// The column sizing switches the editing steps read.
class TColumnSize {
public:
    explicit TColumnSize(TExtStringGrid* Owner = nullptr) : FOwner(Owner) {}

    // Resizing the grid scales the columns from their recorded widths.
    bool SynchWithGrid = false;
    // That scaling leaves the fixed columns (left and right) as they are.
    bool SynchNormalCellsOnly = false;
    // One column (StretchColumn; -1 the last) fills the width the others leave. Switching it
    // on stretches at once in a grid placed in a window.
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    int StretchColumn = -1;
    // Where a column layout is kept: an ini file named by Key, or the per-user settings
    // file named after Key; Section is the group inside.
    enum TLocation { clRegistry, clIniFile };
    TLocation Location = clRegistry;
    QString Key;
    QString Section;
    // The grid loads its column widths from that place when it is loaded and saves them there
    // when it is destroyed.
    bool Save = false;
    // The rows a column's content fit measures: all, the normal rows (no fixed rows, no
    // footers) or the fixed rows only.
    enum TAutoSizeRows { arAll, arNormal, arFixed };
    TAutoSizeRows Rows = arAll;

    TExtStringGrid* Owner() const { return FOwner; }
    // Copies the settings; the owner stays.
    void Assign(const TColumnSize& Source) { assignFields(*this, Source); }

    // The stored settings, in the order they are listed; Assign copies through it.
    static constexpr auto fields()
    {
        return std::tuple{settingsField("Rows", &TColumnSize::Rows),
                          settingsField("Save", &TColumnSize::Save),
                          settingsField("Key", &TColumnSize::Key),
                          settingsField("Section", &TColumnSize::Section),
                          settingsField("Stretch", &TColumnSize::FStretch),
                          settingsField("StretchColumn", &TColumnSize::StretchColumn),
                          settingsField("SynchWithGrid", &TColumnSize::SynchWithGrid),
                          settingsField("SynchNormalCellsOnly", &TColumnSize::SynchNormalCellsOnly),
                          settingsField("Location", &TColumnSize::Location)};
    }

private:
    TExtStringGrid* FOwner = nullptr;
    bool FStretch = false;
};

class TFocusHelper {
public:
    bool Enabled = false;
    void Assign(const TFocusHelper& Source) { assignFields(*this, Source); }

    // The stored settings, in the order they are listed; Assign copies through it.
    static constexpr auto fields()
    {
        return std::tuple{settingsField("Enabled", &TFocusHelper::Enabled)};
    }
};

}  // namespace zfw
