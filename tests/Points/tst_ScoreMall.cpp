// The points mall as a user meets it against the sandbox: its first goods of the points root,
// categories, paging, the list/grid switch, a reply that is no longer current, goods taps and
// its requests through the fault matrix.
#include "FaultMatrix.h"
#include "ScoreMallFixture.h"
#include "TestMain.h"

#include "Activities/Lottery/RotaryView.h"
#include "Kit/Button.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshFooter.h"
#include "Kit/ScrollView.h"
#include "Points/ScoreCollectCell.h"
#include "Points/ScoreGoodsInfo.h"
#include "Points/ScoreMallRules.h"
#include "Points/ScoreMallTableCell.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"

// Runs the points mall page against a sandbox server, with a new ScoreMallFixture for each test.
// Most tests open the mall, wait until its first goods are loaded, then tap or call the page and
// compare its public views and goods list with the queries the server received. Two tests fill
// cells directly, without a mall. The last three hand an action and a success check to the fault
// matrix, which runs them under the fault kind of the current data row.
class tst_ScoreMall : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensOnThePointsRoot();
    void categoryChangeStoresItsIdFirst();
    void listAndGridShareTheGoods();
    void replyOfAnOldCategoryIsDropped();
    void pagesUntilAnEmptyPage();
    void goodsTapOpensItsPage_data();
    void goodsTapOpensItsPage();
    void gridCartButtonOpensTheBuyPanel();
    void rowsShowTheirPrices();
    void reusedGridItemShowsOnlyItsGoods();
    void listMakesCellsOnlyForWhatIsSeen();
    void lotteryNotificationWhileOpenOnly();
    void screenshots();
    // The matrix supplies the rows, and the test reads the fault kind from their "fault" column.
    void goodsRequestSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void goodsRequestSurvivesFaults();
    void openingRequestsSurviveFaults_data();
    void openingRequestsSurviveFaults();
    void goodsAddressSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void goodsAddressSurvivesFaults();

private:
    std::unique_ptr<ScoreMallFixture> f;
};

void tst_ScoreMall::init()
{
    f = std::make_unique<ScoreMallFixture>();
}

void tst_ScoreMall::cleanup()
{
    // As the fixture owns the sandbox, pending work is settled before it is released.
    AccountPageFixture::settle();
    f.reset();
}

void tst_ScoreMall::opensOnThePointsRoot()
{
    auto *mall = f->openMall();
    // This is checked before the wait for the goods, so the id has to be stored by the opening
    // itself and not by a later reply.
    QCOMPARE(Kit::defaults().objectForKey(QStringLiteral("parent_id")).toLongLong(), 1);
    QVERIFY(ScoreMallFixture::waitLoaded(mall));
    // The first request asks for the root and page 1, whatever the first category's id.
    QCOMPARE(f->goodsQueries().value(0), QStringLiteral("1/1/10"));
    // A query reads parent id, page, page size, so "1/1/10" brings at most 10 goods, and the root
    // has more than that.
    QCOMPARE(mall->DataSource.size(), 10);
    QCOMPARE(mall->BtnArray.size(), 2);
    // The first category looks selected although the goods come from the root, so parent_id is
    // still 1 and not that category's id.
    QVERIFY(mall->BtnArray.at(0)->isSelected());
    QCOMPARE(mall->BtnArray.at(0)->title(), QStringLiteral("数码好物"));
    QCOMPARE(mall->parent_id, 1);
    QVERIFY(mall->edit);
    QCOMPARE(mall->edit->tag(), ScoreMallRules::kSwitchTag);
    QVERIFY(!mall->TabView->isHidden());
    QVERIFY(mall->CollectView->isHidden());
    // Ten rows of 100 points and 20 more give 1020; the five goods of the second category give 520
    // in the same way.
    QCOMPARE(mall->TabView->frame().height(), 1020.0);
    // The list is laid out at full height inside the outer scroll view, whose content must end
    // exactly where the list ends. Otherwise the last rows could not be reached, or empty space
    // would follow them.
    QCOMPARE(mall->MianScorllView->contentSize().height(), mall->TabView->frame().bottom());
}

