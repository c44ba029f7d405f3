// The publisher's own tasks as merchant 1002 meets them in the hall: the tabs by tap and swipe,
// paging (a failed next page is asked again), the reload on "TaskRewardListRefresh", the panels by
// state, where rows and panels lead, the main buttons (pay, release, re-edit, publish again,
// review) and the cancellation, every request under every fault.
#include "OwnTasksFixture.h"
#include "TestMain.h"

#include "Bounty/Hall/TaskAnnoucementDetailView.h"
#include "Bounty/Hall/TaskAnnounJoinView.h"
#include "Bounty/Hall/TaskAnnouncementCell.h"
#include "Bounty/Hall/TaskAnnouncementRules.h"
#include "Bounty/Publish/MoneyRewardPayView.h"
#include "Bounty/Publish/MoneyRewardServiceProtocolView.h"
#include "Bounty/Publish/MoneyRewardSubmitStepOne.h"
#include "Bounty/Publish/MoneyRewardSubmitStepThree.h"
#include "Kit/Label.h"
#include "Kit/ScrollView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Toast.h"

#include <QPointer>

namespace {

// These continue a WHERE clause, hence the leading AND. Together they split the states 0 to 6
// among the three narrower tabs without overlap, so a task is on "全部" and on one other tab.
const QString ownNotYetOnline = QStringLiteral("AND publish_state IN (0, 2, 3, 4)");
const QString ownRunning = QStringLiteral("AND publish_state = 1");
const QString ownEnded = QStringLiteral("AND publish_state IN (5, 6)");

QString ownStatesOfTab(int tab)
{
    // Tab 0 takes the default branch: an empty condition, which leaves the publisher's tasks of
    // all states in.
    switch (tab) {
    case 1: return ownNotYetOnline;
    case 2: return ownRunning;
    case 3: return ownEnded;
    default: return QString();
    }
}

Kit::Button *ownTabButton(TaskAnnouncementView *list, int tab)
{
    return list->btnMutArray.at(tab);
}

// Opens the list and shows the tab that lists the task.
TaskAnnouncementView *ownListShowing(OwnTasksFixture &f, int tab)
{
    // A null result tells the caller that the list did not open or did not settle. QVERIFY cannot
    // be used in here, because on failure it returns without a value; each caller checks the
    // pointer instead.
    TaskAnnouncementView *list = f.openOwnTasks();
    if (!list)
        return nullptr;
    // The list opens on tab 0 with its first page, so only the other tabs need a tap and a further
    // answer.
    if (tab != 0) {
        TestSupport::click(ownTabButton(list, tab));
        if (!OwnTasksFixture::answered(list))
            return nullptr;
        // The strip slides to the tab before a finger can reach its rows.
        if (!TestSupport::waitFor([&] { return qAbs(list->mainScrollView->contentOffset().x() - Kit::Screen::width() * tab) < 0.5; }))
            return nullptr;
    }
    return list;
}

} // namespace

// Each test builds its own OwnTasksFixture and counts on the tasks' starting states. Task 860004,
// for example, must be in state 3 again although more than one test cancels it.
class tst_TaskAnnouncementView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this after each test function and after each row of a data table, also when the
    // test failed half way.
    void cleanup() { AccountPageFixture::settle(30000); }
    void tabsListTheOwnTasks_data();
    void tabsListTheOwnTasks();
    void anEmptyTabSaysSo();
    void aSwipeToTheThirdPageLoadsRunningTasks();
    void aDragLetGoRightOnAPageShowsItsTab();
    void aPanelActsOnTheTaskItShows();
    void aFailedNextPageIsAskedAgain();
    void refreshReloadsTheFirstPageOfTheCurrentTab();
    void panelsByState_data();
    void panelsByState();
    void rowsAndPanelTopsLead_data();
    void rowsAndPanelTopsLead();
    void payingTheEscrowOpensThePayPageOnce();
    void aRefusedReleaseCanBeConfirmedAgain();
    void reEditAndPublishAgain();
    void reviewOpensTheParticipants();
    void cancellingAsksByPayState();
    void listLoadSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void listLoadSurvivesFaults();
    void actionsSurviveFaults_data();
    void actionsSurviveFaults();
};

void tst_TaskAnnouncementView::tabsListTheOwnTasks_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("全部") << 0;
    QTest::newRow("未上线") << 1;
    QTest::newRow("进行中") << 2;
    QTest::newRow("已结束") << 3;
}

