#pragma once
// The editing facet's settings and events as a plain aggregate: the default editor, masks,
// lengths, valid characters, lookup, and the events of the edit cycle and its editors. The
// string grid inherits it, so callers write Grid->EditMask and Grid->OnCellValidate as on the
// grid itself.

#include "common/ColorValues.h"
#include "common/SettingsFields.h"
#include "grid/core/GridSettingsEnums.h"

#include <QString>
#include <QStringList>
#include <Qt>

#include <bitset>
#include <functional>
#include <tuple>

class QObject;

namespace zfw {

enum class TInvalidEntryIcon { ieNone, ieInfo, ieWarning, ieError };

struct ExtGridEditApi {
    TEditorType DefaultEditor = TEditorType::edNormal;
    TInvalidEntryIcon InvalidEntryIcon = TInvalidEntryIcon::ieWarning;
    QString InvalidEntryTitle;
    QString InvalidEntryText;
    QStringList LookupItems;
    Qt::CaseSensitivity LookupCaseSensitivity = Qt::CaseInsensitive;
    QString EditMask;
    // Longest text of the text editor; 0: no limit.
    int MaxEditLength = 0;
    int MaxComboLength = 0;
    // Validate even when the text did not change.
    bool AlwaysValidate = false;
    // False: the text editor gets the cell text with mini-HTML tags removed.
    bool EditWithTags = false;
    // The keypad period types the locale's decimal separator.
    bool ExcelStyleDecimalSeparator = false;
    // The characters edValidChars accepts; when empty, the one-byte characters of
    // ValidCharSet.
    QString ValidChars;
    std::bitset<256> ValidCharSet;
    // Typing completes the text from LookupItems (compared with LookupCaseSensitivity); with
    // LookupHistory a text left in the editor joins the list.
    bool Lookup = false;
    bool LookupHistory = false;
    // Per-cell hooks: the default answer first, the event (when assigned) last, so that
    // the form has the final word. Event arguments keep their declared order (several take
    // the row first). ACol is a real column unless said otherwise.
    std::function<void(QObject* Sender, int ARow, int ACol, bool& CanEdit)> OnCanEditCell;
    std::function<void(QObject* Sender, int ACol, int ARow)> OnButtonClick;
    std::function<void(QObject* Sender, int ARow, int ACol)> OnComboCloseUp;
    std::function<void(QObject* Sender, int ARow, int ACol)> OnComboDropDown;
    std::function<void(QObject* Sender, int ACol, int ARow, TEditorType& AEditor)> OnGetEditorType;
    std::function<void(QObject* Sender, int ACol, int ARow, bool& HasComboBox)> OnHasComboBox;
    std::function<void(QObject* Sender, int ACol, int ARow, bool& HasSpinEdit)> OnHasSpinEdit;
    std::function<void(QObject* Sender, int ACol, int ARow, const QString& NewUnit)> OnUnitChanged;
    // The button of an edit-with-button cell was pressed: the handler may replace the text
    // (ACol real).
    std::function<void(QObject* Sender, int ACol, int ARow, QString& S)> OnEllipsClick;
    // A colour (image) picked in the open colour (image) editor, for the current display
    // column and row.
    std::function<void(QObject* Sender, int ACol, int ARow, TColor Color, const QString& Value)>
        OnColorSelect;
    std::function<void(QObject* Sender, int ACol, int ARow, int Index)> OnImageSelect;
    // The colour editor's commit (ACol real): the handler may change the colour the cell
    // takes and the text stored with it.
    std::function<void(QObject* Sender, int ACol, int ARow, TColor& Color, QString& Value)>
        OnColorSelected;
    // The image editor's commit (ACol real): the handler may change the image index stored.
    std::function<void(QObject* Sender, int ACol, int ARow, int& Index)> OnImageSelected;
    // A step of the spin editor (its arrows, PgUp, PgDn, Home, End), one event per spin kind,
    // with the value after the step; ACol is the current display column.
    std::function<void(QObject* Sender, int ACol, int ARow, int AValue, bool UpDown)> OnSpinClick;
    std::function<void(QObject* Sender, int ACol, int ARow, double AValue, bool UpDown)>
        OnFloatSpinClick;
    std::function<void(QObject* Sender, int ACol, int ARow, double ADateTime, bool UpDown)>
        OnDateSpinClick;
    std::function<void(QObject* Sender, int ACol, int ARow, double ATime, bool UpDown)>
        OnTimeSpinClick;
    // The date editors' calendar dropped down or closed up (row first, then the current display
    // column).
    std::function<void(QObject* Sender, int ARow, int ACol)> OnDatePickerDropDown;
    std::function<void(QObject* Sender, int ARow, int ACol)> OnDatePickerCloseUp;
    // Each change of the date-and-time editor's value (current display column and row).
    std::function<void(QObject* Sender, int ACol, int ARow, double ADateTime)> OnDateTimeChange;
    // Reads a non-empty cell text for the date editors in the form's own way; ADate comes in
    // as the current date and time.
    std::function<void(QObject* Sender, const QString& Value, double& ADate)> OnCustomStrToDate;
    // An advance about to move from (OldCol, OldRow) to an editable cell: the form may
    // redirect the target or refuse (the cell then stays).
    std::function<void(QObject* Sender, int OldRow, int OldCol, int& NewRow, int& NewCol,
                       bool& Allow)>
        OnAutoAdvance;
    // Focus and the edit cycle's end
    std::function<void(QObject* Sender, int ACol, int ARow)> OnEditCellDone;
    // The buttons of a drop-down editor's header and footer, for the current cell.
    std::function<void(QObject* Sender, int ACol, int ARow, int ButtonIndex)>
        OnDropDownHeaderButtonClick;
    std::function<void(QObject* Sender, int ACol, int ARow, int ButtonIndex)>
        OnDropDownFooterButtonClick;
    std::function<void(QObject* Sender)> OnEditingDone;
    // ACol real. Value may be corrected; Valid false refuses it.
    std::function<void(QObject* Sender, int ACol, int ARow, QString& Value, bool& Valid)>
        OnCellValidate;
    std::function<void(QObject* Sender, int ACol, int ARow, QString& Value, bool& Valid)>
        OnCellValidateWide;
    // After each change of an editor's text (current display column and row).
    std::function<void(QObject* Sender, int ACol, int ARow, const QString& Value)> OnEditChange;
    // The selection of the rich-text editor changed.
    std::function<void(QObject* Sender)> OnRichEditSelectionChange;
    std::function<void(QObject* Sender, int ACol, int ARow, QString& Value)> OnGetEditMask;
    std::function<void(QObject* Sender, int OldRow, int NewRow, bool& Allow)> OnRowChanging;
    std::function<void(QObject* Sender, int OldCol, int NewCol, bool& Allow)> OnColChanging;
    std::function<void(QObject* Sender, int OldRow, int NewRow)> OnRowChanged;
    // The text editor took the cell's contents (current display column and row, no editor
    // link); a form may set the editor's properties here.
    std::function<void(QObject* Sender, int ACol, int ARow, QObject* AEditLink)> OnGetEditorProp;
    // ACol is the real column of the current cell; ASelection the item's text, or the combo's
    // text when no item is selected.
    std::function<void(QObject* Sender, int ACol, int ARow, int AItemIndex,
                       const QString& ASelection)>
        OnComboChange;
    std::function<void(QObject* Sender, int ACol, int ARow, int AItemIndex,
                       const QString& ASelection, QObject* AObject)>
        OnComboObjectChange;

