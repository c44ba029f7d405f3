/*
 * Pairs each start of the shared indicator with one stop, using m_held to ignore repeated calls.
 */
#include "Common/LoadingHold.h"

#include "Common/Singleton.h"

void LoadingHold::hold()
{
    if (m_held)
        return;
    m_held = true;
    Singleton::shareInstance()->startLoadingInView(m_page);
}

void LoadingHold::release()
{
    if (!m_held)
        return;
    m_held = false;
    Singleton::shareInstance()->stopLoading();
}