void tst_TaskAnnouncementView::tabsListTheOwnTasks()
{
    QFETCH(int, tab);
    OwnTasksFixture f;
    TaskAnnouncementView *list = ownListShowing(f, tab);
    QVERIFY(list);
    QCOMPARE(list->moneyRewardType, tab);
    // The "state" sent is the number of the tab, not a publish state: tab 1 sends 1 and yet lists
    // the states 0, 2, 3 and 4. The row check below compares with the store by the real states.
    QCOMPARE(list->lastParams.value(QStringLiteral("state")).toInt(), tab);
    QCOMPARE(list->lastParams.value(QStringLiteral("curPage")).toInt(), 1);
    QCOMPARE(OwnTasksFixture::ids(list->rows(tab)), f.expectedIds(ownStatesOfTab(tab), 1));
    // Exactly one button is selected: the tapped one, with the former one released.
    for (int i = 0; i < TaskAnnouncementRules::tabCount; ++i)
        QCOMPARE(ownTabButton(list, i)->isSelected(), i == tab);
    QVERIFY(!list->viewWithTag(TaskAnnouncementView::emptyNoticeTag));
    // The first row as drawn.
    Kit::TableView *table = list->table(tab);
    // Each task is a section of its own with a single row 0, and its panel is that section's
    // footer. A task's position in rows() is therefore its section number.
    auto *cell = qobject_cast<TaskAnnouncementCell *>(table->cellForRowAtIndexPath(Kit::IndexPath { 0, 0 }));
    QVERIFY(cell);
    const auto &first = list->rows(tab).first();
    QCOMPARE(cell->titleLabel->text(), first->title);
    QCOMPARE(cell->validDate->text(), QStringLiteral("有效期：%1至%2").arg(first->begin_time, first->end_time));
    // The tables lie side by side in the strip, one screen width apart, so the strip's offset for
    // tab n is n widths.
    QCOMPARE(table->frame().left(), Kit::Screen::width() * tab);
    QVERIFY(TestSupport::waitFor([&] { return qAbs(list->mainScrollView->contentOffset().x() - Kit::Screen::width() * tab) < 0.5; }));
    // Tabs keep their own rows: the first tab's rows are still its own.
    if (tab != 0)
        QCOMPARE(OwnTasksFixture::ids(list->rows(0)), f.expectedIds(QString(), 1));
    TestSupport::screenshot(f.window->window(), QStringLiteral("own-tasks-tab-%1").arg(tab));
}

void tst_TaskAnnouncementView::anEmptyTabSaysSo()
{
    OwnTasksFixture f;
    // The ended tasks are handed to another publisher before the list opens, so that the tab's
    // first request already finds none. The other tabs keep their rows.
    f.sandbox.server().store().exec(QStringLiteral("UPDATE reward_tasks SET publisher_id = 1003 WHERE publisher_id = 1002 AND publish_state IN (5, 6)"));
    TaskAnnouncementView *list = ownListShowing(f, 3);
    QVERIFY(list);
    QVERIFY(list->rows(3).isEmpty());
    auto *notice = list->viewWithTag(TaskAnnouncementView::emptyNoticeTag);
    QVERIFY(notice && notice->isVisible());
    // first() on an empty list would end the whole program, so the labels are checked before one
    // is read.
    QVERIFY(!notice->findChildren<Kit::Label *>().isEmpty());
    QCOMPARE(notice->findChildren<Kit::Label *>().first()->text(), QStringLiteral("亲，当前页面暂无数据哦!"));
    TestSupport::screenshot(f.window->window(), QStringLiteral("own-tasks-empty"));
    // The next request takes it away; a tab with rows keeps it away.
    TestSupport::click(ownTabButton(list, 0));
    // This is asked straight after the tap, before the answer is waited for: it is the start of a
    // request that takes the notice away. The check after the answer then shows that rows do not
    // bring it back.
    QVERIFY(!list->viewWithTag(TaskAnnouncementView::emptyNoticeTag));
    QVERIFY(OwnTasksFixture::answered(list));
    QVERIFY(!list->viewWithTag(TaskAnnouncementView::emptyNoticeTag));
}

void tst_TaskAnnouncementView::aSwipeToTheThirdPageLoadsRunningTasks()
{
    OwnTasksFixture f;
    TaskAnnouncementView *list = f.openOwnTasks();
    QVERIFY(list);
    const int before = list->requests;
    list->mainScrollView->setContentOffset(QPointF(Kit::Screen::width() * 2, 0));
    // The end of the glide is reported by hand, so this tests the page handler on its own: an
    // offset of 2 widths is page 2. The next test goes through the drag itself.
    list->scrollViewDidEndDecelerating(list->mainScrollView);
    QVERIFY(OwnTasksFixture::answered(list));
    // One swipe is one request. The change of the tab must not load the page a second time beside
    // the scroll handler.
    QCOMPARE(list->requests, before + 1);
    QCOMPARE(list->moneyRewardType, 2);
    QCOMPARE(list->lastParams.value(QStringLiteral("state")).toInt(), 2);
    QCOMPARE(list->lastParams.value(QStringLiteral("curPage")).toInt(), 1);
    QVERIFY(ownTabButton(list, 2)->isSelected() && !ownTabButton(list, 0)->isSelected());
    QCOMPARE(OwnTasksFixture::ids(list->rows(2)), f.expectedIds(ownRunning, 1));
    // The indicator moved under "进行中".
    QVERIFY(TestSupport::waitFor([&] { return qAbs(list->hView->frame().center().x() - (2 * Kit::Screen::width() / 4 + Kit::Screen::width() / 8)) < 0.5; }));
}

