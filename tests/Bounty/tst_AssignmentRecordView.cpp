// The task records as a taker pages through them: tabs and their states, pages of ten, a reply of
// a former tab, a failed load-more, the rows across reuse, the countdowns, a row's detail page and
// every failure of the load.
#include "BountyFixture.h"
#include "Clocks.h"
#include "SeedMonths.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Bounty/Hall/AssignmentRecordCell.h"
#include "Bounty/Hall/AssignmentRecordView.h"
#include "Bounty/Hall/BountyTakingRules.h"
#include "Bounty/Hall/MoneyRewardMoreView.h"
#include "Bounty/Hall/MoneyRewardView.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Timer.h"
#include "Kit/Label.h"
#include "Kit/Toast.h"

#include "Common/Community/ShareMethod.h"

#include <QPointer>
#include <QTimeZone>

namespace {

AssignmentRecordView *openRecords()
{
    return ShareView::open<AssignmentRecordView>(Kit::Screen::bounds(), 1);
}

// Seller 1001's participations replaced by `count` of task 750001 (ids from 850000), the newest
// first in the list, their states cycling through `states`; each waiting one was submitted at
// 11:00 and each rejected one rejected at 11:30 Beijing time of 2026-12-17.
void seedRecords(BountyFixture &f, int count, const QList<int> &states)
{
    // The old rows go first, so the list holds exactly the rows made here. The join time grows by
    // a minute per row, with i / 60 as the hour: row 34 joins at 00:34 and row 75 at 01:15. The
    // last row made is therefore the first one listed, and the states read backwards from the top.
    auto &store = f.sandbox.server().store();
    store.exec(QStringLiteral("DELETE FROM reward_task_joins WHERE seller_id = 1001"));
    for (int i = 0; i < count; ++i) {
        const int state = states.at(i % states.size());
        const qint64 id = 850000 + i;
        store.exec(QStringLiteral("INSERT INTO reward_task_joins (id, task_id, seller_id, state, join_date) VALUES (?, 750001, 1001, ?, ?)"),
                   { id, state, QStringLiteral("2026-12-16 %1:%2:00").arg(i / 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')) });
        // Each row gets a submission, whatever its state, but a review date is given to state 4
        // alone; the others bind a null string. The countdown test relies on these two times.
        store.exec(QStringLiteral("INSERT INTO reward_task_reviews (join_id, submit_date, submit_content, img_str, review_date, review_content) "
                                  "VALUES (?, '2026-12-17 11:00:00', 't', '[]', ?, '')"),
                   { id, state == 4 ? QStringLiteral("2026-12-17 11:30:00") : QString() });
    }
}

QList<int> statesOf(const AssignmentRecordModelList &rows)
{
    QList<int> out;
    for (const auto &row : rows)
        out << row->stateValue();
    return out;
}

// Scrolls the row into sight and lets the table lay it out before asking for its cell. Cells are
// reused, so fetch the cell again after a scroll instead of keeping the pointer.
AssignmentRecordCell *recordCell(AssignmentRecordView *page, int row)
{
    page->tableView->scrollToRowAtIndexPath(Kit::IndexPath::indexPathForRow(row, 0), Kit::TableViewScrollPosition::Bottom, false);
    QCoreApplication::processEvents();
    return static_cast<AssignmentRecordCell *>(page->tableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(row, 0)));
}

} // namespace

// Each case builds its own BountyFixture as a local, so no rows or pages carry over. Qt Test calls
// cleanup() after each data row, also after a failed one, and by then the local fixture is gone.
class tst_AssignmentRecordView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        // A case may have fixed or advanced the clock, which is global, so the system clock is put
        // back for the next one.
        AccountPageFixture::settle(30000);
        Kit::Clock::useSystemClock();
    }
    void tabsSendTheirStateFromPageOne_data();
    void tabsSendTheirStateFromPageOne();
    void lateReplyOfAFormerTabIsDropped();
    void failedOrEmptyLoadMoreAsksTheSamePageAgain();
    void rowsFollowTheirRecordAcrossReuse();
    void countdownOverThreeSeconds();
    void rowOpensTheDetailPageOfItsType_data();
    void rowOpensTheDetailPageOfItsType();
    void loadSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void loadSurvivesFaults();
};

void tst_AssignmentRecordView::tabsSendTheirStateFromPageOne_data()
{
    // `state` is the value the tab sends, and `shown` is the repeating pattern of row states
    // expected from the top. The two can differ: the fourth tab sends 3 and expects rows in states
    // 7, 6 and 0.
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("全部") << 0 << 0 << QList<int> { 2, 4, 5, 7, 6, 0, 3 };
    QTest::newRow("待审核") << 1 << 2 << QList<int> { 2 };
    QTest::newRow("驳回") << 2 << 4 << QList<int> { 4 };
    QTest::newRow("已关闭") << 3 << 3 << QList<int> { 7, 6, 0 };
    QTest::newRow("已完成") << 4 << 5 << QList<int> { 5 };
}