void tst_ScoreMall::categoryChangeStoresItsIdFirst()
{
    auto *mall = f->openMall();
    QVERIFY(ScoreMallFixture::waitLoaded(mall));
    // The reply waits, so that the stored id can be seen while the request is on its way.
    Sandbox::Fault slow;
    slow.action = QStringLiteral("get_IntegralGoods");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 400;
    f->sandbox.server().addFault(slow);
    TestSupport::click(mall->BtnArray.at(1));
    // Read straight after the tap, while the reply is held back for 400 ms, so the id cannot have
    // come from the reply.
    QCOMPARE(Kit::defaults().objectForKey(QStringLiteral("parent_id")).toLongLong(), 770102);
    QVERIFY(mall->BtnArray.at(1)->isSelected());
    QVERIFY(!mall->BtnArray.at(0)->isSelected());
    // The old goods go at the tap, not when the new ones arrive, so the former category's rows are
    // not shown under the new selection.
    QVERIFY(mall->DataSource.isEmpty());
    QVERIFY(TestSupport::waitFor([&] { return mall->DataSource.size() == 5; }));
    QCOMPARE(f->goodsQueries().last(), QStringLiteral("770102/1/10"));
    QCOMPARE(mall->TabView->frame().height(), 520.0);
    // The underline starts 10 points in from the left edge of the selected button.
    QCOMPARE(mall->bottomLineView->frame().x(), mall->BtnArray.at(1)->frame().x() + 10);
}

// Uses the category of five goods because an odd number leaves the last grid row half filled,
// which tests the rounding of the row count.
void tst_ScoreMall::listAndGridShareTheGoods()
{
    auto *mall = f->openMall();
    QVERIFY(ScoreMallFixture::waitLoaded(mall));
    TestSupport::click(mall->BtnArray.at(1));
    QVERIFY(TestSupport::waitFor([&] { return mall->DataSource.size() == 5; }));
    const double W = Kit::Screen::width();
    TestSupport::click(mall->edit);
    QVERIFY(mall->edit->isSelected());
    QVERIFY(mall->TabView->isHidden());
    QVERIFY(!mall->CollectView->isHidden());
    // Five goods in two columns need 3 rows, each 1.3 times as high as an item is wide. With W =
    // 375 an item is 187.5 wide and 243.75 high, and the grid is 731.25 high.
    QCOMPARE(mall->CollectView->frame().height(), 3 * (W / 2) * 1.3);
    // The content height has to follow whichever view is showing, as list and grid differ in
    // height for the same goods.
    QCOMPARE(mall->MianScorllView->contentSize().height(), mall->CollectView->frame().bottom());
    // DataForm holds the page number; the switch must not advance it, or the next load would skip
    // a page.
    QCOMPARE(mall->DataForm, 1);
    TestSupport::click(mall->edit);
    QVERIFY(!mall->edit->isSelected());
    QCOMPARE(mall->DataSource.size(), 5);
    QCOMPARE(mall->MianScorllView->contentSize().height(), mall->TabView->frame().bottom());
}

void tst_ScoreMall::replyOfAnOldCategoryIsDropped()
{
    auto *mall = f->openMall();
    QVERIFY(ScoreMallFixture::waitLoaded(mall));
    Sandbox::Fault slow;
    slow.action = QStringLiteral("get_IntegralGoods");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 600;
    // Only the first matching request is delayed. The second is answered at once, so the replies
    // arrive in the opposite order to the taps.
    slow.times = 1;
    f->sandbox.server().addFault(slow);
    // The second tap comes while the first answer is still on its way.
    mall->SegChange(mall->BtnArray.at(0)); // 25 goods, answered late
    mall->SegChange(mall->BtnArray.at(1)); // 5 goods, answered at once
    // Three queries are the opening one and one for each of the two calls.
    QVERIFY(TestSupport::waitFor([&] { return f->goodsQueries().size() == 3; }));
    // The late reply must have arrived before the list is examined; checking sooner would pass
    // even if that reply were going to overwrite the goods.
    QVERIFY(ScoreMallFixture::quiet());
    QCOMPARE(mall->DataSource.size(), 5);
    // The size alone does not show where the goods came from, so each one's category is checked
    // too.
    for (const auto &goods : std::as_const(mall->DataSource))
        QCOMPARE(goods->p_parent_id, QStringLiteral("770102"));
}

