#pragma once
// TEsgSpinEdit: a single-line edit with a pair of arrows at its right edge that steps an
// integer, a float, a date or a time of day. The value lives only as the text; the readers,
// writers, steps and the character filter are the widget-free SpinValue functions. The arrows
// repeat while held (first after 400 ms, then every 100 ms). A refused character or a step on
// a read-only edit beeps through the IBeeper given.

#include "controls/ThemeTraits.h"
#include "controls/core/SpinValue.h"
#include "platform/Colors.h"

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QPointer>

#include <optional>

namespace zfw {

class IBeeper;
class IClock;

enum TButtonDirection { bdLeft, bdRight, bdUp, bdDown };
enum TSpinDirection { spVertical, spHorizontal };
enum TEditAlign { eaLeft, eaRight, eaCenter };

class TEsgSpinButton;

// One arrow: repeats its click while held.
class TExtTimerSpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    TExtTimerSpeedButton(TButtonDirection direction, TEsgSpinButton* pair);
    TButtonDirection direction() const { return FButtonDirection; }
    void setDirection(TButtonDirection d);
    bool hasMouse() const { return FHasMouse; }
    // A flat arrow shows its bevel only under the mouse or while pressed.
    void setFlat(bool on);
    bool isFlat() const { return FFlat; }
    // A transparent arrow leaves the edit showing where it draws no bevel.
    void setTransparent(bool on);
    bool isTransparent() const { return FTransparent; }
    // The picture of the up or down arrow: a strip of NumGlyphs frames side by side (up,
    // disabled, pressed). An empty picture puts back the built-in arrow and one frame; a
    // strip whose width is two to four times its height counts that many frames.
    const QImage& Glyph() const { return m_glyph; }
    void SetGlyph(const QImage& glyph);
    int NumGlyphs() const { return m_numGlyphs; }
    // Clamped to 1..4.
    void SetNumGlyphs(int count);
    // A picture was set (the built-in arrow is drawn by the style).
    bool hasOwnGlyph() const { return m_ownGlyph; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TButtonDirection FButtonDirection;
    TEsgSpinButton* m_pair;
    // The up arrow of its pair (its built-in picture points up).
    bool m_isUp;
    bool FHasMouse = false;
    bool FFlat = false;
    bool FTransparent = false;
    QImage m_glyph;
    int m_numGlyphs = 1;
    bool m_ownGlyph = false;
};

// The two arrows, stacked (vertical) or side by side.
class TEsgSpinButton : public QWidget {
    Q_OBJECT
public:
    explicit TEsgSpinButton(QWidget* parent = nullptr);
    TExtTimerSpeedButton* upButton() const { return FUpButton; }
    TExtTimerSpeedButton* downButton() const { return FDownButton; }
    TSpinDirection Direction() const { return FDirection; }
    void SetDirection(TSpinDirection d);
    // The arrows' pictures and their frame counts (see TExtTimerSpeedButton::SetGlyph); the
    // stacked arrows show them, the side-by-side ones draw scroll arrows.
    const QImage& UpGlyph() const { return FUpButton->Glyph(); }
    void SetUpGlyph(const QImage& glyph) { FUpButton->SetGlyph(glyph); }
    const QImage& DownGlyph() const { return FDownButton->Glyph(); }
    void SetDownGlyph(const QImage& glyph) { FDownButton->SetGlyph(glyph); }
    int UpNumGlyphs() const { return FUpButton->NumGlyphs(); }
    void SetUpNumGlyphs(int count) { FUpButton->SetNumGlyphs(count); }
    int DownNumGlyphs() const { return FDownButton->NumGlyphs(); }
    void SetDownNumGlyphs(int count) { FDownButton->SetNumGlyphs(count); }

    TColor ButtonColor = clNone;
    TColor ButtonColorHot = clNone;
    TColor ButtonColorDown = clNone;
    // Kept for callers; the arrows are drawn without them (the triangle stays black).
    TColor ButtonTextColor = clNone;
    TColor ButtonTextColorHot = clNone;
    TColor ButtonTextColorDown = clNone;
    TColor ButtonBorderColor = clNone;
    ThemeTraits traits;
    // The arrows drawn in the widget style's look (else the classic one); the same as
    // traits.themed.
    bool IsWinXP() const { return traits.themed; }
    void SetIsWinXP(bool on);
    // Takes the focus when an arrow is pressed (the spin edit names itself); cleared when it
    // is destroyed.
    QPointer<QWidget> FocusControl;
    // The arrow that Space clicks while the pair has the focus; Up and Down move it there.
    TExtTimerSpeedButton* focusedButton() const { return FFocusedButton; }

signals:
    void OnUpClick();
    void OnDownClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TExtTimerSpeedButton;
    // A press on an arrow: the arrow takes the focus mark, the focus goes to FocusControl.
    void arrowPressed(TExtTimerSpeedButton* arrow);

