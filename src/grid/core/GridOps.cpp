#include "grid/core/GridOps.h"

namespace zfw {

void GridUpdateLock::BeginUpdate()
{
    ++m_count;
    if (!m_redrawOff && m_target.windowExists && m_target.windowExists()) {
        if (m_target.setRedraw)
            m_target.setRedraw(false);
        m_redrawOff = true;
    }
}

void GridUpdateLock::StartUpdate() { ++m_count; }

void GridUpdateLock::EndUpdate()
{
    if (m_count > 0)
        --m_count;
    if (m_count == 0)
        release();
}

void GridUpdateLock::ResetUpdate()
{
    m_count = 0;
    release();
}

void GridUpdateLock::release()
{
    selectionChanged = false;
    if (m_redrawOff) {
        if (m_target.setRedraw)
            m_target.setRedraw(true);
        m_redrawOff = false;
    }
    if (m_target.invalidateAll)
        m_target.invalidateAll();
}

}  // namespace zfw
