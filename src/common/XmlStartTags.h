#pragma once
// A pre-scan of XML bytes for start tags crowded with attributes. Qt's XML reader checks each
// attribute of a start tag against all earlier ones, so a tag with hundreds of thousands of
// them takes minutes; readers of outside files run this linear scan first and refuse such a
// file before the reader sees it.

#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace zfw {

struct XmlTextPosition {
    qint64 line = 0;    // from 1
    qint64 column = 0;  // from 1, in characters
};

// Where the first start tag holding more than maxAttributes attributes begins, or nothing.
// Attributes are counted by their "=" outside quotes; comments, CDATA sections, processing
// instructions and declarations are skipped. UTF-16 input (by its byte-order mark or a first
// "<" of two bytes) is decoded first; anything else is read as an ASCII-compatible encoding.
std::optional<XmlTextPosition> findCrowdedStartTag(const QByteArray& bytes, int maxAttributes);

}  // namespace zfw
