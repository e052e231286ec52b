/*
 * Keeps the table of the 28 calculator keys and the widget-free geometry used with it. ButtonArea
 * trims the client rectangle, and ArrangeCalculatorButtons lays out one rectangle per table index.
 * ButtonAtPos hit-tests those rectangles in the same order, so a rectangle's index always matches
 * its key's entry in kCalculatorButtons. ButtonContentSize and PlaceButtonContent size a single
 * button and place its image and caption inside it. No state is shared between calls.
 */
#include "controls/core/ButtonPanelLayout.h"

#include <QtGlobal>

namespace zfw {

// ArrangeCalculatorButtons places keys by their position in this table, so moving an entry moves
// its key on the panel; the tag is what the calculator dispatches on.
const std::array<CalcButtonDef, 28> kCalculatorButtons = {{
    {"", "BTN_ON", 30, false},      {"Back", "BTN_BACK", 31, true}, {"CE", "BTN_CE", 32, true},
    {"C", "BTN_C", 16, true},       {"MC", "BTN_MC", 33, true},     {"MR", "BTN_MR", 34, true},
    {"MS", "BTN_MS", 35, true},     {"M+", "BTN_M+", 36, true},     {"0", "BTN_0", 0, false},
    {"1", "BTN_1", 1, false},       {"4", "BTN_4", 4, false},       {"7", "BTN_7", 7, false},
    {"8", "BTN_8", 8, false},       {"5", "BTN_5", 5, false},       {"2", "BTN_2", 2, false},
    {"+/-", "BTN_+/-", 14, false},  {".", "BTN_.", 15, false},      {"3", "BTN_3", 3, false},
    {"6", "BTN_6", 6, false},       {"9", "BTN_9", 9, false},       {"/", "BTN_/", 13, true},
    {"*", "BTN_*", 12, true},       {"-", "BTN_-", 11, true},       {"+", "BTN_+", 10, true},
    {"=", "BTN_=", 17, true},       {"1/x", "BTN_1/x", 38, false},  {"%", "BTN_%", 18, false},
    {"sqrt", "BTN_sqrt", 37, true},
}};

QRect ButtonArea(const QRect& client, int offX, int offY)
{
    // The margin comes off both sides: a 200x150 client with offset 8 becomes an area at (8,8) of
    // 184x134.
    return client.adjusted(offX, offY, -offX, -offY);
}

QVector<QRect> ArrangeCalculatorButtons(const QRect& area)
{
    const int g = kButtonPanelGap;
    // Truncating division as the layout prescribes; a panel smaller than the gaps gives
    // zero-sized keys rather than negative ones.
    const int w = qMax(0, (area.width() - 2 * g) / 6);
    const int h = qMax(0, (area.height() - g) / 5);

    const int x0 = area.left();
    // Columns within a group advance by w - 1, so neighbouring keys share a border line, while a
    // new group advances by w + g. With x0 = 8 and w = 29 the columns start at 8, 41, 69, 97, 130
    // and 158.
    const int x1 = x0 + w + g;
    const int x2 = x1 + w - 1;
    const int x3 = x2 + w - 1;
    const int x4 = x3 + w + g;
    const int x5 = x4 + w - 1;
    const int r0 = area.top();
    const int r1 = r0 + h + g;
    const int r2 = r1 + h - 1;
    const int r3 = r2 + h - 1;
    const int r4 = r3 + h - 1;

    QVector<QRect> rects(int(kCalculatorButtons.size()));
    auto put = [&](int index, int x, int y) { rects[index] = QRect(x, y, w, h); };
    put(0, x0, r0);
    // Memory column, then the digit block column by column, operators, functions.
    put(4, x0, r1), put(5, x0, r2), put(6, x0, r3), put(7, x0, r4);
    // Each column is filled bottom-up from the table, so column x1 shows 7, 4, 1, 0 from top to
    // bottom, and column x5 shows sqrt, %, 1/x, =.
    put(11, x1, r1), put(10, x1, r2), put(9, x1, r3), put(8, x1, r4);
    put(12, x2, r1), put(13, x2, r2), put(14, x2, r3), put(15, x2, r4);
    put(19, x3, r1), put(18, x3, r2), put(17, x3, r3), put(16, x3, r4);
    put(20, x4, r1), put(21, x4, r2), put(22, x4, r3), put(23, x4, r4);
    put(27, x5, r1), put(26, x5, r2), put(25, x5, r3), put(24, x5, r4);

    const int right = x5 + w;
    const int left = x0 + w + g;
    // Back, CE and C share the top row from just past key 0 to the right edge of x5. C takes the
    // remainder so its right edge lines up with x5: with right 187 and left 41, k = 46 and C
    // starts at 141.
    const int k = qMax(0, (right - left - 2 * g) / 3);
    rects[1] = QRect(left, r0, k, h);
    rects[2] = QRect(left + k + g, r0, k, h);
    const int cLeft = left + 2 * k + 2 * g;
    rects[3] = QRect(cLeft, r0, qMax(0, right - cLeft), h);
    return rects;
}

int ButtonAtPos(const QVector<QRect>& rects, const QPoint& p)
{
    // The first match wins, so a line shared by two keys belongs to the key with the lower index.
    for (int i = 0; i < rects.size(); ++i)
        if (rects[i].contains(p))
            return i;
    return -1;
}

QSize ButtonContentSize(TItemLayout layout, QSize image, QSize caption, int offX, int offY, int gap)
{
    const int iw = qMax(0, image.width());
    const int ih = qMax(0, image.height());
    const int cw = qMax(0, caption.width());
    const int ch = qMax(0, caption.height());
    // The gap is counted only when both an image and a caption are present.
    const bool both = !image.isEmpty() && cw > 0;
    // Side-by-side layouts add the widths and take the larger height; a 16x16 image beside a 40x13
    // caption with offsets 4 and gap 2 needs 66x24.
    if (layout == ilCaptionLeft || layout == ilCaptionRight)
        return {2 * offX + iw + (both ? gap : 0) + cw, qMax(ih, ch) + 2 * offY};
    return {qMax(iw, cw) + 2 * offX, 2 * offY + ih + (both ? gap : 0) + ch};
}

ButtonContentPlace PlaceButtonContent(const QRect& content, TItemLayout layout, QSize image,
                                      QSize caption, int gap)
{
    ButtonContentPlace out;
    const bool hasImage = !image.isEmpty();
    const bool hasCaption = caption.width() > 0;
    const int iw = image.width();
    const int ih = image.height();
    // This y centres the image vertically in the content rectangle; it can go above the top when
    // the image is taller than the content.
    const int middleY = content.top() + (content.height() - ih) / 2;
    out.caption = content;
    // Without an image the caption keeps the whole content rectangle and the default centred
    // alignment.
    if (!hasImage)
        return out;
    if (!hasCaption) {
        out.image = QRect(content.left(), middleY, iw, ih);
        return out;
    }
    // Beside the image the caption starts at its edge; above or below it it stays centred.
    switch (layout) {
    case ilCaptionLeft:
        // The caption's right edge is trimmed by the image width, and the image starts at the
        // caption text's width plus the gap.
        out.caption.setRight(content.right() - iw);
        out.captionAlign = Qt::AlignLeft | Qt::AlignVCenter;
        out.image = QRect(content.left() + caption.width() + gap, middleY, iw, ih);
        break;
    case ilCaptionRight:
        out.image = QRect(content.left(), middleY, iw, ih);
        out.caption.setLeft(out.image.left() + iw + gap);
        out.captionAlign = Qt::AlignLeft | Qt::AlignVCenter;
        break;
    case ilCaptionTop:
        out.caption.setBottom(content.bottom() - ih);
        out.image = QRect(content.left(), content.top() + caption.height() + gap, iw, ih);
        break;
    case ilCaptionBottom:
        out.image = QRect(content.left(), content.top(), iw, ih);
        out.caption.setTop(out.image.top() + ih + gap);
        break;
    }
    return out;
}

}  // namespace zfw
