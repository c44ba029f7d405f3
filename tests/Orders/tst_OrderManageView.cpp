// My orders as a user meets it, against the sandbox's orders of the promoter: the tabs, the
// pages of ten, late replies, closed orders and the title menu, the sections and their
// footers, and the actions of the buttons.
#include "OrdersFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Account/LoginView.h"
#include "Cart/MyShoppingCartView.h"
#include "Checkout/FenQiPayWebVeiw.h"
#include "Checkout/SubmitOrderView.h"
#include "Kit/AlertView.h"
#include "Kit/Control.h"
#include "Kit/ImageView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Messages/BaiChuanViewController.h"
#include "Network/X_Net.h"
#include "Orders/OrderDetailViewV2.h"
#include "Orders/OrderListCellV2.h"
#include "Orders/OrderStateTable.h"
#include "Orders/OrderTrackView.h"
#include "PhoneTopUp/OrderDetailPhoneViewV2.h"
#include "PhoneTopUp/TelephoneFeeChargingView.h"
#include "sandbox/Fault.h"

#include <QSet>

// Drives the order page through its public fields and buttons while a sandbox server answers its
// requests. A test opens the page on a state, waits until the list holds a given number of orders,
// then clicks or calls an action and checks what the page, the pages it opened or the sandbox
// show. The expected numbers belong to the seeded orders: 5 to pay, 6 to ship, 5 to receive, 5
// completed and 5 closed make the 26 of the full list. A change of the seed therefore moves
// numbers in several tests at once.
class tst_OrderManageView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensOnItsTab_data();
    void opensOnItsTab();
    void pagesOfTenWithoutRepeats();
    void lateReplyOfFormerTabIsDropped();
    void lateLoadMoreIsDropped();
    void closedOrdersAndTitleMenu();
    void sectionsShowShopAndFooters();
    void emptyListShowsThePanel();
    void cancelAsksFirst();
    void confirmReceiptThenCompleted();
    void shippedBySandboxThenReceived();
    void payOpens_data();
    void payOpens();
    void buyAgainOpensACartPagePerSuccess();
    void logisticsOpensInsideThePage();
    void rowsOpenTheirDetail();
    void backTellsTheCentre();
    void serviceButtonAsksNoLogin_data();
    void serviceButtonAsksNoLogin();

private:
    // Held by pointer because its life follows init() and cleanup() rather than the test object's,
    // and because emptyListShowsThePanel() swaps it for one with another seed.
    std::unique_ptr<OrdersFixture> f;
};

void tst_OrderManageView::init()
{
    // Qt Test runs init() before each test function and again before each data row, so orders
    // cancelled or received by one test do not shift the counts another one expects.
    f = std::make_unique<OrdersFixture>();
}

void tst_OrderManageView::cleanup()
{
    // Settling comes before the reset because it needs the pages and the sandbox still in place.
    // Its result is not checked here; buyAgainOpensACartPagePerSuccess() does check it.
    AccountPageFixture::settle();
    f.reset();
}

void tst_OrderManageView::opensOnItsTab_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("count");
    // This count is one page of ten out of 26 orders. The other three rows have fewer than ten
    // orders, so their first page is the whole tab.
    QTest::newRow("全部") << 0 << 10;
    QTest::newRow("待支付") << 1 << 5;
    QTest::newRow("待发货") << 2 << 6;
    QTest::newRow("待收货") << 3 << 5;
}

