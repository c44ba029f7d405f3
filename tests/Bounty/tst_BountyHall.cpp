// The bounty task hall as a seller meets it: the three orders and their lists, paging, the empty
// notice, the tabs and the pages a row opens.
#include "BountyFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Bounty/Hall/MoneyRewardMoreView.h"
#include "Bounty/Publish/MoneyRewardServiceProtocolView.h"
#include "Bounty/Hall/MoneyRewardView.h"
#include "Bounty/Hall/AssignmentRecordView.h"
#include "Bounty/Hall/TaskAnnouncementView.h"
#include "Kit/ProgressHUD.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"

#include <QPointer>

namespace {

// Orders count from 1 while the array counts from 0, so order 3 reads index 2 and an order of 0
// would ask for index -1.
Kit::Button *sortButton(MoneyRewardAssignmentView *hall, int order)
{
    return hall->btnMutArray.at(order - 1);
}

// The cast is unchecked, so the tag has to belong to a Kit::Button below topImageView. Callers
// here pass takeTabTag or publishTabTag and use the result without a null check.
Kit::Button *tab(MoneyRewardAssignmentView *hall, int tag)
{
    return static_cast<Kit::Button *>(hall->topImageView->viewWithTag(tag));
}

// Gives an empty string when no notice is up, so comparing with QString() asserts its absence. The
// texts of all labels are joined with '|', which means that a second label would make a comparison
// with a single sentence fail.
QString noticeText(MoneyRewardAssignmentView *hall)
{
    auto *notice = hall->viewWithTag(MoneyRewardAssignmentView::emptyNoticeTag);
    if (!notice)
        return QString();
    QStringList texts;
    for (auto *label : notice->findChildren<Kit::Label *>())
        texts << label->text();
    return texts.join(QLatin1Char('|'));
}

// The record of a row fully in view, of a type: 0 single, 1 repeatable.
int rowOfType(MoneyRewardAssignmentView *hall, bool repeatable)
{
    // Only order 1 is searched. Any type other than 0 counts as repeatable, the first match wins,
    // and -1 means that the loaded page has no such row, which the caller has to check before
    // using the index.
    const auto &rows = hall->rows(1);
    for (int i = 0; i < rows.size(); ++i) {
        if ((MoneyRewardModel::whole(rows.at(i)->type) != 0) == repeatable)
            return i;
    }
    return -1;
}

// Scrolls the row to the top without animation and lets the event loop run, so that the list can
// lay out its cells before one is asked for. The cell can be null, hence the QVERIFY(cell) in each
// caller.
MoneyRewardCell *shownCell(MoneyRewardAssignmentView *hall, int order, int row)
{
    Kit::TableView *list = hall->list(order);
    list->scrollToRowAtIndexPath(Kit::IndexPath::indexPathForRow(row, 0), Kit::TableViewScrollPosition::Top, false);
    QCoreApplication::processEvents();
    // Near the end the list asks for its next page by itself; the loading indicator then takes
    // taps until it has come.
    BountyFixture::answered(hall);
    // The cell is looked up after the wait, not before it: a page that arrives meanwhile may
    // change the cells, and an earlier pointer might no longer belong to this row.
    return static_cast<MoneyRewardCell *>(list->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(row, 0)));
}

} // namespace

// Each test builds its own BountyFixture, opens the hall and waits with answered() before it reads
// rows, because replies arrive through the event loop. lastParams shows what was asked and can be
// read right after the action; rows() shows what was kept, and numberOfRowsInSection() what the
// list displays. A test that reads rows without waiting sees the state before the reply.
class tst_BountyHall : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs cleanup() after every test function and every data row, also when a QVERIFY has
    // returned early, so a failed test passes through settle() too before the next one starts.
    void cleanup() { AccountPageFixture::settle(30000); }
    void opensOnHeatWithTheSellersTasks();
    void eachOrderKeepsItsRows_data();
    void eachOrderKeepsItsRows();
    void pullDownReloadsItsOwnOrder();
    void failedLoadMoreAsksForTheSamePageAgain_data();
    void failedLoadMoreAsksForTheSamePageAgain();
    void emptyNoticeOnlyForAnEmptyAnswer();
    void delayedReplyOfAFormerOrderNeverShows();
    void rowOpensThePageOfItsType_data();
    void rowOpensThePageOfItsType();
    void countAndArrowOpenTheParticipants_data();
    void countAndArrowOpenTheParticipants();
    void participantsOfTheRowTappedWhileTheStripSettles();
    void segmentOneOpensOnThePublishTab();
    void topBarButtonFollowsTheTab();
    // Both fault tests take their rows from the same matrix, which has to supply the column
    // "fault" that they fetch.
    void listLoadSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void listLoadSurvivesFaults();
    void loadMoreSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void loadMoreSurvivesFaults();
};