    // The settings above (not the events), in the order the defaults listing shows them.
    static constexpr auto fields()
    {
        return std::tuple{settingsField("DefaultEditor", &ExtGridEditApi::DefaultEditor),
                          settingsField("InvalidEntryIcon", &ExtGridEditApi::InvalidEntryIcon),
                          settingsField("InvalidEntryTitle", &ExtGridEditApi::InvalidEntryTitle),
                          settingsField("InvalidEntryText", &ExtGridEditApi::InvalidEntryText),
                          settingsField("LookupItems", &ExtGridEditApi::LookupItems),
                          settingsField("LookupCaseSensitivity",
                                        &ExtGridEditApi::LookupCaseSensitivity),
                          settingsField("EditMask", &ExtGridEditApi::EditMask),
                          settingsField("MaxEditLength", &ExtGridEditApi::MaxEditLength),
                          settingsField("MaxComboLength", &ExtGridEditApi::MaxComboLength),
                          settingsField("AlwaysValidate", &ExtGridEditApi::AlwaysValidate),
                          settingsField("EditWithTags", &ExtGridEditApi::EditWithTags),
                          settingsField("ExcelStyleDecimalSeparator",
                                        &ExtGridEditApi::ExcelStyleDecimalSeparator),
                          settingsField("ValidChars", &ExtGridEditApi::ValidChars),
                          settingsField("ValidCharSet", &ExtGridEditApi::ValidCharSet),
                          settingsField("Lookup", &ExtGridEditApi::Lookup),
                          settingsField("LookupHistory", &ExtGridEditApi::LookupHistory)};
    }
};

}  // namespace zfw
