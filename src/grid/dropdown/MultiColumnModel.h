#pragma once
// The widget-free part of the multi-column drop-down: its columns and items, the lookup list
// and its index, the completion of the edit, the type-ahead of the open list, the moves of the
// closed list, and the sizing arithmetic of the popup and its columns. The drop-down widget
// (ExtMultiColumnDropDown.h) adapts Qt's events to these.

#include "platform/Colors.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

namespace zfw {

enum TColumnType { ctText, ctImage };

struct TDropDownColumn {
    bool Wordwrap = false;
    int Width = 80;
    bool AutoSize = false;
    QString Header;
    Qt::Alignment Alignment = Qt::AlignLeft;
    TColor Color = clWhite;
    TColumnType ColumnType = ctText;
    QFont Font;
    bool Ellipsis = false;
};

class TDropDownColumns : public QVector<TDropDownColumn> {
public:
    TDropDownColumn& Add() { return emplaceBack(); }
    TDropDownColumn& Insert(int index)
    {
        return *insert(begin() + qBound(0, index, int(size())), TDropDownColumn{});
    }
};

struct TDropDownItem {
    int ImageIndex = -1;
    QStringList Text;  // one text per column
    // The text of a column; empty where the item has fewer texts.
    QString textAt(int column) const
    {
        return column >= 0 && column < Text.size() ? Text.at(column) : QString();
    }
};

class TDropDownItems : public QVector<TDropDownItem> {
public:
    TDropDownItem& Add() { return emplaceBack(); }
    TDropDownItem& Insert(int index)
    {
        return *insert(begin() + qBound(0, index, int(size())), TDropDownItem{});
    }
    // The first item whose text in the column equals the value exactly, or -1. Items without a
    // text in the column are skipped.
    int IndexInColumn(int column, const QString& value) const;
};

// The lookup texts of the items in item order. An item with fewer texts than the column needs
// reads as the empty text: it once raised an index error here, losing the whole rebuild.
// With a negative column or no items the previous list is kept.
QStringList BuildLookupList(const TDropDownItems& items, int lookupColumn,
                            const QStringList& previous);

// Answers prefix and equality questions about a lookup list without walking it: the keys are
// sorted once, so the texts starting with a key form one run, and a table of range minima gives
// the first of them in list order. Build it once per change of the list.
class LookupIndex {
public:
    LookupIndex() = default;
    LookupIndex(const QStringList& list, bool caseSensitive);

    // The key as the index compares it (upper case unless case-sensitive).
    QString normalized(const QString& s) const;
    // The position in list order of the first text that starts with the key; -1 for none and
    // for an empty key.
    int firstStartingWith(const QString& key) const;
    // The position of the first text equal to the key; -1 for none.
    int firstEqual(const QString& key) const;
    int size() const { return int(m_order.size()); }

private:
    // Smallest list position among sorted places [lo, hi).
    int minPosition(int lo, int hi) const;

    bool m_caseSensitive = false;
    std::vector<QString> m_keys;  // sorted
    std::vector<int> m_order;     // list position of each sorted key
    std::vector<std::vector<int>> m_sparse;
};

// What one change of the edit's text does to it.
struct CompletionStep {
    bool matched = false;
    bool changed = false;  // the text must be rewritten
    QString text;
    int itemIndex = -1;
    // The selection: from selStart to the end of the text, the caret at selStart.
    int selStart = 0;
    int typedLength = 0;
};

// Completion of the text before the caret from the lookup list: the first entry in list order
// that starts with it (case as `matchCase`) completes it, the tail selected; without a match
// what followed the caret is dropped; an empty head changes nothing. At most 255 characters
// are added.
CompletionStep CompleteText(const QString& text, int caret, const QStringList& list,
                            const LookupIndex& index);

// One character typed into the open list.
struct ListLookupStep {
    QString entry;  // the list's entry afterwards
    bool search = false;
    int found = -1;  // item found, or -1
    bool setText = false;
    QString text;      // the edit's text afterwards (when setText)
    int selStart = 0;  // selected from here to the end; == text length for none
};

// The open list's type-ahead: Backspace shortens the entry (or removes the edit's selected
// characters), Tab searches the entry as it is, any other character extends it. A miss
// restarts from the character alone, and a second miss empties the entry.
ListLookupStep ListLookupKey(const QString& entry, QChar ch, const QString& editText,
                             int editSelStart, int editSelLength, const QStringList& list,
                             const LookupIndex& index);

// The characters that only empty the list's entry: Enter, Esc, ! " # $ & (.
bool ClearsLookupEntry(QChar ch);

// Moves of the chosen item without the list; -2 when there are no items (nothing to do).
// From none (-1) every move goes to the first item.
int StepItemIndex(int current, int count, int delta);

// Column widths sharing `available` pixels in proportion to `widths` (+1 in the total), the
// rounding error carried along so that a column takes a pixel when it passes one.
std::vector<int> ProportionalColumnWidths(const std::vector<int>& widths, int available);

// The popup height holding whole data rows: bars + header + whole rows + extra, where the
// rows fill what is left of the proposal after bars, header and 2 pixels. A row height below 1
// counts as 1.
int WholeRowsPopupHeight(int proposed, int barsHeight, int headerHeight, int rowHeight, int extra);

}  // namespace zfw