void tst_TaskAnnouncementView::aDragLetGoRightOnAPageShowsItsTab()
{
    OwnTasksFixture f;
    TaskAnnouncementView *list = f.openOwnTasks();
    QVERIFY(list);
    // A finger that rests exactly on the third page before it lifts: no speed, no page to turn.
    Kit::ScrollView *strip = list->mainScrollView;
    strip->beginDragging();
    // The finger moves left, so the offset grows: -2 widths of drag bring the strip from 0 to 2
    // widths, exactly the third page. With nothing left to glide, the tab has to change from the
    // end of the drag alone.
    strip->dragBy(QPointF(-Kit::Screen::width() * 2, 0));
    strip->endDragging();
    // The tab is waited for first, because only its change sends the request whose answer the next
    // line waits for.
    QVERIFY(TestSupport::waitFor([&] { return list->moneyRewardType == 2; }));
    QVERIFY(OwnTasksFixture::answered(list));
    QCOMPARE(list->lastParams.value(QStringLiteral("state")).toInt(), 2);
    QVERIFY(ownTabButton(list, 2)->isSelected() && !ownTabButton(list, 0)->isSelected());
    QCOMPARE(OwnTasksFixture::ids(list->rows(2)), f.expectedIds(ownRunning, 1));
}

// The case that matters is a strip on its way back: the panel under the finger belongs to one tab
// while the list still counts another as current. A panel that looked up its task by position in
// the current tab would cancel a stranger.
void tst_TaskAnnouncementView::aPanelActsOnTheTaskItShows()
{
    OwnTasksFixture f;
    TaskAnnouncementView *list = f.openOwnTasks();
    QVERIFY(list);
    const qint64 shown = 860004;
    const int position = OwnTasksFixture::positionOf(list, shown);
    // The panel belongs to the table, which may throw it away on a reload. The QPointer shows,
    // before the tap further down, whether it is still there.
    QPointer<TaskAnnouncementPanel> panel = OwnTasksFixture::panelOf(list, shown);
    QVERIFY(panel);
    QCOMPARE(panel->cancelButton->title(), QStringLiteral("取消任务"));
    const double W = Kit::Screen::width();
    TestSupport::click(ownTabButton(list, 1));
    QVERIFY(OwnTasksFixture::answered(list));
    QVERIFY(TestSupport::waitFor([&] { return qAbs(list->mainScrollView->contentOffset().x() - W) < 0.5; }));
    // The second tab holds another task at that position (or none).
    const QList<qint64> second = OwnTasksFixture::ids(list->rows(1));
    // Were the same task at this position in both tabs, a wrong lookup would go unnoticed and the
    // test would prove nothing. value() gives -1 when the second tab is shorter.
    QVERIFY(second.value(position, -1) != shown);
    // The state of the task that a wrong lookup would hit is kept for the end; -1 means that there
    // is no such task to compare.
    const int otherState = second.size() > position ? f.stateOf(second.at(position)) : -1;
    // Dragged back past half and let go: while the strip settles on "全部" the panel is tapped.
    Kit::ScrollView *strip = list->mainScrollView;
    strip->beginDragging();
    // The strip stands at 1 width, and 0.6 back to the right leaves it at 0.4. That is nearer to
    // page 0, so it will settle on "全部", but it has not arrived yet.
    strip->dragBy(QPointF(W * 0.6, 0));
    strip->endDragging();
    // This pins the moment the test needs: the list still counts tab 1 as current although the
    // first tab's panel is in reach.
    QCOMPARE(list->moneyRewardType, 1);
    QVERIFY(panel);
    TestSupport::click(panel->cancelButton);
    // The alert's tag is the task's id plus 1000, here 861004, so the tag alone tells which task
    // the question is about.
    QVERIFY(TestSupport::alertWithTag(int(shown) + 1000));
    // Button 1 confirms the cancellation, button 0 leaves the task as it is.
    QVERIFY(PublishFixture::answerAlert(int(shown) + 1000, 1));
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == QStringLiteral("取消成功"); }));
    QVERIFY(OwnTasksFixture::answered(list));
    QCOMPARE(f.stateOf(shown), 6);
    if (otherState >= 0)
        QCOMPARE(f.stateOf(second.at(position)), otherState);
}