void tst_AssignmentRecordView::tabsSendTheirStateFromPageOne()
{
    QFETCH(int, tab);
    QFETCH(int, state);
    QFETCH(QList<int>, shown);
    BountyFixture f;
    // 35 rows over seven states give five of each. The last index is 34, and 34 % 7 = 6 picks the
    // final entry, 2, so the list reads the pattern from its end.
    seedRecords(f, 35, { 3, 0, 6, 7, 5, 4, 2 }); // the newest is in state 2
    auto *page = openRecords();
    QCOMPARE(page->titleName, QStringLiteral("任务记录"));
    QVERIFY(BountyFixture::answered(page));
    QCOMPARE(page->lastParams.value(QStringLiteral("curPage")).toInt(), 1);
    QCOMPARE(page->lastParams.value(QStringLiteral("pageSize")).toInt(), 10);
    QCOMPARE(page->lastParams.value(QStringLiteral("state")).toInt(), 0);
    // Two pages more, then the tab: page 1 of its state only.
    for (int more = 0; more < 2; ++more) {
        BountyFixture::loadMore(page->tableView);
        QVERIFY(BountyFixture::answered(page));
    }
    // Three pages are loaded when the tab is tapped, so a tab that appended to the old rows or
    // went on from page 4 would fail below.
    QCOMPARE(page->dataMutArray.size(), 30);
    TestSupport::click(page->btnMutArray.at(tab));
    QVERIFY(BountyFixture::answered(page));
    QCOMPARE(page->lastParams.value(QStringLiteral("curPage")).toInt(), 1);
    QCOMPARE(page->lastParams.value(QStringLiteral("state")).toInt(), state);
    for (int i = 0; i < page->btnMutArray.size(); ++i)
        QCOMPARE(page->btnMutArray.at(i)->isSelected(), i == tab);
    const QList<int> states = statesOf(page->dataMutArray);
    // The first tab matches all 35 rows and fills a page of ten. A tab with one state matches
    // five. The closed tab matches three times five, 15, and is cut to ten.
    QCOMPARE(states.size(), tab == 0 ? 10 : shown.size() == 1 ? 5 : 10);
    for (int i = 0; i < states.size(); ++i)
        QCOMPARE(states.at(i), shown.at(i % shown.size()));
    // The countdown values are kept in a list parallel to the rows, so both must have the same
    // length after the switch.
    QCOMPARE(page->timeMutArray.size(), states.size());
    const double W = Kit::Screen::width();
    // The marker's centre is awaited because it may still be moving. Each tab is a fifth of the
    // width: at a width of 400, tab 2 has its centre at 160 + 40 = 200.
    QVERIFY(TestSupport::waitFor([&] { return qAbs(page->hView->frame().center().x() - (W / 5 * tab + W / 10)) < 0.5; }));
    QCOMPARE(page->hView->frame().width(), W / 10 + 20);
}

void tst_AssignmentRecordView::lateReplyOfAFormerTabIsDropped()
{
    BountyFixture f;
    // Of the indexes 0 to 24, those with i % 3 == 1 are in state 4: 1, 4 and so on to 22, which
    // makes eight rows, less than one page.
    seedRecords(f, 25, { 2, 4, 5 });
    auto *page = openRecords();
    QVERIFY(BountyFixture::answered(page));
    // The next page of 全部 comes late, after the 驳回 tab's first page.
    Sandbox::Fault late;
    // One use is enough for the next page's request to take the delay; the tab's request after it
    // is answered at once and so overtakes it.
    late.service = QStringLiteral("RewardTaskService");
    late.action = QStringLiteral("get_reward_task_join_list");
    late.mode = Sandbox::Fault::Mode::Delay;
    late.delayMs = 1500;
    late.times = 1;
    f.sandbox.server().addFault(late);
    BountyFixture::loadMore(page->tableView);
    // The second request must be out before the tab changes, or the delay would hit the tab's own
    // request and nothing would arrive late.
    QVERIFY(TestSupport::waitFor([&] { return page->requests == 2; }));
    // The tab's action while the next page is on its way.
    page->BtnClick(2);
    QVERIFY(BountyFixture::answered(page));
    // The late reply is still counted, although its rows are dropped. Without that count, waiting
    // for replies to equal requests would not end.
    QCOMPARE(page->replies, 3);
    const QList<int> states = statesOf(page->dataMutArray);
    // Rows from the late page would push the count past eight or bring in states 2 and 5.
    QCOMPARE(states.size(), 8);
    QVERIFY(std::all_of(states.begin(), states.end(), [](int s) { return s == 4; }));
    QCOMPARE(page->timeMutArray2.size(), 8);
}