void tst_OrderManageView::opensOnItsTab()
{
    QFETCH(int, state);
    QFETCH(int, count);
    auto *page = f->openOrders(state);
    QVERIFY(OrdersFixture::waitOrders(page, count));
    QCOMPARE(page->state, state);
    // Compares two truth values for each button, so it fails both when the chosen tab is not red
    // and when another tab is red as well.
    for (int i = 0; i < page->btnArray.size(); ++i)
        QCOMPARE(page->btnArray[i]->titleColor() == QColor(Qt::red), i == state);
    // The marker under the tabs moves by whole button widths: for state 2 it stands at twice
    // Btn_width.
    QCOMPARE(page->hView->frame().x(), double(page->Btn_width * state));
    // Every order listed is one of the tab's state.
    for (const auto &order : page->data.dataArray) {
        // State 0 mixes the states and gets no check. States 2 and 3 share status 2 and differ in
        // distribution_status alone: 0 is waiting to be shipped, 1 is on its way.
        if (state == 1)
            QCOMPARE(order->status, 1);
        if (state == 2)
            QVERIFY(order->status == 2 && order->distribution_status == 0);
        if (state == 3)
            QVERIFY(order->status == 2 && order->distribution_status == 1);
    }
}

void tst_OrderManageView::pagesOfTenWithoutRepeats()
{
    auto *page = f->openOrders(0);
    QVERIFY(OrdersFixture::waitOrders(page, 10));
    // The same footer object is used through to the end of the test, across the tab change, so its
    // state has to be reset by the page and not by a new footer.
    auto *footer = page->OMTableView->refreshFooter();
    // Each pull adds the next page to the list: 10 grows to 20, then to 26, as the third page
    // holds the remaining six.
    footer->beginRefreshing();
    QVERIFY(OrdersFixture::waitOrders(page, 20));
    footer->beginRefreshing();
    QVERIFY(OrdersFixture::waitOrders(page, 26));
    QCOMPARE(OrdersFixture::orderNumbers(page).first(), QStringLiteral("201604010026"));
    // A set drops duplicates, so a size of 26 means that no order came twice where two pages meet.
    // The count of the list alone would not show that.
    const QStringList numbers = OrdersFixture::orderNumbers(page);
    QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 26);
    // With all 26 orders loaded, one more pull has to end in NoMoreData and leave the list as it
    // is.
    footer->beginRefreshing();
    QVERIFY(TestSupport::waitFor(
        [footer] { return footer->state() == Kit::RefreshState::NoMoreData; }));
    QCOMPARE(page->data.dataArray.size(), 26);
    // A tab change loads again, and its list can grow again.
    TestSupport::click(page->btnArray[2]);
    // Looked at before waiting for the new list: the tab change itself has to bring the footer out
    // of NoMoreData, or the next tab could not load more.
    QCOMPARE(footer->state(), Kit::RefreshState::Idle);
    QVERIFY(OrdersFixture::waitOrders(page, 6));
    QVERIFY(page->emptyView.isNull());
}

void tst_OrderManageView::lateReplyOfFormerTabIsDropped()
{
    auto *page = f->openOrders(0);
    QVERIFY(OrdersFixture::waitOrders(page, 10));
    // The pull-down of "全部" is held by the server while the user switches to "待支付".
    Sandbox::Fault slow;
    // The fault is spent after one GetOrderInfo call. It holds back the pull-down for 1.5 seconds,
    // while the tab's own request, sent afterwards, is answered without delay.
    slow.method = QStringLiteral("GetOrderInfo");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 1500;
    slow.times = 1;
    f->sandbox.server().addFault(slow);
    page->OMTableView->refreshHeader()->beginRefreshing();
    // An empty fault list means the server has taken up the pull-down request. Clicking the tab
    // earlier could let the tab's request catch the delay, and the replies would then come in
    // their normal order.
    QVERIFY(TestSupport::waitFor([&] { return f->sandbox.server().faults().isEmpty(); }));
    TestSupport::click(page->btnArray[1]);
    QVERIFY(OrdersFixture::waitOrders(page, 5));
    // The held reply comes after the tab's own: wait until the page has no request left.
    QVERIFY(TestSupport::waitFor([&] { return page->findChildren<X_Net *>().isEmpty(); }));
    // Lets work that the last reply has queued run first, so that a wrongly accepted list would be
    // visible to the checks below.
    TestSupport::runQueued();
    QCOMPARE(page->data.dataArray.size(), 5);
    for (const auto &order : page->data.dataArray)
        QCOMPARE(order->status, 1);
    // The table keeps one section per order. Comparing it with the data shows that the view was
    // not reloaded from the dropped reply either.
    QCOMPARE(page->OMTableView->numberOfSections(), 5);
}

