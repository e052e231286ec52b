/*
 * Holds the settings of the progress bars drawn in progress cells. Each setting is generated by
 * one macro as a getter, a setter that stores the value and calls Changed only on a real change,
 * and a private field with its default. Changed passes the object itself to OnChange when a
 * handler is set. Instances cannot be copied: Assign moves settings between two of them, and
 * look() turns them into a ProgressLook for drawing.
 */
#pragma once
// The look of the level-coloured progress bars of XP-progress cells. Every writer stores and
// fires OnChange only when the value differs; the grid repaints on OnChange.

#include "grid/paint/CellDrawHelpers.h"
#include "platform/Colors.h"

#include <QFont>

#include <functional>

namespace zfw {

enum class TProgressStyle { psXP, psClassic };

class TGridProgressAppearance {
public:
    // Called with this object after a setter changed a value and after every Assign; when it is
    // left empty, changes go unnoticed.
    std::function<void(TGridProgressAppearance* Sender)> OnChange;

// Each use expands to a public getter and setter and then switches to private for the field, so
// access after the last use is private; the explicit public section below restores it.
#define ZFW_PROGRESS_SETTING(Type, Name, Default)                                                  \
public:                                                                                            \
    Type Name() const { return F##Name; }                                                          \
    void Set##Name(Type Value)                                                                     \
    {                                                                                              \
        if (F##Name == Value)                                                                      \
            return;                                                                                \
        F##Name = Value;                                                                           \
        Changed();                                                                                 \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    Type F##Name = Default;

    // clNone in UnCompleteColor means "use the background passed to look()"; the other colours are
    // passed on as they are.
    ZFW_PROGRESS_SETTING(TColor, CompleteColor, 0x0000FF)
    ZFW_PROGRESS_SETTING(TColor, CompleteFontColor, 0xFF0000)
    ZFW_PROGRESS_SETTING(TColor, UnCompleteColor, clNone)
    ZFW_PROGRESS_SETTING(TColor, UnCompleteFontColor, clWindowText)
    ZFW_PROGRESS_SETTING(TColor, Level0Color, 0x00FF00)
    ZFW_PROGRESS_SETTING(TColor, Level0ColorTo, 0xE1FFE1)
    ZFW_PROGRESS_SETTING(TColor, Level1Color, 0x00FFFF)
    ZFW_PROGRESS_SETTING(TColor, Level1ColorTo, 0xCAFFFF)
    ZFW_PROGRESS_SETTING(TColor, Level2Color, 0x53A9FF)
    ZFW_PROGRESS_SETTING(TColor, Level2ColorTo, 0xA8D3FF)
    ZFW_PROGRESS_SETTING(TColor, Level3Color, 0x0000FF)
    ZFW_PROGRESS_SETTING(TColor, Level3ColorTo, 0xCACAFF)
    ZFW_PROGRESS_SETTING(int, Level1Perc, 70)
    ZFW_PROGRESS_SETTING(int, Level2Perc, 90)
    ZFW_PROGRESS_SETTING(TColor, BorderColor, 0x000000)
    ZFW_PROGRESS_SETTING(bool, ShowBorder, false)
    ZFW_PROGRESS_SETTING(bool, Stacked, false)
    ZFW_PROGRESS_SETTING(bool, ShowPercentage, true)
    ZFW_PROGRESS_SETTING(bool, CompletionSmooth, true)
    ZFW_PROGRESS_SETTING(bool, ShowGradient, true)
    ZFW_PROGRESS_SETTING(int, Steps, 11)
    ZFW_PROGRESS_SETTING(TProgressStyle, Style, TProgressStyle::psXP)
#undef ZFW_PROGRESS_SETTING

public:
    TGridProgressAppearance() = default;
    // Copy and copy-assignment are deleted; Assign copies the settings but leaves the target's
    // OnChange handler in place.
    TGridProgressAppearance(const TGridProgressAppearance&) = delete;
    TGridProgressAppearance& operator=(const TGridProgressAppearance&) = delete;

    // Copies every setting, Style included, then fires OnChange once.
    void Assign(const TGridProgressAppearance& Source);

    // The drawing look of a bar; the uncompleted colour falls back to `background` when none.
    ProgressLook look(TColor background, const QFont& font) const;

private:
    // The check avoids calling an empty std::function, which would throw std::bad_function_call.
    void Changed()
    {
        if (OnChange)
            OnChange(this);
    }
};

}  // namespace zfw