    TExtTimerSpeedButton* FFocusedButton = nullptr;
    TExtTimerSpeedButton* FUpButton = nullptr;
    TExtTimerSpeedButton* FDownButton = nullptr;
    TSpinDirection FDirection = spVertical;
};

class TEsgSpinEdit : public QLineEdit {
    Q_OBJECT
public:
    // `beeper` and `clock` are not owned; null takes the system's.
    explicit TEsgSpinEdit(QWidget* parent = nullptr, IBeeper* beeper = nullptr,
                          IClock* clock = nullptr);
    ~TEsgSpinEdit() override;

    SpinSettings& settings() { return m_s; }
    const SpinSettings& settings() const { return m_s; }
    TEsgSpinType SpinType() const { return m_s.type; }
    // Re-reads the text with the new kind's reader and writes it back.
    void SetSpinType(TEsgSpinType type);
    void SetPrecision(int precision);

    int Value() const;
    void SetValue(qint64 v);
    double FloatValue() const;
    void SetFloatValue(double v);
    TDateTime DateValue() const;
    void SetDateValue(TDateTime v);
    TDateTime TimeValue() const;
    void SetTimeValue(TDateTime v);

    // For an edit built from stored settings: from BeginLoad to Loaded the date and time writers
    // only keep their value, so the kind may arrive after it; Loaded writes the kept date (or
    // time) as the text and applies SpinType.
    void BeginLoad() { m_loading = true; }
    virtual void Loaded();
    bool isLoading() const { return m_loading; }

    virtual void IncSpinValue(bool page);
    virtual void DecSpinValue(bool page);
    // The filter of typed characters, against the current text and selection.
    virtual bool IsValidChar(QChar key) const;
    // Whether the whole text is selected when the focus arrives (not by a mouse press unless
    // the editor is disabled).
    bool AutoSelect = true;
    // The arrows' look: themed (the widget style) or classic; passed on to the arrow pair.
    bool IsWinXP() const { return FButton->IsWinXP(); }
    void SetIsWinXP(bool on) { FButton->SetIsWinXP(on); }

    bool ReturnIsTab = false;
    bool ExcelStyleDecimalSeparator = false;
    bool AllowEmptyValue = false;  // for the host; the edit never reads it
    TEditAlign EditAlign() const { return FEditAlign; }
    void SetEditAlign(TEditAlign align);
    // Both arrows flat (a bevel only under the mouse or while pressed).
    bool SpinFlat() const { return FSpinFlat; }
    void SetSpinFlat(bool on);
    // Both arrows transparent (the edit shows where they draw no bevel).
    bool SpinTransparent() const { return FSpinTransparent; }
    void SetSpinTransparent(bool on);
    TEsgSpinButton* Button() const { return FButton; }
    // Arrows stacked (spVertical) or side by side (spHorizontal, 20 pixels wide).
    TSpinDirection Direction() const { return FButton->Direction(); }
    void SetDirection(TSpinDirection d);
    // The lowest height a framed edit takes: its font's line, a quarter of it (or of the
    // application font's, the smaller) and room for the frame.
    int GetMinHeight() const;

    LocaleFormats localeFormats() const;
    void setFixedLocale(const std::optional<LocaleFormats>& f) { m_fixedLocale = f; }

public Q_SLOTS:
    // The arrow pair's clicks: one step up or down.
    virtual void UpClick() { IncSpinValue(false); }
    virtual void DownClick() { DecSpinValue(false); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The buttons at the trailing edge (the left right to left), the text clear of them.
    void layoutButton();
    void step(bool up, bool page);
    void beep();
    TDateTime now() const;
    // Paste, cut and drops change the text only with the editor enabled and writable.
    bool canChangeByClipboard() const { return m_s.editorEnabled && !isReadOnly(); }

    SpinSettings m_s;
    // The last date and time written: while loading, the only copy.
    TDateTime FDateValue = 0;
    TDateTime FTimeValue = 0;
    bool m_loading = false;
    std::optional<LocaleFormats> m_fixedLocale;
    TEsgSpinButton* FButton = nullptr;
    TEditAlign FEditAlign = eaLeft;
    bool FSpinFlat = false;
    bool FSpinTransparent = false;
    IBeeper* m_beeper = nullptr;
    IClock* m_clock = nullptr;
    std::unique_ptr<IBeeper> m_ownBeeper;
    std::unique_ptr<IClock> m_ownClock;
};

}  // namespace zfw
