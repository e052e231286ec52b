#include "tree/LazyTreesString.h"
#include "tree/LazyTreesControl_p.h"

#include "common/ScopeGuard.h"
#include "tree/LazyTreesUtils.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLatin1StringView>

#include <algorithm>
#include <cstring>
#include <vector>

namespace zfw {

TCustomLazyStringTree::TCustomLazyStringTree(QWidget* parent) : TBaseLazyTree(parent)
{
    FInternalDataOffset = AllocateInternalData(sizeof(CachedWidths));
    const QFontMetrics fm(font());
    FTextHeight = fm.ascent() + fm.descent();
    FEllipsisWidth = fm.horizontalAdvance(QStringLiteral("..."));
}

// The base tree frees the nodes after this is gone, without this class's DoFreeNode: the
// width arrays go here.
TCustomLazyStringTree::~TCustomLazyStringTree() { resetWidths(); }

void TCustomLazyStringTree::SetStringOptions(TLTStringOptions value)
{
    if (FStringOptions == value)
        return;
    const bool staticTextChanged = FStringOptions.contains(toShowStaticText)
                                   != value.contains(toShowStaticText);
    FStringOptions = value;
    // Only the static text shows; the other two options change no pixel.
    if (staticTextChanged)
        Invalidate();
}

void TCustomLazyStringTree::AssignOptions(const LazyTreeModel& source)
{
    if (const auto* stringSource = dynamic_cast<const TCustomLazyStringTree*>(&source))
        SetStringOptions(stringSource->StringOptions());
    TBaseLazyTree::AssignOptions(source);
}

int TCustomLazyStringTree::ReadOldStringOptions(const QStringList& names)
{
    TLTStringOptions value;
    int used = 0;
    for (const QString& name : names) {
        if (name == QLatin1StringView("soSaveCaptions"))
            value.include(toSaveCaptions);
        else if (name == QLatin1StringView("soShowStaticText"))
            value.include(toShowStaticText);
        else
            continue;
        ++used;
    }
    SetStringOptions(value);
    return used;
}

void TCustomLazyStringTree::SetDefaultText(const QString& text)
{
    if (FDefaultText == text)
        return;
    FDefaultText = text;
    resetWidths();
    Invalidate();
}

TCustomLazyStringTree::CachedWidths TCustomLazyStringTree::cachedWidths(PLazyNode node) const
{
    CachedWidths w;
    if (!node || node == RootNode())
        return w;
    std::memcpy(&w,
                reinterpret_cast<const char*>(node) + sizeof(TLazyNode)
                    + std::size_t(std::max(0, FNodeDataSize)) + FInternalDataOffset,
                sizeof w);
    return w;
}

std::uint32_t TCustomLazyStringTree::cachedTextWidth(PLazyNode node, TColumnIndex column) const
{
    const CachedWidths w = cachedWidths(node);
    if (column <= NoColumn)
        return w.implicit;
    if (!w.columns || std::uint32_t(column) >= w.columns[0])
        return 0;
    return w.columns[column + 1];
}

void TCustomLazyStringTree::setCachedTextWidth(PLazyNode node, TColumnIndex column,
                                               std::uint32_t width)
{
    if (!node || node == RootNode())
        return;
    CachedWidths w = cachedWidths(node);
    if (column <= NoColumn) {
        w.implicit = width;
    } else {
        const std::uint32_t count = w.columns ? w.columns[0] : 0;
        if (std::uint32_t(column) >= count) {
            // Room for every header column at once, so that a row measured cell by cell
            // grows its array once.
            const std::uint32_t wanted = std::max(std::uint32_t(column) + 1,
                                                  std::uint32_t(Header().Columns().Count()));
            auto* grown = new std::uint32_t[wanted + 1]();
            if (w.columns)
                std::copy(w.columns + 1, w.columns + 1 + count, grown + 1);
            delete[] w.columns;
            grown[0] = wanted;
            w.columns = grown;
        }
        w.columns[column + 1] = width;
    }
    std::memcpy(reinterpret_cast<char*>(node) + sizeof(TLazyNode)
                    + std::size_t(std::max(0, FNodeDataSize)) + FInternalDataOffset,
                &w, sizeof w);
}

void TCustomLazyStringTree::resetCachedWidths(PLazyNode node)
{
    if (!node || node == RootNode())
        return;
    CachedWidths w = cachedWidths(node);
    delete[] w.columns;
    w = CachedWidths{};
    std::memcpy(reinterpret_cast<char*>(node) + sizeof(TLazyNode)
                    + std::size_t(std::max(0, FNodeDataSize)) + FInternalDataOffset,
                &w, sizeof w);
}

void TCustomLazyStringTree::MainColumnChanged()
{
    TBaseLazyTree::MainColumnChanged();
    resetWidths();
}

void TCustomLazyStringTree::resetWidths()
{
    for (PLazyNode n = GetFirstNoInit(); n; n = GetNextNoInit(n))
        resetCachedWidths(n);
}

QRect TCustomLazyStringTree::InvalidateNode(PLazyNode node)
{
    const QRect r = TBaseLazyTree::InvalidateNode(node);
    resetCachedWidths(node);
    // The text may have changed, and with it the height a variable-height row needs.
    if (node && node != RootNode())
        node->States.exclude(vsHeightMeasured);
    return r;
}

void TCustomLazyStringTree::DoFreeNode(PLazyNode node)
{
    resetCachedWidths(node);
    TBaseLazyTree::DoFreeNode(node);
}

void TCustomLazyStringTree::changeEvent(QEvent* event)
{
    TBaseLazyTree::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        const QFontMetrics fm(font());
        FTextHeight = fm.ascent() + fm.descent();
        FEllipsisWidth = fm.horizontalAdvance(QStringLiteral("..."));
        resetWidths();
    }
}

