#pragma once
// What a click on an anchor of a cell text may open. Cell texts come from project files that
// are shared, so an anchor must not start programs or open local files.

#include <QString>
#include <QUrl>

namespace zfw {

// An anchor naming a cell of the same grid: "CELL://" followed by the target (empty when the
// anchor is no cell anchor).
QString CellAnchorTarget(const QString& anchor);
// The address a click may open: only a valid http, https or mailto URL (an http address needs
// a host); an invalid URL for everything else, which the caller then ignores.
QUrl SafeAnchorUrl(const QString& anchor);

}  // namespace zfw
