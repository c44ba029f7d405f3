#pragma once

#include <QString>

// What choosing a tab button does, by its tag, for the guest or a logged-in account, with the
// task number a tab page is to show.
struct TabSelection
{
    int index = -1; // 0 to 4; -1 for a tag that is no tab
    int pageTag = 0;
    // The page is made anew at every choice (the cart), else once and then shown again.
    bool rebuiltEachTime = false;
    // Posted when the page exists already ("HomePageViewRefresh", "RefreshMineView").
    QString refreshNotification;
    // The guest choosing "我的" gets the login page instead; nothing is shown under it.
    bool showsLoginPage = false;
    // The page-view row written now; empty when none is written.
    QString loggedPageName;
    // The task number handed to the page's isNOviceTaskView (0: none), and whether the page is
    // asked to show it at once (NoviceTaskViewShow).
    int noviceTask = 0;
    bool showsNoviceTaskNow = false;
    // The buttons come to the front, except over the guest's login page.
    bool buttonsToFront = true;

    static TabSelection forTag(int tag, bool guest, int taskId);
};