void TCustomLazyStringTree::InitNode(PLazyNode node)
{
    resetCachedWidths(node);
    TBaseLazyTree::InitNode(node);
}

void TCustomLazyStringTree::DoGetText(PLazyNode node, TColumnIndex column, QString& cellText,
                                      QString& staticText)
{
    if (!node->has(vsInitialized))
        InitNode(node);
    if (OnGetCellText) {
        // The texts move in and out of the request: an export asks for millions of them.
        TVSTGetCellTextEventArgs e{node, column, std::move(cellText), std::move(staticText),
                                   m_textExportType};
        OnGetCellText(*this, e);
        cellText = std::move(e.CellText);
        staticText = std::move(e.StaticText);
    } else if (OnGetText) {
        OnGetText(*this, node, column, ttNormal, cellText);
        OnGetText(*this, node, column, ttStatic, staticText);
    }
}

QString TCustomLazyStringTree::GetText(PLazyNode node, TColumnIndex column)
{
    if (!node)
        lazyTreeAssert("Node must not be nil.");
    QString text = FDefaultText;
    QString staticText;
    DoGetText(node, column, text, staticText);
    return text;
}

QString TCustomLazyStringTree::GetStaticText(PLazyNode node, TColumnIndex column)
{
    if (!node)
        lazyTreeAssert("Node must not be nil.");
    QString text;
    QString staticText;
    DoGetText(node, column, text, staticText);
    return staticText;
}

QString TCustomLazyStringTree::GetImageText(PLazyNode node, TLTImageKind kind, TColumnIndex column)
{
    if (!node)
        lazyTreeAssert("Node must not be nil.");
    if (!node->has(vsInitialized))
        InitNode(node);
    return DoGetImageText(node, kind, column);
}

void TCustomLazyStringTree::DoNewText(PLazyNode node, TColumnIndex column, const QString& text)
{
    if (OnNewText)
        OnNewText(*this, node, column, text);
    // The width measured for the old text goes before the range is taken again, and the bar
    // follows the range: the range used to be computed from the old width and the bar left
    // as it was, so a longer text could not be scrolled into view.
    resetCachedWidths(node);
    if (!IsUpdating())
        UpdateScrollBars(true);
}

void TCustomLazyStringTree::SetText(PLazyNode node, TColumnIndex column, const QString& value)
{
    DoNewText(node, column, value);
    InvalidateNode(node);
}

QString TCustomLazyStringTree::Path(PLazyNode node, TColumnIndex column, QChar delimiter)
{
    if (!node || node == RootNode())
        return QString(delimiter);
    QString result;
    for (PLazyNode run = node; run && run != RootNode(); run = run->Parent)
        result = GetText(run, column) + delimiter + result;
    return result;
}

