// The task detail pages as a seller meets them: the state button of each state and the page it
// opens, the description, failed loads and the reload the opened pages ask for.
#include "BountyFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Bounty/Hall/BountyImageGrid.h"
#include "Bounty/Hall/MoneyRewardExamineView.h"
#include "Bounty/Hall/MoneyRewardFinishView.h"
#include "Bounty/Hall/MoneyRewardMoreView.h"
#include "Bounty/Hall/MoneyRewardPhotoBrowerVC.h"
#include "Bounty/Hall/MoneyRewardStateView.h"
#include "Bounty/Hall/MoneyRewardView.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Kit/WebView.h"

#include <QPointer>

namespace {

// Builds the page class that repeatablePage picks, with otherwise equal arguments. Callers
// static_cast the result, which is valid only while the cast names the class chosen here:
// MoneyRewardMoreView for true, MoneyRewardView for false. An empty taskId is allowed when
// detailId names a participation instead.
BountyTaskPage *openTask(const QString &taskId, bool repeatablePage, const QString &detailId = QString(), int joinType = 0)
{
    if (repeatablePage)
        return ShareView::open<MoneyRewardMoreView>(Kit::Screen::bounds(), 0, taskId, detailId, joinType);
    return ShareView::open<MoneyRewardView>(Kit::Screen::bounds(), 0, taskId, detailId, joinType);
}

// Waits until the page has shown its task (the repeatable page after its images came).
bool built(BountyTaskPage *page)
{
    // A page counts as shown once its replies have caught up with its loads and it has a state
    // button. After a reload the button is already there, so the two counters are what makes the
    // wait real. On a timeout the && skips settle() and the result is false.
    return TestSupport::waitFor([page] {
        if (page->replies < page->loads || !page->stateButton)
            return false;
        auto *more = qobject_cast<MoneyRewardMoreView *>(page);
        return !more || more->builds > 0;
    }) && AccountPageFixture::settle();
}

// Names the page on top by trying the three types a state button can lead to. number is written
// only when one is found, so a caller's fresh QVariant stays null otherwise. The empty result
// matches the rows whose button opens nothing.
QString openedPage(BountyFixture &f, QVariant *number)
{
    if (auto *page = f.topOf<MoneyRewardStateView>()) {
        *number = page->number;
        return QStringLiteral("submit");
    }
    if (auto *page = f.topOf<MoneyRewardExamineView>()) {
        *number = page->number;
        return QStringLiteral("review");
    }
    if (auto *page = f.topOf<MoneyRewardFinishView>()) {
        *number = page->number;
        return QStringLiteral("finished");
    }
    return QString();
}

// Id of the seller's newest participation by join_date, not by id. A result of 0 means the seller
// has no participation in the task, and callers branch on that.
qint64 latestJoinOf1001(BountyFixture &f, int taskId)
{
    return f.sandbox.server().store().value(
        QStringLiteral("SELECT id FROM reward_task_joins WHERE task_id = ? AND seller_id = 1001 ORDER BY join_date DESC LIMIT 1"),
        { taskId }).toLongLong();
}

} // namespace

// Each test builds its own BountyFixture, so rows changed in one sandbox store do not reach the
// next test. The usual path is to prepare the store, open a page with openTask(), wait with
// built() and only then look at its widgets, which do not exist before the reply.
class tst_BountyTaskPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each data row too, not just after each function, so work still
    // pending from one row is given time to end before the next one starts.
    void cleanup() { AccountPageFixture::settle(30000); }
    void stateButtonOfEachState_data();
    void stateButtonOfEachState();
    void openedFromTheRecordsSendsTheDetailId();
    void headerShowsTheTask();
    void descriptionTextOrPage_data();
    void descriptionTextOrPage();
    void longDescriptionScrollsToItsEnd();
    void failedReloadChangesNothing();
    void openedPagesReloadThroughTheirBlock_data();
    void openedPagesReloadThroughTheirBlock();
    void descriptionImagesOpenTheBrowser();
    void taskLoadSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void taskLoadSurvivesFaults();
};

