#pragma once
// The search bar docked under the grid's cells: a search edit, find next, find previous, a
// highlight toggle, a match-case box and a close button, laid out at fixed places (mirrored in
// a right-to-left grid). The bar only reports: its edit and buttons fire the grid's
// TSearchPanel events, which the grid wires to its search handlers; those run the sequence of
// GridSearchBar and tell the bar whether the last search missed.

#include "grid/core/GridSearchBar.h"

#include <QFrame>
#include <QImage>
#include <QLineEdit>

#include <functional>

class QToolButton;

namespace zfw {

class TExtCheckBox;
class TExtStringGrid;
class TSearchFooter;

// A one-line edit that turns Enter into FOnReturn and Ctrl+Enter into FOnCtrlReturn; the key
// goes no further.
class TRetEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TRetEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

    std::function<void()> FOnReturn;
    std::function<void()> FOnCtrlReturn;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

enum class SearchGlyph { ArrowDown, ArrowUp, Close, Highlight };
enum class SearchGlyphState { Normal, Disabled, Hot, Down };
// The bar's button pictures, drawn here (16 x 16; the close cross 12 x 12).
QImage searchFooterGlyph(SearchGlyph glyph, SearchGlyphState state);

// The search edit's background after a miss.
constexpr TColor kSearchMissColor = 0x0000FF;

// The search settings as the widget-free sequence reads them.
SearchBarSettings searchBarSettings(const TSearchFooter& footer);

class TSearchFooterPanel : public QFrame {
    Q_OBJECT
public:
    // The height of a visible bar.
    static constexpr int kHeight = 32;

    explicit TSearchFooterPanel(TExtStringGrid& grid);

    TRetEdit* edit() const { return FEdit; }
    QToolButton* forwardButton() const { return FForwardButton; }
    QToolButton* backwardButton() const { return FBackwardButton; }
    QToolButton* highlightButton() const { return FHiliteButton; }
    QToolButton* exitButton() const { return FExitButton; }
    TExtCheckBox* matchCaseBox() const { return FMatchCase; }

    // What a search reads from the bar.
    SearchBarInput input() const;
    // Captions, hints, colours, font and which controls show, from the grid's settings.
    void applySettings(const TSearchFooter& footer);
    // The edit's background: red after a miss, the window colour otherwise.
    void setMissed(bool missed);
    bool missed() const { return m_missed; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // The first showing fires the grid's OnCreatedSearchFooter.
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void layoutControls();
    void editChanged();

    TExtStringGrid& m_grid;
    TRetEdit* FEdit;
    QToolButton* FExitButton;
    QToolButton* FForwardButton;
    QToolButton* FBackwardButton;
    QToolButton* FHiliteButton;
    TExtCheckBox* FMatchCase;
    bool m_missed = false;
    bool m_created = false;
};

}  // namespace zfw