void tst_TaskAnnouncementView::aFailedNextPageIsAskedAgain()
{
    OwnTasksFixture f;
    TaskAnnouncementView *list = f.openOwnTasks();
    QVERIFY(list);
    // A full page of 10 is needed here, since only then is there a second page to ask for.
    QCOMPARE(list->rows(0).size(), 10);
    // The refusal meets the next request for the list only; the same page asked again below goes
    // through.
    f.refuse(QStringLiteral("get_reward_task_list_for_seller"));
    // The last toast is cleared so that the text compared below can only come from this failure.
    Kit::Toast::clearLastText();
    OwnTasksFixture::loadMore(list->table(0));
    QVERIFY(OwnTasksFixture::answered(list));
    QCOMPARE(list->lastParams.value(QStringLiteral("curPage")).toInt(), 2);
    QCOMPARE(Kit::Toast::lastText(), TestSupport::FaultMatrix::serverMessage());
    // The failed page leaves the rows as they were: nothing is lost and nothing is added twice.
    QCOMPARE(OwnTasksFixture::ids(list->rows(0)), f.expectedIds(QString(), 1));
    // The same page is asked again, and then the next.
    OwnTasksFixture::loadMore(list->table(0));
    QVERIFY(OwnTasksFixture::answered(list));
    QCOMPARE(list->lastParams.value(QStringLiteral("curPage")).toInt(), 2);
    // Rows add up over the pages, so after page 2 the list is compared with the ids up to that
    // page. Had the page number moved on despite the failure, page 3 would have been asked and ten
    // tasks skipped.
    QCOMPARE(OwnTasksFixture::ids(list->rows(0)), f.expectedIds(QString(), 2));
    OwnTasksFixture::loadMore(list->table(0));
    QVERIFY(OwnTasksFixture::answered(list));
    QCOMPARE(list->lastParams.value(QStringLiteral("curPage")).toInt(), 3);
    QCOMPARE(OwnTasksFixture::ids(list->rows(0)), f.expectedIds(QString(), 3));
}

void tst_TaskAnnouncementView::refreshReloadsTheFirstPageOfTheCurrentTab()
{
    OwnTasksFixture f;
    TaskAnnouncementView *list = ownListShowing(f, 1);
    QVERIFY(list);
    // A task of this tab goes online elsewhere; the notice brings the tab up to date.
    f.sandbox.server().store().exec(QStringLiteral("UPDATE reward_tasks SET publish_state = 1 WHERE id = 860005"));
    // The count is taken after the change in the store and before the notice, so the one request
    // found below can only be the notice's doing.
    const int before = list->requests;
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("TaskRewardListRefresh"));
    QVERIFY(OwnTasksFixture::answered(list));
    QCOMPARE(list->requests, before + 1);
    QCOMPARE(list->lastParams.value(QStringLiteral("state")).toInt(), 1);
    QCOMPARE(list->lastParams.value(QStringLiteral("curPage")).toInt(), 1);
    // 860005 now has state 1 and belongs to "进行中". Its leaving shows that the rows were replaced
    // by the new page, not added to.
    QVERIFY(!OwnTasksFixture::ids(list->rows(1)).contains(860005));
    QCOMPARE(OwnTasksFixture::ids(list->rows(1)), f.expectedIds(ownNotYetOnline, 1));

    // Once the hall shows its other tab, the list is gone and the notice reaches nothing.
    QPointer<TaskAnnouncementView> gone(list);
    TestSupport::click(static_cast<Kit::Button *>(f.hall->topImageView->viewWithTag(MoneyRewardAssignmentView::takeTabTag)));
    // The list is gone as soon as the tap returns, without a turn of the event loop. The notice
    // posted next must find no observer left behind that still points to it.
    QVERIFY(!gone);
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("TaskRewardListRefresh"));
    // Calls that were only queued get their turn here, so a late one into the deleted list would
    // show within this test.
    QVERIFY(TestSupport::runQueued());
}

void tst_TaskAnnouncementView::panelsByState_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<qint64>("task");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("main");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("surplus");
    QTest::addColumn<QString>("remaining");
    // An empty main title stands for a hidden button. The remaining sums are the shares left times
    // the amount, as in 3 x 19.99 = 59.97 for task 860003.
    QTest::newRow("0 under review") << 1 << qint64(860001) << 120.0 << "" << false << "剩余任务：20份" << "剩余赏金：60.00元";
    QTest::newRow("1 running, 25 waiting") << 2 << qint64(750021) << 160.0 << "审批任务" << false << "剩余任务：24份" << "剩余赏金：432.00元";
    QTest::newRow("2 waiting for payment") << 1 << qint64(860002) << 160.0 << "托管赏金" << true << "剩余任务：10份" << "剩余赏金：5.00元";
    QTest::newRow("3 rejected") << 1 << qint64(860003) << 160.0 << "重新编辑" << true << "剩余任务：3份" << "剩余赏金：59.97元";
    QTest::newRow("4 passed") << 1 << qint64(860005) << 160.0 << "上线" << true << "剩余任务：10份" << "剩余赏金：15.00元";
    QTest::newRow("6 cancelled") << 3 << qint64(860007) << 160.0 << "重新发起" << false << "剩余任务：4份" << "剩余赏金：40.00元";
}

