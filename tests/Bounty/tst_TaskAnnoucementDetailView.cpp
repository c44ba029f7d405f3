// A running own task as merchant 1002 follows it: the detail tab with its figures, pictures and
// total; the participants by state; the review page with its history, a rejection with a reason
// and a pass (the list reloads, the taker is paid); every request under every fault.
#include "OwnTasksFixture.h"
#include "SeedMonths.h"
#include "TestMain.h"

#include "Bounty/Hall/AuditDetailView.h"
#include "Bounty/Hall/BountyTakingRules.h"
#include "Bounty/Hall/MoneyRewardPhotoBrowerVC.h"
#include "Bounty/Hall/TaskAnnoucementDetailView.h"
#include "Bounty/Hall/TaskAnnouJoinCell.h"
#include "Bounty/Hall/TaskAnnounJoinView.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/TextView.h"
#include "Kit/Toast.h"

#include <QPointer>

namespace {

// Id of the seeded task the tests work on. It finds the row in the list and is compared with the
// t_id sent for the participants.
constexpr qint64 detailRunningTask = 750021;

// The detail page of the running task, opened from its row as the publisher does.
TaskAnnoucementDetailView *openOwnDetail(OwnTasksFixture &f)
{
    // The helpers return null on failure and do not assert, because QVERIFY leaves a function with
    // a plain return and so cannot stand in one that returns a value. The caller checks the
    // result.
    TaskAnnouncementView *list = f.openOwnTasks();
    if (!list)
        return nullptr;
    // The row is looked up in the list behind this tab, so the click and its answer must come
    // before positionOf.
    TestSupport::click(list->btnMutArray.at(2));
    if (!OwnTasksFixture::answered(list))
        return nullptr;
    // A negative position means the task is not in the loaded rows.
    const int position = OwnTasksFixture::positionOf(list, detailRunningTask);
    if (position < 0)
        return nullptr;
    list->smollView(position);
    return f.topOf<TaskAnnoucementDetailView>();
}

// Opens the participants tab and hands the list over once its first request is answered. The view
// is read after the click because the detail page has none until then.
TaskAnnounJoinView *openParticipants(TaskAnnoucementDetailView *detail)
{
    TestSupport::click(detail->joinButton);
    TaskAnnounJoinView *join = detail->taskJoinView;
    return join && OwnTasksFixture::answered(join) ? join : nullptr;
}

// Switches the list to one of its tabs, numbered from 0 as in participantsByState_data, and tells
// whether the reload was answered.
bool showJoinTab(TaskAnnounJoinView *join, int tab)
{
    TestSupport::click(join->btnMutArray.at(tab));
    return OwnTasksFixture::answered(join);
}

// Collects the texts of the labels at any depth below the page, hidden ones included, since
// findChildren does not look at visibility.
QStringList detailLabelTexts(QWidget *page)
{
    QStringList out;
    for (auto *label : page->findChildren<Kit::Label *>())
        out << label->text();
    return out;
}

// Finds the first label whose whole text matches, or null. Tests use it where they need the
// label's place and not just its presence.
Kit::Label *detailLabelWithText(QWidget *page, const QString &text)
{
    for (auto *label : page->findChildren<Kit::Label *>())
        if (label->text() == text)
            return label;
    return nullptr;
}

// Opens the review page by clicking a participant's row. Null means that the row has no cell or
// that the page did not come up in time.
AuditDetailView *openOwnReview(OwnTasksFixture &f, TaskAnnounJoinView *join, int row)
{
    Kit::TableViewCell *cell = join->mainTableView->cellForRowAtIndexPath(Kit::IndexPath { 0, row });
    if (!cell)
        return nullptr;
    TestSupport::click(cell);
    // The page need not be on top when the click returns, so it is awaited and not read at once.
    return TestSupport::waitFor([&] { return f.topOf<AuditDetailView>() != nullptr; }) ? f.topOf<AuditDetailView>() : nullptr;
}

// Reads the state from the server's own store, so a test sees what was recorded and not what a
// page shows. In these tests 2 is waiting, 4 rejected and 5 passed.
int joinStateOf(OwnTasksFixture &f, qint64 id)
{
    return f.sandbox.server().store().value(QStringLiteral("SELECT state FROM reward_task_joins WHERE id = ?"), { id }).toInt();
}

} // namespace