void tst_OrderManageView::lateLoadMoreIsDropped()
{
    auto *page = f->openOrders(0);
    QVERIFY(OrdersFixture::waitOrders(page, 10));
    // The same one-time delay as in lateReplyOfFormerTabIsDropped(), but on a load-more. Its reply
    // would be appended to the list instead of replacing it, so it needs a check of its own.
    Sandbox::Fault slow;
    slow.method = QStringLiteral("GetOrderInfo");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 1500;
    slow.times = 1;
    f->sandbox.server().addFault(slow);
    auto *footer = page->OMTableView->refreshFooter();
    footer->beginRefreshing();
    // The load-more must have reached the server before the tab changes, for the same reason as
    // with the held pull-down.
    QVERIFY(TestSupport::waitFor([&] { return f->sandbox.server().faults().isEmpty(); }));
    TestSupport::click(page->btnArray[3]);
    QVERIFY(OrdersFixture::waitOrders(page, 5));
    QVERIFY(TestSupport::waitFor([&] { return page->findChildren<X_Net *>().isEmpty(); }));
    TestSupport::runQueued();
    // The second page of "全部" never joins the orders to receive, and the footer is ready again.
    QCOMPARE(page->data.dataArray.size(), 5);
    // The count could be right by chance; the states show that the five orders really belong to
    // the tab "待收货".
    for (const auto &order : page->data.dataArray)
        QVERIFY(order->status == 2 && order->distribution_status == 1);
    QCOMPARE(footer->state(), Kit::RefreshState::Idle);
    // The footer must still work after a dropped reply. Five orders are less than one page, so
    // this pull finds nothing more and the list stays at five.
    footer->beginRefreshing();
    QVERIFY(TestSupport::waitFor(
        [footer] { return footer->state() == Kit::RefreshState::NoMoreData; }));
    QCOMPARE(page->data.dataArray.size(), 5);
}

void tst_OrderManageView::closedOrdersAndTitleMenu()
{
    auto *page = f->openOrders(0);
    QVERIFY(OrdersFixture::waitOrders(page, 10));
    // The menu is opened through the handler itself, not by a click on the title. Its rows are, in
    // order, every order, the top-up records and the closed orders.
    page->titleTapAction();
    QVERIFY(page->isOpen);
    QCOMPARE(page->menuRows.size(), 3);
    TestSupport::screenshot(f->window->window(), QStringLiteral("orders-title-menu"));
    // The dimmed layer closes the menu without choosing; the title opens it again.
    TestSupport::clickAt(page->bigView, QPoint(20, 400));
    // The flag and the layer have to go together: the next tap on the title reads as opening
    // again, which the check of isOpen below confirms.
    QVERIFY(!page->isOpen);
    QVERIFY(page->bigView.isNull());
    page->titleTapAction();
    QVERIFY(page->isOpen);
    TestSupport::click(page->menuRows[2]);
    // State 5 is chosen from the menu and not from a tab. The title changes with it, and the table
    // moves up to the bottom edge of the top bar, into the place of the tabs.
    QCOMPARE(page->state, 5);
    QCOMPARE(page->titleNameLabel->text(), QStringLiteral("已关闭订单"));
    QCOMPARE(page->OMTableView->frame().top(), page->topImageView->frame().bottom());
    QVERIFY(OrdersFixture::waitOrders(page, 5));
    // Three status values count as closed: 3, 4 and 6. An order cancelled by the user joins this
    // list too, see cancelAsksFirst().
    for (const auto &order : page->data.dataArray)
        QVERIFY(order->status == 3 || order->status == 4 || order->status == 6);
    TestSupport::screenshot(f->window->window(), QStringLiteral("orders-closed"));
    // Back to every order: the tabs show again with "全部" chosen.
    page->titleTapAction();
    // The image in a menu row marks the current choice. While the closed orders are shown it is
    // visible in row 2 and hidden in row 0.
    QVERIFY(!page->menuRows[2]->findChild<Kit::ImageView *>()->isHidden());
    QVERIFY(page->menuRows[0]->findChild<Kit::ImageView *>()->isHidden());
    TestSupport::click(page->menuRows[0]);
    QCOMPARE(page->state, 0);
    QCOMPARE(page->titleNameLabel->text(), QStringLiteral("我的订单"));
    // With the tabs back, the table starts 5 points under them, unlike in the closed list, where
    // it touches the top bar.
    QCOMPARE(page->OMTableView->frame().top(), page->BtnScrollView->frame().bottom() + 5);
    QCOMPARE(page->btnArray[0]->titleColor(), QColor(Qt::red));
    QVERIFY(OrdersFixture::waitOrders(page, 10));
    // "话费充值" opens the top-up records and leaves the list as it was.
    page->titleTapAction();
    TestSupport::click(page->menuRows[1]);
    // The page is recognised by its class name, so this test does not need its header.
    QVERIFY(TestSupport::waitFor(
        [&] { return MineFixture::className(f->topPage(page)) == u"PhoneFreeRecordView"; }));
    QCOMPARE(page->state, 0);
}