void tst_TaskAnnouncementView::panelsByState()
{
    QFETCH(int, tab);
    QFETCH(qint64, task);
    QFETCH(QString, main);
    OwnTasksFixture f;
    TaskAnnouncementView *list = ownListShowing(f, tab);
    QVERIFY(list);
    // A page holds 10 rows, so a count that divides by 10 means the last page was full and another
    // may follow. With 13 rows, for instance, the list has ended and the search stops.
    if (OwnTasksFixture::positionOf(list, task) < 0) {
        // Further down the tab: the next pages bring it.
        while (OwnTasksFixture::positionOf(list, task) < 0 && list->rows(tab).size() % 10 == 0 && !list->rows(tab).isEmpty()) {
            OwnTasksFixture::loadMore(list->table(tab));
            QVERIFY(OwnTasksFixture::answered(list));
        }
    }
    const int position = OwnTasksFixture::positionOf(list, task);
    QVERIFY(position >= 0);
    // The height is asked of the list itself, with the position as the section, because the table
    // reserves the footer's room from this answer. A panel taller than it would be cut.
    QTEST(list->heightForFooterInSection(list->table(tab), position), "height");
    TaskAnnouncementPanel *panel = OwnTasksFixture::panelOf(list, task);
    QVERIFY(panel);
    // Only the hiding is compared when no title is expected; the hidden button still carries its
    // placeholder, which is not empty.
    QCOMPARE(panel->mainButton->isHidden(), main.isEmpty());
    if (!main.isEmpty())
        QCOMPARE(panel->mainButton->title(), main);
    QTEST(!panel->cancelButton->isHidden(), "cancel");
    QTEST(panel->surplusLabel->text(), "surplus");
    QTEST(panel->remainingLabel->text(), "remaining");
    // Only a running task counts its waiting reviews.
    QCOMPARE(panel->waitingLabel != nullptr, task == 750021);
    if (panel->waitingLabel)
        QCOMPARE(panel->waitingLabel->text(), QStringLiteral("待审批任务(份)：25"));
    if (task == 750021) {
        TestSupport::screenshot(f.window->window(), QStringLiteral("own-tasks-running-panel"));
    }
}

void tst_TaskAnnouncementView::rowsAndPanelTopsLead_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<qint64>("task");
    QTest::addColumn<bool>("byRow");
    QTest::addColumn<QString>("page");
    // The column names the page's kind as well: -1 for the detail, which takes no draft, 0 for
    // step one and 1 for the summary. The checks at the end of the test branch on it.
    QTest::addColumn<int>("isFromList");
    QTest::newRow("ended, by row: detail") << 3 << qint64(860006) << true << "TaskAnnoucementDetailView" << -1;
    QTest::newRow("ended, by panel top: summary") << 3 << qint64(860006) << false << "MoneyRewardSubmitStepThree" << 1;
    QTest::newRow("running, by panel top: detail") << 2 << qint64(750021) << false << "TaskAnnoucementDetailView" << -1;
    QTest::newRow("rejected, by row: step one") << 1 << qint64(860004) << true << "MoneyRewardSubmitStepOne" << 0;
    QTest::newRow("passed, by row: summary") << 1 << qint64(860005) << true << "MoneyRewardSubmitStepThree" << 1;
}