// Nothing is tapped here: the order, page, page size and seller checked are those the hall sends
// by itself on opening. The ids are compared as well as the row count, since ten rows of another
// order would pass a count alone.
void tst_BountyHall::opensOnHeatWithTheSellersTasks()
{
    BountyFixture f;
    auto *hall = f.openHall();
    QVERIFY(BountyFixture::answered(hall));
    QCOMPARE(BountyFixture::taskIds(hall->rows(1)), f.expectedIds(1, 1));
    QCOMPARE(hall->lastParams.value(QStringLiteral("order")).toInt(), 1);
    QCOMPARE(hall->lastParams.value(QStringLiteral("curPage")).toInt(), 1);
    QCOMPARE(hall->lastParams.value(QStringLiteral("pageSize")).toInt(), 10);
    QCOMPARE(hall->lastParams.value(QStringLiteral("seller_id")).toInt(), 1001);
    QCOMPARE(hall->list(1)->numberOfRowsInSection(0), 10);
    QVERIFY(tab(hall, MoneyRewardAssignmentView::takeTabTag)->isSelected());
    QCOMPARE(hall->TaskAddBtn->currentTitle(), QStringLiteral("任务记录"));
    QVERIFY(sortButton(hall, 1)->isSelected());
    QVERIFY(hall->viewWithTag(MoneyRewardAssignmentView::emptyNoticeTag) == nullptr);
}

void tst_BountyHall::eachOrderKeepsItsRows_data()
{
    QTest::addColumn<bool>("swipe");
    QTest::newRow("sort buttons") << false;
    QTest::newRow("swipes of the strip") << true;
}

// Walks from order 1 to 2, 3 and back to 1, and expects the same result whether a sort button or
// the strip chose the order.
void tst_BountyHall::eachOrderKeepsItsRows()
{
    QFETCH(bool, swipe);
    BountyFixture f;
    auto *hall = f.openHall();
    QVERIFY(BountyFixture::answered(hall));
    // Heat gets two pages, 20 rows, while order 2 will hold only 10. The unequal lengths let the
    // later checks notice a list that counts or shows the rows of another order.
    BountyFixture::loadMore(hall->list(1));
    QVERIFY(BountyFixture::answered(hall));
    QCOMPARE(BountyFixture::taskIds(hall->rows(1)), f.expectedIds(1, 2));

    const double W = Kit::Screen::width();
    // A swipe is imitated by placing the strip and calling the end-of-scroll handler directly. The
    // 3 extra pixels leave it slightly off the page: order 2 stops at W + 3, so the wait for W
    // below passes only once the hall has moved the strip onto the page itself.
    const auto choose = [&](int order) {
        if (swipe) {
            hall->mainScrollView->setContentOffset(QPointF(W * (order - 1) + 3, 0));
            hall->scrollViewDidEndDecelerating(hall->mainScrollView);
        } else {
            TestSupport::click(sortButton(hall, order));
        }
    };
    choose(2);
    // Read before the reply is awaited, so this is the request that the choice itself sent. It
    // starts at page 1 although heat had already reached page 2.
    QCOMPARE(hall->lastParams.value(QStringLiteral("order")).toInt(), 2);
    QCOMPARE(hall->lastParams.value(QStringLiteral("curPage")).toInt(), 1);
    QVERIFY(BountyFixture::answered(hall));
    QCOMPARE(hall->moneyRewardType, 2);
    QVERIFY(sortButton(hall, 2)->isSelected());
    QVERIFY(!sortButton(hall, 1)->isSelected());
    // The strip slides to the order's list (a sort button animates it).
    QVERIFY(TestSupport::waitFor([&] { return qFuzzyCompare(hall->mainScrollView->contentOffset().x(), W); }));
    QCOMPARE(BountyFixture::taskIds(hall->rows(2)), f.expectedIds(2, 1));
    QCOMPARE(hall->list(2)->numberOfRowsInSection(0), 10);
    // The list left keeps its own rows: no row of another order, none past its end.
    QCOMPARE(BountyFixture::taskIds(hall->rows(1)), f.expectedIds(1, 2));
    QCOMPARE(hall->list(1)->numberOfRowsInSection(0), 20);

    choose(3);
    QVERIFY(BountyFixture::answered(hall));
    QCOMPARE(BountyFixture::taskIds(hall->rows(3)), f.expectedIds(3, 1));
    choose(1);
    QVERIFY(BountyFixture::answered(hall));
    // Back on heat: its first page again.
    QCOMPARE(BountyFixture::taskIds(hall->rows(1)), f.expectedIds(1, 1));
    // dataMutArray() has to follow the order now chosen, so after the visit to order 3 it must
    // give heat's rows again.
    QCOMPARE(BountyFixture::taskIds(hall->dataMutArray()), f.expectedIds(1, 1));
}

