// The cells' picture store: a key answers its own picture and kind only, copies of a key share
// the picture, the last copy frees it, and a key from another store (or one that outlives its
// store) answers nothing.

#include "grid/pictures/CellPictureStore.h"

#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace zfw {
namespace {

QImage filled(int w, int h, Qt::GlobalColor colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

TEST(CellPictureStore, AKeyAnswersItsOwnPictureOfItsOwnKind)
{
    CellPictureStore store;
    const CellPictureKey red = store.addImage(filled(3, 2, Qt::red));
    const CellPictureKey blue = store.addImage(filled(5, 4, Qt::blue));
    // A widget-free test has no pixmaps: an empty icon stands for one.
    const CellPictureKey icon = store.addIcon(QIcon());
    ASSERT_NE(store.image(red), nullptr);
    EXPECT_EQ(store.image(red)->pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(store.image(blue)->size(), QSize(5, 4));
    EXPECT_NE(store.icon(icon), nullptr);
    EXPECT_EQ(store.icon(red), nullptr) << "an image key answered as an icon";
    EXPECT_EQ(store.image(icon), nullptr) << "an icon key answered as an image";
    EXPECT_EQ(store.image(CellPictureKey()), nullptr);
    EXPECT_FALSE(red == blue);
    EXPECT_EQ(store.size(), 3);

    // The Create calls fill the picture through the mutable lookup; the key sees the change.
    *store.mutableImage(blue) = filled(1, 1, Qt::yellow);
    EXPECT_EQ(store.image(blue)->size(), QSize(1, 1));
}

TEST(CellPictureStore, ThePictureGoesWithTheLastCopyOfItsKey)
{
    CellPictureStore store;
    std::optional<CellPictureKey> key = store.addImage(filled(2, 2, Qt::red));
    std::optional<CellPictureKey> copy = key;
    EXPECT_TRUE(*copy == *key);
    EXPECT_EQ(store.size(), 1);
    key.reset();
    EXPECT_EQ(store.size(), 1) << "freed while a copy still names it";
    ASSERT_NE(store.image(*copy), nullptr);
    copy.reset();
    EXPECT_EQ(store.size(), 0) << "kept after its last key went";

    // A key dropped unused (a graphic refused by its cell) takes its picture along.
    store.addIcon(QIcon());
    EXPECT_EQ(store.size(), 0);
}

TEST(CellPictureStore, AnotherStoresKeyAnswersNothing)
{
    CellPictureStore first;
    CellPictureStore second;
    const CellPictureKey a = first.addImage(filled(2, 2, Qt::red));
    const CellPictureKey b = second.addImage(filled(4, 4, Qt::blue));
    // Both stores number their pictures alike; the key still names one store's.
    EXPECT_EQ(a.id(), b.id());
    EXPECT_FALSE(a == b);
    EXPECT_EQ(second.image(a), nullptr);
    EXPECT_EQ(first.image(b), nullptr);
}

TEST(CellPictureStore, AKeyOutlivingItsStoreIsHarmless)
{
    auto store = std::make_unique<CellPictureStore>();
    CellPictureKey kept = store->addImage(filled(2, 2, Qt::red));
    store.reset();
    EXPECT_FALSE(kept.isNull());
    kept = CellPictureKey();  // its lease finds the store gone and does nothing
    EXPECT_TRUE(kept.isNull());
}

}  // namespace
}  // namespace zfw