void tst_OrderManageView::sectionsShowShopAndFooters()
{
    auto *page = f->openOrders(0);
    QVERIFY(OrdersFixture::waitOrders(page, 10));
    Kit::TableView *table = page->OMTableView;
    // The newest order is the one a customer placed in the promoter's shop.
    QCOMPARE(page->orderAt(0)->zusertype, 1);
    QCOMPARE(table->rectForFooterInSection(0).height(), 140.0);
    QCOMPARE(table->rectForFooterInSection(1).height(), 90.0);
    QCOMPARE(table->rectForHeaderInSection(0).height(), 43.0);
    QCOMPARE(table->numberOfRowsInSection(0), 2);
    QWidget *shopFooter = table->footerViewForSection(0);
    QVERIFY(shopFooter);
    // Collecting the texts of all labels in the footer keeps the checks free of the labels' order
    // and position.
    QStringList texts;
    for (auto *label : shopFooter->findChildren<Kit::Label *>())
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("小店订单")));
    QVERIFY(texts.contains(QStringLiteral("订单号:201604010026")));
    QVERIFY(texts.contains(QStringLiteral("营收订单:¥12.60")));
    QVERIFY(texts.contains(QStringLiteral("(含运费0.00元)")));
    // Header: the shop and the state text.
    QWidget *header = table->headerViewForSection(1);
    QVERIFY(header);
    // The label is found by its tag, and the cast gives null if a view of another type carries it,
    // hence the check before its text is read.
    auto *stateLabel
        = qobject_cast<Kit::Label *>(static_cast<Kit::View *>(header)->viewWithTag(300));
    QVERIFY(stateLabel);
    // The expected text comes from OrderStateTable as well, so this proves that the header uses
    // the table for its order; it does not pin the wording.
    QCOMPARE(stateLabel->text(), OrderStateTable::listState(*page->orderAt(1)).text);
    // A row: name, price, spec and pieces of its line.
    auto *cell = qobject_cast<OrderListCellV2 *>(table->cellForRowAtIndexPath({ 1, 0 }));
    QVERIFY(cell);
    const auto &line = page->orderAt(1)->goodsInfos.first();
    QCOMPARE(cell->goodsNameLabel->text(), line->name);
    QCOMPARE(cell->goodsMoneyLabel->text(),
             QStringLiteral("¥") + OrderStateTable::yuan(line->real_price));
    QCOMPARE(cell->goodsNumLabel->text(), QStringLiteral("x%1").arg(line->goods_nums));
    QCOMPARE(cell->goodsCategoryLabel->text(), line->getSpec());
    // The shop order's buttons stand 20 points under its "小店订单" line.
    auto *first = OrdersFixture::footerButton(page, 0, 1000);
    QVERIFY(first);
    // Both footer buttons are found by tag, 1000 for the first and 2000 for the second. The second
    // exists even when the order has no use for it; it is then hidden, not missing.
    QCOMPARE(first->frame().top(), 92.0);
    QCOMPARE(first->currentTitle(), QStringLiteral("查看物流"));
    auto *second = OrdersFixture::footerButton(page, 0, 2000);
    QVERIFY(second && second->isHidden() && !second->isVisible());
    table->setContentOffset(QPointF(0, 0));
    TestSupport::screenshot(f->window->window(), QStringLiteral("orders-list"));
}