// Uses order 3, because a reload that fell back to the opening order would go unnoticed on order
// 1. Two pages are loaded first: the pull has to replace the 20 rows with the first 10, not append
// to them or keep the second page.
void tst_BountyHall::pullDownReloadsItsOwnOrder()
{
    BountyFixture f;
    auto *hall = f.openHall();
    QVERIFY(BountyFixture::answered(hall));
    TestSupport::click(sortButton(hall, 3));
    QVERIFY(BountyFixture::answered(hall));
    BountyFixture::loadMore(hall->list(3));
    QVERIFY(BountyFixture::answered(hall));
    QCOMPARE(hall->rows(3).size(), 20);
    BountyFixture::pullDown(hall->list(3));
    QCOMPARE(hall->lastParams.value(QStringLiteral("order")).toInt(), 3);
    QCOMPARE(hall->lastParams.value(QStringLiteral("curPage")).toInt(), 1);
    QVERIFY(BountyFixture::answered(hall));
    QCOMPARE(BountyFixture::taskIds(hall->rows(3)), f.expectedIds(3, 1));
    QVERIFY(!hall->list(3)->refreshHeader()->isRefreshing());
}

void tst_BountyHall::failedLoadMoreAsksForTheSamePageAgain_data()
{
    QTest::addColumn<bool>("emptyPage");
    QTest::newRow("a refused page") << false;
    QTest::newRow("a page past the end, then tasks added") << true;
}

void tst_BountyHall::failedLoadMoreAsksForTheSamePageAgain()
{
    QFETCH(bool, emptyPage);
    BountyFixture f;
    auto *hall = f.openHall();
    QVERIFY(BountyFixture::answered(hall));
    // The page that fails: the second, or the fourth past the 25 tasks.
    const int failing = emptyPage ? 4 : 2;
    // With the refused page this loop does not run, as failing is 2. With the empty page it loads
    // pages 2 and 3, which brings the list to 10 + 10 + 5 = 25 rows, so that page 4 has nothing to
    // give.
    for (int page = 2; page < failing; ++page) {
        BountyFixture::loadMore(hall->list(1));
        QVERIFY(BountyFixture::answered(hall));
    }
    const QStringList before = BountyFixture::taskIds(hall->rows(1));
    if (!emptyPage)
        f.refuse(QStringLiteral("get_reward_task_list"));
    // The last toast text outlives the toast's own test step, so it is cleared here; otherwise an
    // older message could be taken for the answer to this load.
    Kit::Toast::clearLastText();
    BountyFixture::loadMore(hall->list(1));
    QCOMPARE(hall->lastParams.value(QStringLiteral("curPage")).toInt(), failing);
    QVERIFY(BountyFixture::answered(hall));
    // Neither failure may touch the rows already shown. They differ in what the seller is told: a
    // refusal shows the server's message, an empty page shows nothing.
    QCOMPARE(BountyFixture::taskIds(hall->rows(1)), before);
    QCOMPARE(Kit::Toast::lastText(), emptyPage ? QString() : TestSupport::FaultMatrix::serverMessage());
    QVERIFY(!hall->list(1)->refreshFooter()->isRefreshing());
    // The next try asks for the same page, not the one after it.
    BountyFixture::loadMore(hall->list(1));
    QCOMPARE(hall->lastParams.value(QStringLiteral("curPage")).toInt(), failing);
    QVERIFY(BountyFixture::answered(hall));
    // After the refusal, the repeated request brings page 2, so pages 1 and 2 are expected. Page 4
    // still adds nothing, so there the list stays at pages 1 to 3.
    QCOMPARE(BountyFixture::taskIds(hall->rows(1)), f.expectedIds(1, emptyPage ? 3 : failing));
}

