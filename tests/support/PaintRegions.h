#pragma once
// Event filters for the repaint tests: the regions a widget is asked to paint, and how many
// paints it receives.

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

namespace zfw::test {

struct PaintRegions : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

}  // namespace zfw::test
