#pragma once
// The string grid's look settings that callers set as fields of the grid: the fixed-cell look,
// the look of the controls drawn in cells (ControlLook) and the modified-cell mark
// (ShowModified). Plain settings: the painting that reads them is in grid/paint.

#include "controls/ExtDropDownAppearance.h"
#include "platform/Colors.h"

#include <QImage>
#include <QObject>

#include <functional>

namespace zfw {

enum class TGridLook {
    glStandard,
    glSoft,
    glClassic,
    glVKT,
    glXP,
    glListView,
    glVista,
    glWin7,
    glOffice2007,
    glCustom
};

enum class TControlStyle { csClassic, csFlat, csWinXP, csBorland, csVKT, csGlyph, csTheme };

// The fixed-cell gradient colours the control look forwards to the grid.
enum class TFixedGradient {
    From,
    To,
    MirrorFrom,
    MirrorTo,
    HoverFrom,
    HoverTo,
    HoverMirrorFrom,
    HoverMirrorTo,
    HoverBorder,
    DownFrom,
    DownTo,
    DownMirrorFrom,
    DownMirrorTo,
    DownBorder
};
inline constexpr int kFixedGradientCount = int(TFixedGradient::DownBorder) + 1;

class TControlLook {
public:
    // The drop-down header and footer belong to Owner (the grid), as their buttons do.
    explicit TControlLook(QObject* Owner = nullptr) : FDropDownHeader(Owner), FDropDownFooter(Owner)
    {
        Init();
    }
    TControlLook(const TControlLook&) = delete;
    TControlLook& operator=(const TControlLook&) = delete;

    // The look of the header and footer of the grid's drop-down editors; the writers copy
    // into the owned appearance without repaint.
    THeaderAppearance& DropDownHeader() { return FDropDownHeader; }
    const THeaderAppearance& DropDownHeader() const { return FDropDownHeader; }
    void SetDropDownHeader(const THeaderAppearance& Value) { FDropDownHeader.Assign(Value); }
    TFooterAppearance& DropDownFooter() { return FDropDownFooter; }
    const TFooterAppearance& DropDownFooter() const { return FDropDownFooter; }
    void SetDropDownFooter(const TFooterAppearance& Value) { FDropDownFooter.Assign(Value); }

    // A drawing setting was written: the grid repaints everything.
    std::function<void(TControlLook* Sender)> OnRepaint;
    // A fixed-gradient colour reaches the grid's own colour of the same role.
    std::function<void(TControlLook* Sender, TFixedGradient Role, TColor Value)> OnFixedGradient;

    // Plain stores: read when needed, no repaint.
    bool CheckAlwaysActive = false;
    bool RadioAlwaysActive = false;
    int DropDownCount = 8;
    bool FixedDropDownButton = false;
    // Above 0: the widest a cell hint may be.
    int HintMaxWidth = 0;
    TColor ProgressBorderColor = clGray;

    // These store and fire OnRepaint.
    int CheckSize() const { return FCheckSize; }
    void SetCheckSize(int Value) { store(FCheckSize, Value); }
    int RadioSize() const { return FRadioSize; }
    void SetRadioSize(int Value) { store(FRadioSize, Value); }
    // The check mark of the drawn (csBorland) look.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { store(FColor, Value); }
    TColor CommentColor() const { return FCommentColor; }
    void SetCommentColor(TColor Value) { store(FCommentColor, Value); }
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle Value) { store(FControlStyle, Value); }
    bool FlatButton() const { return FFlatButton; }
    void SetFlatButton(bool Value) { store(FFlatButton, Value); }
    bool ProgressXP() const { return FProgressXP; }
    void SetProgressXP(bool Value) { store(FProgressXP, Value); }
    int ProgressMarginX() const { return FProgressMarginX; }
    void SetProgressMarginX(int Value) { store(FProgressMarginX, Value); }
    int ProgressMarginY() const { return FProgressMarginY; }
    void SetProgressMarginY(int Value) { store(FProgressMarginY, Value); }
    bool DropDownAlwaysVisible() const { return FDropDownAlwaysVisible; }
    void SetDropDownAlwaysVisible(bool Value) { store(FDropDownAlwaysVisible, Value); }
    bool SpinButtonsAlwaysVisible() const { return FSpinButtonsAlwaysVisible; }
    void SetSpinButtonsAlwaysVisible(bool Value) { store(FSpinButtonsAlwaysVisible, Value); }
    bool NoDisabledCheckRadioLook() const { return FNoDisabledCheckRadioLook; }
    void SetNoDisabledCheckRadioLook(bool Value) { store(FNoDisabledCheckRadioLook, Value); }
    bool NoDisabledButtonLook() const { return FNoDisabledButtonLook; }
    void SetNoDisabledButtonLook(bool Value) { store(FNoDisabledButtonLook, Value); }
    // Pictures of the csGlyph look (copies).
    const QImage& CheckedGlyph() const { return FCheckedGlyph; }
    void SetCheckedGlyph(const QImage& Value) { store(FCheckedGlyph, Value); }
    const QImage& UnCheckedGlyph() const { return FUnCheckedGlyph; }
    void SetUnCheckedGlyph(const QImage& Value) { store(FUnCheckedGlyph, Value); }
    const QImage& RadioOnGlyph() const { return FRadioOnGlyph; }
    void SetRadioOnGlyph(const QImage& Value) { store(FRadioOnGlyph, Value); }
    const QImage& RadioOffGlyph() const { return FRadioOffGlyph; }
    void SetRadioOffGlyph(const QImage& Value) { store(FRadioOffGlyph, Value); }