void tst_BountyHall::emptyNoticeOnlyForAnEmptyAnswer()
{
    BountyFixture f;
    // Both steps come before openHall(), because opening sends the first request. That request is
    // refused, and the next one gets a proper answer with no tasks in it, so the two cases can be
    // told apart on the same hall.
    f.sandbox.server().store().exec(QStringLiteral("UPDATE reward_tasks SET publish_state = 0"));
    f.refuse(QStringLiteral("get_reward_task_list"));
    auto *hall = f.openHall();
    QVERIFY(BountyFixture::answered(hall));
    // A refusal is no empty answer.
    QCOMPARE(noticeText(hall), QString());
    BountyFixture::pullDown(hall->list(1));
    QVERIFY(BountyFixture::answered(hall));
    QCOMPARE(noticeText(hall), QStringLiteral("亲，当前页面暂无数据哦!"));
    auto *notice = hall->viewWithTag(MoneyRewardAssignmentView::emptyNoticeTag);
    QCOMPARE(notice->frame().top(), hall->buttonView->frame().bottom() + 1);
    // The picture is centred across the screen: 320 wide, for example, puts its left edge at (320
    // - 100) / 2 = 110. The top edge is a quarter of the screen height.
    QCOMPARE(notice->findChild<Kit::ImageView *>()->frame(),
             QRectF((Kit::Screen::width() - 100) / 2, Kit::Screen::height() / 4, 100, 100));
    f.sandbox.server().store().exec(QStringLiteral("UPDATE reward_tasks SET publish_state = 1"));
    BountyFixture::pullDown(hall->list(1));
    QVERIFY(BountyFixture::answered(hall));
    // The notice has to be taken away once rows arrive, as viewWithTag() would still find one left
    // behind the list.
    QCOMPARE(noticeText(hall), QString());
    QCOMPARE(hall->rows(1).size(), 10);
}

void tst_BountyHall::delayedReplyOfAFormerOrderNeverShows()
{
    BountyFixture f;
    auto *hall = f.openHall();
    QVERIFY(BountyFixture::answered(hall));
    // Added only after the opening load has been answered, because the fault works once and would
    // otherwise be spent there. It then holds back the reply for order 2 by 1500 ms, while the
    // request for order 3 passes unhindered and is answered first.
    Sandbox::Fault late;
    late.service = QStringLiteral("RewardTaskService");
    late.action = QStringLiteral("get_reward_task_list");
    late.mode = Sandbox::Fault::Mode::Delay;
    late.delayMs = 1500;
    late.times = 1;
    f.sandbox.server().addFault(late);
    TestSupport::click(sortButton(hall, 2)); // answered late
    // The loading indicator takes taps while a request runs; the button's action stands in for
    // a tap that comes through (a swipe ends the same way).
    hall->BtnClick(sortButton(hall, 3)); // answered at once
    // Every reply taken, the late one of the order left included.
    QVERIFY(BountyFixture::answered(hall));
    // The three replies are the opening load, order 2 and order 3. Without this count the checks
    // below could run before the late reply came in and would prove nothing.
    QCOMPARE(hall->replies, 3);
    // The late reply is dropped altogether: it neither fills the list of order 2 nor replaces the
    // rows of order 3, and the list left empty by it must not bring up the empty notice.
    QVERIFY(hall->rows(2).isEmpty());
    QCOMPARE(hall->list(2)->numberOfRowsInSection(0), 0);
    QCOMPARE(BountyFixture::taskIds(hall->rows(3)), f.expectedIds(3, 1));
    QCOMPARE(hall->moneyRewardType, 3);
    QVERIFY(hall->viewWithTag(MoneyRewardAssignmentView::emptyNoticeTag) == nullptr);
}

