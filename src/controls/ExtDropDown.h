#pragma once
// TExtCustomDropDown: the base of every drop-down edit. A single-line edit whose value is framed
// by a fixed prefix and suffix, typed by an edit type (the widget-free text model of
// controls/core/DropDownText.h decides every keystroke), with a drop button at its right edge
// that opens a popup window (TDropDownForm) hosting a variant's control between an optional
// header and footer, border colours, a caption label and a component colour style.
//
// Variants override the virtual steps of the popup cycle to fill the popup. The clipboard, the
// clock (for the reopen guard) and the work area of the screen are given at construction or
// through setters, so that tests drive them.
//
// Files: ExtDropDown.cpp (construction, value model), ExtDropDownInput.cpp (keys, typing,
// clipboard, focus), ExtDropDownPopup.cpp (popup cycle), ExtDropDownPaint.cpp (borders, label,
// component styles).

#include "controls/ExtDropDownAppearance.h"
#include "controls/ExtDropDownButtons.h"
#include "controls/ExtDropDownForm.h"
#include "controls/SegmentedFace.h"
#include "controls/ThemeTraits.h"
#include "controls/core/DropDownGeometry.h"
#include "controls/core/DropDownStyles.h"
#include "controls/core/DropDownText.h"
#include "platform/Compositing.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <functional>

namespace zfw {

class IClipboard;
class IClock;
struct TItemAppearance;

class TExtCustomDropDown : public QLineEdit {
    Q_OBJECT
public:
    // `clipboard` and `clock` are not owned; null takes the system's.
    explicit TExtCustomDropDown(QWidget* parent = nullptr, IClipboard* clipboard = nullptr,
                                IClock* clock = nullptr);
    ~TExtCustomDropDown() override;

    static constexpr const char* Version = "1.2.1.4";
    static constexpr quint32 GetVersionNr() { return 0x01020104; }

    // Value
    // The value: the raw text without prefix and suffix.
    QString GetText() const;
    // Writes the value normalised for the edit type inside prefix and suffix; it becomes the
    // text a cancelled popup restores. Clears the modified state.
    virtual void SetText(const QString& value);
    // The raw text, written as it is.
    void SetEditText(const QString& raw);
    double GetFloatValue() const;
    void SetFloatValue(double value);
    void SetIntValue(qint64 value);
    bool GetIsModified() const { return FIsModified; }
    // The rectangle the value's text is laid out in (edit coordinates): the edit's contents
    // inside its frame, left of the drop button and the gap beside it.
    TRect GetEditRect() const;
    void SetIsModified(bool on);

    TDropDownEditType EditType() const { return m_text.editType; }
    void SetEditType(TDropDownEditType type);
    int Precision() const { return m_text.precision; }
    void SetPrecision(int precision);
    const QString& Prefix() const { return m_text.prefix; }
    void SetPrefix(const QString& prefix) { m_text.prefix = prefix; }
    const QString& Suffix() const { return m_text.suffix; }
    void SetSuffix(const QString& suffix) { m_text.suffix = suffix; }
    bool Signed() const { return m_text.isSigned; }
    void SetSigned(bool on) { m_text.isSigned = on; }
    int LengthLimit() const { return m_text.lengthLimit; }
    void SetLengthLimit(int limit) { m_text.lengthLimit = limit; }
    void SetValidChars(const QString& chars) { m_text.validChars = chars; }
    void SetExcelStyleDecimalSeparator(bool on) { m_text.excelStyleDecimalSeparator = on; }
    void SetAutoThousandSeparator(bool on) { m_text.autoThousandSeparator = on; }
    bool EditorEnabled() const { return m_text.editorEnabled; }
    void SetEditorEnabled(bool on) { m_text.editorEnabled = on; }
    const DropDownTextSettings& textSettings() const { return m_text; }
    // The separators: read from the locale at every use unless a test fixed them.
    DropDownLocale locale() const;
    void setFixedLocale(const std::optional<DropDownLocale>& loc) { m_fixedLocale = loc; }

    bool ReturnIsTab = false;
    bool AllowNumericNullValue = false;
    bool DefaultHandling = true;
    bool CanUndo = true;

