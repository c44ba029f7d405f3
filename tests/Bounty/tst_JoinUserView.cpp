// The participants of a task as a seller pages through them: pages of ten, the end of the list,
// the repeat badge across reused rows and the reward each earned.
#include "BountyFixture.h"
#include "SeedMonths.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Bounty/Hall/JoinUserCell.h"
#include "Kit/Label.h"
#include "Kit/Toast.h"

#include <QPointer>

namespace {

const QVariant crowdedTask = 750010; // 23 participants, seller 1001 among them three times

// The view sends its first request as soon as it opens, so the sandbox must already be running.
// Asking for the fixture makes the caller build one first.
JoinUserView *openUsers(BountyFixture &f, const QVariant &taskId = crowdedTask)
{
    Q_UNUSED(f);
    return ShareView::open<JoinUserView>(Kit::Screen::bounds(), 1, taskId);
}

// The cell must not be null, and the cast is unchecked: badgeTag has to belong to a label and to
// nothing else in the cell.
Kit::Label *badgeOf(JoinUserCell *cell)
{
    return static_cast<Kit::Label *>(cell->contentView()->viewWithTag(JoinUserView::badgeTag));
}

} // namespace

// Every test builds its own BountyFixture and opens the list through openUsers(). The gestures
// loadMore() and pullDown() start a request, lastParams shows what was asked, and answered() has
// to be waited for before the rows are counted.
class tst_JoinUserView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test, when the fixture local to that test has already been destroyed.
    void cleanup() { AccountPageFixture::settle(30000); }
    void twentyThreeInThreePagesThenNoMore();
    void pullDownShowsTheFirstPageOnly();
    void failedLoadMoreAsksForTheSamePageAgain();
    void rowsShowNameRewardAndTime();
    void badgeFollowsEachRowAcrossReuse();
    void loadSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void loadSurvivesFaults();
};

// The rows grow 10, 20, 23. The third page brings only three rows, yet the footer stays idle; it
// is the empty fourth page that ends the list. A short page is therefore not taken as the last
// one.
void tst_JoinUserView::twentyThreeInThreePagesThenNoMore()
{
    BountyFixture f;
    auto *users = openUsers(f);
    QCOMPARE(users->titleName, QStringLiteral("参与用户"));
    QVERIFY(BountyFixture::answered(users));
    QCOMPARE(users->dataMutArray.size(), 10);
    QCOMPARE(users->lastParams.value(QStringLiteral("t_id")).toInt(), 750010);
    for (int expected : { 20, 23 }) {
        BountyFixture::loadMore(users->tableView);
        QVERIFY(BountyFixture::answered(users));
        QCOMPARE(users->dataMutArray.size(), expected);
        QCOMPARE(users->tableView->refreshFooter()->state(), Kit::RefreshState::Idle);
    }
    BountyFixture::loadMore(users->tableView);
    // The parameters are set when the request is sent, so the page number can be read before the
    // reply arrives.
    QCOMPARE(users->lastParams.value(QStringLiteral("curPage")).toInt(), 4);
    QVERIFY(BountyFixture::answered(users));
    QCOMPARE(users->dataMutArray.size(), 23);
    QCOMPARE(users->tableView->refreshFooter()->state(), Kit::RefreshState::NoMoreData);
    QCOMPARE(users->tableView->numberOfRowsInSection(0), 23);
}

// After two pages there are 20 rows. A pull down must ask for page 1 and replace the rows;
// appending would leave 30.
void tst_JoinUserView::pullDownShowsTheFirstPageOnly()
{
    BountyFixture f;
    auto *users = openUsers(f);
    QVERIFY(BountyFixture::answered(users));
    BountyFixture::loadMore(users->tableView);
    QVERIFY(BountyFixture::answered(users));
    // Taken before the reload, because the reload replaces the contents of dataMutArray.
    const auto firstPage = users->dataMutArray.mid(0, 10);
    BountyFixture::pullDown(users->tableView);
    QCOMPARE(users->lastParams.value(QStringLiteral("curPage")).toInt(), 1);
    QVERIFY(BountyFixture::answered(users));
    QCOMPARE(users->dataMutArray.size(), 10);
    QCOMPARE(users->dataMutArray.first()->nick_name, firstPage.first()->nick_name);
}

// A refused page must not use up its number. Page 2 is refused and the rows stay at 10, then the
// next attempt asks for 2 again and reaches 20. If the counter had moved on to 3, rows 11 to 20
// would be missing.
void tst_JoinUserView::failedLoadMoreAsksForTheSamePageAgain()
{
    BountyFixture f;
    auto *users = openUsers(f);
    QVERIFY(BountyFixture::answered(users));
    // Set only after the first page has arrived, so it hits the load of page 2. It covers that one
    // request, as the next attempt goes through.
    f.refuse(QStringLiteral("get_reward_task_join_user_list"));
    BountyFixture::loadMore(users->tableView);
    QVERIFY(BountyFixture::answered(users));
    QCOMPARE(users->dataMutArray.size(), 10);
    QCOMPARE(Kit::Toast::lastText(), TestSupport::FaultMatrix::serverMessage());
    // A failure does not end the list.
    QVERIFY(users->tableView->refreshFooter()->state() != Kit::RefreshState::NoMoreData);
    BountyFixture::loadMore(users->tableView);
    QCOMPARE(users->lastParams.value(QStringLiteral("curPage")).toInt(), 2);
    QVERIFY(BountyFixture::answered(users));
    QCOMPARE(users->dataMutArray.size(), 20);
}