void tst_ScoreMall::pagesUntilAnEmptyPage()
{
    auto *mall = f->openMall();
    QVERIFY(ScoreMallFixture::waitLoaded(mall));
    auto *footer = mall->MianScorllView->refreshFooter();
    const int all = int(f->pointsGoodsCount());
    // Rounds up to whole pages: 35 goods give (35 + 9) / 10 = 4.
    const int pages = (all + 9) / 10;
    for (int page = 2; page <= pages; ++page) {
        // The last page may be short: for 35 goods page 4 brings the total to min(35, 40) = 35.
        const int expected = qMin(all, page * 10);
        mall->refreshViewBeginRefreshing(false);
        // Each page is awaited before the next is asked for, so that no two loads overlap.
        QVERIFY(TestSupport::waitFor([&] { return mall->DataSource.size() == expected; }));
        // Even a short last page does not end the paging; only an empty page does.
        QVERIFY(footer->state() != Kit::RefreshState::NoMoreData);
    }
    // Asks for one page beyond the last. It comes back empty, so the footer changes its state and
    // the goods stay as they are.
    mall->refreshViewBeginRefreshing(false);
    QVERIFY(TestSupport::waitFor([&] { return footer->state() == Kit::RefreshState::NoMoreData; }));
    QCOMPARE(mall->DataSource.size(), all);
    // The empty page is counted as well: with 35 goods DataForm ends at 5 and the last query is
    // "1/5/10".
    QCOMPARE(mall->DataForm, pages + 1);
    QCOMPARE(f->goodsQueries().last(), QStringLiteral("1/%1/10").arg(pages + 1));
    // A pull-down asks for page 1 again and starts the list anew.
    mall->refreshViewBeginRefreshing(true);
    // The page number goes back to 1 within the call, before any reply.
    QCOMPARE(mall->DataForm, 1);
    // Ten goods, not the former total plus ten, show that the reply replaced the list.
    QVERIFY(TestSupport::waitFor([&] { return mall->DataSource.size() == 10; }));
    QCOMPARE(f->goodsQueries().last(), QStringLiteral("1/1/10"));
}

void tst_ScoreMall::goodsTapOpensItsPage_data()
{
    QTest::addColumn<bool>("grid");
    QTest::newRow("list row") << false;
    QTest::newRow("grid item") << true;
}

void tst_ScoreMall::goodsTapOpensItsPage()
{
    QFETCH(bool, grid);
    auto *mall = f->openMall();
    QVERIFY(ScoreMallFixture::waitLoaded(mall));
    // The mall opens as a list, so the grid row of the data has to switch first.
    if (grid)
        TestSupport::click(mall->edit);
    const QString firstId = mall->DataSource.first()->good_id;
    if (grid) {
        auto *cell = mall->CollectView->cellForItemAtIndexPath(Kit::IndexPath { 0, 0 });
        QVERIFY(cell);
        TestSupport::clickAt(cell, QPoint(20, 20));
    } else {
        auto *cell = mall->TabView->cellForRowAtIndexPath(Kit::IndexPath { 0, 0 });
        QVERIFY(cell);
        TestSupport::clickAt(cell, QPoint(200, 50));
    }
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<ScoreGoodsInfo>().isEmpty(); }));
    auto *page = f->pages<ScoreGoodsInfo>().first();
    QCOMPARE(page->url, f->sandbox.server().baseUrl() + QStringLiteral("/goods.html?pid=%1&from=app").arg(firstId));
    // The page must receive the goods entry the mall lists, not merely one with the same id.
    QCOMPARE(page->info, mall->DataSource.first());
    QCOMPARE(page->titleLabel->text(), mall->DataSource.first()->good_name);
}

void tst_ScoreMall::gridCartButtonOpensTheBuyPanel()
{
    auto *mall = f->openMall();
    QVERIFY(ScoreMallFixture::waitLoaded(mall));
    TestSupport::click(mall->edit);
    // The cast is needed to reach BuyBtn, and it gives null for any other cell type, which the
    // next check catches. Item 1 is used so that a button always buying the first goods would
    // fail.
    auto *cell = qobject_cast<ScoreCollectCell *>(mall->CollectView->cellForItemAtIndexPath(Kit::IndexPath { 0, 1 }));
    QVERIFY(cell);
    TestSupport::click(cell->BuyBtn);
    QVERIFY(TestSupport::waitFor([&] { return f->sent(QStringLiteral("get_integralgoods_spec")) == 1; }));
    QCOMPARE(f->pages<ScoreGoodsBuy>().size(), 1);
    QCOMPARE(f->pages<ScoreGoodsBuy>().first()->info, mall->DataSource.at(1));
    QCOMPARE(f->pages<ScoreGoodsBuy>().first()->type, 0);
    // A tap on the cart button must not count as a tap on the item too, which would open the goods
    // page as well.
    QVERIFY(f->pages<ScoreGoodsInfo>().isEmpty());
}