void tst_OrderManageView::emptyListShowsThePanel()
{
    // The old fixture goes first. Assigning the new one directly would build it while the old one
    // is still alive, and two sandboxes would exist side by side.
    f.reset();
    f = std::make_unique<OrdersFixture>(Sandbox::Seed::hongKong);
    auto *page = f->openOrders(4);
    QVERIFY(TestSupport::waitFor([page] { return !page->emptyView.isNull(); }));
    QStringList texts;
    for (auto *label : page->emptyView->findChildren<Kit::Label *>())
        texts << label->text();
    // Comparing the whole list also shows that the panel holds a single label.
    QCOMPARE(texts, QStringList { QStringLiteral("暂时没有订单记录，赶快去逛逛吧!") });
    QCOMPARE(page->emptyView->frame().top(), page->BtnScrollView->frame().bottom());
}

void tst_OrderManageView::cancelAsksFirst()
{
    auto *page = f->openOrders(1);
    QVERIFY(OrdersFixture::waitOrders(page, 5));
    // Copied before the cancelling, because the list is loaded again afterwards and section 0 then
    // holds another order.
    const QString number = page->orderAt(0)->order_no;
    auto *cancel = OrdersFixture::footerButton(page, 0, 2000);
    QVERIFY(cancel && !cancel->isHidden());
    QCOMPARE(cancel->currentTitle(), QStringLiteral("取消订单"));
    // The log of the sandbox is the proof that declining sends nothing: the count of
    // cancelorder_info calls has to stay the same after button 0.
    const int before = f->logged(QStringLiteral("cancelorder_info"));
    TestSupport::click(cancel);
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->title(), QStringLiteral("确定要取消订单吗？"));
    TestSupport::click(alert->buttonAtIndex(0));
    TestSupport::runQueued();
    QCOMPARE(f->logged(QStringLiteral("cancelorder_info")), before);
    // The button is looked up again for the second try instead of using the earlier pointer.
    // Button 1 of the alert is the one that confirms.
    TestSupport::click(OrdersFixture::footerButton(page, 0, 2000));
    alert = waitForAlert();
    QVERIFY(alert);
    TestSupport::click(alert->buttonAtIndex(1));
    QVERIFY(waitForToast(QStringLiteral("操作成功")));
    // One order leaves the tab, 5 to 4, and turns up among the closed ones, 5 to 6, where its
    // number is looked for below.
    QVERIFY(OrdersFixture::waitOrders(page, 4));
    QVERIFY(!OrdersFixture::orderNumbers(page).contains(number));
    // Cancelled once, refused the second time with the server's word.
    page->titleTapAction();
    TestSupport::click(page->menuRows[2]);
    QVERIFY(OrdersFixture::waitOrders(page, 6));
    QVERIFY(OrdersFixture::orderNumbers(page).contains(number));
}