void TCustomLazyStringTree::DoPaintText(PLazyNode node, ICanvas& canvas, TColumnIndex column,
                                        TVSTTextType textType)
{
    if (OnPaintText)
        OnPaintText(*this, canvas, node, column, textType);
}

int TCustomLazyStringTree::CalculateTextWidth(PLazyNode node, const QString& text,
                                              TColumnIndex column)
{
    if (text.isEmpty())
        return 2 * d->FTextMargin;
    // Measured in the font the text is painted in: OnPaintText may choose another one, and a
    // width taken in the tree's font would leave a bold text cut at the range's end, hit
    // beside its label and overlapped by the static text.
    RecordingCanvas canvas(palette());
    canvas.setFont(font());
    DoPaintText(node, canvas, column, ttNormal);
    return 2 * d->FTextMargin + DoTextMeasuring(canvas, node, column, text).width();
}

int TCustomLazyStringTree::DoGetNodeWidth(PLazyNode node, TColumnIndex column)
{
    if (!node || node == RootNode())
        return 0;
    // A multi-line text fills its column's cell: it wraps there.
    if (node->has(vsMultiline) && d->FHeader->Columns().IsValidColumn(column))
        return d->FHeader->Columns()[column].Width();
    // Only the main column's width is kept. The other columns are measured at every request:
    // their owner may change a text without telling the tree, and a kept width then cut the
    // new text when the column was fitted or hit-tested.
    const bool mainColumn = column == d->FHeader->MainColumn()
                            || (column <= NoColumn && d->FHeader->MainColumn() == NoColumn);
    if (!mainColumn)
        return CalculateTextWidth(node, GetText(node, column), column);
    if (std::uint32_t cached = cachedTextWidth(node, column))
        return int(cached);
    const int width = CalculateTextWidth(node, GetText(node, column), column);
    setCachedTextWidth(node, column, std::uint32_t(std::max(width, 1)));
    return width;
}

int TCustomLazyStringTree::DoGetNodeExtraWidth(PLazyNode node, TColumnIndex column)
{
    if (!FStringOptions.contains(toShowStaticText) || d->FAlignment == taCenter
        || node->has(vsMultiline))
        return 0;
    const QString text = GetStaticText(node, column);
    if (text.isEmpty())
        return 0;
    // In the font the static text is painted in.
    RecordingCanvas canvas(palette());
    canvas.setFont(font());
    DoPaintText(node, canvas, column, ttStatic);
    return canvas.textWidth(text) + d->FTextMargin;
}

int TCustomLazyStringTree::ComputeNodeHeight(ICanvas* canvas, PLazyNode node, TColumnIndex column,
                                             const QString& s)
{
    const QString text = s.isEmpty() ? GetText(node, column) : s;
    const QFontMetrics fm(font());
    const int lineHeight = canvas ? canvas->textHeight() : FTextHeight;
    // A single-line node is one line high however long its text.
    if (!node->has(vsMultiline))
        return lineHeight;
    const TLazyTreeOptionSets& opt = options();
    const bool fixedIndent = opt.PaintOptions.contains(toFixedIndent);
    int room = 0;
    if (d->FHeader->Columns().IsValidColumn(column)) {
        // A column's cell: its width less the text margins and the margin, and in the main
        // column the indentation the painting gives the node.
        room = d->FHeader->Columns()[column].Width() - 2 * d->FTextMargin - d->FMargin;
        // The text runs on over the empty cells it is painted across and wraps there: the
        // following cells of the same area, never into the main column, as painted.
        if (opt.AutoOptions.contains(toAutoSpanColumns)
            && d->FHeader->Columns()[column].BiDiMode() == bdLeftToRight) {
            const std::vector<TLazyTreeColumn*> visible = d->FHeader->Columns().GetVisibleColumns();
            auto it = std::find_if(visible.begin(), visible.end(),
                                   [column](const auto* c) { return c->Index() == column; });
            const bool fixed = it != visible.end() && (*it)->Options().contains(coFixed);
            while (it != visible.end() && ++it != visible.end()
                   && (*it)->Options().contains(coFixed) == fixed
                   && (*it)->Index() != d->FHeader->MainColumn()
                   && (*it)->BiDiMode() == bdLeftToRight && DoGetCellIsEmpty(node, (*it)->Index()))
                room += (*it)->Width();
        }
        if (column == d->FHeader->MainColumn()) {
            TLineImage lineImage;
            DetermineLineImages(node, lineImage);
            room -= d->FIndent * (fixedIndent ? 1 : int(lineImage.size()));
        }
    } else {
        // The row less the margin, the indentation, the check box and the image, and the
        // text margins on both sides.
        room = int(std::max<std::int64_t>(clientWidth(), d->FRangeX)) - d->FMargin
               - 2 * d->FTextMargin;
        room -= d->FIndent
                * (fixedIndent
                       ? 1
                       : int(GetNodeLevel(node)) + (opt.PaintOptions.contains(toShowRoot) ? 1 : 0));
        if (opt.MiscOptions.contains(toCheckSupport) && node->CheckType != ctNone)
            room -= checkImages().images().Width() + 2;
        if (const TImageList* images = Images())
            room -= images->Width() + 2;
    }
    const auto measure = [&](const QString& t) {
        return canvas ? canvas->textWidth(t) : fm.horizontalAdvance(t);
    };
    const QString wrapped = WordWrapText(measure, text, std::max(1, room), UseRightToLeftReading());
    const int lines = wrapped.isEmpty() ? 1 : int(wrapped.count(QLatin1Char('\n'))) + 1;
    return lines * lineHeight;
}