// Three participations are joined into one row: the badge counts all three, while the total adds
// up only the passed one and so shows 12.50.
void tst_JoinUserView::rowsShowNameRewardAndTime()
{
    BountyFixture f;
    auto *users = openUsers(f);
    QVERIFY(BountyFixture::answered(users));
    // Seller 1001 joined first: one passed participation of 12.50 and two others.
    auto *cell = static_cast<JoinUserCell *>(users->tableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(0, 0)));
    QVERIFY(cell);
    QCOMPARE(cell->UserNameLabel->text(), QStringLiteral("小李优选(1001)"));
    QCOMPARE(cell->totalMoneyLabel->text(), QStringLiteral("累计奖金:12.50元"));
    // The month is taken from the seeded store, while the day and the time are fixed.
    QCOMPARE(cell->JoinTimeLabel->text(), QStringLiteral("参与时间:") + TestSupport::seededMonth(f.sandbox.server().store(), 14, QStringLiteral("yyyy-MM")) + QStringLiteral("-01 09:00:00"));
    QCOMPARE(badgeOf(cell)->text(), QStringLiteral("已参与x3"));
    QVERIFY(!badgeOf(cell)->isHidden());
    QCOMPARE(badgeOf(cell)->frame().right(), Kit::Screen::width() - 20);
    QCOMPARE(users->heightForRowAtIndexPath(users->tableView, Kit::IndexPath::indexPathForRow(0, 0)), 80.0);
}

// A reused cell still carries the badge of the row it drew before. Each row must therefore set it
// both ways: hidden for fewer than two participations, shown with the right count from two on.
void tst_JoinUserView::badgeFollowsEachRowAcrossReuse()
{
    BountyFixture f;
    auto *users = openUsers(f);
    QVERIFY(BountyFixture::answered(users));
    // Two more pages bring the list from 10 to all 23 rows.
    for (int page = 0; page < 2; ++page) {
        BountyFixture::loadMore(users->tableView);
        QVERIFY(BountyFixture::answered(users));
    }
    QSet<JoinUserCell *> cellsSeen;
    int badgesSeen = 0;
    for (int row = 0; row < users->dataMutArray.size(); ++row) {
        users->tableView->scrollToRowAtIndexPath(Kit::IndexPath::indexPathForRow(row, 0), Kit::TableViewScrollPosition::Bottom, false);
        // The scroll has to take effect before the cell is asked for, since a row out of view may
        // have no cell.
        QCoreApplication::processEvents();
        auto *cell = static_cast<JoinUserCell *>(users->tableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(row, 0)));
        QVERIFY2(cell, qPrintable(QStringLiteral("row %1").arg(row)));
        cellsSeen.insert(cell);
        const qint64 takes = MoneyRewardModel::whole(users->dataMutArray.at(row)->join_count);
        QCOMPARE(badgeOf(cell)->isHidden(), takes < 2);
        if (takes >= 2) {
            QCOMPARE(badgeOf(cell)->text(), QStringLiteral("已参与x%1").arg(takes));
            ++badgesSeen;
        }
    }
    // Rows were drawn by reused cells, and both kinds of rows came.
    QVERIFY(cellsSeen.size() < users->dataMutArray.size());
    // Some rows but not all had a badge, so both the shown and the hidden case were really
    // checked.
    QVERIFY(badgesSeen > 1 && badgesSeen < users->dataMutArray.size());
}

// One run for each kind of fault. The step tells the matrix which call to disturb, which notice to
// expect when no reply comes, how to act and retry, and what counts as success.
void tst_JoinUserView::loadSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    BountyFixture f;
    QPointer<JoinUserView> users;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("RewardTaskService");
    step.action = QStringLiteral("get_reward_task_join_user_list");
    step.noReplyNotice = QStringLiteral("网络异常");
    // The matrix compares the tables too; this is the one that a load may change.
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.act = [&] { users = openUsers(f); };
    // The retry uses the view that act opened, so it tests that a page already on screen can
    // recover, not that a new one works.
    step.retry = [&] { BountyFixture::pullDown(users->tableView); };
    // Exactly ten rows: a retry that added a page twice would not pass.
    step.succeeded = [&] { return users && users->dataMutArray.size() == 10; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_JoinUserView)
#include "tst_JoinUserView.moc"
