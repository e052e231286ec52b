#pragma once
// A small string grid for the look tests: 5 x 6 cells of 60 x 22 pixels, one fixed row and
// column, a pinned font, no frame and no scroll bars. render() paints it as the screen would;
// with ZFW_LOOK_PNG_DIR set, savePng() leaves a picture there to look at.

#include "grid/ExtGrid.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <memory>

namespace zfw::test {

// The 5 x 6 grid with its header texts in row 0 and empty body cells.
inline std::unique_ptr<TExtStringGrid> MakeSmallGrid()
{
    auto grid = std::make_unique<TExtStringGrid>();
    grid->setFrameShape(QFrame::NoFrame);
    grid->SetScrollBars(ssNone);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    grid->setFont(f);
    grid->FixedFont = f;
    grid->SetColCount(5);
    grid->SetRowCount(6);
    grid->SetFixedCols(1);
    grid->SetFixedRows(1);
    grid->SetDefaultColWidth(60);
    grid->SetDefaultRowHeight(22);
    grid->resize(300, 132);
    for (int c = 0; c < 5; ++c)
        grid->SetCellEx(c, 0, QStringLiteral("H%1").arg(c));
    return grid;
}

struct LookGrid {
    LookGrid() : grid(MakeSmallGrid())
    {
        for (int r = 1; r < 6; ++r)
            for (int c = 1; c < 5; ++c)
                grid->SetCellEx(c, r, QStringLiteral("%1.%2").arg(c).arg(r));
    }

    QImage render() const
    {
        QImage image(grid->size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        grid->render(&image);
        return image;
    }

    void savePng(const QString& name) const
    {
        const QString dir = qEnvironmentVariable("ZFW_LOOK_PNG_DIR");
        if (!dir.isEmpty())
            render().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

    // The colour of a viewport pixel as a TColor (BGR).
    TColor pixel(const QImage& image, int x, int y) const
    {
        const QPoint at = grid->viewport()->mapTo(grid.get(), QPoint(x, y));
        const QRgb c = image.pixel(at);
        return TColor(qRed(c)) | TColor(qGreen(c)) << 8 | TColor(qBlue(c)) << 16;
    }

    std::unique_ptr<TExtStringGrid> grid;
};

}  // namespace zfw::test