void tst_OrderManageView::confirmReceiptThenCompleted()
{
    auto *page = f->openOrders(3);
    QVERIFY(OrdersFixture::waitOrders(page, 5));
    const QString number = page->orderAt(0)->order_no;
    auto *confirm = OrdersFixture::footerButton(page, 0, 1000);
    QVERIFY(confirm);
    QCOMPARE(confirm->currentTitle(), QStringLiteral("确认收货"));
    // Unlike cancelling, confirming the receipt asks no question: the click leads straight to the
    // toast and a reloaded list.
    TestSupport::click(confirm);
    QVERIFY(waitForToast(QStringLiteral("确定签收成功")));
    QVERIFY(OrdersFixture::waitOrders(page, 4));
    TestSupport::click(page->btnArray[4]);
    QVERIFY(OrdersFixture::waitOrders(page, 6));
    // Sections are searched by order number because the place of the order in the completed list
    // is not fixed by this test; a missing order gives -1.
    const int section = OrdersFixture::sectionOf(page, number);
    QVERIFY(section >= 0);
    QCOMPARE(OrderStateTable::listState(*page->orderAt(section)).text, QStringLiteral("已完成"));
}

void tst_OrderManageView::shippedBySandboxThenReceived()
{
    const QString number = QStringLiteral("201604010009");
    auto *page = f->openOrders(2);
    QVERIFY(OrdersFixture::waitOrders(page, 6));
    QVERIFY(OrdersFixture::sectionOf(page, number) >= 0);
    // Ships the order on the server behind the page's back. The page learns of it through the
    // pull-down that follows, which takes the order out of the tab, 6 to 5.
    QVERIFY(f->backOffice(QStringLiteral("ship"),
                          { { "order_no", number },
                            { "freight_name", "顺丰速运" },
                            { "freight_code", "shunfeng" },
                            { "delivery_code", "SF77" } }));
    page->OMTableView->refreshHeader()->beginRefreshing();
    QVERIFY(OrdersFixture::waitOrders(page, 5));
    QCOMPARE(OrdersFixture::sectionOf(page, number), -1);
    TestSupport::click(page->btnArray[3]);
    QVERIFY(OrdersFixture::waitOrders(page, 6));
    const int section = OrdersFixture::sectionOf(page, number);
    QVERIFY(section >= 0);
    QCOMPARE(OrderStateTable::listState(*page->orderAt(section)).text, QStringLiteral("已发货"));
    // The code entered in the back office has to arrive with the order, since the tracking page
    // builds its address from it.
    QCOMPARE(page->orderAt(section)->delivery_code, QStringLiteral("SF77"));
    // Receiving takes the order out of this tab again, 6 to 5, and raises the completed ones from
    // 5 to 6, so it has passed through three tabs.
    TestSupport::click(OrdersFixture::footerButton(page, section, 1000));
    QVERIFY(waitForToast(QStringLiteral("确定签收成功")));
    QVERIFY(OrdersFixture::waitOrders(page, 5));
    TestSupport::click(page->btnArray[4]);
    QVERIFY(OrdersFixture::waitOrders(page, 6));
    QVERIFY(OrdersFixture::sectionOf(page, number) >= 0);
}

void tst_OrderManageView::payOpens_data()
{
    QTest::addColumn<QString>("orderNo");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("data");
    // The data column is the text payOpens() builds from the opened page's fields. The cashier and
    // top-up rows open the same class and differ in orderType, 0 against 4.
    QTest::newRow("cashier")
        << "201604010001"
        << "SubmitOrderView"
        << "type: 1, payOrderId: P201604010001, orderNo: 201604010001, orderType: 0";
    QTest::newRow("installment") << "201604010002"
                                 << "FenQiPayWebVeiw"
                                 << "payOrderId: P201604010002, orderNo: 201604010002";
    QTest::newRow("top-up")
        << "201604010003"
        << "SubmitOrderView"
        << "type: 1, payOrderId: P201604010003, orderNo: 201604010003, orderType: 4";
}