void TCustomLazyStringTree::GetTextInfo(PLazyNode node, TColumnIndex column, QFont& f, QRect& r,
                                        QString& text)
{
    // The font the owner paints the text in (OnPaintText), so that an editor over the text
    // shows it alike; the line height follows that font.
    f = hintTextFont(node, column);
    const int lineHeight = f == font() ? FTextHeight : QFontMetrics(f).height();
    text = GetText(node, column);
    r = GetDisplayRect(node, column, true, !node->has(vsMultiline));
    if (options().PaintOptions.contains(toShowHorzGridLines))
        r.setBottom(r.bottom() - 1);
    // One line, centred in the row.
    const int cut = (r.height() - lineHeight) / 2;
    r.adjust(0, cut, 0, -cut);
}

void TCustomLazyStringTree::DoPaintNode(TLTPaintInfo& info)
{
    QString text;
    QString staticText;
    DoGetText(info.Node, info.Column, text, staticText);
    if (!text.isEmpty())
        PaintNormalText(info, text);
    if (d->FAlignment != taCenter && !info.Node->has(vsMultiline)
        && FStringOptions.contains(toShowStaticText) && !staticText.isEmpty())
        PaintStaticText(info, staticText);
}

namespace {

int alignmentFlag(TAlignment a)
{
    switch (a) {
    case taRightJustify: return Qt::AlignRight;
    case taCenter: return Qt::AlignHCenter;
    case taLeftJustify: break;
    }
    return Qt::AlignLeft;
}

}  // namespace