void tst_TaskAnnouncementView::rowsAndPanelTopsLead()
{
    QFETCH(int, tab);
    QFETCH(qint64, task);
    QFETCH(bool, byRow);
    QFETCH(QString, page);
    QFETCH(int, isFromList);
    OwnTasksFixture f;
    TaskAnnouncementView *list = ownListShowing(f, tab);
    QVERIFY(list);
    // The draft is shared by all pages through the singleton, so it is emptied first. One left
    // over would spoil the check that the detail makes none.
    Singleton::shareInstance()->MoneyRewardAddModel.reset();
    const int position = OwnTasksFixture::positionOf(list, task);
    QVERIFY(position >= 0);
    if (byRow) {
        Kit::TableView *table = list->table(tab);
        table->scrollToRowAtIndexPath(Kit::IndexPath { position, 0 }, Kit::TableViewScrollPosition::Top, false);
        // The table may place its cells only once the event loop has run, so the row is scrolled
        // to the top and laid out before its cell is asked for.
        QVERIFY(TestSupport::runQueued());
        Kit::TableViewCell *cell = table->cellForRowAtIndexPath(Kit::IndexPath { position, 0 });
        QVERIFY(cell);
        TestSupport::click(cell);
    } else {
        TaskAnnouncementPanel *panel = OwnTasksFixture::panelOf(list, task);
        QVERIFY(panel);
        // The top of the panel is an area of its own, apart from the buttons, and its tap goes by
        // the state through Way::PanelTop.
        TestSupport::click(panel->tapArea);
    }
    QWidget *top = nullptr;
    // The page is found by its class name, since the row holds it as text, among the direct
    // children of the root only. The lambda leaves the widget in top, and the name check makes the
    // casts below valid.
    QVERIFY2(TestSupport::waitFor([&] {
        for (QWidget *child : f.root()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (QString::fromLatin1(child->metaObject()->className()) == page)
                top = child;
        return top != nullptr;
    }), qPrintable(page));
    if (isFromList < 0) {
        // The detail takes the record as it is; no draft is made.
        QVERIFY(!PublishDraft::current());
        // The id is compared as well as the page, because the right page with a neighbour's task
        // would look correct otherwise.
        QCOMPARE(static_cast<TaskAnnoucementDetailView *>(top)->model->id.toLongLong(), task);
    } else {
        QVERIFY(PublishDraft::current());
        // The draft keeps the id as text while the listed task has a number, so the expected id is
        // turned into text here.
        QCOMPARE(PublishDraft::current()->t_id, QString::number(task));
        // Step one fills itself from the draft's data; the summary loads the listed pictures.
        if (isFromList == 0)
            QCOMPARE(PublishDraft::current()->IsFromList.toInt(), 0);
        else
            QVERIFY(!static_cast<MoneyRewardSubmitStepThree *>(top)->isFromStepTwo);
    }
}

void tst_TaskAnnouncementView::payingTheEscrowOpensThePayPageOnce()
{
    OwnTasksFixture f;
    TaskAnnouncementView *list = ownListShowing(f, 1);
    QVERIFY(list);
    TaskAnnouncementPanel *panel = OwnTasksFixture::panelOf(list, 860002);
    QVERIFY(panel);
    // The count is taken before the two taps, since both belong to what is measured.
    const int before = list->requests;
    TestSupport::click(panel->mainButton);
    // The second tap follows at once, as from an impatient finger. It must neither send a second
    // request nor place a second order, which would leave two payments open for one task.
    TestSupport::click(panel->mainButton);
    QVERIFY(TestSupport::waitFor([&] { return f.topOf<MoneyRewardPayView>() != nullptr; }));
    QVERIFY(OwnTasksFixture::answered(list));
    QCOMPARE(list->requests, before + 1);
    // 10 shares of 0.50: exactly 5.00, in the sandbox's order and on the pay page.
    MoneyRewardPayView *pay = f.topOf<MoneyRewardPayView>();
    QCOMPARE(pay->AllMoney.fen(), qint64(500));
    Sandbox::Store &store = f.sandbox.server().store();
    QCOMPARE(store.value(QStringLiteral("SELECT COUNT(*) FROM reward_task_pay_orders WHERE task_id = 860002")).toInt(), 1);
    QCOMPARE(store.value(QStringLiteral("SELECT amount FROM reward_task_pay_orders WHERE task_id = 860002")).toLongLong(), qint64(500));
    // The page, the draft and the store must name the same order; a payment made under another id
    // would not count for this task.
    QCOMPARE(pay->orderId.toString(), store.value(QStringLiteral("SELECT id FROM reward_task_pay_orders WHERE task_id = 860002")).toString());
    QCOMPARE(PublishDraft::current()->PayOrderID.toString(), pay->orderId.toString());
    QCOMPARE(PublishDraft::current()->IsFromList.toInt(), 1);
}

void tst_TaskAnnouncementView::aRefusedReleaseCanBeConfirmedAgain()
{
    OwnTasksFixture f;
    TaskAnnouncementView *list = ownListShowing(f, 1);
    QVERIFY(list);
    TaskAnnouncementPanel *panel = OwnTasksFixture::panelOf(list, 860005);
    QVERIFY(panel);
    // A tap beside the panel hides it and drops the draft.
    TestSupport::click(panel->mainButton);
    // The tap does two things together: it puts up the confirmation and makes the draft that the
    // release works from. Both have to go again when the user backs out.
    QVERIFY(list->RejectMaskView && PublishDraft::current());
    TestSupport::click(list->RejectMaskView);
    QVERIFY(TestSupport::waitFor([&] { return !list->RejectMaskView; }));
    // A draft left behind would be taken for a task in progress by the next page that asks for
    // PublishDraft::current().
    QVERIFY(!PublishDraft::current());

    TestSupport::click(panel->mainButton);
    QVERIFY(list->RejectMaskView);
    // The confirmation lies over the whole screen, the hall included.
    QCOMPARE(list->RejectMaskView->parentWidget(), static_cast<QWidget *>(f.root()));
    TestSupport::screenshot(f.window->window(), QStringLiteral("own-tasks-release"));
    // The button is looked up by its object name, so that name is part of what the view has to
    // keep.
    auto *confirm = list->RejectMaskView->findChild<Kit::Button *>(QStringLiteral("releaseButton"));
    QVERIFY(confirm);
    f.refuse(QStringLiteral("release_reward_task"));
    Kit::Toast::clearLastText();
    TestSupport::click(confirm);
    QVERIFY(OwnTasksFixture::answered(list));
    QCOMPARE(Kit::Toast::lastText(), TestSupport::FaultMatrix::serverMessage());
    // After a refusal the confirmation stays with its button, and the store still has the task as
    // passed. Were the mask closed, the pointer used again below would be dangling.
    QVERIFY(list->RejectMaskView);
    QCOMPARE(f.stateOf(860005), 4);
    // "确定" again releases the same task.
    TestSupport::click(confirm);
    // The store's state is waited for first, then the list's answer: the release is followed by a
    // reload, and only that one takes the task out of the tab.
    QVERIFY(TestSupport::waitFor([&] { return f.stateOf(860005) == 1; }));
    QVERIFY(OwnTasksFixture::answered(list));
    QVERIFY(!list->RejectMaskView);
    // Success drops the draft just as backing out does, so both ways leave the publishing state
    // empty.
    QVERIFY(!PublishDraft::current());
    QVERIFY(!OwnTasksFixture::ids(list->rows(1)).contains(860005));
}

void tst_TaskAnnouncementView::reEditAndPublishAgain()
{
    OwnTasksFixture f;
    TaskAnnouncementView *list = ownListShowing(f, 1);
    QVERIFY(list);
    TestSupport::click(OwnTasksFixture::panelOf(list, 860003)->mainButton);
    QVERIFY(TestSupport::waitFor([&] { return f.topOf<MoneyRewardSubmitStepOne>() != nullptr; }));
    QCOMPARE(PublishDraft::current()->t_id, QStringLiteral("860003"));
    QCOMPARE(PublishDraft::current()->IsFromList.toInt(), 0);
    // Step one lies over the list, and its draft is still the current one. Both are cleared away
    // before the second half taps the list's tabs.
    PublishDraft::closeAllPublishingPages();
    PublishFixture::flush();

    TestSupport::click(ownTabButton(list, 3));
    QVERIFY(OwnTasksFixture::answered(list));
    QVERIFY(TestSupport::waitFor([&] { return qAbs(list->mainScrollView->contentOffset().x() - Kit::Screen::width() * 3) < 0.5; }));
    TestSupport::click(OwnTasksFixture::panelOf(list, 860006)->mainButton);
    QVERIFY(TestSupport::waitFor([&] { return f.topOf<MoneyRewardServiceProtocolView>() != nullptr; }));
    // A new task that starts as a copy: no id, no state.
    const auto draft = PublishDraft::current();
    // Re-editing keeps the id, as 860003 did above, but publishing again must not: with the old id
    // the copy would still name the ended task 860006.
    QVERIFY(draft->t_id.isEmpty());
    QVERIFY(!draft->task_state.isValid());
    // The title proves that the content was copied; an entirely new draft would pass the two
    // checks before it as well.
    QCOMPARE(draft->title, QStringLiteral("双十一晒单有礼"));
    QCOMPARE(draft->IsFromList.toInt(), 0);
}

void tst_TaskAnnouncementView::reviewOpensTheParticipants()
{
    OwnTasksFixture f;
    TaskAnnouncementView *list = ownListShowing(f, 2);
    QVERIFY(list);
    // A draft object made here lets the end of the test compare identity: a replaced draft would
    // show even if its contents were equal.
    auto held = std::make_shared<MoneyRewardAddModel>();
    Singleton::shareInstance()->MoneyRewardAddModel = held;
    TestSupport::click(OwnTasksFixture::panelOf(list, 750021)->mainButton);
    QVERIFY(TestSupport::waitFor([&] { return f.topOf<TaskAnnoucementDetailView>() != nullptr; }));
    auto *detail = f.topOf<TaskAnnoucementDetailView>();
    // The detail page is the same one that a row leads to; type 1 opens it on the participants,
    // with their tab selected and their view already made.
    QCOMPARE(detail->type, 1);
    QVERIFY(detail->joinButton->isSelected());
    QVERIFY(detail->taskJoinView);
    // The draft is left as it was.
    QCOMPARE(Singleton::shareInstance()->MoneyRewardAddModel, held);
}

void tst_TaskAnnouncementView::cancellingAsksByPayState()
{
    OwnTasksFixture f;
    TaskAnnouncementView *list = ownListShowing(f, 1);
    QVERIFY(list);
    int refreshes = 0;
    // The observer is registered under guard, which is declared after the counter and so is
    // destroyed before it. The lambda holds a reference to that counter.
    QObject guard;
    Kit::NotificationCenter::defaultCenter().addObserver(&guard, QStringLiteral("TaskRewardListRefresh"),
                                                         [&refreshes](const Kit::Notification &) { ++refreshes; });
    TestSupport::click(OwnTasksFixture::panelOf(list, 860004)->cancelButton);
    Kit::AlertView *alert = TestSupport::alertWithTag(860004 + 1000);
    QVERIFY(alert);
    QCOMPARE(alert->title(), QStringLiteral("确定取消当前任务？"));
    const int before = list->requests;
    QVERIFY(PublishFixture::answerAlert(860004 + 1000, 0));
    // A request sent with a delay would escape a count taken at once, so queued calls run first.
    // Button 0 must send nothing and leave the task in state 3.
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(list->requests, before);
    QCOMPARE(f.stateOf(860004), 3);

    TestSupport::click(OwnTasksFixture::panelOf(list, 860004)->cancelButton);
    QVERIFY(PublishFixture::answerAlert(860004 + 1000, 1));
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == QStringLiteral("取消成功"); }));
    QVERIFY(OwnTasksFixture::answered(list));
    QCOMPARE(f.stateOf(860004), 6);
    // Exactly one notice: backing out posted none, and the successful cancellation posts one. A
    // second would reload the list twice.
    QCOMPARE(refreshes, 1);
    QVERIFY(!OwnTasksFixture::ids(list->rows(1)).contains(860004));

    // A paid task tells of the refund.
    TestSupport::click(OwnTasksFixture::panelOf(list, 860003)->cancelButton);
    QCOMPARE(TestSupport::alertWithTag(860003 + 1000)->title(), QStringLiteral("确定取消当前任务？\n取消后赏金将于3个工作日内退回支付账户！"));
    // The question is answered with 0, so it does not stay open past the test and the paid task is
    // not cancelled.
    QVERIFY(PublishFixture::answerAlert(860003 + 1000, 0));
}