// Each test builds its own fixture and goes the publisher's way: own tasks, detail page,
// participants tab and, for reviews, a row of the waiting tab. The helpers above do those steps
// and must be called in that order, since each works on the view the one before returned. Results
// are checked on the pages and, for reviews, in the server's store as well.
class tst_TaskAnnoucementDetailView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test and each data row, also after a failed one, so work still
    // under way is settled before the next fixture is built.
    void cleanup() { AccountPageFixture::settle(30000); }
    void detailTabShowsTheTask();
    void eachParticipantsTabIsANewList();
    void participantsByState_data();
    void participantsByState();
    void historyOfAResubmission();
    void rejectWithAReasonThenPass();
    void aFailedReviewKeepsTheReason();
    void aSecondTapReviewsOnce_data();
    void aSecondTapReviewsOnce();
    // Both fault tests take their rows from the same matrix, so the review and the list load face
    // the same faults.
    void reviewSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void reviewSurvivesFaults();
    void participantsLoadSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void participantsLoadSurvivesFaults();
};

void tst_TaskAnnoucementDetailView::detailTabShowsTheTask()
{
    OwnTasksFixture f;
    TaskAnnoucementDetailView *detail = openOwnDetail(f);
    QVERIFY(detail);
    QCOMPARE(detail->type, 0);
    QVERIFY(detail->detailButton->isSelected() && !detail->joinButton->isSelected());
    // The participants view does not exist until its tab is clicked.
    QVERIFY(!detail->taskJoinView);
    QCOMPARE(detail->surplusLabel->text(), QStringLiteral("剩余任务：24份"));
    // The money left follows from the shares left: 24 shares at 18.00 make 432.00. The full 900.00
    // is 50 shares at the same price.
    QCOMPARE(detail->remainingLabel->text(), QStringLiteral("剩余赏金：432.00元"));
    QVERIFY(detail->summaryLabel->text().contains(QStringLiteral("\n\n平台：仅限Android\n\n赏金：900.00元")));
    QCOMPARE(detail->totalLabel->text(), QStringLiteral("总计金额：900.00元"));
    QVERIFY(detailLabelTexts(detail).contains(QStringLiteral("多次任务：2次/人")));
    QVERIFY(detailLabelTexts(detail).contains(QStringLiteral("赏金18.00元/次")));
    // Six pictures in rows of four.
    QVERIFY(detail->mainScrollView->viewWithTag(4005));
    // Picture tags start at 4000, so six pictures end at 4005 and 4006 would be a seventh.
    QVERIFY(!detail->mainScrollView->viewWithTag(4006));
    // Tag 4004 is the fifth picture and the first of the second row, so it must lie lower than the
    // first.
    QVERIFY(detail->mainScrollView->viewWithTag(4004)->frame().top() > detail->mainScrollView->viewWithTag(4000)->frame().top());
    // The pictures are counted only after the page reports its load as done; counting earlier
    // could see an incomplete array.
    QVERIFY(TestSupport::waitFor([&] { return detail->loadedOnce; }));
    QCOMPARE(detail->imgMutArray.size(), 6);
    TestSupport::screenshot(f.window->window(), QStringLiteral("own-task-detail"));
    // Pictures are numbered from 0, so 5 is the sixth, and the browser must open on that same
    // index.
    detail->imageViewTapAction(5);
    QCOMPARE(detail->browsersOpened, 1);
    auto *browser = f.root()->findChild<MoneyRewardPhotoBrowerVC *>();
    QVERIFY(browser);
    QCOMPARE(browser->CurrentIndex, 5);
    QVERIFY(!browser->isNeedDelete);
}

