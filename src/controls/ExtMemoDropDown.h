#pragma once
// A drop-down edit for several lines: the lines live in MemoText, the popup holds a memo in
// which the user edits them, and the edit shows a one-line summary (the first line, with
// "..." when more follow or when it is too wide). Typed text in the edit replaces the lines.

#include "common/ScrollStyle.h"
#include "controls/ExtDropDown.h"

#include <QMenu>
#include <QPointer>
#include <QStringList>

#include <functional>

class QPlainTextEdit;

namespace zfw {

class TExtMemoDropDown : public TExtCustomDropDown {
public:
    explicit TExtMemoDropDown(QWidget* parent = nullptr, IClipboard* clipboard = nullptr,
                              IClock* clock = nullptr);

    const QStringList& MemoText() const { return FMemoText; }
    void SetMemoText(const QStringList& lines);
    QPlainTextEdit* Memo() const { return FMemo; }
    bool MemoReadOnly() const { return FMemoReadOnly; }
    void SetMemoReadOnly(bool on);
    bool AutoDrop = false;
    // The memo's context menu (not owned; none: the memo's own), taken at each showing.
    QPointer<QMenu> MemoPopup;
    // The memo's scroll bars, taken at each showing.
    TScrollStyle MemoScrollBars = ssNone;
    // Rewrites the edit's summary from MemoText.
    void UpdateEditText();

    // Every change of the memo's text while the user edits in the popup.
    std::function<void()> OnMemoChange;

protected:
    void DoBeforeDropDown() override;
    void DoHideDropDown(bool cancelled) override;
    void RestoreEditFocus() override;
    // The memo types and moves with its keys: only Esc, F4 and the keys with Alt reach the
    // edit (to close the popup).
    bool forwardsControlKey(const QKeyEvent& key) const override;
    void focusInEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Change();
    int availableWidth() const;
    // Keeps the memo's text within the limit taken at the last showing: characters inserted
    // beyond it are removed again. False when nothing of the change is left.
    bool keepMemoLimit();
    void setMemoPlainText(const QString& text);

    QPlainTextEdit* FMemo = nullptr;
    QStringList FMemoText;
    bool FMemoReadOnly = false;
    bool FInternalUpdate = false;
    QPointer<QMenu> m_shownPopup;  // the context menu taken at the last showing
    bool m_closing = false;        // the family's closing writes the old summary back
    int m_memoLimit = 0;           // the memo's length limit; 0: none
    QString m_memoAccepted;        // the memo's text after its last change within the limit
    bool m_trimming = false;       // removing what went beyond the limit
    bool m_programWrite = false;   // the program, not the user, writes the memo
};

}  // namespace zfw
