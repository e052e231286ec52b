#pragma once
// An event filter that collects the regions a widget is asked to paint, for the repaint tests.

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

}  // namespace zfw::test