    // The edit takes its font from its parent (no font of its own was set).
    bool ParentFont() const { return !testAttribute(Qt::WA_SetFont); }
    // Ends the building of the edit: ParentFont as it stands now decides the label's font from
    // here on (the edit's font when on, LabelFont when off), and the label takes the edit's
    // enabled state and its place.
    virtual void Loaded();

    // Copies the popup, button, text-type and selection settings of another drop-down edit
    // (label, border, font and text stay); any other source is ignored. A variant copies its
    // own settings after the base's.
    virtual void Assign(const QObject* Source);

    // Selection helpers of the value.
    void SelectAll();
    void SelectBeforeDecimal();
    void SelectAfterDecimal();

    // Popup
    void ShowDropDown() { DoShowDropDown(); }
    void HideDropDown(bool cancelChanges) { DoHideDropDown(cancelChanges); }
    bool DroppedDown() const { return FDroppedDown; }
    TDropDownForm* dropDownForm() const { return FDropDownForm; }
    TDropDownEditButton* Button() const { return FButton; }
    QWidget* Control() const { return FControl; }
    void SetControl(QWidget* control);
    // Forgotten when it is destroyed.
    QPointer<QWidget> FocusControl;

    int DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int w);
    int DropDownHeight() const { return FDropDownHeight; }
    void SetDropDownHeight(int h);
    QSize userDropDownSize() const { return {FUserDropDownWidth, FUserDropDownHeight}; }
    TDropPosition DropPosition = dpAuto;
    bool DropDownShadow = true;
    bool ForceShadow = false;
    bool DropDownSizeable = true;
    // Whether the user may resize the open popup (the footer's grip shows): DropDownSizeable,
    // unless the variant sizes the popup to content of a fixed size.
    bool popupSizeable() const { return DropDownSizeable && keepsUserSize(); }
    // The item hints of a popup's list show only while this is on; the image and colour
    // pickers hand it to their list at each opening.
    bool ShowHint = true;
    bool DropDownEnabled = false;
    int DropDownBorderWidth = 1;
    TColor DropDownColor = clWhite;
    TColor DropDownColorTo = clNone;
    TColor DropDownBorderColor = clBlack;
    TGradientDirection DropDownGradient = gdHorizontal;
    int DropDownButtonWidth() const { return FButtonWidth; }
    void SetDropDownButtonWidth(int w);
    // The drop button's tooltip; an empty hint shows none.
    const QString& DropDownButtonHint() const { return FButtonHint; }
    void SetDropDownButtonHint(const QString& hint);
    // A picture the drop button shows in place of its arrow (on the button face, at its
    // top-left corner) while no button colour is set; an empty picture puts the arrow back.
    const QImage& DropDownButtonGlyph() const;
    void SetDropDownButtonGlyph(const QImage& glyph);

    THeaderAppearance& DropDownHeader() { return FDropDownHeader; }
    TFooterAppearance& DropDownFooter() { return FDropDownFooter; }
    TExtButtonAppearance& ButtonAppearance() { return FButtonAppearance; }

    // The work area for a point on the screen (the screen's available geometry by default).
    void setWorkAreaProvider(std::function<QRect(QPoint)> provider)
    {
        m_workArea = std::move(provider);
    }
    // What the popup asks before each showing whether a compositing manager runs (it paints
    // its shadow only then); null puts back the X server's answer.
    void setCompositing(ICompositing* compositing)
    {
        m_compositing = compositing ? compositing : &m_x11Compositing;
    }
    IClipboard& clipboard() const { return *m_clipboard; }
    // The clock given at construction, or the system's.
    IClock& clock() const { return *m_clock; }

