#pragma once
// The column layout a grid keeps between runs: how many columns it has (hidden ones included),
// their widths, their order and which are hidden. Its text form is one line of four fields
// separated by "#" (count; widths by display position; order; visibility by real column), each
// list separated by ",".
//
// Layouts come from files and settings other programs or users may have edited, so a reader
// checks the whole input first and answers either a layout that can be applied as it is or a
// message; nothing is half-read.

#include <QString>

#include <optional>
#include <vector>

namespace zfw {

struct ColumnLayout {
    // The most columns a layout may name: the grid cannot hide more.
    static constexpr int kMaxColumns = 512;
    // The widest column a layout may give (the grid keeps hidden widths in 16 bits).
    static constexpr int kMaxWidth = 32767;

    int count = 0;
    // count widths, display position 0 first.
    std::vector<int> widths;
    // Original column shown at each position, a permutation of 0..count-1; empty: keep the
    // present order.
    std::vector<int> order;
    // count flags, real column 0 first.
    std::vector<bool> visible;
};

struct ColumnLayoutRead {
    std::optional<ColumnLayout> layout;
    // Why the input was refused, naming `source`; empty on success.
    QString error;
    bool ok() const { return layout.has_value(); }
};

// The text form of `layout` (its order written as 0..count-1 when empty).
QString columnLayoutToString(const ColumnLayout& layout);
// Reads the text form. `source` names where the text came from, for the message.
ColumnLayoutRead columnLayoutFromString(const QString& text, const QString& source);

// True when `order` holds every number 0..count-1 exactly once.
bool isColumnPermutation(const std::vector<int>& order, int count);

// A decimal integer of the layout's lists: optional sign, digits only, no spaces inside.
std::optional<int> layoutNumber(const QString& text);

// The file a per-entry profile name stands for: a bare file name (no folder) lies in the
// application's configuration folder, the fixed place such names have always meant, wherever
// the program was started; a name with a folder is used as it is.
QString profileFile(const QString& name);

// Integer entries prefix + i (i from 0) in a section of an ini file.
struct LayoutEntries {
    // One per index asked for; nullopt where the entry is missing.
    std::vector<std::optional<int>> values;
    // Why the file was refused (damaged, or an entry that is no number), naming the file and
    // the entry; empty when read.
    QString error;
};
// Reads prefix + 0 .. prefix + (count - 1); a missing file reads as all entries missing.
LayoutEntries readLayoutEntries(const QString& file, const QString& section, const QString& prefix,
                                int count);
// Writes prefix + i = values[i], after removing the section's other entries of that form
// (prefix and a number: a longer list saved before would otherwise be read back with this one);
// other keys of the section stay. Answers the failure, naming the file; empty when written.
QString writeLayoutEntries(const QString& file, const QString& section, const QString& prefix,
                           const std::vector<int>& values);

}  // namespace zfw