void tst_TaskAnnoucementDetailView::eachParticipantsTabIsANewList()
{
    OwnTasksFixture f;
    TaskAnnoucementDetailView *detail = openOwnDetail(f);
    QVERIFY(detail);
    // A QPointer turns null when its object is destroyed, which is how the test sees that the old
    // list is really gone.
    QPointer<TaskAnnounJoinView> first(openParticipants(detail));
    QVERIFY(first);
    QVERIFY(detail->joinButton->isSelected());
    TestSupport::screenshot(f.window->window(), QStringLiteral("own-task-participants"));
    TestSupport::click(detail->detailButton);
    // Checked right after the click, with no waiting: going back to the detail tab must have
    // deleted the list by then.
    QVERIFY(!first);
    QVERIFY(detail->detailButton->isSelected());
    QVERIFY(detail->mainScrollView);
    QPointer<TaskAnnounJoinView> second(openParticipants(detail));
    QVERIFY(second);
    // A count of one shows a fresh view with its own first load; a view kept from before would
    // have counted more.
    QCOMPARE(second->requests, 1);
    QCOMPARE(second->dataMutArray.size(), 10);
}

void tst_TaskAnnoucementDetailView::participantsByState_data()
{
    QTest::addColumn<int>("tab");
    // The value sent to the server, which is not the tab's number: tab 2 asks for state 4 and tab
    // 3 for state 12.
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("rows");
    // The badge expected on the first row, which for the tab with all participants is a finished
    // one.
    QTest::addColumn<QString>("badge");
    QTest::newRow("全部") << 0 << 0 << 10 << "pic_yiwancheng";
    // The list loads ten at a time, so ten rows are expected although 25 are waiting.
    QTest::newRow("待审核: the first ten of 25") << 1 << 2 << 10 << "pic_daishenhe";
    QTest::newRow("驳回") << 2 << 4 << 1 << "pic_bohui";
    QTest::newRow("异常") << 3 << 12 << 1 << "pic_yichang";
    QTest::newRow("已完成") << 4 << 5 << 1 << "pic_yiwancheng";
}

void tst_TaskAnnoucementDetailView::participantsByState()
{
    QFETCH(int, tab);
    QFETCH(int, rows);
    OwnTasksFixture f;
    TaskAnnoucementDetailView *detail = openOwnDetail(f);
    QVERIFY(detail);
    TaskAnnounJoinView *join = openParticipants(detail);
    QVERIFY(join);
    QVERIFY(showJoinTab(join, tab));
    // QTEST compares with the column of that name in the current row, so state and badge need no
    // QFETCH.
    QTEST(join->lastParams.value(QStringLiteral("state")).toInt(), "state");
    QCOMPARE(join->lastParams.value(QStringLiteral("t_id")).toLongLong(), detailRunningTask);
    QCOMPARE(join->dataMutArray.size(), rows);
    // The table is checked besides the data: a list that loaded but did not refresh its table
    // would fail here.
    QCOMPARE(join->mainTableView->numberOfRowsInSection(0), rows);
    auto *cell = qobject_cast<TaskAnnouJoinCell *>(join->mainTableView->cellForRowAtIndexPath(Kit::IndexPath { 0, 0 }));
    QVERIFY(cell);
    QTEST(cell->stateImageView->objectName(), "badge");
    // The month is worked out from the seeded store and not written down. The prefix ends in "-0",
    // so any day from 01 to 09 matches.
    QVERIFY(cell->joinTimeLabel->text().startsWith(QStringLiteral("参与时间：") + TestSupport::seededMonth(f.sandbox.server().store(), 15, QStringLiteral("yyyy-MM")) + QStringLiteral("-0")));
    // The first participant of the waiting tab has a single take, so the count is left out of the
    // check there.
    if (tab != 1) {
        // The participant with three takes shows the count; one take shows none, also in a reused cell.
        QCOMPARE(cell->joinCountLabel->isHidden(), false);
        QCOMPARE(cell->joinCountLabel->text(), QStringLiteral("任务x3"));
    }
    // Going from tab 0 to tab 1 fills row 0 again, where "任务x3" stood before. The count must be
    // hidden and the badge replaced, or the earlier participant's details would show on the next
    // one.
    if (tab == 0) {
        QVERIFY(showJoinTab(join, 1));
        auto *reused = qobject_cast<TaskAnnouJoinCell *>(join->mainTableView->cellForRowAtIndexPath(Kit::IndexPath { 0, 0 }));
        QVERIFY(reused->joinCountLabel->isHidden());
        QCOMPARE(reused->stateImageView->objectName(), QStringLiteral("pic_daishenhe"));
    }
}

