/*
 * describeOps turns recorded canvas operations into text, one line per operation, and
 * expectPaintGolden checks that text against a stored file. The format is therefore the golden
 * file's format: any change to a line's wording or number layout makes every stored golden differ,
 * even when the drawing is the same. A test only has to record its ops and pass them in with a
 * file name.
 */
#pragma once
// Recorded drawing as text, one operation a line, compared with a golden file under
// tests/data/grid/paint/. With ZFW_UPDATE_GOLDEN set the file is written instead.

#include "controls/Canvas.h"

#include "support/Files.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace zfw::test {

// Operations are written in recorded order, with rectangles as (Left,Top,Right,Bottom). For
// example, a fill of 0,0,10,10 in colour 255 gives "fill (0,0,10,10) #000000ff".
inline QString describeOps(const std::vector<CanvasOp>& ops)
{
    QStringList lines;
    const auto rect = [](const TRect& r) {
        return QStringLiteral("(%1,%2,%3,%4)").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
    };
    // The colour is written as eight zero-padded lowercase hex digits of the raw TColor value, so
    // 255 becomes #000000ff and equal colours always print alike.
    const auto color = [](TColor c) { return QStringLiteral("#%1").arg(c, 8, 16, QChar(u'0')); };
    for (const CanvasOp& op : ops) {
        switch (op.kind) {
        case CanvasOp::Fill:
            lines << QStringLiteral("fill ") + rect(op.rect) + u' ' + color(op.color);
            break;
        case CanvasOp::Frame:
            lines << QStringLiteral("frame ") + rect(op.rect) + u' ' + color(op.color);
            break;
        case CanvasOp::Line:
            // For a line, op.width is printed after "w", so the same endpoints drawn with a
            // different pen width give a different golden line.
            lines << QStringLiteral("line (%1,%2)-(%3,%4) w%5 ")
                             .arg(op.x1)
                             .arg(op.y1)
                             .arg(op.x2)
                             .arg(op.y2)
                             .arg(op.width)
                         + color(op.color);
            break;
        case CanvasOp::PushClip: lines << QStringLiteral("clip ") + rect(op.rect); break;
        case CanvasOp::PopClip: lines << QStringLiteral("unclip"); break;
        case CanvasOp::Image: lines << QStringLiteral("image ") + rect(op.rect); break;
        case CanvasOp::TiledImage:
            // Tiled images keep their phase in x1 and y1, so a shift of the tile origin shows up
            // even when the rectangle is unchanged.
            lines << QStringLiteral("tiles ") + rect(op.rect)
                         + QStringLiteral(" phase %1,%2").arg(op.x1).arg(op.y1);
            break;
        case CanvasOp::Polygon: {
            QString s = QStringLiteral("polygon");
            for (const QPoint& p : op.points)
                s += QStringLiteral(" (%1,%2)").arg(p.x()).arg(p.y());
            lines << s + u' ' + color(op.color);
            break;
        }
        case CanvasOp::Text:
            lines << QStringLiteral("text ") + rect(op.rect) + u' ' + op.text;
            break;
        // Any kind without its own case still gets a line with its numeric kind, so it cannot drop
        // out of the comparison unnoticed.
        default: lines << QStringLiteral("op %1").arg(int(op.kind)); break;
        }
    }
    // Every line, the last included, ends in a newline; an empty op list gives a single newline
    // and never an empty string.
    return lines.join(u'\n') + u'\n';
}

inline void expectPaintGolden(const QString& name, const std::vector<CanvasOp>& ops)
{
    // name must carry its own extension, since it is appended unchanged to the data directory
    // fixed at build time.
    const QString path = QStringLiteral(ZFW_TEST_DATA_DIR "/grid/paint/") + name;
    const QByteArray actual = describeOps(ops).toUtf8();
    // In update mode the new text is written first and then read back below, so the comparison
    // also checks that the write really landed.
    if (qEnvironmentVariableIsSet("ZFW_UPDATE_GOLDEN")) {
        ASSERT_TRUE(writeFile(path, actual));
    }
    const QByteArray expected = readFile(path);
    // An empty or unreadable file fails here, before the comparison runs.
    ASSERT_FALSE(expected.isEmpty()) << "missing golden " << path.toStdString();
    EXPECT_EQ(actual.toStdString(), expected.toStdString()) << name.toStdString();
}

}  // namespace zfw::test