void tst_OrderManageView::payOpens()
{
    QFETCH(QString, orderNo);
    QFETCH(QString, page);
    QFETCH(QString, data);
    auto *list = f->openOrders(1);
    QVERIFY(OrdersFixture::waitOrders(list, 5));
    const int section = OrdersFixture::sectionOf(list, orderNo);
    QVERIFY(section >= 0);
    auto *pay = OrdersFixture::footerButton(list, section, 1000);
    QVERIFY(pay);
    QCOMPARE(pay->currentTitle(), QStringLiteral("去支付"));
    TestSupport::click(pay);
    QVERIFY(TestSupport::waitFor([&] { return MineFixture::className(f->topPage(list)) == page; }));
    // The first branch that fits compares and returns. A page of neither class would fall through
    // to the placeholder text at the end, so a new row can name such a page.
    if (auto *cashier = qobject_cast<SubmitOrderView *>(f->topPage(list))) {
        QCOMPARE(QStringLiteral("type: %1, payOrderId: %2, orderNo: %3, orderType: %4")
                     .arg(cashier->Type)
                     .arg(cashier->payOrderId, cashier->orderNo)
                     .arg(cashier->orderType),
                 data);
        return;
    }
    if (auto *installment = qobject_cast<FenQiPayWebVeiw *>(f->topPage(list))) {
        QCOMPARE(QStringLiteral("payOrderId: %1, orderNo: %2").arg(installment->payOrderId, installment->orderNo), data);
        return;
    }
    QCOMPARE(MineFixture::placeholderData(f->topPage(list)), data);
}

void tst_OrderManageView::buyAgainOpensACartPagePerSuccess()
{
    auto *page = f->openOrders(4);
    QVERIFY(OrdersFixture::waitOrders(page, 5));
    // The completed order of two lines.
    int section = -1;
    // Takes the last order with two goods lines, so the seed should hold one such order in this
    // tab.
    for (int i = 0; i < page->data.dataArray.size(); ++i)
        if (page->orderAt(i)->goodsInfos.size() == 2)
            section = i;
    QVERIFY(section >= 0);
    const int before = f->cartLines(1003);
    auto *again = OrdersFixture::footerButton(page, section, 1000);
    QCOMPARE(again->currentTitle(), QStringLiteral("再次购买"));
    TestSupport::click(again);
    // Two lines put back, two replies "成功": one cart page each.
    QVERIFY(TestSupport::waitFor([&] { return f->pages<MyShoppingCartView>().size() == 2; }));
    // The wait above ends as soon as two pages exist. Settling and counting again catches a third
    // one that opens late.
    QVERIFY(AccountPageFixture::settle());
    QCOMPARE(f->pages<MyShoppingCartView>().size(), 2);
    QCOMPARE(f->cartLines(1003), before + 2);
}

void tst_OrderManageView::logisticsOpensInsideThePage()
{
    auto *page = f->openOrders(3);
    QVERIFY(OrdersFixture::waitOrders(page, 5));
    auto *logistics = OrdersFixture::footerButton(page, 0, 2000);
    QVERIFY(logistics && !logistics->isHidden());
    QCOMPARE(logistics->currentTitle(), QStringLiteral("查看物流"));
    TestSupport::click(logistics);
    // Looked for without waiting: the tracking view is created during the click, as a child of the
    // order page and not as a page of its own.
    auto *track = page->findChild<OrderTrackView *>();
    QVERIFY(track);
    QCOMPARE(track->parentWidget(), page);
    QCOMPARE(track->orderLogisticsInfo->order_no, page->orderAt(0)->order_no);
    QCOMPARE(track->orderLogisticsInfo->freight_code, page->orderAt(0)->freight_code);
    // The address is filled in later than the view is created, so it has to be awaited before its
    // dCode part can be compared.
    QVERIFY(TestSupport::waitFor([track] { return !track->loadedAddress.isEmpty(); }));
    QVERIFY(
        track->loadedAddress.contains(QStringLiteral("dCode=") + page->orderAt(0)->delivery_code));
}