// The same goods fill a list row and a grid item, since the two format numbers differently: the
// row writes two decimals, the item writes the value as it is. The prices are an integer, a
// double, a missing value and a string, to cover the forms a value may take.
void tst_ScoreMall::rowsShowTheirPrices()
{
    auto goods = std::make_shared<ScrollGoodsModel>();
    goods->good_id = QStringLiteral("7");
    goods->good_name = QStringLiteral("保温杯");
    goods->zintegral_money = 100;
    goods->zmoney_integral = 9.9;
    goods->zintegral = QVariant(); // missing: 0.00
    goods->zmoney = QStringLiteral("12.5");
    ScoreMallTableCell row;
    // The starting text differs from any id used here, so a callback that never ran can be told
    // from one that did.
    QString bought = QStringLiteral("none");
    row.setBuyBtnClick([&](const QString &id) { bought = id; });
    row.FillCellWith(goods);
    QCOMPARE(row.UseScroeLab->attributedText().string(), QStringLiteral("100.00积分(+9.90元)"));
    // The number is a run of its own, apart from the unit after it, so it can be styled
    // separately.
    QCOMPARE(row.UseScroeLab->attributedText().runs().first().text, QStringLiteral("100.00"));
    QCOMPARE(row.OnlyUseScroeLab->text(), QStringLiteral("积分直兑:0.00积分"));
    QCOMPARE(row.OnlyUseMoneyLab->text(), QStringLiteral("直购价:12.50元"));
    // The row's buy button is hidden, so the callback is tried only through the grid item below.
    QVERIFY(row.BuyBtn->isHidden());
    // The size keeps the grid's proportion: 177.5 × 1.3 = 230.75.
    ScoreCollectCell item(QRectF(0, 0, 177.5, 230.75));
    item.setBuyBtnClick([&](const QString &id) { bought = id; });
    item.FillCellWith(goods);
    QCOMPARE(item.UseScroeLab->attributedText().string(), QStringLiteral("100积分(+9.9元)"));
    QCOMPARE(item.UseScroeLab->attributedText().runs().first().text, QStringLiteral("100"));
    TestSupport::click(item.BuyBtn);
    QCOMPARE(bought, QStringLiteral("7"));
}

void tst_ScoreMall::reusedGridItemShowsOnlyItsGoods()
{
    auto first = std::make_shared<ScrollGoodsModel>();
    first->good_name = QStringLiteral("第一件");
    auto second = std::make_shared<ScrollGoodsModel>();
    second->good_name = QStringLiteral("第二件");
    ScoreCollectCell item(QRectF(0, 0, 177.5, 230.75));
    item.FillCellWith(first);
    // The number of direct children after the first fill is the measure for the second: a fill
    // that added views without removing the old ones would raise it.
    const int views = int(item.contentView()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size());
    item.FillCellWith(second);
    // Views released with deleteLater stay children until their deferred delete event is handled.
    // Sending those events here removes them now; without it the first goods' label could still be
    // found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList names;
    for (auto *label : item.contentView()->findChildren<Kit::Label *>())
        names << label->text();
    QVERIFY(names.contains(QStringLiteral("第二件")));
    QVERIFY(!names.contains(QStringLiteral("第一件")));
    QCOMPARE(int(item.contentView()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size()), views);
}

void tst_ScoreMall::listMakesCellsOnlyForWhatIsSeen()
{
    auto *mall = f->openMall();
    QVERIFY(ScoreMallFixture::waitLoaded(mall));
    // Three further pages bring the goods from 10 to 35. Each turn waits for growth and not for a
    // fixed size, as the last page is short.
    for (int i = 0; i < 3; ++i) {
        const int before = int(mall->DataSource.size());
        mall->refreshViewBeginRefreshing(false);
        QVERIFY(TestSupport::waitFor([&] { return mall->DataSource.size() > before; }));
    }
    // 35 rows of 100 points lie in a scroll area about 567 points high.
    QVERIFY2(mall->TabView->numberOfCellObjects() <= 9, qPrintable(QString::number(mall->TabView->numberOfCellObjects())));
    // Far down the list the same limit must hold, so cells that scrolled away may not pile up. The
    // check for visible cells rules out passing with an empty list.
    mall->MianScorllView->setContentOffset(QPointF(0, 2500));
    QVERIFY(mall->TabView->numberOfCellObjects() <= 9);
    QVERIFY(!mall->TabView->visibleCells().isEmpty());
    TestSupport::click(mall->edit);
    mall->MianScorllView->setContentOffset(QPointF(0, 1500));
    QVERIFY(mall->CollectView->numberOfCellObjects() <= 12);
    // The lower bound matters as much as the upper one, since a grid that made no cells would also
    // meet the limit of 12.
    QVERIFY(mall->CollectView->numberOfCellObjects() > 0);
}

