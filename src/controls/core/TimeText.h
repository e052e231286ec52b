#pragma once
// Widget-free rules of the time picker's edit text: "HH<sep>MM[<sep>SS]" with two-digit
// parts, the field under the caret, stepping one field with wrap-around and no carry, and
// reading a complete typed text back.

#include <QString>
#include <QTime>

#include <optional>

namespace zfw {

enum class TimeField { Hour, Minute, Second };

// Two digits per part joined by `sep`; the seconds only with `seconds`.
QString FormatTimeText(const QTime& t, QChar sep, bool seconds);

// The field the caret (0-based) stands in or right after. Without seconds the last field is
// the minute.
TimeField FieldAtCaret(const QString& text, int caret, QChar sep, bool seconds);

// `t` with one field moved by one, wrapping within its range (hours 0..23, minutes and
// seconds 0..59) without carrying into the next field; the other parts and the milliseconds
// are kept. `increase` false moves down.
QTime StepTimeField(const QTime& t, TimeField field, bool increase);

// The time a complete text names: the trimmed text has the full length and the number of
// separators of the form, blanks count as zeros and each part starts with digits. Nothing for
// an incomplete text, a non-digit part or a part out of range (an hour of 25 must not become
// a time).
std::optional<QTime> ParseTimeText(const QString& text, QChar sep, bool seconds);

// Whether `text` keeps the form of the time text: two places (a digit or a blank) per part,
// the parts joined by `sep`, with or without the seconds.
bool IsTimeFormText(const QString& text, QChar sep, bool seconds);

// A key typed into a text of that form: the new text and caret.
struct TimeFormEdit {
    QString text;
    int cursor = 0;
};

// Typing keeps the form, so that only digits reach the digit places: the selection
// [selStart, selEnd) is blanked first (separators stay), then a digit overwrites the place
// at the caret, stepping over a separator there, and the caret moves past it and past a
// separator that follows. A separator typed in front of a separator steps over it. Anything
// else, and a digit with no place left, is refused.
std::optional<TimeFormEdit> TypeIntoTimeForm(const QString& text, int selStart, int selEnd,
                                             QChar ch, QChar sep);

// Backspace (`backwards`) or Delete: the selection, else the place before or at the caret
// (stepping over a separator), becomes a blank; the separators stay where they are.
TimeFormEdit EraseInTimeForm(const QString& text, int selStart, int selEnd, bool backwards,
                             QChar sep);

}  // namespace zfw