void tst_TaskAnnoucementDetailView::historyOfAResubmission()
{
    OwnTasksFixture f;
    TaskAnnoucementDetailView *detail = openOwnDetail(f);
    QVERIFY(detail);
    TaskAnnounJoinView *join = openParticipants(detail);
    QVERIFY(join && showJoinTab(join, 1));
    // The first waiting participant has handed in twice: a rejected submission on the 2nd and a
    // new one on the 3rd, which still waits.
    AuditDetailView *review = openOwnReview(f, join, 0);
    QVERIFY(review);
    // Current first: its empty review is left out; the older one shows its rejection.
    const QStringList texts = detailLabelTexts(review);
    // Two submissions but one heading: a second match would mean that the open submission had been
    // given a review line too.
    QCOMPARE(texts.filter(QStringLiteral("审核驳回")).size(), 1);
    QVERIFY(texts.contains(TestSupport::seededMonth(f.sandbox.server().store(), 15, QStringLiteral("yyyy-MM")) + QStringLiteral("-02 12:00:00 审核驳回")));
    QVERIFY(texts.contains(QStringLiteral("照片不清晰，请重新上传")));
    Kit::Label *current = detailLabelWithText(review, TestSupport::seededMonth(f.sandbox.server().store(), 15, QStringLiteral("yyyy-MM")) + QStringLiteral("-03 09:00:00 提交"));
    Kit::Label *older = detailLabelWithText(review, TestSupport::seededMonth(f.sandbox.server().store(), 15, QStringLiteral("yyyy-MM")) + QStringLiteral("-02 10:00:00 提交"));
    QVERIFY(current && older);
    // A label's parent is taken as the block of its submission, so comparing block tops gives the
    // order on the page. The cast is unchecked and relies on that parent being a Kit::View.
    const auto blockTop = [](Kit::Label *label) { return static_cast<Kit::View *>(label->parentWidget())->frame().top(); };
    // The current submission begins where the header ends, with nothing between them; the older
    // one follows below.
    QCOMPARE(blockTop(current), review->headerView->frame().bottom());
    QVERIFY(blockTop(older) > blockTop(current));
    QVERIFY(review->leftButton && review->rightButton);
    QCOMPARE(review->leftButton->title(), QStringLiteral("驳回"));
    QCOMPARE(review->rightButton->title(), QStringLiteral("通过"));
    // Six thumbnails; the sixth opens the browser on its page.
    review->imageViewTapAction(BountyTakingRules::imageTag(0, 5));
    // The browser need not open within the tap itself, so the counter is awaited. The images are
    // counted after that.
    QVERIFY(TestSupport::waitFor([&] { return review->browsersOpened == 1; }));
    QCOMPARE(review->imageMutArray.size(), 6);
    QVERIFY(f.root()->findChild<MoneyRewardPhotoBrowerVC *>());
    QCOMPARE(f.root()->findChild<MoneyRewardPhotoBrowerVC *>()->CurrentIndex, 5);
}

