#pragma once
// A grid that keeps every export notice it is told, in order.

#include "grid/ExtGrid.h"
#include "grid/io/GridIO.h"

#include <utility>
#include <vector>

namespace zfw::test {

class NoticedGrid : public TExtStringGrid {
public:
    using Notice = std::pair<TGridExportState, int>;
    void ExportNotification(TGridExportState AState, int ARow) override
    {
        notices.push_back({AState, ARow});
    }
    std::vector<Notice> notices;
};

}  // namespace zfw::test
