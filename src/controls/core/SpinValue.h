#pragma once
// The value model of the spin edit, without widgets: its four kinds read from and written to
// the edit's text with the locale's formats, clamped to their bounds, stepped by the field
// under the caret, and the filter of typed characters.

#include "controls/core/DateTimeText.h"

#include <QString>

namespace zfw {

enum TEsgSpinType { sptNormal, sptFloat, sptDate, sptTime };

struct SpinSettings {
    TEsgSpinType type = sptNormal;
    int minValue = 0;
    int maxValue = 100;
    double minFloatValue = 0.0;
    double maxFloatValue = 100.0;
    TDateTime minDateValue = 0;  // equal bounds: none (dates and times)
    TDateTime maxDateValue = 0;
    int increment = 1;
    double incrementFloat = 0.1;
    double incrementFloatPage = 1.0;
    int precision = 0;  // decimals of floats; 0 the general form
    bool showSeconds = true;
    int incrementHours = 1;
    int incrementMinutes = 1;
    int incrementSeconds = 1;
    bool editorEnabled = true;
};

// Readers: a text that does not convert gives MinValue, MinFloatValue, MinDateValue and 0
// (time); a date text "0" or "" gives `now`.
int SpinIntValue(const QString& text, const SpinSettings& s);
double SpinFloatValue(const QString& text, const SpinSettings& s, const LocaleFormats& loc);
TDateTime SpinDateValue(const QString& text, const SpinSettings& s, const LocaleFormats& loc,
                        TDateTime now);
TDateTime SpinTimeValue(const QString& text, const LocaleFormats& loc);

// Clamps into [min, max] inclusive; equal bounds leave the value as it is.
int CheckValue(qint64 v, const SpinSettings& s);
double CheckFloatValue(double v, const SpinSettings& s);
TDateTime CheckDateValue(TDateTime v, const SpinSettings& s);

// Writers: the text each value setter shows (clamped).
QString SpinIntText(qint64 v, const SpinSettings& s);
QString SpinFloatText(double v, const SpinSettings& s, const LocaleFormats& loc);
QString SpinDateText(TDateTime v, const SpinSettings& s, const LocaleFormats& loc);
QString SpinTimeText(TDateTime v, const SpinSettings& s, const LocaleFormats& loc);

// The text of the kind's reader written back by its writer (a change of kind, leaving the edit).
QString SpinReformat(const QString& text, const SpinSettings& s, const LocaleFormats& loc,
                     TDateTime now);

// One step up or down of the value (a page step for floats). Dates step the field under the
// caret (day, month or year as the short format orders them), times the hours, minutes or
// seconds. The caret is kept.
QString SpinStepText(const QString& text, int caret, bool up, bool page, const SpinSettings& s,
                     const LocaleFormats& loc, TDateTime now);

// Whether a typed character may enter the text (selection from selStart, selLength long).
bool SpinIsValidChar(const QString& text, int selStart, int selLength, QChar key,
                     const SpinSettings& s, const LocaleFormats& loc);

}  // namespace zfw