void tst_TaskAnnoucementDetailView::rejectWithAReasonThenPass()
{
    OwnTasksFixture f;
    TaskAnnoucementDetailView *detail = openOwnDetail(f);
    QVERIFY(detail);
    TaskAnnounJoinView *join = openParticipants(detail);
    QVERIFY(join && showJoinTab(join, 1));
    // The id is noted before the review, because the list reloads afterwards and row 0 is then
    // another participant.
    const qint64 first = join->dataMutArray.at(0)->Id.toLongLong();
    // The page is destroyed after a finished review, so it is held by a QPointer; a plain pointer
    // would dangle in the checks below.
    QPointer<AuditDetailView> review(openOwnReview(f, join, 0));
    QVERIFY(review);
    TestSupport::click(review->leftButton);
    // The same two buttons now serve the rejection: left changes from "驳回" to "取消", right from
    // "通过" to "确定". A click on the right button therefore means something else while the mask is
    // up.
    QVERIFY(review->rejectMask);
    QCOMPARE(review->leftButton->title(), QStringLiteral("取消"));
    QCOMPARE(review->rightButton->title(), QStringLiteral("确定"));
    TestSupport::screenshot(f.window->window(), QStringLiteral("own-task-review-reject"));
    // No reason: nothing is sent.
    const int before = review->requests;
    TestSupport::click(review->rightButton);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请输入驳回原因！"));
    QCOMPARE(review->requests, before);
    // "取消" goes back to the bar; "驳回" asks again.
    TestSupport::click(review->leftButton);
    // The mask may still be there when the click returns, so its removal is awaited before the
    // titles are read.
    QVERIFY(TestSupport::waitFor([&] { return !review->rejectMask; }));
    QCOMPARE(review->rightButton->title(), QStringLiteral("通过"));
    TestSupport::click(review->leftButton);
    review->rejectTextView->becomeFirstResponder();
    // Focus alone hides the placeholder, before any text is typed.
    QVERIFY(review->placeholderLabel->isHidden());
    // The ampersand shows whether the reason reaches the store whole: escaping it, or cutting the
    // text there, would fail the comparison below.
    review->rejectTextView->insertText(QStringLiteral("图片&文字不符"));
    // Taken just before confirming, so the difference of one below is the reload that the review
    // causes.
    const int listLoads = join->requests;
    TestSupport::click(review->rightButton);
    QVERIFY(TestSupport::waitFor([&] { return joinStateOf(f, first) == 4; }));
    // The newest review is picked by the highest id, since a participant who handed in again can
    // have older ones.
    QCOMPARE(f.sandbox.server().store().value(QStringLiteral("SELECT review_content FROM reward_task_reviews WHERE join_id = ? "
                                                             "ORDER BY id DESC LIMIT 1"), { first }).toString(),
             QStringLiteral("图片&文字不符"));
    // The pointer is tested again after each flush, until the page has been deleted.
    QVERIFY(TestSupport::waitFor([&] { PublishFixture::flush(); return !review; }));
    QVERIFY(OwnTasksFixture::answered(join));
    QCOMPARE(join->requests, listLoads + 1);
    // The rejected participant has left the waiting tab, so another one moves up to row 0.
    QCOMPARE(join->dataMutArray.at(0)->Id.toLongLong() != first, true);

    // A pass: the taker's red packet, and the waiting list reaches the eleventh.
    const qint64 passed = join->dataMutArray.at(0)->Id.toLongLong();
    // Red packets are filed by seller, so the taker is looked up from the participation. One share
    // is 18.00元, which is the 1800 fen summed at the end.
    const qint64 taker = f.sandbox.server().store().value(QStringLiteral("SELECT seller_id FROM reward_task_joins WHERE id = ?"), { passed }).toLongLong();
    // Must be read before the pass. OFFSET 10 skips the ten waiting participants already loaded
    // and gives the eleventh; when one of the ten is passed, the eleventh becomes the tenth.
    const QList<QVariantMap> eleventh = f.sandbox.server().store().all(
        QStringLiteral("SELECT id FROM reward_task_joins WHERE task_id = ? AND state = 2 ORDER BY join_date, id LIMIT 1 OFFSET 10"), { detailRunningTask });
    QVERIFY(!eleventh.isEmpty());
    QPointer<AuditDetailView> second(openOwnReview(f, join, 0));
    QVERIFY(second);
    TestSupport::click(second->rightButton);
    QVERIFY(TestSupport::waitFor([&] { return joinStateOf(f, passed) == 5; }));
    QVERIFY(TestSupport::waitFor([&] { PublishFixture::flush(); return !second; }));
    QVERIFY(OwnTasksFixture::answered(join));
    // Still ten rows: the place set free by the pass is filled from the participants behind.
    QCOMPARE(join->dataMutArray.size(), 10);
    QCOMPARE(join->dataMutArray.last()->Id.toLongLong(), eleventh.first().value(QStringLiteral("id")).toLongLong());
    // The share is a red packet filed for the taker, to collect under Mine, Red packets.
    QCOMPARE(f.sandbox.server().store().value(QStringLiteral("SELECT SUM(fen) FROM red_packets WHERE seller_id = ? AND name = '悬赏红包'"
                                                             " AND opened_at IS NULL"),
                                              { taker }).toLongLong(),
             qint64(1800));
}