    // Stores and forwards through OnFixedGradient, without repaint. The mirror colours are
    // always forwarded; the others only when they are not clNone, so that "none" here leaves
    // the grid's colour as it is.
    TColor FixedGradient(TFixedGradient Role) const { return FGradient[int(Role)]; }
    void SetFixedGradient(TFixedGradient Role, TColor Value);

    TColor FixedGradientFrom() const { return FixedGradient(TFixedGradient::From); }
    void SetFixedGradientFrom(TColor V) { SetFixedGradient(TFixedGradient::From, V); }
    TColor FixedGradientTo() const { return FixedGradient(TFixedGradient::To); }
    void SetFixedGradientTo(TColor V) { SetFixedGradient(TFixedGradient::To, V); }
    TColor FixedGradientMirrorFrom() const { return FixedGradient(TFixedGradient::MirrorFrom); }
    void SetFixedGradientMirrorFrom(TColor V) { SetFixedGradient(TFixedGradient::MirrorFrom, V); }
    TColor FixedGradientMirrorTo() const { return FixedGradient(TFixedGradient::MirrorTo); }
    void SetFixedGradientMirrorTo(TColor V) { SetFixedGradient(TFixedGradient::MirrorTo, V); }
    TColor FixedGradientHoverFrom() const { return FixedGradient(TFixedGradient::HoverFrom); }
    void SetFixedGradientHoverFrom(TColor V) { SetFixedGradient(TFixedGradient::HoverFrom, V); }
    TColor FixedGradientHoverTo() const { return FixedGradient(TFixedGradient::HoverTo); }
    void SetFixedGradientHoverTo(TColor V) { SetFixedGradient(TFixedGradient::HoverTo, V); }
    TColor FixedGradientHoverMirrorFrom() const
    {
        return FixedGradient(TFixedGradient::HoverMirrorFrom);
    }
    void SetFixedGradientHoverMirrorFrom(TColor V)
    {
        SetFixedGradient(TFixedGradient::HoverMirrorFrom, V);
    }
    TColor FixedGradientHoverMirrorTo() const
    {
        return FixedGradient(TFixedGradient::HoverMirrorTo);
    }
    void SetFixedGradientHoverMirrorTo(TColor V)
    {
        SetFixedGradient(TFixedGradient::HoverMirrorTo, V);
    }
    TColor FixedGradientHoverBorder() const { return FixedGradient(TFixedGradient::HoverBorder); }
    void SetFixedGradientHoverBorder(TColor V) { SetFixedGradient(TFixedGradient::HoverBorder, V); }
    TColor FixedGradientDownFrom() const { return FixedGradient(TFixedGradient::DownFrom); }
    void SetFixedGradientDownFrom(TColor V) { SetFixedGradient(TFixedGradient::DownFrom, V); }
    TColor FixedGradientDownTo() const { return FixedGradient(TFixedGradient::DownTo); }
    void SetFixedGradientDownTo(TColor V) { SetFixedGradient(TFixedGradient::DownTo, V); }
    TColor FixedGradientDownMirrorFrom() const
    {
        return FixedGradient(TFixedGradient::DownMirrorFrom);
    }
    void SetFixedGradientDownMirrorFrom(TColor V)
    {
        SetFixedGradient(TFixedGradient::DownMirrorFrom, V);
    }
    TColor FixedGradientDownMirrorTo() const { return FixedGradient(TFixedGradient::DownMirrorTo); }
    void SetFixedGradientDownMirrorTo(TColor V)
    {
        SetFixedGradient(TFixedGradient::DownMirrorTo, V);
    }
    TColor FixedGradientDownBorder() const { return FixedGradient(TFixedGradient::DownBorder); }
    void SetFixedGradientDownBorder(TColor V) { SetFixedGradient(TFixedGradient::DownBorder, V); }

    // The colour defaults (check mark, comment, progress border, every fixed gradient), set
    // without notification.
    void Init();

    // Sizes, style, glyphs, progress margins, colours, the always-active switches, every
    // fixed-gradient colour (forwarded like a write), the always-visible buttons,
    // DropDownCount, HintMaxWidth and the drop-down header and footer. Not FlatButton,
    // ProgressXP, the two no-disabled-look switches nor FixedDropDownButton. No repaint.
    void Assign(const TControlLook& Source);

private:
    template <class T>
    void store(T& field, const T& Value)
    {
        field = Value;
        if (OnRepaint)
            OnRepaint(this);
    }

    int FCheckSize = 15;
    int FRadioSize = 10;
    TColor FColor = clBlack;
    TColor FCommentColor = clRed;
    TControlStyle FControlStyle = TControlStyle::csTheme;
    bool FFlatButton = false;
    bool FProgressXP = false;
    int FProgressMarginX = 2;
    int FProgressMarginY = 2;
    bool FDropDownAlwaysVisible = false;
    bool FSpinButtonsAlwaysVisible = false;
    bool FNoDisabledCheckRadioLook = false;
    bool FNoDisabledButtonLook = false;
    QImage FCheckedGlyph;
    QImage FUnCheckedGlyph;
    QImage FRadioOnGlyph;
    QImage FRadioOffGlyph;
    TColor FGradient[kFixedGradientCount] = {};
    THeaderAppearance FDropDownHeader;
    TFooterAppearance FDropDownFooter;
};

// The mark painted in column 0 of rows whose cells were edited.
class TShowModified {
public:
    // The grid repaints column 0.
    std::function<void(TShowModified* Sender)> OnChange;

    // A plain store: switching the mark alone repaints nothing.
    bool Enabled = false;

    TColor Color() const { return FColor; }
    // Stores and always fires OnChange, the same value too.
    void SetColor(TColor Value);

    // Enabled and Color, without OnChange.
    void Assign(const TShowModified& Source);

private:
    TColor FColor = clYellow;
};

}  // namespace zfw