    // Look
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor c);
    TColor FocusBorderColor = clNone;
    bool DisabledBorder() const { return FDisabledBorder; }
    void SetDisabledBorder(bool on);
    bool Flat = false;
    bool Etched = false;
    bool FocusDraw = true;
    const ThemeTraits& themeTraits() const { return m_traits; }
    void setThemeTraits(const ThemeTraits& t);

    // The frame the borders draw now: nothing, one colour, or the flat look's frames.
    enum class BorderKind { None, Frame, FlatHot, FlatCold };
    struct BorderLook {
        BorderKind kind = BorderKind::None;
        TColor color = clNone;
    };
    BorderLook borderLook() const;

    QString LabelCaption() const { return FLabel ? FLabel->text() : QString(); }
    void SetLabelCaption(const QString& caption);
    TLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TLabelPosition pos);
    int LabelMargin() const { return FLabelMargin; }
    void SetLabelMargin(int m);
    QLabel* label() const { return FLabel; }
    // The label's font; the application's default font until set. Ignored after Loaded while
    // the edit takes its parent's font (the label shows the edit's font then).
    const QFont& LabelFont() const { return FLabelFont; }
    void SetLabelFont(const QFont& font);
    // Off: the label fills its rectangle, hiding what lies behind it.
    bool LabelTransparent() const { return FLabelTransparent; }
    void SetLabelTransparent(bool on);
    // On: the label stays enabled while the edit is disabled.
    bool LabelAlwaysEnabled() const { return FLabelAlwaysEnabled; }
    void SetLabelAlwaysEnabled(bool on);
    // A click and a double click on the label.
    std::function<void()> OnLabelClick;
    std::function<void()> OnLabelDblClick;

    // The pictures the header, the footer, their buttons and a variant's items name by
    // ImageIndex: one list for all, so that the bars of a picker show its pictures.
    QVector<QImage> Images;
    // The picture at `index`; null outside the list.
    QImage imageAt(int index) const
    {
        return index >= 0 && index < Images.size() ? Images[index] : QImage();
    }

    TVKTStyle GetComponentStyle() const { return FVKTStyle; }
    virtual void SetComponentStyle(TVKTStyle style);
    TSelectionColorStyle SelectionColorStyle() const { return FSelectionColorStyle; }
    virtual void SetSelectionColorStyle(TSelectionColorStyle style);
    TColor SelectionColor = clNone;
    TColor SelectionColorTo = clNone;
    // A selected item's background in `r`: filled in SelectionColor under scCustom, else the
    // preset's segmented face from SelectionColor to SelectionColorTo; `edges` leaves out the
    // edges a joined neighbour shares, `background` shows at the rounded corners.
    void DrawSelectionBackground(QPainter& p, const QRect& r, FaceEdges edges,
                                 TColor background) const;
    // The drop button takes the background's, hover's and selected's brushes and the
    // background's border colour, which also becomes BorderColor. `Tones` is the grid's
    // TColorTones (five tones of a brush, a border and a text colour each): the drop-down edits
    // sit below the grid and do not name it.
    template <class Tones>
    void SetColorTones(const Tones& tones)
    {
        setDropButtonColors(tones.Background.BrushColor, tones.Hover.BrushColor,
                            tones.Selected.BrushColor, tones.Background.BorderColor);
        SetBorderColor(tones.Background.BorderColor);
    }
    // Colours the hot and selected items of `appearance` for a component style; nothing for
    // a null appearance or tsCustom.
    static void SetItemAppearanceStyle(TItemAppearance* appearance, TVKTStyle style);
    // A gradient from `from` to `to` in `steps` bands over `r`: left to right for
    // gdHorizontal, top to bottom for gdVertical. System colours are the edit's palette's.
    void DrawGradient(QPainter& canvas, TColor from, TColor to, int steps, const TRect& r,
                      TGradientDirection direction) const;

    // Events
    std::function<void()> OnBeforeDropDown;
    std::function<void(bool& acceptdrop)> OnDropDown;
    std::function<void()> OnBeforeDropUp;
    std::function<void(bool cancelled)> OnDropUp;
    std::function<void(const QString& value, bool& allow)> OnClipboardCopy;
    std::function<void(const QString& value, bool& allow)> OnClipboardCut;
    std::function<void(const QString& value, bool& allow)> OnClipboardPaste;
    std::function<void(int index)> OnDropDownHeaderButtonClick;
    std::function<void(int index)> OnDropDownFooterButtonClick;
    TDrawBackGroundEvent OnDrawHeader;
    TDrawBackGroundEvent OnDrawFooter;
    TGetTextEvent OnGetHeaderText;
    TGetTextEvent OnGetFooterText;

    // Clipboard operations on the value.
    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();

