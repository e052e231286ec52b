/*
 * Finds a registered window row by FormId, scanning the rows in the order they were added.
 */
#include "platform/WindowRegistry.h"

namespace zfw {

const WindowRow* WindowRegistry::find(FormId id) const
{
    for (const WindowRow& row : m_rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

}  // namespace zfw