void tst_TaskAnnoucementDetailView::aFailedReviewKeepsTheReason()
{
    OwnTasksFixture f;
    TaskAnnoucementDetailView *detail = openOwnDetail(f);
    QVERIFY(detail);
    TaskAnnounJoinView *join = openParticipants(detail);
    QVERIFY(join && showJoinTab(join, 1));
    const qint64 first = join->dataMutArray.at(0)->Id.toLongLong();
    AuditDetailView *review = openOwnReview(f, join, 0);
    QVERIFY(review);
    int blocks = 0;
    // A counting callback replaces the one set on the page, to show that it is not called for a
    // failed review.
    review->BackBlock = [&blocks](int) { ++blocks; };
    TestSupport::click(review->leftButton);
    review->rejectTextView->becomeFirstResponder();
    review->rejectTextView->insertText(QStringLiteral("  "));
    // Set before the click so that it meets the first review request. It holds for that one
    // request: the second try below succeeds without anything being lifted.
    f.refuse(QStringLiteral("review_task"));
    TestSupport::click(review->rightButton);
    // A click while it runs sends nothing more.
    TestSupport::click(review->rightButton);
    QVERIFY(OwnTasksFixture::answered(review));
    // One request for two clicks.
    QCOMPARE(review->requests, 1);
    // After a refusal the page stays as it was: the mask is up, the typed reason is kept, the
    // callback has not run and the participation still waits, so the publisher can simply try
    // again.
    QVERIFY(review->rejectMask);
    QCOMPARE(review->rejectTextView->text(), QStringLiteral("  "));
    QCOMPARE(blocks, 0);
    QCOMPARE(joinStateOf(f, first), 2);
    // Spaces are a reason: the second try rejects.
    TestSupport::click(review->rightButton);
    QVERIFY(TestSupport::waitFor([&] { return joinStateOf(f, first) == 4; }));
    // The callback runs once, for the try that succeeded, and not for the refused one.
    QVERIFY(TestSupport::waitFor([&] { return blocks == 1; }));
}

void tst_TaskAnnoucementDetailView::aSecondTapReviewsOnce_data()
{
    QTest::addColumn<bool>("pass");
    QTest::addColumn<int>("state"); // of the participation after the review
    QTest::newRow("通过") << true << 5;
    QTest::newRow("驳回") << false << 4;
}