void tst_BountyHall::rowOpensThePageOfItsType_data()
{
    QTest::addColumn<bool>("repeatable");
    QTest::newRow("type 0: the single-task page") << false;
    QTest::newRow("type 1: the repeatable-task page") << true;
}

void tst_BountyHall::rowOpensThePageOfItsType()
{
    QFETCH(bool, repeatable);
    BountyFixture f;
    auto *hall = f.openHall();
    QVERIFY(BountyFixture::answered(hall));
    const int row = rowOfType(hall, repeatable);
    QVERIFY(row >= 0);
    // Taken before the tap, so the page opened is compared with the row as it stood when it was
    // touched.
    const QString taskId = MoneyRewardModel::text(hall->rows(1).at(row)->moneyRewardID);
    MoneyRewardCell *cell = shownCell(hall, 1, row);
    QVERIFY(cell);
    TestSupport::click(cell->titleLabel);
    // On failure the message gives the row, its position and the scroll offset, which tells a tap
    // that missed the cell from one that opened the wrong page.
    QVERIFY2(f.topOf<BountyTaskPage>(), qPrintable(QStringLiteral("row %1 at %2, offset %3").arg(row).arg(cell->frame().top()).arg(hall->list(1)->contentOffset().y())));
    // The casts give both branches the common type BountyTaskPage, through which the shared fields
    // are read. A null pointer stays null through the cast, so the wrong kind of page is caught by
    // the check that follows.
    BountyTaskPage *page = repeatable ? static_cast<BountyTaskPage *>(f.topOf<MoneyRewardMoreView>())
                                      : static_cast<BountyTaskPage *>(f.topOf<MoneyRewardView>());
    QVERIFY(page);
    QCOMPARE(page->t_id, taskId);
    // A task opened from the hall carries only its task id. The detail id stays empty both in the
    // page and in the request it sends.
    QCOMPARE(page->d_id, QString());
    QCOMPARE(page->joinType, 0);
    QCOMPARE(page->showType, 1);
    QCOMPARE(page->lastParams.value(QStringLiteral("t_id")).toString(), taskId);
    QCOMPARE(page->lastParams.value(QStringLiteral("detail_id")).toString(), QString());
    QVERIFY(!f.topOf<JoinUserView>());
    if (repeatable)
        QVERIFY(!f.topOf<MoneyRewardView>());
    else
        QVERIFY(!f.topOf<MoneyRewardMoreView>());
}

void tst_BountyHall::countAndArrowOpenTheParticipants_data()
{
    QTest::addColumn<bool>("arrow");
    QTest::newRow("the count") << false;
    QTest::newRow("the arrow") << true;
}

// The count and the arrow lie inside the row, so a tap on either must open the participants and
// must not also count as a tap on the row, which would open a task page.
void tst_BountyHall::countAndArrowOpenTheParticipants()
{
    QFETCH(bool, arrow);
    BountyFixture f;
    auto *hall = f.openHall();
    QVERIFY(BountyFixture::answered(hall));
    const int row = 3;
    MoneyRewardCell *cell = shownCell(hall, 1, row);
    QVERIFY(cell);
    TestSupport::click(arrow ? cell->arrowButton : cell->participantsButton);
    auto *users = f.topOf<JoinUserView>();
    QVERIFY(users);
    QCOMPARE(MoneyRewardModel::text(users->t_id), MoneyRewardModel::text(hall->rows(1).at(row)->moneyRewardID));
    QVERIFY(!f.topOf<MoneyRewardView>() && !f.topOf<MoneyRewardMoreView>());
}