protected:
    // Popup steps, in the order one showing runs them.
    virtual void DoBeforeDropDown();
    virtual void AdjustDropDownSize(int& height);
    virtual void FocusDropDownControl();
    virtual void DoShowDropDown();
    virtual void PlaceDropDownControl();
    virtual void UpdateDropDownSize();
    virtual void DoHideDropDown(bool cancelled);
    // The popup opens at the size it had when it last closed (a size the user may have
    // dragged). A variant whose content sizes the popup to itself answers false: it neither
    // takes nor replaces that size.
    virtual bool keepsUserSize() const { return true; }
    virtual void RestoreEditFocus();
    // The popup went away under the edit (deleted by someone else): a variant forgets the
    // controls it had placed on it. Not called while the edit itself is destroyed.
    virtual void DoDropDownFormDestroy() {}
    virtual void DoDropDownSizing() {}
    // Whether a key typed in the hosted control also reaches the edit's key handling (before
    // the control handles it), so that the edit's filters and popup keys act on it: every key
    // here. A variant whose control edits with the keys the edit would take answers false for
    // those.
    virtual bool forwardsControlKey(const QKeyEvent& key) const;
    virtual void SelectNextItem() {}
    virtual void SelectPreviousItem() {}
    virtual void PaintEditArea(QPainter& p);
    void DropDownClick();

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The label's clicks.
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString FOldText;
    TDropDownForm* FDropDownForm = nullptr;
    TDropDownEditButton* FButton = nullptr;

private:
    friend class TDropDownForm;
    DropDownEditState editState() const;
    void applyState(const DropDownEditState& st);
    void applyStep(const DropDownEditStep& step);
    bool handlePopupKey(QKeyEvent* event);
    // The hosted control's key presses and releases: handed to the edit where the variant
    // forwards them, and remembered so that the popup does not hand them on a second time
    // when the control leaves them unused.
    bool filterControlKey(QKeyEvent* event);
    // A key typed in the popup run through the edit's key handling, as if typed in the edit.
    void takePopupKey(const QKeyEvent& key);
    // Whether a key that reached the popup came up from the hosted control, which already
    // decided it (forgets the key either way).
    bool keyCameFromControl(const QEvent* event);
    void AdjustEditHeight();
    // The drop button's Focused follows the edit's hot state: the pointer over it or the focus.
    void UpdateButtonFocus();
    void UpdateLabel();
    void togglePopup();
    // SetText, then the money regrouping of what it wrote (digits grouped only with
    // AutoThousandSeparator), written as one change.
    void SetMoneyText(const QString& value);
    // The popup `form` is being deleted by someone other than the edit.
    void dropDownFormDestroying(TDropDownForm* form);
    void setDropButtonColors(TColor normal, TColor hot, TColor down, TColor border);

    DropDownTextSettings m_text;
    std::optional<DropDownLocale> m_fixedLocale;
    bool FIsModified = false;
    bool FDroppedDown = false;
    bool FMouseInControl = false;
    int FDropDownWidth = 0;
    int FDropDownHeight = 0;
    int FUserDropDownWidth = -1;
    int FUserDropDownHeight = -1;
    // The popup's size when it was last shown: a different size at closing is the user's.
    QSize m_shownPopupSize;
    int FButtonWidth = 17;
    QString FButtonHint;
    QPointer<QWidget> FControl;
    // Only compared with, never read: the key event the hosted control's filter saw last.
    const QEvent* m_controlKey = nullptr;
    THeaderAppearance FDropDownHeader;
    TFooterAppearance FDropDownFooter;
    TExtButtonAppearance FButtonAppearance;
    TColor FBorderColor = clNone;
    bool FDisabledBorder = true;
    ThemeTraits m_traits;
    QPointer<QLabel> FLabel;
    TLabelPosition FLabelPosition = lpLeftTop;
    int FLabelMargin = 4;
    QFont FLabelFont;
    // ParentFont as it stood when Loaded ran.
    bool FParentFnt = false;
    bool FLabelTransparent = false;
    bool FLabelAlwaysEnabled = false;
    TVKTStyle FVKTStyle = tsCustom;
    TSelectionColorStyle FSelectionColorStyle = scCustom;
    IClipboard* m_clipboard = nullptr;
    IClock* m_clock = nullptr;
    std::unique_ptr<IClock> m_ownClock;
    std::function<QRect(QPoint)> m_workArea;
    X11Compositing m_x11Compositing;
    ICompositing* m_compositing = &m_x11Compositing;
};

}  // namespace zfw