void TCustomLazyStringTree::PaintNormalText(TLTPaintInfo& info, const QString& text)
{
    ICanvas& canvas = *info.Canvas;
    PLazyNode node = info.Node;
    const TLazyTreeOptionSets& opt = options();
    QFont textFont = font();
    TColor textColor = isEnabled() ? clWindowText : color(TLTColors::DisabledColor);
    if (opt.PaintOptions.contains(toHotTrack) && node == FCurrentHotNode) {
        textFont.setUnderline(true);
        textColor = color(TLTColors::HotColor);
    }
    canvas.setFont(textFont);
    // Only the cells that show the selection take its text colour: the others keep their
    // own background, on which that colour may not show.
    if (info.PaintOptions.contains(poDrawSelection) && columnShowsSelection(info.Column)) {
        if (node == FDropTargetNode) {
            if (d->FLastDropMode == dmOnNode || node->has(vsSelected))
                textColor = color(TLTColors::SelectionTextColor);
        } else if (node->has(vsSelected) && paintsFocused()) {
            textColor = color(TLTColors::SelectionTextColor);
        }
    }
    TRect r = info.ContentRect;
    r.Left += d->FTextMargin;
    r.Right -= d->FTextMargin;
    // Whether OnPaintText gave the canvas another font: the canvas tells only its metrics.
    const bool measures = !node->has(vsMultiline);
    const QString dots = QStringLiteral("...");
    const int dotsBefore = measures ? canvas.textWidth(dots) : 0;
    const int heightBefore = measures ? canvas.textHeight() : 0;
    // Transparent unless OnPaintText asks for an opaque text; the next text starts over.
    canvas.setTextBackground(clNone);
    ScopeGuard transparent([&canvas] { canvas.setTextBackground(clNone); });
    DoPaintText(node, canvas, info.Column, ttNormal);
    const bool fontChanged = measures
                             && (canvas.textWidth(dots) != dotsBefore
                                 || canvas.textHeight() != heightBefore);
    if (node->has(vsDisabled) || !isEnabled())
        textColor = color(TLTColors::DisabledColor);
    int flags = Qt::AlignAbsolute | Qt::TextHideMnemonic;
    QString shown = text;
    if (node->has(vsMultiline)) {
        flags |= alignmentFlag(info.Alignment) | Qt::TextWordWrap;
        const int h = ComputeNodeHeight(&canvas, node, info.Column);
        if (h < r.Height()) {
            const int cut = (r.Height() - h) / 2;
            r.Top += cut;
            r.Bottom -= cut;
        }
        const auto measure = [&canvas](const QString& t) { return canvas.textWidth(t); };
        shown = WordWrapText(measure, text, r.Width(), info.RightToLeft);
    } else {
        flags |= Qt::AlignVCenter | Qt::TextSingleLine;
        // A font the owner set for this text has another ellipsis and another width.
        int ellipsisWidth = FEllipsisWidth;
        if (fontChanged) {
            ellipsisWidth = 0;
            info.NodeWidth = 2 * d->FTextMargin + canvas.textWidth(text);
        }
        if (info.Column >= 0 && info.NodeWidth - 2 * d->FTextMargin > r.Width()) {
            // A column's text too wide for its cell ends in an ellipsis; shortened, a centred
            // text starts at the left.
            shown = DoShortenString(canvas, node, info.Column, shown, r.Width(), ellipsisWidth);
            flags |= info.Alignment == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
        } else {
            // Without columns a long text is never shortened: the cell clips it.
            flags |= alignmentFlag(info.Alignment);
            // A text far wider than the row is cut before it reaches the layout engine, so
            // that a huge text costs no more than what can show.
            if (shown.size() > 4096 && shown.size() > r.Width())
                shown.truncate(std::max(4096, r.Width()));
        }
    }
    m_textColor = textColor;
    DoTextDrawing(info, shown, r, flags);
}

void TCustomLazyStringTree::PaintStaticText(TLTPaintInfo& info, const QString& text)
{
    ICanvas& canvas = *info.Canvas;
    canvas.setFont(font());
    TColor textColor = clWindowText;
    if (options().SelectionOptions.contains(toFullRowSelect)) {
        PLazyNode node = info.Node;
        const bool onTarget = node == FDropTargetNode
                              && (d->FLastDropMode == dmOnNode || node->has(vsSelected));
        const bool selected = node != FDropTargetNode && node->has(vsSelected) && paintsFocused();
        if (onTarget || selected)
            textColor = color(TLTColors::SelectionTextColor);
    }
    canvas.setTextBackground(clNone);
    ScopeGuard transparent([&canvas] { canvas.setTextBackground(clNone); });
    DoPaintText(info.Node, canvas, info.Column, ttStatic);
    if (info.Node->has(vsDisabled) || !isEnabled())
        textColor = color(TLTColors::DisabledColor);
    TRect r = info.ContentRect;
    if (info.Alignment == taRightJustify)
        r.Right -= info.NodeWidth + d->FTextMargin;
    else
        r.Left += info.NodeWidth + d->FTextMargin;
    canvas.text(r, text,
                Qt::AlignAbsolute | Qt::TextHideMnemonic | Qt::AlignVCenter | Qt::TextSingleLine
                    | Qt::AlignLeft,
                textColor);
}

QString TCustomLazyStringTree::DoShortenString(ICanvas& canvas, PLazyNode node, TColumnIndex column,
                                               const QString& s, int width, int ellipsisWidth)
{
    QString result;
    bool done = false;
    if (OnShortenString)
        OnShortenString(*this, canvas, node, column, s, width, result, done);
    if (done)
        return result;
    const auto measure = [&canvas](const QString& t) { return canvas.textWidth(t); };
    return EllipsizeText(measure, s, width, ellipsisWidth);
}