void tst_TaskAnnouncementView::listLoadSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    OwnTasksFixture f;
    TaskAnnouncementView *list = f.openOwnTasks();
    QVERIFY(list);
    TestSupport::FaultStep step;
    step.service = QStringLiteral("RewardTaskService");
    step.action = QStringLiteral("get_reward_task_list_for_seller");
    step.noReplyNotice = QStringLiteral("网络异常");
    QList<qint64> afterFailure;
    // It starts as true so that a run in which retry is not called fails the check below, instead
    // of passing with a value that was not measured.
    bool noticeAfterFailure = true;
    step.act = [&] { TestSupport::click(ownTabButton(list, 3)); };
    // What the failure left behind has to be read at the very start of the retry. The pull sends a
    // new request, which takes the notice away and then fills the rows, so a later look would see
    // nothing of the failure.
    step.retry = [&] {
        afterFailure = OwnTasksFixture::ids(list->rows(3));
        noticeAfterFailure = list->viewWithTag(TaskAnnouncementView::emptyNoticeTag) != nullptr;
        OwnTasksFixture::pullDown(list->table(3));
    };
    step.succeeded = [&] { return !list->rows(3).isEmpty(); };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    QVERIFY(afterFailure.isEmpty());
    // An empty tab and a failed load both have no rows, but only the first may say that there is
    // no data.
    QVERIFY2(!noticeAfterFailure, "a failed load showed the empty notice");
    QCOMPARE(OwnTasksFixture::ids(list->rows(3)), f.expectedIds(ownEnded, 1));
}