void tst_AssignmentRecordView::failedOrEmptyLoadMoreAsksTheSamePageAgain()
{
    BountyFixture f;
    // Twenty rows fill exactly two pages, so the page count cannot be told from a short page and
    // the third request comes back empty.
    seedRecords(f, 20, { 5 });
    auto *page = openRecords();
    QVERIFY(BountyFixture::answered(page));
    f.refuse(QStringLiteral("get_reward_task_join_list"));
    BountyFixture::loadMore(page->tableView);
    // Read before the reply is awaited: the page number is already raised when the request goes
    // out, and the failure has to take it back.
    QCOMPARE(page->lastParams.value(QStringLiteral("curPage")).toInt(), 2);
    QVERIFY(BountyFixture::answered(page));
    QCOMPARE(Kit::Toast::lastText(), TestSupport::FaultMatrix::serverMessage());
    QCOMPARE(page->dataMutArray.size(), 10);
    BountyFixture::loadMore(page->tableView);
    // Page 2 again and not 3, which would leave a gap of ten rows in the list.
    QCOMPARE(page->lastParams.value(QStringLiteral("curPage")).toInt(), 2);
    QVERIFY(BountyFixture::answered(page));
    QCOMPARE(page->dataMutArray.size(), 20);
    // Page 3 is empty: the list ends, and a pull-down starts again from page 1.
    BountyFixture::loadMore(page->tableView);
    QCOMPARE(page->lastParams.value(QStringLiteral("curPage")).toInt(), 3);
    QVERIFY(BountyFixture::answered(page));
    QCOMPARE(page->dataMutArray.size(), 20);
    QCOMPARE(page->tableView->refreshFooter()->state(), Kit::RefreshState::NoMoreData);
    BountyFixture::pullDown(page->tableView);
    QVERIFY(BountyFixture::answered(page));
    // Ten rows and not thirty: page 1 replaces the old rows instead of being added to them.
    QCOMPARE(page->dataMutArray.size(), 10);
}

void tst_AssignmentRecordView::rowsFollowTheirRecordAcrossReuse()
{
    BountyFixture f;
    // The seeded records of 1001: waiting, rejected, done, and repeatable ones taken twice and once.
    auto *page = openRecords();
    QVERIFY(BountyFixture::answered(page));
    QVERIFY(page->dataMutArray.size() >= 6);
    TestSupport::screenshot(page, QStringLiteral("task-records"));
    QSet<AssignmentRecordCell *> cells;
    // Walking down the whole list makes the table hand cells on from one record to another. Each
    // part is compared with its own record, so a text or picture left over from a former row shows
    // up.
    for (int row = 0; row < page->dataMutArray.size(); ++row) {
        const auto record = page->dataMutArray.at(row);
        auto *cell = recordCell(page, row);
        QVERIFY(cell);
        cells.insert(cell);
        QCOMPARE(cell->badgeName, BountyTakingRules::recordBadge(record->stateValue()));
        QCOMPARE(cell->stripName, BountyTakingRules::recordStrip(record->stateValue()));
        QCOMPARE(cell->titleLabel->text(), record->title);
        QCOMPARE(cell->redPacketLabel->text(), BountyTakingRules::rewardText(record->amount));
        QCOMPARE(cell->timeLabel->text(), ShareMethod::stringFromInterval(record->open_date));
        // The "-0" after the year and month demands a day from 01 to 09.
        QVERIFY(cell->timeLabel->text().startsWith(TestSupport::seededMonth(f.sandbox.server().store(), 14, QStringLiteral("yyyy-MM")) + QStringLiteral("-0")));
        const bool repeatable = MoneyRewardModel::whole(record->t_type) == 1;
        // Checked in both directions: a cell that served a repeatable record must hide the count
        // again when it gets a single one.
        QCOMPARE(cell->joinCountLabel->isHidden(), !repeatable);
        if (repeatable)
            QCOMPARE(cell->joinCountLabel->text(), QStringLiteral("任务X%1").arg(MoneyRewardModel::text(record->join_count)));
        QCOMPARE(page->heightForRowAtIndexPath(page->tableView, Kit::IndexPath::indexPathForRow(row, 0)), 148.0);
    }
    // Guards the loop above: with just one state among the seeded rows, the badge and strip checks
    // would prove little.
    const auto shownStates = statesOf(page->dataMutArray);
    QVERIFY(shownStates.contains(2) && shownStates.contains(4) && shownStates.contains(5));
}