void tst_BountyHall::participantsOfTheRowTappedWhileTheStripSettles()
{
    BountyFixture f;
    auto *hall = f.openHall();
    QVERIFY(BountyFixture::answered(hall));
    const int row = 3;
    // A QPointer turns null if the cell is destroyed. The cell has to outlive the change of order,
    // and the second QVERIFY(cell) further down checks this before the tap.
    QPointer<MoneyRewardCell> cell = shownCell(hall, 1, row);
    QVERIFY(cell);
    const QString tapped = MoneyRewardModel::text(hall->rows(1).at(row)->moneyRewardID);
    const double W = Kit::Screen::width();
    TestSupport::click(sortButton(hall, 2));
    QVERIFY(BountyFixture::answered(hall));
    QVERIFY(TestSupport::waitFor([&] { return qFuzzyCompare(hall->mainScrollView->contentOffset().x(), W); }));
    // Makes the test meaningful: if order 2 had the same task at this index, a lookup in the wrong
    // list would give the right id by chance.
    QVERIFY(hall->rows(2).size() <= row || MoneyRewardModel::text(hall->rows(2).at(row)->moneyRewardID) != tapped);
    // Dragged back past half and let go: the strip settles on heat; the row is tapped on its way.
    Kit::ScrollView *strip = hall->mainScrollView;
    // The strip stands at W and is dragged back by 0.6 W to 0.4 W, less than half a page, so heat
    // is the nearest. The chosen order is still 2 until the strip has settled, so the participants
    // must come from the tapped cell's own list, not from the current order.
    strip->beginDragging();
    strip->dragBy(QPointF(W * 0.6, 0));
    strip->endDragging();
    QCOMPARE(hall->moneyRewardType, 2);
    QVERIFY(cell);
    TestSupport::click(cell->participantsButton);
    auto *users = f.topOf<JoinUserView>();
    QVERIFY(users);
    QCOMPARE(MoneyRewardModel::text(users->t_id), tapped);
}

void tst_BountyHall::segmentOneOpensOnThePublishTab()
{
    BountyFixture f;
    auto *hall = f.openHall(1);
    QCOMPARE(hall->SegmentNumber, 1);
    auto *publish = tab(hall, MoneyRewardAssignmentView::publishTabTag);
    QVERIFY(publish->isSelected());
    QCOMPARE(publish->backgroundColor(), QColor(0xFB, 0x3D, 0x00));
    QCOMPARE(tab(hall, MoneyRewardAssignmentView::takeTabTag)->backgroundColor(), QColor(Qt::white));
    QVERIFY(hall->taskView);
    QCOMPARE(hall->taskView->frame(), QRectF(0, 60, Kit::Screen::width(), Kit::Screen::height() - 60));
    QCOMPARE(hall->TaskAddBtn->currentTitle(), QStringLiteral("发布任务"));
    // The first list still loads behind it.
    QVERIFY(BountyFixture::answered(hall));
    QCOMPARE(hall->rows(1).size(), 10);
    TestSupport::click(tab(hall, MoneyRewardAssignmentView::takeTabTag));
    QVERIFY(BountyFixture::answered(hall));
    // Leaving the publish tab removes its view, and the button's title changes with it. The first
    // list still has ten rows afterwards, so coming back must not append a page.
    QVERIFY(!hall->taskView);
    QCOMPARE(hall->TaskAddBtn->currentTitle(), QStringLiteral("任务记录"));
    QCOMPARE(hall->rows(1).size(), 10);
}