void TCustomLazyStringTree::DoTextDrawing(TLTPaintInfo& info, const QString& text, const TRect& r,
                                          int flags)
{
    bool defaultDraw = true;
    if (OnDrawText)
        OnDrawText(*this, *info.Canvas, info.Node, info.Column, text, r, defaultDraw);
    if (defaultDraw)
        info.Canvas->text(r, text, flags, m_textColor);
}

QSize TCustomLazyStringTree::DoTextMeasuring(ICanvas& canvas, PLazyNode node, TColumnIndex column,
                                             const QString& text)
{
    int width = canvas.textWidth(text);
    int height = canvas.textHeight();
    if (node && node->has(vsMultiline)) {
        // A multi-line node wraps within the row, so it asks only for its widest word: its
        // one-line width would widen the tree until nothing wraps. The owner's measuring
        // events still have the last word (they were skipped for these nodes).
        width = 0;
        for (const QString& word : text.split(QLatin1Char(' ')))
            width = std::max(width, canvas.textWidth(word));
    }
    if (OnMeasureTextWidth)
        OnMeasureTextWidth(*this, canvas, node, column, text, width);
    if (OnMeasureTextHeight)
        OnMeasureTextHeight(*this, canvas, node, column, text, height);
    return QSize(width, height);
}

QString TCustomLazyStringTree::restoreText(PLazyNode node)
{
    // The memory asks for the main column's text, as an owner with columns stores it.
    QString text;
    OnGetText(*this, node, 0, ttNormal, text);
    return text;
}

void TCustomLazyStringTree::DoAddToSelection(PLazyNode node)
{
    TBaseLazyTree::DoAddToSelection(node);
    if (SelectedCount() > 0)
        m_freshSelection = false;
    if (!options().SelectionOptions.contains(toRestoreSelection) || !OnGetText
        || !node->has(vsSelected) || FStates.contains(tsPreviouslySelectedLocked))
        return;
    if (!FPreviouslySelected)
        FPreviouslySelected = std::make_unique<std::set<QString, CaseInsensitiveLess>>();
    // A selection that starts anew starts a new memory.
    if (SelectedCount() == 0 && !m_freshSelection) {
        FPreviouslySelected->clear();
        m_freshSelection = true;
    }
    FPreviouslySelected->insert(restoreText(node));
}

void TCustomLazyStringTree::DoRemoveFromSelection(PLazyNode node)
{
    TBaseLazyTree::DoRemoveFromSelection(node);
    m_freshSelection = false;
    // A node that leaves because it is deleted keeps its text: the memory exists to select
    // the node again when the owner rebuilds the tree.
    if (!options().SelectionOptions.contains(toRestoreSelection) || !FPreviouslySelected
        || node->has(vsSelected) || node->has(vsDeleting))
        return;
    if (SelectedCount() == 0)
        FPreviouslySelected->clear();
    else if (OnGetText)
        FPreviouslySelected->erase(restoreText(node));
}

void TCustomLazyStringTree::SetChildCount(PLazyNode node, std::uint32_t newChildCount)
{
    TBaseLazyTree::SetChildCount(node, newChildCount);
    resetCachedWidths(node);
}

PLazyNode TCustomLazyStringTree::AddChild(PLazyNode parent, void* userData)
{
    PLazyNode node = TBaseLazyTree::AddChild(parent, userData);
    if (!node || !options().SelectionOptions.contains(toRestoreSelection) || !FPreviouslySelected
        || !OnGetText)
        return node;
    if (!FPreviouslySelected->contains(restoreText(node)))
        return node;
    {
        DoStateChange({tsPreviouslySelectedLocked});
        ScopeGuard unlock([this] { DoStateChange({}, {tsPreviouslySelectedLocked}); });
        AddToSelection(node);
    }
    if (SelectedCount() > 0 && !IsUpdating())
        ScrollIntoView(GetFirstSelected(), true, false);
    return node;
}

QStringList TCustomLazyStringTree::previouslySelected() const
{
    QStringList out;
    if (FPreviouslySelected)
        for (const QString& s : *FPreviouslySelected)
            out << s;
    return out;
}

}  // namespace zfw