void tst_AssignmentRecordView::countdownOverThreeSeconds()
{
    BountyFixture f;
    // The clocks are set before the page opens, because the time left is worked out from the
    // current time as the list loads.
    TestSupport::setClocks(QDateTime(QDate(2026, 12, 17), QTime(4, 0), QTimeZone::utc())); // noon in Beijing
    seedRecords(f, 3, { 2, 4, 5 });
    auto *page = openRecords();
    QVERIFY(BountyFixture::answered(page));
    // Newest first: done, rejected (23:30:00 left), waiting (47:00:00 left).
    QCOMPARE(statesOf(page->dataMutArray), (QList<int> { 5, 4, 2 }));
    QCOMPARE(recordCell(page, 0)->checkTimeLabel->isHidden(), true);
    // Rejected at 11:30 with 24 hours allowed, half an hour is used by noon. The waiting row below
    // was submitted at 11:00 with 48 hours allowed, so one hour is used.
    QCOMPARE(recordCell(page, 1)->checkTimeLabel->text(), QStringLiteral("23:30:00"));
    QCOMPARE(recordCell(page, 2)->checkTimeLabel->text(), QStringLiteral("47:00:00"));
    for (int second = 0; second < 3; ++second)
        Kit::Clock::advance(1000);
    QCOMPARE(recordCell(page, 1)->checkTimeLabel->text(), QStringLiteral("23:29:57"));
    QCOMPARE(recordCell(page, 2)->checkTimeLabel->text(), QStringLiteral("46:59:57"));
    // The same value in seconds: 169200 - 3 = 169197, matching 46:59:57.
    QCOMPARE(page->secondsLeft(2), qint64(47 * 3600 - 3));
    // At 0 a time hides and stays at 0.
    page->timeMutArray2[1] = 1;
    // Two seconds pass with one left, so a countdown without a floor would end at -1.
    Kit::Clock::advance(2000);
    QVERIFY(recordCell(page, 1)->checkTimeLabel->isHidden());
    QCOMPARE(page->timeMutArray2.at(1), qint64(0));
    // Closing stops the timer.
    page->back();
    QVERIFY(!page->timer->isActive());
}

void tst_AssignmentRecordView::rowOpensTheDetailPageOfItsType_data()
{
    QTest::addColumn<bool>("repeatable");
    QTest::newRow("type 0: single") << false;
    QTest::newRow("type 1: repeatable") << true;
}

void tst_AssignmentRecordView::rowOpensTheDetailPageOfItsType()
{
    QFETCH(bool, repeatable);
    BountyFixture f;
    auto *page = openRecords();
    QVERIFY(BountyFixture::answered(page));
    int row = -1;
    // Stops at the first row of the wanted kind. The choice goes by `type`, where anything but 0
    // counts as repeatable, while the count label in the reuse test goes by `t_type`.
    for (int i = 0; i < page->dataMutArray.size() && row < 0; ++i)
        if ((MoneyRewardModel::whole(page->dataMutArray.at(i)->type) != 0) == repeatable)
            row = i;
    // Fails when the seed holds no such record, so the case cannot pass without opening a page.
    QVERIFY(row >= 0);
    const QString id = MoneyRewardModel::text(page->dataMutArray.at(row)->rewardID);
    TestSupport::click(recordCell(page, row)->titleLabel);
    // Both sides are cast to the shared base so that the expression has one type. A wrong page
    // type gives null, which the next check catches.
    BountyTaskPage *detail = repeatable ? static_cast<BountyTaskPage *>(f.topOf<MoneyRewardMoreView>())
                                        : static_cast<BountyTaskPage *>(f.topOf<MoneyRewardView>());
    QVERIFY(detail);
    // The record's id travels in `d_id` and `t_id` stays empty: the page is opened for a
    // participation, not for a task.
    QCOMPARE(detail->t_id, QString());
    QCOMPARE(detail->d_id, id);
    QCOMPARE(detail->joinType, 1);
}

void tst_AssignmentRecordView::loadSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    BountyFixture f;
    QPointer<AssignmentRecordView> page;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("RewardTaskService");
    step.action = QStringLiteral("get_reward_task_join_list");
    step.noReplyNotice = QStringLiteral("网络异常");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // The lambdas hold `page` by reference, so it has to outlive the run. It is assigned here,
    // before a retry can pull its table down.
    step.act = [&] { page = openRecords(); };
    step.retry = [&] { BountyFixture::pullDown(page->tableView); };
    step.succeeded = [&] { return page && !page->dataMutArray.isEmpty(); };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_AssignmentRecordView)
#include "tst_AssignmentRecordView.moc"