void tst_BountyHall::topBarButtonFollowsTheTab()
{
    BountyFixture f;
    auto *hall = f.openHall();
    QVERIFY(BountyFixture::answered(hall));
    TestSupport::click(hall->TaskAddBtn);
    QVERIFY(f.topOf<AssignmentRecordView>());
    QVERIFY(!f.topOf<MoneyRewardServiceProtocolView>());
    // The records load on opening; closed once they are in.
    QVERIFY(BountyFixture::answered(f.topOf<AssignmentRecordView>()));
    // Closes the page by hand so that the hall can take the following taps. It waits until the
    // records are in, as no request should be running when the page goes.
    delete f.topOf<AssignmentRecordView>();
    AccountPageFixture::flush();

    // A draft left from an earlier publishing is dropped before the agreement opens. The draft
    // is held as an opaque handle here: the hall never looks into it.
    static int heldDraft = 0;
    // The aliasing constructor of shared_ptr owns the int but points at heldDraft, so releasing
    // the draft frees only the int and never runs a MoneyRewardAddModel destructor. The pointer is
    // good for null checks only; reading through it would be undefined.
    Singleton::shareInstance()->MoneyRewardAddModel = std::shared_ptr<MoneyRewardAddModel>(
        std::make_shared<int>(1), reinterpret_cast<MoneyRewardAddModel *>(&heldDraft));
    TestSupport::click(tab(hall, MoneyRewardAssignmentView::publishTabTag));
    // The own tasks load first; their loading indicator keeps the screen from touches.
    QVERIFY(BountyFixture::answered(hall->taskView.data()));
    QVERIFY(TestSupport::waitFor([&] { AccountPageFixture::flush(); return hall->window()->findChildren<Kit::ProgressHUD *>().isEmpty(); }));
    TestSupport::click(hall->TaskAddBtn);
    QVERIFY(!Singleton::shareInstance()->MoneyRewardAddModel);
    auto *agreement = f.topOf<MoneyRewardServiceProtocolView>();
    QVERIFY(agreement);
    QCOMPARE(agreement->showType, 1);
}

void tst_BountyHall::listLoadSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    BountyFixture f;
    QPointer<MoneyRewardAssignmentView> hall;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("RewardTaskService");
    step.action = QStringLiteral("get_reward_task_list");
    step.noReplyNotice = QStringLiteral("网络异常");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // Opening the hall is itself the faulted step, so the hall exists only once act has run. That
    // is why it is held in a QPointer that starts out null and is tested in succeeded.
    step.act = [&] { hall = f.openHall(); };
    // Starts as true so that the final check also fails if retry never runs. The value is taken
    // before the pull, because the reload may change what is shown.
    bool noticeAfterFailure = true;
    step.retry = [&] {
        noticeAfterFailure = hall && hall->viewWithTag(MoneyRewardAssignmentView::emptyNoticeTag);
        BountyFixture::pullDown(hall->list(1));
    };
    step.succeeded = [&] { return hall && hall->rows(1).size() == 10; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    QVERIFY2(!noticeAfterFailure, "a failed load showed the empty notice");
}

void tst_BountyHall::loadMoreSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    BountyFixture f;
    auto *hall = f.openHall();
    QVERIFY(BountyFixture::answered(hall));
    TestSupport::FaultStep step;
    step.service = QStringLiteral("RewardTaskService");
    step.action = QStringLiteral("get_reward_task_list");
    step.noReplyNotice = QStringLiteral("网络异常");
    // The first page is already loaded at this point, so the fault strikes the request for page 2.
    // Retry repeats the very same action after noting the rows that the failure left.
    step.act = [&] { BountyFixture::loadMore(hall->list(1)); };
    QStringList afterFailure;
    step.retry = [&] {
        afterFailure = BountyFixture::taskIds(hall->rows(1));
        step.act();
    };
    step.succeeded = [&] { return hall->rows(1).size() == 20; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    // The failure must leave page 1 as it was, and the repeated load must bring page 2 exactly
    // once: 20 rows made of a doubled or skipped page would satisfy succeeded but not the
    // comparison of ids.
    QCOMPARE(afterFailure, f.expectedIds(1, 1));
    QCOMPARE(BountyFixture::taskIds(hall->rows(1)), f.expectedIds(1, 2));
}

MALL_TEST_MAIN(tst_BountyHall)
#include "tst_BountyHall.moc"