void tst_ScoreMall::lotteryNotificationWhileOpenOnly()
{
    auto *mall = f->openMall();
    QVERIFY(ScoreMallFixture::waitLoaded(mall));
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("GoBigRotary"));
    // There is no wait here: the page has to be open by the time the post returns.
    QCOMPARE(f->pages<RotaryView>().size(), 1);
    // Clears away the lottery page just opened, so that the final check sees only what the second
    // post causes.
    f->closePagesBut(mall);
    // Once the mall is closed it must no longer answer the notification; a registration left
    // behind would open a page nobody asked for.
    mall->back();
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("GoBigRotary"));
    QVERIFY(f->pages<RotaryView>().isEmpty());
}

void tst_ScoreMall::screenshots()
{
    auto *mall = f->openMall();
    QVERIFY(ScoreMallFixture::waitLoaded(mall));
    // The strip of entry buttons comes with a request of its own, so loaded goods do not mean it
    // is there yet.
    QVERIFY(TestSupport::waitFor([&] { return mall->ChooseBtnView != nullptr; }));
    QVERIFY(!TestSupport::screenshot(mall, QStringLiteral("points-mall-list")).isEmpty());
    TestSupport::click(mall->edit);
    QVERIFY(!TestSupport::screenshot(mall, QStringLiteral("points-mall-grid")).isEmpty());
}

void tst_ScoreMall::goodsRequestSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    auto *mall = f->openMall();
    QVERIFY(ScoreMallFixture::waitLoaded(mall));
    TestSupport::FaultStep step;
    step.service = QStringLiteral("GoodsWebService");
    step.method = QStringLiteral("getMainShowGoods");
    step.action = QStringLiteral("get_IntegralGoods");
    step.refusal = TestSupport::RefusalNotice::Nothing; // the mall shows no message of its own
    // The tap stores the category id before it sends the request, so this key changes even when
    // the request fails.
    step.mayChange = { QStringLiteral("parent_id") };
    step.act = [&] { TestSupport::click(mall->BtnArray.at(1)); };
    // Five goods can only be the second category's, as the list held ten before the tap.
    step.succeeded = [&] { return mall->DataSource.size() == 5; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // The page stays usable: the switch and the other category still work.
    TestSupport::click(mall->edit);
    QVERIFY(!mall->CollectView->isHidden());
}

void tst_ScoreMall::openingRequestsSurviveFaults_data()
{
    // Each of the three opening requests is combined with the faults, so that one failing reply at
    // a time meets an otherwise healthy opening.
    TestSupport::FaultMatrix::addRows({ QStringLiteral("get_category"), QStringLiteral("get_advertising"),
                                        QStringLiteral("get_diy_button") });
}

void tst_ScoreMall::openingRequestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    // A QPointer, because the act can replace the page and the checks must see null, not a
    // dangling pointer, if it is gone.
    QPointer<ScoreMall> mall;
    TestSupport::FaultStep step;
    step.service = request == u"get_category" ? QStringLiteral("GoodsWebService") : QStringLiteral("AddressService");
    step.action = request;
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChange = { QStringLiteral("parent_id") };
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // Opening is itself the step under test, so a repeat starts from a new page. The earlier mall
    // is deleted first, so that two do not exist side by side.
    step.act = [&] {
        if (mall)
            delete mall;
        mall = f->openMall();
    };
    // Each request is judged by the view built from its reply: the category bar, the advertising
    // scroller or the strip of entry buttons.
    step.succeeded = [&] {
        if (!mall)
            return false;
        if (request == u"get_category")
            return mall->SegView != nullptr;
        if (request == u"get_advertising")
            return mall->AdsScroll != nullptr;
        // Every seeded entry button of the strip.
        const int buttons = f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM diy_buttons WHERE location = 1")).toInt();
        // The expected number is read from the server's own table, and requiring more than zero
        // keeps an empty table from counting as success.
        return buttons > 0 && mall->ChooseBtnView != nullptr
            && mall->ChooseBtnView->findChildren<Kit::Control *>().size() == buttons;
    };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // Whatever failed, the goods are listed.
    QVERIFY(ScoreMallFixture::waitLoaded(mall));
}

void tst_ScoreMall::goodsAddressSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    auto *mall = f->openMall();
    QVERIFY(ScoreMallFixture::waitLoaded(mall));
    TestSupport::FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.method = QStringLiteral("GetConfigKey");
    // Without an address template nothing opens, silently.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    // Behaviour records may be written during the step, so a change in this table is not held
    // against it.
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // Calls the mall's own method for the first goods directly, so the result does not depend on
    // where a cell lies or whether it has been made.
    step.act = [&] { mall->openGoods(0); };
    step.succeeded = [&] { return !f->pages<ScoreGoodsInfo>().isEmpty(); };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_ScoreMall)
#include "tst_ScoreMall.moc"
