/*
 * Works out what a tab choice leads to and returns it as a plain value, without touching any page.
 * The view controller carries the result out.
 */
#include "App/TabSelection.h"

#include "App/TabBarLayout.h"

TabSelection TabSelection::forTag(int tag, bool guest, int taskId)
{
    TabSelection s;
    const int index = tag - TabBarLayout::firstButtonTag;
    // An unknown tag returns the defaults, where index -1 tells the caller that no tab was meant.
    if (index < 0 || index >= TabBarLayout::tabCount)
        return s;
    s.index = index;
    s.pageTag = TabBarLayout::pageTag(index);
    s.loggedPageName = TabBarLayout::pageName(index);
    switch (index) {
    case TabBarLayout::Home:
        if (taskId == 2)
            s.noviceTask = 2;
        break;
    case TabBarLayout::Plaza:
        break;
    case TabBarLayout::PlayAndEarn:
        s.refreshNotification = QStringLiteral("HomePageViewRefresh");
        if (taskId >= 3 && taskId <= 6)
            s.noviceTask = taskId;
        break;
    case TabBarLayout::Cart:
        s.rebuiltEachTime = true;
        break;
    case TabBarLayout::Mine:
        s.refreshNotification = QStringLiteral("RefreshMineView");
        if (taskId == 7 || taskId == 8) {
            s.noviceTask = taskId;
            s.showsNoviceTaskNow = true;
        }
        // Comes last to override the values set above: the page is not shown to the guest, so no
        // page view is logged.
        if (guest) {
            s.showsLoginPage = true;
            s.loggedPageName.clear();
            s.buttonsToFront = false;
        }
        break;
    }
    return s;
}