void tst_TaskAnnouncementView::actionsSurviveFaults_data()
{
    // The names fill the column "request" beside "fault", so each of the three actions is run
    // under each kind of fault.
    TestSupport::FaultMatrix::addRows({ QStringLiteral("add_reward_task_pay_info"), QStringLiteral("release_reward_task"),
                                        QStringLiteral("cancel_reward_task") });
}

void tst_TaskAnnouncementView::actionsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    OwnTasksFixture f;
    TaskAnnouncementView *list = ownListShowing(f, 1);
    QVERIFY(list);
    TestSupport::FaultStep step;
    step.service = QStringLiteral("RewardTaskService");
    step.action = request;
    step.noReplyNotice = QStringLiteral("网络异常");
    // The comparison of the store before and after a fault would otherwise object to this table;
    // changes in any other are still reported.
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (request == u"add_reward_task_pay_info") {
        step.act = [&] { TestSupport::click(OwnTasksFixture::panelOf(list, 860002)->mainButton); };
        step.succeeded = [&] { return f.topOf<MoneyRewardPayView>() != nullptr; };
    } else if (request == u"release_reward_task") {
        // The confirmation is opened once, outside the step, because act may run again after a
        // failure and must then meet the same button. Opening it inside act would tap the panel
        // under the mask.
        TestSupport::click(OwnTasksFixture::panelOf(list, 860005)->mainButton);
        QVERIFY(list->RejectMaskView);
        Kit::Button *confirm = list->RejectMaskView->findChild<Kit::Button *>(QStringLiteral("releaseButton"));
        step.act = [confirm] { TestSupport::click(confirm); };
        // Both are asked for: the store has the task running, and the confirmation has closed. The
        // store alone would be satisfied while the answer is still on its way to the view.
        step.succeeded = [&] { return f.stateOf(860005) == 1 && !list->RejectMaskView; };
    } else {
        step.act = [&] {
            // The panel is looked up anew at each run, since a reload in between may have replaced
            // it, and the question has to be opened again before it can be answered.
            TestSupport::click(OwnTasksFixture::panelOf(list, 860004)->cancelButton);
            PublishFixture::answerAlert(860004 + 1000, 1);
        };
        step.succeeded = [&] { return Kit::Toast::lastText() == QStringLiteral("取消成功"); };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_TaskAnnouncementView)
#include "tst_TaskAnnouncementView.moc"
