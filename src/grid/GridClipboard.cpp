#include "grid/GridClipboard.h"

#include "platform/Clipboard.h"

namespace zfw {

void GridClipboard::CopyRectToClipboard(const TCellRange& Rect,
                                        const GridExchange::TextRectFilter& filter)
{
    ClipboardContents c;
    c.text = m_io.SelectionToText(Rect, filter);
    if (AllowRTFClipboard) {
        const QString t = m_io.store().GetCellEx(m_io.store().RealColIndex(Rect.Left), Rect.Top);
        if (t.contains(QStringLiteral("{\\")))
            c.formats.emplace_back(rtfFormat(), t.toUtf8());
    }
    if (m_io.host().allowFmtClipboard()) {
        c.formats.emplace_back(cellsFormat(), m_io.binBytes(Rect));
    }
    m_clipboard.setContents(c);
}

void GridClipboard::CopyToClipBoardAsHTML()
{
    // Linux clipboards take "text/html" as plain UTF-8 HTML, without the offset header that
    // WrapCFHtml writes for the other desktop's clipboard. Pictures are not copied: the text of
    // the cells is.
    const QString html = m_io.SaveToHTMLString(QString());
    ClipboardContents c;
    c.text = html;
    c.formats.emplace_back(htmlFormat(), html.toUtf8());
    m_clipboard.setContents(c);
}

int GridClipboard::PasteClipboardAt(int DCol, int ARow, int& rows, int& columns,
                                    GridIOResult* error)
{
    rows = 0;
    columns = 0;
    if (m_io.host().allowFmtClipboard() && m_clipboard.hasFormat(cellsFormat()))
        return m_io.pasteCellsAt(DCol, ARow, m_clipboard.data(cellsFormat()), rows, columns, error);
    if (AllowRTFClipboard && m_clipboard.hasFormat(rtfFormat())) {
        QString rtf = QString::fromUtf8(m_clipboard.data(rtfFormat()));
        if (const qsizetype nul = rtf.indexOf(QChar(0)); nul >= 0)
            rtf.truncate(nul);
        const int ACol = m_io.store().RealColIndex(DCol);
        const auto& editable = m_io.hooks().cellEditable;
        // As for text: a grid that allows no editing takes a rich text only when the
        // clipboard may always write.
        const bool allowed = m_io.host().allowClipboardAlways()
                             || (m_io.host().editingAllowed()
                                 && (!editable || editable(ACol, ARow)));
        if (m_io.store().isValidCell(ACol, ARow) && allowed) {
            if (m_io.hooks().pasteCellValue)
                m_io.hooks().pasteCellValue(ACol, ARow, rtf);
            else
                m_io.ops().setText(ACol, ARow, rtf);
        }
        rows = 1;
        columns = 1;
        return 0;
    }
    const QString text = m_clipboard.text();
    if (text.isEmpty())
        return 0;
    return m_io.PasteTextAt(DCol, ARow, rows, columns, text);
}

}  // namespace zfw