void tst_BountyTaskPages::stateButtonOfEachState_data()
{
    QTest::addColumn<int>("taskId");
    QTest::addColumn<bool>("repeatablePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("enabled");
    // Empty when a click must open nothing; otherwise one of the names openedPage() returns.
    QTest::addColumn<QString>("opens");
    // A task nobody took yet: the user may start it (the empty button of other states is a rule
    // of BountyRules, tested there).
    QTest::newRow("new to everyone: open to start") << 750001 << false << "开始任务" << QColor(0xFB, 0x41, 0x00) << true << "submit";
    QTest::newRow("2 under review") << 750002 << false << "审核中..." << QColor(0x2B, 0x85, 0xF5) << true << "review";
    QTest::newRow("4 rejected") << 750003 << false << "被驳回，查看原因" << QColor(0xF0, 0xB6, 0x0A) << true << "review";
    QTest::newRow("5 finished") << 750004 << false << "任务完成" << QColor(0xFF, 0, 0) << true << "finished";
    QTest::newRow("7 ended") << 750005 << false << "任务结束" << QColor(0xAA, 0xAA, 0xAA) << false << "";
    QTest::newRow("8 open to start") << 750006 << false << "开始任务" << QColor(0xFB, 0x41, 0x00) << true << "submit";
    QTest::newRow("10 all taken") << 750008 << false << "任务已领完" << QColor(0xAA, 0xAA, 0xAA) << false << "";
    QTest::newRow("repeatable 9 limit") << 750007 << true << "您当前参与任务次数已经达到上限!" << QColor(0xAA, 0xAA, 0xAA) << false << "";
    // The number after the X belongs to the title: this row expects X3 and the next one X1, so a
    // fixed text could not pass both.
    QTest::newRow("repeatable taken three times") << 750010 << true << "继续参与任务X3" << QColor(0xFB, 0x41, 0x00) << true << "submit";
    QTest::newRow("repeatable taken once") << 750009 << true << "继续参与任务X1" << QColor(0xFB, 0x41, 0x00) << true << "submit";
    QTest::newRow("repeatable never taken") << 750016 << true << "开始任务" << QColor(0xFB, 0x41, 0x00) << true << "submit";
}

void tst_BountyTaskPages::stateButtonOfEachState()
{
    QFETCH(int, taskId);
    QFETCH(bool, repeatablePage);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QFETCH(bool, enabled);
    QFETCH(QString, opens);
    BountyFixture f;
    auto *page = openTask(QString::number(taskId), repeatablePage);
    QVERIFY(built(page));
    QCOMPARE(page->stateButton->currentTitle(), text);
    // An invalid colour and a fully transparent one both become QColor() here. Each row expects a
    // real colour, so a button without a visible background fails whichever way it lacks one.
    QCOMPARE(page->stateButton->backgroundColor().isValid() && page->stateButton->backgroundColor().alpha() > 0
                 ? page->stateButton->backgroundColor() : QColor(),
             colour);
    QCOMPARE(page->stateButton->isEnabled(), enabled);
    // The button is a 40 high bar along the bottom edge: on a screen 667 high it starts at 627.
    QCOMPARE(page->stateButton->frame(), QRectF(0, Kit::Screen::height() - 40, Kit::Screen::width(), 40));
    // Disabled buttons are clicked as well, since their rows expect that no page opens.
    TestSupport::click(page->stateButton);
    QVariant number;
    QCOMPARE(openedPage(f, &number), opens);
    // The opened page must carry the newest participation. For a task the seller never joined,
    // latest is 0 and the number has to be null rather than 0.
    if (!opens.isEmpty()) {
        const qint64 latest = latestJoinOf1001(f, taskId);
        if (latest)
            QCOMPARE(number.toLongLong(), latest);
        else
            QVERIFY(number.isNull());
    }
    // The lookup cannot give null here, because openedPage() returned "submit" from the same one.
    if (opens == QStringLiteral("submit"))
        QCOMPARE(f.topOf<MoneyRewardStateView>()->type, 0);
}

void tst_BountyTaskPages::openedFromTheRecordsSendsTheDetailId()
{
    BountyFixture f;
    // Seller 1001's participation of task 750002, opened from the task records.
    auto *page = openTask(QString(), false, QStringLiteral("750101"), 1);
    QVERIFY(built(page));
    // A missing t_id also reads as an empty string, so this holds whether the key is left out or
    // sent empty.
    QCOMPARE(page->lastParams.value(QStringLiteral("t_id")).toString(), QString());
    QCOMPARE(page->lastParams.value(QStringLiteral("detail_id")).toString(), QStringLiteral("750101"));
    // The page was given no task id, so this one can only have come from the reply to the detail
    // id.
    QCOMPARE(MoneyRewardModel::text(page->model->moneyRewardID), QStringLiteral("750002"));
    QCOMPARE(page->stateButton->currentTitle(), QStringLiteral("审核中..."));
}

void tst_BountyTaskPages::headerShowsTheTask()
{
    BountyFixture f;
    auto *single = static_cast<MoneyRewardView *>(openTask(QStringLiteral("750004"), false));
    QVERIFY(built(single));
    QCOMPARE(single->header.moneyTitleLabel->text(), single->model->title);
    QCOMPARE(single->header.remianNumLabel->text(), QStringLiteral("剩余次数:49"));
    QCOMPARE(single->header.moneyRewardLabe->attributedText().string(), QStringLiteral("赏金12.50元/次"));
    QCOMPARE(single->header.participanceLabel->text(), QStringLiteral("共1人参加"));
    QCOMPARE(single->header.rewardStateImageView->image().isNull(), false);
    // 10 under the reward line, or under the icon when the line ends above it.
    QCOMPARE(single->header.separator->frame().top(),
             std::max(90.0, single->header.moneyRewardLabe->frame().bottom() + 10));
    // One picture for the one participant counted in the label above.
    QCOMPARE(single->header.participanceImageView->findChildren<Kit::ImageView *>().size(), 1);

    auto *promoter = static_cast<MoneyRewardMoreView *>(openTask(QStringLiteral("750013"), true));
    QVERIFY(built(promoter));
    QVERIFY(promoter->header.chuxiaoLabel);
    QCOMPARE(promoter->header.chuxiaoLabel->text(), QStringLiteral("促销员提报任务"));
    // The promoter label and the repeat count label exclude each other; the repeatable task below
    // checks the opposite case.
    QVERIFY(!promoter->header.rewardLabel);

    auto *repeatable = static_cast<MoneyRewardMoreView *>(openTask(QStringLiteral("750010"), true));
    QVERIFY(built(repeatable));
    QVERIFY(!repeatable->header.chuxiaoLabel);
    QCOMPARE(repeatable->header.rewardLabel->text(), QStringLiteral("多次任务：5次/人"));
    QCOMPARE(repeatable->header.participanceLabel->text(), QStringLiteral("共23人参加"));
}

void tst_BountyTaskPages::descriptionTextOrPage_data()
{
    QTest::addColumn<QString>("contentImg"); // "null" for a null value
    QTest::addColumn<bool>("page");
    QTest::newRow("empty text") << "" << false;
    QTest::newRow("null") << "null" << false;
    QTest::newRow("an address") << "{base}/bounty_task.html" << true;
}

void tst_BountyTaskPages::descriptionTextOrPage()
{
    QFETCH(QString, contentImg);
    QFETCH(bool, page);
    BountyFixture f;
    // The store is changed before the page opens, because opening it starts the load. The word
    // "null" becomes an empty QVariant, which is bound as SQL NULL and so differs from the empty
    // text row.
    f.sandbox.server().store().exec(QStringLiteral("UPDATE reward_tasks SET content_img = ? WHERE id = 750001"),
                                    { contentImg == QStringLiteral("null") ? QVariant() : QVariant(contentImg) });
    auto *task = static_cast<MoneyRewardView *>(openTask(QStringLiteral("750001"), false));
    QVERIFY(built(task));
    // Exactly one of the two views exists: the web view for an address, the label for empty or
    // null.
    QCOMPARE(task->webView != nullptr, page);
    QCOMPARE(task->describeLabel != nullptr, !page);
    // The web view takes its address asynchronously, so it is waited for. Only the ending is
    // compared, as the base differs from run to run.
    if (page)
        QVERIFY(TestSupport::waitFor([task] { return task->webView->url().toString().endsWith(QStringLiteral("/bounty_task.html")); }));
    else
        QCOMPARE(task->describeLabel->text(), task->model->content);
}

void tst_BountyTaskPages::longDescriptionScrollsToItsEnd()
{
    BountyFixture f;
    QString text;
    // Steps 1 to 9 have 17 characters, 10 to 99 have 18 and later ones 19, so the loop stops after
    // step 111 with 2001 characters.
    for (int i = 0; text.size() < 2000; ++i)
        text += QStringLiteral("第%1步：按要求完成任务并保留截图。").arg(i + 1);
    // Cuts the text to 1999 characters and adds one that occurs nowhere else, giving exactly 2000
    // with a recognisable end.
    text = text.left(1999) + QStringLiteral("尾");
    f.sandbox.server().store().exec(QStringLiteral("UPDATE reward_tasks SET content = ? WHERE id = 750001"), { text });
    auto *task = static_cast<MoneyRewardView *>(openTask(QStringLiteral("750001"), false));
    QVERIFY(built(task));
    QCOMPARE(task->describeLabel->text(), text);
    Kit::ScrollView *area = task->scrollView;
    // Without this the scroll check below would prove nothing, as a description that fits is
    // visible without scrolling.
    QVERIFY(task->describeLabel->frame().bottom() > area->frame().height());
    area->setContentOffset(area->maximumContentOffset());
    // The description's last line is inside the area once it scrolled to its end.
    QVERIFY(area->contentOffset().y() + area->frame().height() >= task->describeLabel->frame().bottom());
    // The frame can be tall enough while the text is still cut short, so the drawn text must reach
    // the end marker too.
    QVERIFY(task->describeLabel->displayedText().endsWith(QStringLiteral("尾")));
}

void tst_BountyTaskPages::failedReloadChangesNothing()
{
    BountyFixture f;
    auto *task = static_cast<MoneyRewardView *>(openTask(QStringLiteral("750006"), false));
    QVERIFY(built(task));
    const auto shown = task->model;
    // Becomes null if the view is destroyed, which shows whether the failed reload tore the header
    // down and rebuilt it.
    QPointer<Kit::View> header(task->header.view);
    // Refused only after the first load succeeded, so that there is something on the page to keep.
    f.refuse(QStringLiteral("get_task_Info"));
    task->getData();
    // The counters are the only sign to wait for, since a refused reload must leave model and
    // button as they were.
    QVERIFY(TestSupport::waitFor([task] { return task->replies == task->loads; }));
    QCOMPARE(task->model, shown);
    QVERIFY(header);
    QCOMPARE(task->stateButton->currentTitle(), QStringLiteral("开始任务"));
    QCOMPARE(Kit::Toast::lastText(), TestSupport::FaultMatrix::serverMessage());
}

void tst_BountyTaskPages::openedPagesReloadThroughTheirBlock_data()
{
    QTest::addColumn<bool>("closeFirst");
    QTest::newRow("the detail page still open") << false;
    QTest::newRow("the detail page closed meanwhile") << true;
}

void tst_BountyTaskPages::openedPagesReloadThroughTheirBlock()
{
    QFETCH(bool, closeFirst);
    BountyFixture f;
    // Guarded because one row deletes the page while the submission page still holds a block that
    // refers to it.
    QPointer<BountyTaskPage> task = openTask(QStringLiteral("750006"), false);
    QVERIFY(built(task));
    TestSupport::click(task->stateButton);
    auto *submit = f.topOf<MoneyRewardStateView>();
    QVERIFY(submit);
    QVERIFY(submit->MoneyrewardBlock);
    // The proof went in (as the submission page's own request would leave it).
    f.sandbox.server().store().exec(QStringLiteral(
        "INSERT INTO reward_task_joins (id, task_id, seller_id, nick_name, state, join_date) "
        "VALUES (750900, 750006, 1001, '小李优选', 2, '2015-12-09 10:00:00')"));
    // The submission page has to outlive its opener: its block and model are still read below.
    if (closeFirst) {
        delete task.data();
        AccountPageFixture::flush();
    }
    const int loads = task ? task->loads : 0;
    // The submission page closes itself, then tells its opener.
    const auto block = submit->MoneyrewardBlock;
    const auto record = submit->model;
    delete submit;
    AccountPageFixture::flush();
    block(record);
    // With the opener gone, the check is that calling the block did no harm; the return keeps the
    // lines below from using the null pointer.
    if (closeFirst) {
        QVERIFY(!task);
        return;
    }
    // Compared without waiting: the block starts the load before it returns. built() then waits
    // for the reply.
    QCOMPARE(task->loads, loads + 1);
    QVERIFY(built(task));
    QCOMPARE(task->stateButton->currentTitle(), QStringLiteral("审核中..."));
    QCOMPARE(task->lastParams.value(QStringLiteral("t_id")).toString(), QStringLiteral("750006"));
    // And the review page's block reloads the page too.
    TestSupport::click(task->stateButton);
    auto *review = f.topOf<MoneyRewardExamineView>();
    QVERIFY(review && review->moneyRewardExamineBlock);
    // The id of the row inserted above, so the reload brought the new participation and not just a
    // new title.
    QCOMPARE(review->number.toLongLong(), 750900);
    review->moneyRewardExamineBlock();
    QCOMPARE(task->loads, loads + 2);
}

void tst_BountyTaskPages::descriptionImagesOpenTheBrowser()
{
    BountyFixture f;
    // Four description images, the third of which is broken.
    auto *task = static_cast<MoneyRewardMoreView *>(openTask(QStringLiteral("750010"), true));
    QVERIFY(built(task));
    QCOMPARE(task->imgMutArray.size(), 3);
    // Four cells share the width, each 20 narrower than its quarter: on a width of 320 the side is
    // 60 and the card is 80 high.
    const double side = Kit::Screen::width() / 4 - 20;
    for (int i = 0; i < 4; ++i) {
        // The broken image keeps its cell, so four tags exist although only three images were
        // collected.
        auto *cell = task->imageCard->viewWithTag(BountyImageGrid::firstTag + i);
        QVERIFY(cell);
        QCOMPARE(cell->frame().size(), QSizeF(side, side));
    }
    QCOMPARE(task->imageCard->frame().height(), 10 + side + 10);
    struct Tap { int position; int shownFirst; };
    // Positions count cells while the browser counts loaded images. Cell 3 is therefore image 2,
    // and the broken cell 2 also opens at image 2, the next one that loaded.
    for (const Tap tap : { Tap { 0, 0 }, Tap { 3, 2 }, Tap { 2, 2 } }) {
        auto *cell = task->imageCard->viewWithTag(BountyImageGrid::firstTag + tap.position);
        // The cell's frame is relative to the card, so it is shifted by the card's origin into the
        // scroll view's content before scrolling. The click needs the cell on screen.
        task->mainScrollView->scrollRectToVisible(cell->frame().translated(task->imageCard->frame().topLeft()), false);
        QCoreApplication::processEvents();
        TestSupport::click(cell);
        auto *browser = f.root()->findChild<MoneyRewardPhotoBrowerVC *>();
        QVERIFY(browser);
        QCOMPARE(browser->PhotoData.size(), 3);
        QVERIFY(!browser->isNeedDelete);
        QCOMPARE(browser->CurrentIndex, tap.shownFirst);
        QCOMPARE(browser->titleLabel->text(), QStringLiteral("%1/3").arg(tap.shownFirst + 1));
        QVERIFY(!browser->imageViews.at(0)->image().isNull());
        // Removed before the next tap, or findChild() could return this browser again.
        delete browser;
    }
}

void tst_BountyTaskPages::taskLoadSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    BountyFixture f;
    QPointer<BountyTaskPage> task;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("RewardTaskService");
    step.action = QStringLiteral("get_task_Info");
    step.noReplyNotice = QStringLiteral("网络异常");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // The lambdas capture locals by reference, so task and emptyAfterFailure must stay alive until
    // run() returns.
    step.act = [&] { task = openTask(QStringLiteral("750006"), false); };
    // Starts false, so the last check also fails if the retry never ran.
    bool emptyAfterFailure = false;
    step.retry = [&] {
        // Recorded before the new load, while the page still shows what the fault left: no model
        // and no button.
        emptyAfterFailure = task && !task->model && !task->stateButton;
        task->getData();
    };
    // Polled while the page may not exist or may have no button yet, hence the guards before the
    // title.
    step.succeeded = [&] { return task && task->stateButton && task->stateButton->currentTitle() == QStringLiteral("开始任务"); };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    QVERIFY(emptyAfterFailure);
}

MALL_TEST_MAIN(tst_BountyTaskPages)
#include "tst_BountyTaskPages.moc"