void tst_TaskAnnoucementDetailView::aSecondTapReviewsOnce()
{
    QFETCH(bool, pass);
    QFETCH(int, state);
    OwnTasksFixture f;
    TaskAnnoucementDetailView *detail = openOwnDetail(f);
    QVERIFY(detail);
    TaskAnnounJoinView *join = openParticipants(detail);
    QVERIFY(join && showJoinTab(join, 1));
    const qint64 first = join->dataMutArray.at(0)->Id.toLongLong();
    QPointer<AuditDetailView> review(openOwnReview(f, join, 0));
    QVERIFY(review);
    int blocks = 0;
    // The counter takes the place of the callback set on the page. The page must still close by
    // itself, as the wait for the null pointer below shows.
    review->BackBlock = [&blocks](int) { ++blocks; };
    // A rejection needs its mask and a reason first. After that the right button sends the review
    // in both rows, so the two taps below serve for either.
    if (!pass) {
        TestSupport::click(review->leftButton);
        review->rejectTextView->becomeFirstResponder();
        review->rejectTextView->insertText(QStringLiteral("图片不清楚"));
    }
    // Counts the server's log lines that name review_task, so a duplicate is seen where it would
    // do harm, whatever the page counted itself.
    const auto reviews = [&f] { return f.sandbox.server().recentLog().filter(QStringLiteral("review_task")).size(); };
    // The log may already hold such lines, so the difference is compared and not the total.
    const int before = reviews();
    // Two taps in the same moment, before the loading indicator covers the page.
    TestSupport::tapThrough(review->rightButton);
    // The second tap comes with no wait in between, so the page itself has to ignore it while the
    // first review is running.
    TestSupport::tapThrough(review->rightButton);
    QVERIFY(TestSupport::waitFor([&] { return joinStateOf(f, first) == state; }));
    QVERIFY(TestSupport::waitFor([&] { PublishFixture::flush(); return !review; }));
    QVERIFY(OwnTasksFixture::answered(join));
    QCOMPARE(reviews() - before, 1);
    QCOMPARE(blocks, 1);
}

void tst_TaskAnnoucementDetailView::reviewSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    OwnTasksFixture f;
    TaskAnnoucementDetailView *detail = openOwnDetail(f);
    QVERIFY(detail);
    TaskAnnounJoinView *join = openParticipants(detail);
    QVERIFY(join && showJoinTab(join, 1));
    const qint64 first = join->dataMutArray.at(0)->Id.toLongLong();
    QPointer<AuditDetailView> review(openOwnReview(f, join, 0));
    QVERIFY(review);
    TestSupport::FaultStep step;
    // Service and action name the request that the fault is applied to; the loads made on the way
    // here are already finished.
    step.service = QStringLiteral("RewardTaskService");
    step.action = QStringLiteral("review_task");
    step.noReplyNotice = QStringLiteral("网络异常");
    // The lambdas hold references to locals of this test, so the step must be run before the
    // function ends, as it is below.
    step.act = [&] { TestSupport::click(review->rightButton); };
    // Either sign will do: the page closes after a finished review, or the store already shows the
    // participation as passed.
    step.succeeded = [&] { return !review || joinStateOf(f, first) == 5; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

void tst_TaskAnnoucementDetailView::participantsLoadSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    OwnTasksFixture f;
    TaskAnnoucementDetailView *detail = openOwnDetail(f);
    QVERIFY(detail);
    TaskAnnounJoinView *join = openParticipants(detail);
    QVERIFY(join);
    TestSupport::FaultStep step;
    step.service = QStringLiteral("RewardTaskService");
    step.action = QStringLiteral("get_join_detail_for_seller");
    step.noReplyNotice = QStringLiteral("网络异常");
    // Tab 2 lists the rejected participants, of whom there is one.
    step.act = [&] { TestSupport::click(join->btnMutArray.at(2)); };
    // The tab shown before holds ten rows, so a size of one cannot be left over from it and proves
    // that the new list arrived.
    step.succeeded = [&] { return join->dataMutArray.size() == 1; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

// The .moc include that follows supplies the meta-object code for the Q_OBJECT class defined in
// this source.
MALL_TEST_MAIN(tst_TaskAnnoucementDetailView)
#include "tst_TaskAnnoucementDetailView.moc"
