#pragma once
// An application's own editor for the cells whose editor kind is edCustom. The application
// derives from TEditLink, makes its control in CreateEditor, moves values in and out in
// SetEditorValue and GetEditorValue, and sets the link as the grid's EditLink. The grid then
// makes, places, fills, focuses, reads back and hides the control, in that order. The control
// sits in the cell (esInplace) or on a borderless window beside it (esPopup).
//
// Each link owns its pop-up window: it is made on first use, reused by later edits, hidden
// after each and freed with the link. No window is looked up by name, so one link can never
// free the window another link is still using.
//
// The link watches its control's keys itself (from SetFocus(true) to RestoreWinProc): every
// key pressed in the control passes through EditKeyDown, so the application does not call it.

#include "common/Rect.h"
#include "grid/core/FrameworkGridTypes.h"
#include "platform/Colors.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace zfw {

class TExtStringGrid;

enum TEditStyle { esInplace, esPopup };

class TEditLink : public QObject {
    Q_OBJECT
public:
    explicit TEditLink(QObject* parent = nullptr);
    // Frees the pop-up window (and with it a control made on it).
    ~TEditLink() override;
    TEditLink(const TEditLink&) = delete;
    TEditLink& operator=(const TEditLink&) = delete;

    // The keys that stay with the control instead of ending the edit.
    bool WantKeyLeftRight = false;
    bool WantKeyUpDown = false;
    bool WantKeyHomeEnd = false;
    bool WantKeyPriorNext = false;
    bool WantKeyReturn = false;
    bool WantKeyEscape = false;
    bool WantTabs = false;
    // Free for the application; the link does not read it.
    bool WantReturns = false;
    int Tag = 0;

    TEditStyle EditStyle = esInplace;
    // Size of the pop-up window; AutoPopupWidth gives it the cell's width.
    int PopupWidth = 0;
    int PopupHeight = 0;
    bool AutoPopupWidth = false;
    // Screen position of the pop-up window; -1 in either places it at the cell.
    int PopupLeft = -1;
    int PopupTop = -1;

    // The grid that opened the link last; null before.
    TExtStringGrid* Grid() const { return m_owner; }
    // The cell being edited (real column, row); (-1, -1) while none is.
    QPoint EditCell() const { return m_editCell; }
    // The pop-up window; null before the first esPopup edit.
    QWidget* PopupForm() const { return m_popup; }
    // The edit of this link is open.
    bool isEditing() const { return m_editing; }

    // What an application overrides
    // The key protocol: a key that ends the edit (Tab, Enter, Esc, PgUp, PgDn, End and the
    // arrows, or any key with Alt) and is not wanted by the control stores the value and
    // moves on as the grid would; Key becomes 0 when the link took it. Keys are VK codes.
    virtual void EditKeyDown(QObject* Sender, int& Key, TShiftState Shift);
    // The application's control; null for none.
    virtual QWidget* GetEditControl() { return nullptr; }
    // Makes the control as a child of AParent (the grid's viewport, or the pop-up window).
    virtual void CreateEditor(QWidget* AParent) { Q_UNUSED(AParent); }
    // Frees the control (after an esPopup edit).
    virtual void DestroyEditor() {}
    // Shows, enables and focuses the control (Value true), or gives the focus back to the
    // grid (false).
    virtual void SetFocus(bool Value);
    // Places the control at r's left and top, r's size less the grid's line width.
    virtual void SetRect(const TRect& r);
    virtual void SetVisible(bool Value);
    virtual void SetProperties() {}
    // The cell's colour and font as the grid paints the cell.
    virtual void SetCellProps(TColor AColor, const QFont& AFont)
    {
        Q_UNUSED(AColor);
        Q_UNUSED(AFont);
    }
    virtual QString GetEditorValue() { return {}; }
    virtual void SetEditorValue(const QString& s) { Q_UNUSED(s); }

    // The protocol's own steps
    // The grid's current cell text, and storing a text there.
    QString GetCellValue() const;
    void SetCellValue(const QString& s);
    // Stores the control's value, closes the grid's edit and stops watching the control.
    void HideEditor();
    // HideEditor, then for esPopup the control is freed and the window hidden.
    void EditExit(QObject* Sender);
    // The pop-up window lost the activation: the edit ends with the control's value.
    void FormExit(QObject* Sender);
    // Stops watching the control's keys and hides it (esInplace).
    void RestoreWinProc();
    // The pop-up window for esPopup, else the grid's viewport.
    QWidget* GetParent() const;

    // What the grid's edCustom editor calls
    // Opens the link on display cell (DCol, ARow) of `grid`; false when it did not open.
    bool openOn(TExtStringGrid& grid, int DCol, int ARow, char16_t startChar);
    // Stores the control's value in the edited cell and hides the control (the pop-up window
    // stays until EditExit); false when the link's edit was not open.
    bool commitEdit();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void watchControl(QWidget* control);
    void releaseControl();
    QWidget* makePopup(TExtStringGrid& grid);
    // The grid takes the focus back without that ending the edit a second time.
    void focusGrid();
    bool wantsKey(int key) const;
    // After Tab ended the edit and moved the cursor from `from`.
    void reopenAfterTab(TExtStringGrid& grid, QPoint from);

    QPointer<TExtStringGrid> m_owner;
    QPoint m_editCell{-1, -1};
    QPointer<QWidget> m_popup;
    QPointer<QWidget> m_watched;
    bool m_forcedExit = false;
    bool m_editing = false;
    // The edit is ending from inside an event the control is still handling.
    bool m_inControlEvent = false;
    // The control's value right after it was filled: only a different value is stored.
    QString m_loaded;
    QList<QMetaObject::Connection> m_comboLinks;
};

}  // namespace zfw
