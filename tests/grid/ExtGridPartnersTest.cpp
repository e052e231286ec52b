// The objects a string grid names but does not own: the synchronised partner grid, the image
// list, the picture container, the cell checker and the header menu. Deleting one leaves the
// grid without it, and the next use of the grid that went to it (a scroll, a paint, a check)
// does without.
//
// Fixture: a 5 x 30 string grid (one fixed row and column, columns of 60 px, rows of 22 px)
// in a shown window, scrolled to its top.

#include "grid/ExtGrid.h"
#include "grid/core/GridCheck.h"
#include "grid/paint/ImageList.h"
#include "grid/pictures/HtmlPicture.h"

#include "GridWindowTestSupport.h"
#include "support/CaseName.h"

#include <QImage>
#include <QMenu>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zfw {
namespace {

struct PartnerCase {
    const char* name;
    // Makes the object, hands it to the grid and answers it (the grid does not own it).
    std::function<QObject*(TExtStringGrid&, QWidget& window)> attach;
    // Whether the grid still names an object.
    std::function<bool(const TExtStringGrid&)> named;
    // What the grid did with the object: it must now go on without it.
    std::function<void(TExtStringGrid&)> use;
};

class GridPartner : public ::testing::TestWithParam<PartnerCase> {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 30, {300, 132});
        window->show();
    }
    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
};

TEST_P(GridPartner, DeletingTheObjectLeavesTheGridWithoutIt)
{
    const PartnerCase& c = GetParam();
    QObject* object = c.attach(*grid, *window);
    ASSERT_TRUE(c.named(*grid));
    c.use(*grid);
    delete object;
    EXPECT_FALSE(c.named(*grid));
    c.use(*grid);
}

QImage paintOf(TExtStringGrid& g)
{
    QImage image(g.size(), QImage::Format_RGB32);
    g.render(&image);
    return image;
}

const PartnerCase kPartners[] = {
    {"SyncGrid",
     [](TExtStringGrid& g, QWidget& window) {
         auto* partner = new TExtStringGrid(&window);
         test::shapeSmallGrid(*partner, 5, 30, {300, 132});
         g.SyncGrid.ScrollVertical = true;
         g.SyncGrid.SetGrid(partner);
         return partner;
     },
     [](const TExtStringGrid& g) { return g.SyncGrid.Grid() != nullptr; },
     [](TExtStringGrid& g) {
         g.SetTopRow(g.TopRow() == 1 ? 5 : 1);
         g.FocusCell(2, 20);
     }},
    {"GridImages",
     [](TExtStringGrid& g, QWidget&) {
         auto* list = new ImageList(16, 16);
         QPixmap picture(16, 16);
         picture.fill(Qt::red);
         list->Add(picture);
         g.SetGridImages(list);
         g.AddImageIdx(2, 2, 0, haLeft, vaTop);
         g.SetCellEx(3, 2, QStringLiteral("<IMG src=\"IDX:0\">"));
         return list;
     },
     [](const TExtStringGrid& g) { return g.GridImages() != nullptr; },
     [](TExtStringGrid& g) { paintOf(g); }},
    {"PictureContainer",
     [](TExtStringGrid& g, QWidget&) {
         auto* pictures = new TPictureContainer;
         pictures->Add(QStringLiteral("dot"));
         g.SetPictureContainer(pictures);
         g.SetCellEx(2, 2, QStringLiteral("<IMG src=\"dot\">"));
         return pictures;
     },
     [](const TExtStringGrid& g) { return g.PictureContainer() != nullptr; },
     [](TExtStringGrid& g) { paintOf(g); }},
    {"CellChecker",
     [](TExtStringGrid& g, QWidget&) {
         auto* checker = new TExtStringGridCheck;
         checker->UseCorrect = true;
         g.CellChecker = checker;
         return checker;
     },
     [](const TExtStringGrid& g) { return g.CellChecker != nullptr; },
     [](TExtStringGrid& g) { g.CheckCell(2, 2); }},
    {"FixedDropDownMenu",
     [](TExtStringGrid& g, QWidget&) {
         auto* menu = new QMenu;
         g.FixedDropDownMenu = menu;
         return menu;
     },
     [](const TExtStringGrid& g) { return g.FixedDropDownMenu != nullptr; },
     [](TExtStringGrid&) {}},
};
INSTANTIATE_TEST_SUITE_P(Objects, GridPartner, ::testing::ValuesIn(kPartners), test::CaseName());

}  // namespace
}  // namespace zfw
