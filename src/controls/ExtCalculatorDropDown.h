#pragma once
// A drop-down edit holding a number, with the calculator keypad in its popup. The arithmetic
// is the widget-free CalculatorCore; this class moves the edit's text into it before each key
// and writes its display back, so the edit's text stays the calculator's display.

#include "controls/ButtonPanel.h"
#include "controls/ExtDropDown.h"
#include "controls/core/CalculatorCore.h"

namespace zfw {

class TExtCalculatorDropdown : public TExtCustomDropDown {
public:
    explicit TExtCalculatorDropdown(QWidget* parent = nullptr, IClipboard* clipboard = nullptr,
                                    IClock* clock = nullptr);

    // The display without thousand separators as a number; 0 when it is none.
    double Value();
    // Shows the value in the general form (15 significant digits), rounded by the edit to
    // Precision decimals.
    void SetValue(double v);
    // The result of the pending operation (an editor's commit).
    void CalcResult();
    bool ShowThousandSeparator() const { return m_core.showThousandSeparator(); }
    void SetShowThousandSeparator(bool on);
    TButtonAppearance& CalcButtonAppearance() { return m_appearance; }
    TCustomButtonPanel* keypad() const { return m_keypad; }
    const CalculatorCore& core() const { return m_core; }

    // A hook for descendants, run before every keypad button and popup character.
    virtual void BeforeCalcInput() {}

    // The base's style, then the drop button's colours become the keypad's, which it takes
    // at the next opening.
    void SetComponentStyle(TVKTStyle style) override;

protected:
    void DoBeforeDropDown() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void CalcButtonClick(int index);
    // The drop button's colours of the style become the keypad's.
    void takeStyleColours(TVKTStyle style);
    void pull();
    void push(bool modified);
    bool popupOpen() const;

    CalculatorCore m_core;
    TButtonAppearance m_appearance;
    TCustomButtonPanel* m_keypad = nullptr;
};

}  // namespace zfw
