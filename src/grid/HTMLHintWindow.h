#pragma once
// The grid's hint window: a borderless popup that shows a hint written in mini-HTML (or packed
// wide text) with a 3D frame. It is shown without taking the focus.

#include "common/ColorValues.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

namespace zfw {

class HtmlPictureSource;

class THTMLHintWindow : public QWidget {
    Q_OBJECT
public:
    // Widest hint in pixels; a longer text wraps.
    static constexpr int kMaxHintWidth = 1008;

    explicit THTMLHintWindow(QWidget* parent = nullptr);

    // Pictures of "<IMG>" tags (the grid's container and image list); not owned, may be null.
    void setPictures(const HtmlPictureSource* pictures) { FPictures = pictures; }
    // The font family packed wide hints are drawn in (the grid's); the hint keeps its own size.
    void setWideFont(const QFont& font) { FWideFont = font; }
    // The background (the grid's HintColor); system colours resolve against the palette.
    void setColor(TColor color)
    {
        FColor = color;
        update();
    }
    TColor color() const { return FColor; }

    // (0, 0, width, height) of the hint text laid out within MaxWidth, without margins.
    QRect CalcHintRect(int MaxWidth, const QString& AHint) const;
    // Sizes the window to the hint at Rect's top-left (global), keeps it on `monitor` and shows
    // it; a positive Rect width is the widest the text is laid out, up to kMaxHintWidth. An
    // empty monitor rectangle: the screen at that point, or the nearest one to a point outside
    // every screen.
    void ActivateHint(const QRect& Rect, const QString& AHint, QRect monitor = {});
    // A new caption of a shown window: repainted, not resized.
    void setCaption(const QString& AHint);
    QString caption() const { return FCaption; }

    // A plain hint as a caption that shows its characters as they are: markup characters
    // become entities (no tag of it is read, no picture loaded) and each line break a break.
    static QString PlainCaption(const QString& text);

    // The hint rectangle moved so that it stays 2 pixels inside the monitor's right and bottom
    // edges, keeping its size.
    static QRect PlaceHintRect(QRect r, const QRect& monitor);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool isWide() const;
    QString shownText() const;

    const HtmlPictureSource* FPictures = nullptr;
    QFont FWideFont;
    TColor FColor = clInfoBk;
    QString FCaption;
    int FTextHeight = 0;
    int FTextWidth = 0;
};

// Whether every widget of the application shows its tooltip in a THTMLHintWindow, the text read
// as mini-HTML, instead of the platform tooltip. The application object holds the switch (an
// event filter it owns), so it lasts as long as the application; without one nothing happens.
void SetApplicationHTMLHints(bool on);
bool ApplicationHTMLHints();
// The hint window of the application's tooltips while they are on, made on first use; null
// otherwise.
THTMLHintWindow* ApplicationHintWindow();

}  // namespace zfw
