/*
 * Converts a grid's column layout to and from its one-line text form, and stores numbered layout
 * entries in ini files. columnLayoutFromString splits the text into four fields and turns each
 * list into numbers through numbers() and layoutNumber(). It then checks every list against the
 * count before it builds a ColumnLayout, so a failure yields only a message. readLayoutEntries and
 * writeLayoutEntries work on keys prefix + i in one QSettings section, and settingsFailure turns
 * the QSettings status into the message both give back.
 */
#include "grid/core/ColumnLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>

namespace zfw {

namespace {

// Comma-separated decimal text, for example {80, 120} gives "80,120"; an empty vector gives an
// empty string.
QString joinNumbers(const std::vector<int>& values)
{
    QStringList parts;
    parts.reserve(qsizetype(values.size()));
    for (int v : values)
        parts << QString::number(v);
    return parts.join(u',');
}

// The list field as numbers; an empty field is an empty list. Stops at the first entry that
// is no number, naming it.
std::optional<std::vector<int>> numbers(const QString& field, QString& bad)
{
    std::vector<int> out;
    if (field.trimmed().isEmpty())
        return out;
    // split keeps empty parts, so "1,,2" yields an empty middle entry, which layoutNumber refuses.
    const QStringList parts = field.split(u',');
    // A list longer than any layout may hold is refused before it is converted.
    if (parts.size() > ColumnLayout::kMaxColumns) {
        bad = QStringLiteral("more than %1 entries").arg(ColumnLayout::kMaxColumns);
        return std::nullopt;
    }
    out.reserve(std::size_t(parts.size()));
    for (const QString& p : parts) {
        const std::optional<int> v = layoutNumber(p);
        if (!v) {
            // Only the first 20 characters of the bad entry are quoted, which keeps the message
            // short whatever the input holds.
            bad = QStringLiteral("\"%1\" is no number").arg(p.left(20));
            return std::nullopt;
        }
        out.push_back(*v);
    }
    return out;
}

}  // namespace

std::optional<int> layoutNumber(const QString& text)
{
    const QString t = text.trimmed();
    // Eleven characters is just enough for "-2147483648", the lowest int.
    if (t.isEmpty() || t.size() > 11)
        return std::nullopt;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar ch = t[i];
        // Accepts only ASCII digits and a leading '-', so "+5" and "1 2" are refused; "-" alone
        // passes this loop and is caught by toInt.
        if (!(ch.unicode() >= u'0' && ch.unicode() <= u'9') && !(i == 0 && ch == u'-'))
            return std::nullopt;
    }
    bool ok = false;
    // toInt reports overflow: "99999999999" passes the character checks but sets ok to false.
    const int v = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

bool isColumnPermutation(const std::vector<int>& order, int count)
{
    // With the size equal to count, no duplicates and every value in range, each number appears
    // exactly once; count 0 with an empty order is true.
    if (count < 0 || int(order.size()) != count)
        return false;
    std::vector<bool> seen(std::size_t(count), false);
    for (int v : order) {
        // For example, {0, 0, 2} with count 3 fails at the second 0, and {2, 0, 1} passes.
        if (v < 0 || v >= count || seen[std::size_t(v)])
            return false;
        seen[std::size_t(v)] = true;
    }
    return true;
}

// For example, count 3, widths {80, 120, 60}, an empty order and visibility {true, false, true}
// give "3#80,120,60#0,1,2#1,0,1".
QString columnLayoutToString(const ColumnLayout& layout)
{
    std::vector<int> order = layout.order;
    // An empty order is written as the identity, so the written text always carries a full order
    // list.
    if (order.empty()) {
        order.resize(std::size_t(layout.count));
        for (int i = 0; i < layout.count; ++i)
            order[std::size_t(i)] = i;
    }
    std::vector<int> flags;
    flags.reserve(layout.visible.size());
    for (bool v : layout.visible)
        flags.push_back(v ? 1 : 0);
    return QString::number(layout.count) + u'#' + joinNumbers(layout.widths) + u'#'
           + joinNumbers(order) + u'#' + joinNumbers(flags);
}

ColumnLayoutRead columnLayoutFromString(const QString& text, const QString& source)
{
    ColumnLayoutRead r;
    // Each refusal returns r with only the error set; layout stays empty, so ok() is false.
    auto refuse = [&](const QString& why) {
        r.error = QStringLiteral("%1: column layout refused: %2").arg(source, why);
        return r;
    };
    // The lists hold only numbers and commas, so the text must split into exactly four fields.
    const QStringList fields = text.split(u'#');
    if (fields.size() != 4)
        return refuse(QStringLiteral("%1 fields instead of 4").arg(fields.size()));
    const std::optional<int> count = layoutNumber(fields[0]);
    if (!count || *count < 1 || *count > ColumnLayout::kMaxColumns)
        return refuse(QStringLiteral("the column count must lie within 1..%1")
                          .arg(ColumnLayout::kMaxColumns));
    QString bad;
    auto widths = numbers(fields[1], bad);
    if (!widths)
        return refuse(QStringLiteral("widths: ") + bad);
    const auto order = numbers(fields[2], bad);
    if (!order)
        return refuse(QStringLiteral("order: ") + bad);
    auto flags = numbers(fields[3], bad);
    if (!flags)
        return refuse(QStringLiteral("visibility: ") + bad);

    // Each list is read to the count and what follows is left alone: the grid has always
    // written the whole of its order list, which outlives columns removed after it was
    // filled, and such a layout is read by its first count entries.
    if (int(widths->size()) < *count)
        return refuse(QStringLiteral("%1 widths for %2 columns").arg(widths->size()).arg(*count));
    widths->resize(std::size_t(*count));
    // Widths are checked only after the trim, so any entries past the count are not range-checked.
    for (int w : *widths)
        if (w < 0 || w > ColumnLayout::kMaxWidth)
            return refuse(
                QStringLiteral("width %1 outside 0..%2").arg(w).arg(ColumnLayout::kMaxWidth));
    // Entries of -1 stand for no column and are left out, as the grid has always written them.
    std::vector<int> kept;
    // For example, order "2,-1,0,1,5" with count 3 keeps {2, 0, 1, 5}, and the truncation below
    // leaves {2, 0, 1}, a valid arrangement.
    for (int v : *order)
        if (v != -1)
            kept.push_back(v);
    if (int(kept.size()) > *count)
        kept.resize(std::size_t(*count));
    // An empty order field is accepted and leaves layout.order empty; a field made only of -1
    // entries is not empty and yields an empty kept list, so it is refused.
    if (!order->empty() && !isColumnPermutation(kept, *count))
        return refuse(
            QStringLiteral("the order is no arrangement of columns 0..%1").arg(*count - 1));
    if (int(flags->size()) < *count)
        return refuse(
            QStringLiteral("%1 visibility flags for %2 columns").arg(flags->size()).arg(*count));
    flags->resize(std::size_t(*count));
    ColumnLayout layout;
    layout.count = *count;
    layout.widths = *widths;
    layout.order = kept;
    for (int f : *flags) {
        // Flags are checked while the layout is filled; a refusal here still returns no layout,
        // because r.layout is set only below.
        if (f != 0 && f != 1)
            return refuse(QStringLiteral("visibility flag %1 is neither 0 nor 1").arg(f));
        layout.visible.push_back(f == 1);
    }
    r.layout = std::move(layout);
    return r;
}

QString profileFile(const QString& name)
{
    // A name that is empty, ".", "..", or contains '/' is returned unchanged; "grid.ini" becomes a
    // path inside the application's config folder.
    const bool bare = !name.isEmpty() && !name.contains(u'/') && name != u"." && name != u"..";
    if (!bare)
        return name;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(name);
}

namespace {

QString settingsFailure(const QSettings& s, const QString& file)
{
    switch (s.status()) {
    case QSettings::NoError: return {};
    case QSettings::AccessError:
        return QStringLiteral("%1: the settings file cannot be used").arg(file);
    case QSettings::FormatError:
        return QStringLiteral("%1: the settings file is damaged").arg(file);
    }
    // Covers any status value the switch does not name.
    return {};
}

}  // namespace

LayoutEntries readLayoutEntries(const QString& file, const QString& section, const QString& prefix,
                                int count)
{
    LayoutEntries r;
    // A negative count gives no values, and the loop below does not run.
    r.values.resize(std::size_t(std::max(0, count)));
    // A missing file is not an error: every entry reads as missing.
    if (!QFileInfo::exists(file))
        return r;
    QSettings s(file, QSettings::IniFormat);
    // The file's status is checked before any key is read, so a damaged file gives a message and
    // no values.
    if (r.error = settingsFailure(s, file); !r.error.isEmpty())
        return r;
    s.beginGroup(section);
    for (int i = 0; i < count; ++i) {
        const QString key = prefix + QString::number(i);
        if (!s.contains(key))
            continue;
        // The value is read as text and passed through layoutNumber, so " 12 " is accepted but
        // "1.5" is refused.
        r.values[std::size_t(i)] = layoutNumber(s.value(key).toString());
        if (!r.values[std::size_t(i)]) {
            // Reading stops at the first bad entry; the values read before it stay in r.values,
            // but the error is set.
            r.error = QStringLiteral("%1: %2 is no number").arg(file, key);
            return r;
        }
    }
    return r;
}

QString writeLayoutEntries(const QString& file, const QString& section, const QString& prefix,
                           const std::vector<int>& values)
{
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(section);
    // Only entries of this list's form (prefix and a number) go: every key that merely began
    // with the prefix used to go too, such as the print settings' "ColumnSpacing" in a shared
    // section or an application's "Colour" keys.
    const auto isEntry = [&prefix](const QString& key) {
        // With prefix "Width", the key "Width3" matches, while "Width" alone and "WidthMax" do
        // not.
        if (!key.startsWith(prefix) || key.size() == prefix.size())
            return false;
        return std::all_of(key.begin() + prefix.size(), key.end(),
                           [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    // Old entries are removed before the new ones are written, so a list of 6 followed by a list
    // of 3 leaves only Width0 to Width2.
    for (const QString& key : s.childKeys())
        if (isEntry(key))
            s.remove(key);
    for (std::size_t i = 0; i < values.size(); ++i)
        s.setValue(prefix + QString::number(int(i)), values[i]);
    s.endGroup();
    // sync runs before the status is read, so a failure to write the file shows in the answer.
    s.sync();
    return settingsFailure(s, file);
}

}  // namespace zfw