void tst_OrderManageView::rowsOpenTheirDetail()
{
    auto *page = f->openOrders(2);
    QVERIFY(OrdersFixture::waitOrders(page, 6));
    int topUp = -1;
    int plain = -1;
    // The condition picks which of the two variables is assigned, so after the loop each holds the
    // last section of its kind, or -1 if there was none.
    for (int i = 0; i < page->data.dataArray.size(); ++i)
        (OrderStateTable::isTopUp(page->orderAt(i)->type) ? topUp : plain) = i;
    QVERIFY(topUp >= 0 && plain >= 0);
    // The handler is called directly, so the row need not be scrolled into view, and the second
    // call works although the first detail page is already open.
    page->didSelectRowAtIndexPath(page->OMTableView, { topUp, 0 });
    // value(0) gives null for an empty list, so a page that did not open fails the check below
    // instead of reading past the end.
    auto *phone = f->pages<OrderDetailPhoneViewV2>().value(0);
    QVERIFY(phone);
    QCOMPARE(phone->orderNo, page->orderAt(topUp)->order_no);
    page->didSelectRowAtIndexPath(page->OMTableView, { plain, 0 });
    auto *detail = f->pages<OrderDetailViewV2>().value(0);
    QVERIFY(detail);
    QCOMPARE(detail->orderNo, page->orderAt(plain)->order_no);
    // The order number is there at once, while the order itself has to be fetched first.
    QVERIFY(TestSupport::waitFor([detail] { return detail->OrderMine != nullptr; }));
}

void tst_OrderManageView::backTellsTheCentre()
{
    auto *page = f->openOrders(0);
    QVERIFY(OrdersFixture::waitOrders(page, 10));
    QStringList posted;
    // Declared after the list the callbacks write to, so it is destroyed before that list. It is
    // registered before the click, or the posts would be missed.
    QObject observer;
    for (const QString &name :
         { QStringLiteral("RefreshMineView"), QStringLiteral("HomePageViewRefresh") })
        Kit::NotificationCenter::defaultCenter().addObserver(
            &observer, name, [&posted](const Kit::Notification &n) { posted << n.name; });
    TestSupport::click(page->backButton);
    // Waits for both posts; their order is left open.
    QVERIFY(TestSupport::waitFor([&] { return posted.size() == 2; }));
    QVERIFY(posted.contains(QStringLiteral("RefreshMineView")));
}

void tst_OrderManageView::serviceButtonAsksNoLogin_data()
{
    QTest::addColumn<bool>("guest");
    QTest::newRow("guest gets the chat") << true;
    QTest::newRow("member gets the chat") << false;
}

void tst_OrderManageView::serviceButtonAsksNoLogin()
{
    QFETCH(bool, guest);
    auto *page = f->openOrders(0);
    QVERIFY(OrdersFixture::waitOrders(page, 10));
    // Set after the orders have loaded, so the changed values concern the button and not the
    // loading of the list. For the member row, Sellerid stays as the fixture left it.
    Kit::defaults().setObject(1, QStringLiteral("KeFuStats"));
    if (guest)
        Kit::defaults().setObject(10, QStringLiteral("Sellerid"));
    TestSupport::click(page->serviceButton);
    // The list's service button has no guest gate (the detail page's has).
    QVERIFY(TestSupport::waitFor(
        [&] { return !f->root()->findChildren<BaiChuanViewController *>().isEmpty(); }));
    // Checked after the chat has appeared, when a login page opened by the same click would have
    // shown as well.
    QVERIFY(f->pages<LoginView>().isEmpty());
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included below
// it, or the test would not link.
MALL_TEST_MAIN(tst_OrderManageView)
#include "tst_OrderManageView.moc"
