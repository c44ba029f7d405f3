// The order detail page as a user meets it, against the sandbox's orders of the promoter: the
// state and footer by state, the fold of the goods lines, the money rows by payment parts,
// invoice, message and shop-order marks, reloads, and its actions.
#include "OrdersFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Account/LoginView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/AlertView.h"
#include "Kit/Control.h"
#include "Kit/NotificationCenter.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Orders/OrderDetailAmounts.h"
#include "Orders/OrderDetailViewV2.h"
#include "Orders/OrderTrackView.h"
#include "Platform/TestAnalyticsClient.h"
#include "Points/ScoreGoodsInfo.h"

namespace {

// Collects the texts of the labels at any depth below a view, in child order, skipping empty ones.
// Hidden labels count too, as visibility is not looked at. A null view gives an empty list, so a
// missing block is reported as a missing text and does not crash.
QStringList detailTexts(QWidget *view)
{
    QStringList out;
    if (!view)
        return out;
    for (auto *label : view->findChildren<Kit::Label *>())
        if (!label->text().isEmpty())
            out << label->text();
    return out;
}

// What is wrong with the texts of a view: a text that should be there and is not, or one that
// should not and is; empty when all hold.
QString textsAmiss(QWidget *view, const QStringList &present, const QStringList &absent)
{
    // contains() compares whole label texts, so "40" is not found inside "¥40.00". The first
    // mismatch is returned together with the texts found, which makes the failure message readable
    // without a screenshot.
    const QStringList texts = detailTexts(view);
    for (const QString &text : present)
        if (!texts.contains(text))
            return text + QStringLiteral(" missing from ") + texts.join(QStringLiteral(" | "));
    for (const QString &text : absent)
        if (texts.contains(text))
            return text + QStringLiteral(" shown in ") + texts.join(QStringLiteral(" | "));
    return QString();
}

} // namespace

// Opens the detail page on orders in the sandbox and checks what it builds from the reply. open()
// returns after the first load, and the tests then read the page's fields or find its blocks by
// tag. Orders the seed lacks are inserted into the store before the page opens, while actions such
// as cancel and receipt are followed until the page shows the new state.
class tst_OrderDetailViewV2 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void stateAndFooter_data();
    void stateAndFooter();
    void foldPastThreeLines_data();
    void foldPastThreeLines();
    void amountRowsByPayParts_data();
    void amountRowsByPayParts();
    void amountRowsAddUpToThePaid_data();
    void amountRowsAddUpToThePaid();
    void invoiceMessageAndShopMarks();
    void reloadReplacesContent();
    void confirmReceiptShowsCompleted();
    void cancelShowsCancelled();
    void logisticsWithAndWithoutCarrier();
    void goodsTapOpensGoodsPage();
    void pointsGoodsTapOpensPointsPage();
    void pointsOrderLineShowsItsPoints();
    void guestAskingForServiceGetsLogin();
    void orderNotFoundLeavesThePageUsable();
    void bareOrderStillShows();

private:
    OrderDetailViewV2 *open(const QString &orderNo, const QVariant &type = 0);
    std::unique_ptr<OrdersFixture> f;
};

void tst_OrderDetailViewV2::init()
{
    f = std::make_unique<OrdersFixture>();
}

// Settles pending work before the fixture goes, so replies and queued calls do not arrive at a
// page that is being destroyed.
void tst_OrderDetailViewV2::cleanup()
{
    AccountPageFixture::settle();
    f.reset();
}

// Opens the page and waits until a load has been counted and the fixture has settled. The wait's
// result is dropped: a load that never came, or an order that was not found, shows as a null
// OrderMine, which most tests check next.
OrderDetailViewV2 *tst_OrderDetailViewV2::open(const QString &orderNo, const QVariant &type)
{
    auto *page
        = ShareView::open<OrderDetailViewV2>(Kit::Screen::bounds(), qint64(1), orderNo, type);
    TestSupport::waitFor([page] { return page->loadCount > 0 && AccountPageFixture::settle(1); });
    return page;
}

// The second button's title also says whether the button exists: a null QString() means it must be
// hidden. A null shot likewise skips the screenshot.
void tst_OrderDetailViewV2::stateAndFooter_data()
{
    QTest::addColumn<QString>("orderNo");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("second"); // null: hidden
    QTest::addColumn<QString>("shot");
    QTest::newRow("unpaid") << "201604010001"
                            << "等待付款"
                            << "pic_list_1"
                            << "去支付"
                            << "取消订单" << QString();
    QTest::newRow("paid") << "201604010006"
                          << "等待出库"
                          << "pic_list_2"
                          << "查看物流" << QString() << "order-detail-paid";
    QTest::newRow("shipped") << "201604010011"
                             << "已发货"
                             << "pic_list_3"
                             << "确认收货"
                             << "查看物流"
                             << "order-detail-shipped";
    QTest::newRow("completed") << "201604010016"
                               << "已完成"
                               << "pic_list_4"
                               << "再次购买" << QString() << "order-detail-completed";
    QTest::newRow("cancelled") << "201604010021"
                               << "已取消"
                               << "pic_cancel_list"
                               << "再次购买" << QString() << QString();
    QTest::newRow("returned") << "201604010024"
                              << "退货"
                              << "pic_delete_list"
                              << "再次购买" << QString() << QString();
    // Same state text and button as the return above; the picture alone tells the two returns
    // apart.
    QTest::newRow("returned shipped") << "201604010025"
                                      << "退货"
                                      << "pic_delete_money-back"
                                      << "再次购买" << QString() << QString();
}

void tst_OrderDetailViewV2::stateAndFooter()
{
    QFETCH(QString, orderNo);
    QFETCH(QString, state);
    QFETCH(QString, picture);
    QFETCH(QString, main);
    QFETCH(QString, second);
    QFETCH(QString, shot);
    auto *page = open(orderNo);
    QVERIFY(page->OrderMine);
    QCOMPARE(page->orderNoLabel->text(), QStringLiteral("订单号：") + orderNo);
    QCOMPARE(page->orderStateLabel->text(), state);
    QCOMPARE(page->statePictureName, picture);
    QCOMPARE(page->payButton->currentTitle(), main);
    // isNull() and not isEmpty(): a null title in the data stands for a hidden button, so the
    // title below is compared just where one was given.
    QCOMPARE(page->cancelButton->isHidden(), second.isNull());
    if (!second.isNull())
        QCOMPARE(page->cancelButton->currentTitle(), second);
    QCOMPARE(page->kefuButton->currentTitle(), QStringLiteral("联系客服"));
    // The day the order was placed, as the mall seeded it before its own day.
    const QString placed = f->sandbox.server().store().value(QStringLiteral("SELECT created_at FROM orders WHERE order_no = ?"),
                                                             { orderNo }).toString();
    // Nineteen characters are a full date and time. left(11) below keeps the ten of the date and
    // the separator after it, so the label is checked for its day and not for the time.
    QCOMPARE(placed.size(), 19);
    QVERIFY2(page->orderDateLabel->text().startsWith(QStringLiteral("下单日期：") + placed.left(11)), qPrintable(page->orderDateLabel->text()));
    if (!shot.isEmpty())
        TestSupport::screenshot(f->window->window(), shot);
}

void tst_OrderDetailViewV2::foldPastThreeLines_data()
{
    QTest::addColumn<QString>("orderNo");
    QTest::addColumn<int>("lines");
    QTest::newRow("three lines") << "201604010004" << 3;
    QTest::newRow("five lines") << "201604010005" << 5;
}

// Up to three lines the block shows everything and has no fold button. Past three it starts
// folded, and this walks it through unfolding and folding again, checking that what lies below
// moves along.
void tst_OrderDetailViewV2::foldPastThreeLines()
{
    QFETCH(QString, orderNo);
    QFETCH(int, lines);
    auto *page = open(orderNo);
    QVERIFY(page->OrderMine);
    QCOMPARE(page->OrderMine->goodsInfos.size(), lines);
    auto *amounts = page->mainScrollView->viewWithTag(8000);
    QVERIFY(amounts);
    if (lines <= 3) {
        QVERIFY(!page->goodsAllButtonView);
        // A line is 95 points high, so three lines need 285, which is also the height of the
        // folded block.
        QCOMPARE(page->goodsInformationView->frame().height(), 95.0 * lines);
        return;
    }
    QCOMPARE(page->goodsInformationView->frame().height(), 285.0);
    // Five lines less the three on show leave two.
    QCOMPARE(page->goodsAllLabel->text(), QStringLiteral("还有2件"));
    QCOMPARE(page->goodsAllLabel->tag(), 11000);
    const double foldedTop = amounts->frame().top();
    // Folded, the amounts start one point below the button; unfolded, they touch it. The folded
    // top is kept to check that the second tap restores it exactly.
    QCOMPARE(foldedTop, page->goodsAllButtonView->frame().bottom() + 1);
    // The button has to be inside the visible part of the scroll view before it can be clicked.
    page->mainScrollView->scrollRectToVisible(page->goodsAllButtonView->frame(), false);
    TestSupport::click(page->goodsAllButtonView);
    QVERIFY(page->is_open);
    QCOMPARE(page->goodsAllLabel->text(), QStringLiteral("全部"));
    QCOMPARE(page->goodsInformationView->frame().height(), 95.0 * lines);
    QCOMPARE(amounts->frame().top(), page->goodsAllButtonView->frame().bottom());
    // The view with tag 6000 is on show only while the lines are folded, and comes back with the
    // second tap.
    QVERIFY(page->mainScrollView->viewWithTag(6000)->isHidden());
    // The amounts are the last block, so the scrollable height has to grow to their new bottom
    // edge; otherwise the end of the page could not be reached.
    QCOMPARE(page->mainScrollView->contentSize().height(), amounts->frame().bottom());
    TestSupport::screenshot(f->window->window(), QStringLiteral("order-detail-unfolded"));
    // Unfolding two lines pushed the button down by 190 points, so it is scrolled into view again.
    page->mainScrollView->scrollRectToVisible(page->goodsAllButtonView->frame(), false);
    TestSupport::click(page->goodsAllButtonView);
    QVERIFY(!page->is_open);
    QCOMPARE(page->goodsAllLabel->text(), QStringLiteral("还有2件"));
    QCOMPARE(amounts->frame().top(), foldedTop);
    QVERIFY(!page->mainScrollView->viewWithTag(6000)->isHidden());
}

void tst_OrderDetailViewV2::amountRowsByPayParts_data()
{
    QTest::addColumn<QString>("orderNo");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // The two deductions get rows with a minus, while the shown part becomes the method line. The
    // absent captions check that fees and income without a value leave no row.
    QTest::newRow("two deductions and the method")
        << "201604010006" << QStringList { "余额抵扣：", "- ¥5.00",          "优惠券：",
                                           "- ¥3.00",    "付款方式：支付宝", "实付款：" }
        << QStringList { "分期手续费：", "营收：", "返现：" };
    QTest::newRow("the method alone")
        << "201604010007" << QStringList { "付款方式：支付宝", "运费：" }
        << QStringList { "余额抵扣：", "优惠券：" };
    // The unpaid order's rows still have to add up: 49.21 + 10.00 = 59.21.
    QTest::newRow("no pay parts") << "201604010001"
                                  << QStringList { "商品金额：", "¥49.21", "+ ¥ 10.00", "¥59.21" }
                                  << QStringList { "付款方式：支付宝", "余额抵扣：" };
}

void tst_OrderDetailViewV2::amountRowsByPayParts()
{
    QFETCH(QString, orderNo);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    auto *page = open(orderNo);
    QVERIFY(page->OrderMine);
    const QString amiss = textsAmiss(page->mainScrollView->viewWithTag(8000), present, absent);
    QVERIFY2(amiss.isEmpty(), qPrintable(amiss));
    // The deduction rows stand one under the other, the paid row below them.
    auto *paid
        = qobject_cast<Kit::Label *>(page->mainScrollView->viewWithTag(8000)->viewWithTag(8001));
    QVERIFY(paid);
    // The expected text is made from the loaded record and not from the seed, so this checks the
    // label against the order the page holds.
    QCOMPARE(paid->text(),
             QStringLiteral("¥") + OrderStateTable::yuan(page->OrderMine->order_amount));
    for (auto *label : page->mainScrollView->viewWithTag(8000)->findChildren<Kit::Label *>())
        if (label->text().startsWith(u"- ¥"))
            QVERIFY(label->frame().bottom() < paid->frame().top());
}

void tst_OrderDetailViewV2::amountRowsAddUpToThePaid_data()
{
    // Orders as the checkout stores them: amounts in fen, the points part in points × 100.
    QTest::addColumn<QString>("orderNo");
    QTest::addColumn<int>("goodsFen");
    QTest::addColumn<int>("taxFen");
    QTest::addColumn<int>("paymentId");
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("partAmount");
    QTest::addColumn<int>("paidFen");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // In fen: 75000 + 7500 - 1000 = 81500, shown as 815.00.
    QTest::newRow("cross-border: the import tax is a row")
        << "201612200001" << 75000 << 7500 << 8 << "金票抵扣" << 1000 << 81500
        << QStringList { "¥750.00", "税费：", "+ ¥75.00", "金票抵扣：", "- ¥10.00", "¥815.00" } << QStringList();
    // The stored 4000 stands for 40 points. Read as fen it would appear as a deduction of 40.00
    // yuan, the text listed as absent, and the paid 20.00 would no longer match the goods.
    QTest::newRow("points: drawn as points, not yuan")
        << "201612200002" << 2000 << 0 << 15 << "积分" << 4000 << 2000
        << QStringList { "¥20.00", "积分：", "40", "¥20.00" } << QStringList { "- ¥40.00", "税费：" };
}

// Writes the order and its payment part straight into the store, then checks the page's labels
// and, separately, that the sum of the rows equals the paid amount. Both inserts come before
// open(), as the page reads the order when it loads.
void tst_OrderDetailViewV2::amountRowsAddUpToThePaid()
{
    QFETCH(QString, orderNo);
    QFETCH(int, goodsFen);
    QFETCH(int, taxFen);
    QFETCH(int, paymentId);
    QFETCH(QString, part);
    QFETCH(int, partAmount);
    QFETCH(int, paidFen);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    auto &store = f->sandbox.server().store();
    // The explicit QString around the concatenation gives QVariant a real string, also in builds
    // where + returns a string builder.
    store.exec(QStringLiteral("INSERT INTO orders (order_no, pay_orderid, seller_id, status, pay_status, type,"
                              " payable_amount, tax_amount, order_amount) VALUES (?, ?, 1003, 1, 0, 2, ?, ?, ?)"),
               { orderNo, QString(QStringLiteral("P") + orderNo), goodsFen, taxFen, paidFen });
    // is_show is 0, so the part is drawn as a row and not as the payment method.
    store.exec(QStringLiteral("INSERT INTO order_pays (order_no, payment_id, name, amount, is_show) VALUES (?, ?, ?, ?, 0)"),
               { orderNo, paymentId, part, partAmount });
    auto *page = open(orderNo);
    QVERIFY(page->OrderMine);
    const QString amiss = textsAmiss(page->mainScrollView->viewWithTag(8000), present, absent);
    QVERIFY2(amiss.isEmpty(), qPrintable(amiss));
    const QList<OrderDetailAmounts::Row> rows = OrderDetailAmounts::rows(*page->OrderMine);
    QCOMPARE(OrderDetailAmounts::sum(rows), OrderDetailAmounts::paid(*page->OrderMine));
    Kit::ScrollView *scroll = page->mainScrollView;
    // Scrolls to the end, where the amounts are. max() keeps the offset at 0 when the content is
    // shorter than the view.
    scroll->setContentOffset(QPointF(0, std::max(0.0, scroll->contentSize().height() - scroll->frame().height())));
    QVERIFY(TestSupport::runQueued());
    TestSupport::screenshot(f->window->window(), QStringLiteral("order-detail-amounts-") + orderNo);
}

// The plain order comes first as the counter-check: it must lack the message caption, the shop
// mark and the view with tag 5100. The other three orders then show one mark each. The pages stay
// open together, so texts are read from each page's own scroll view.
void tst_OrderDetailViewV2::invoiceMessageAndShopMarks()
{
    auto *plain = open(QStringLiteral("201604010016"));
    QStringList texts = detailTexts(plain->mainScrollView);
    QVERIFY(!texts.contains(QStringLiteral("买家留言：")));
    QVERIFY(!texts.contains(QStringLiteral("小店订单")));
    QVERIFY(!plain->mainScrollView->viewWithTag(5100));

    auto *invoice = open(QStringLiteral("201604010017"));
    texts = detailTexts(invoice->mainScrollView);
    QVERIFY(texts.contains(QStringLiteral("发票类型：纸质发票")));
    QVERIFY(texts.contains(QStringLiteral("发票内容：无")));
    QVERIFY(texts.contains(QStringLiteral("上海某某贸易有限公司")));

    auto *message = open(QStringLiteral("201604010020"));
    texts = detailTexts(message->mainScrollView);
    QVERIFY(texts.contains(QStringLiteral("买家留言：")));
    QVERIFY(texts.contains(QStringLiteral("请周末送货")));

    auto *shop = open(QStringLiteral("201604010026"));
    texts = detailTexts(shop->mainScrollView);
    QVERIFY(texts.contains(QStringLiteral("小店订单")));
    QVERIFY(texts.contains(QStringLiteral("营收：")));
    QVERIFY(texts.contains(QStringLiteral("+ ¥12.60")));
}

// A reload has to replace the page's content and not stack a second copy on it. The order is
// returned on the server while the page still shows it as shipped, and the posted notice makes the
// page load again.
void tst_OrderDetailViewV2::reloadReplacesContent()
{
    auto *page = open(QStringLiteral("201604010011"));
    QVERIFY(page->OrderMine);
    QVERIFY(f->backOffice(QStringLiteral("return"), { { "order_no", "201604010011" } }));
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("completeOrde"));
    // Load 1 was awaited by open(); 2 is the one the notice caused.
    QVERIFY(TestSupport::waitFor([page] { return page->loadCount == 2; }));
    QCOMPARE(page->orderStateLabel->text(), QStringLiteral("退货"));
    // One direct scroll view and, below, one service button show that the old content and the old
    // footer are both gone. A leftover copy would raise either count to 2.
    QCOMPARE(page->findChildren<Kit::ScrollView *>(QString(), Qt::FindDirectChildrenOnly).size(),
             1);
    const auto buttons = page->findChildren<Kit::Button *>();
    QCOMPARE(std::count_if(buttons.begin(), buttons.end(),
                           [](Kit::Button *b) { return b->currentTitle() == u"联系客服"; }),
             1);
}

// Receipt runs from the main button without a question first. The same button then changes its
// meaning, from confirming receipt to buying again.
void tst_OrderDetailViewV2::confirmReceiptShowsCompleted()
{
    auto *page = open(QStringLiteral("201604010012"));
    QCOMPARE(page->payButton->currentTitle(), QStringLiteral("确认收货"));
    TestSupport::click(page->payButton);
    QVERIFY(waitForToast(QStringLiteral("确定签收成功")));
    // The toast may come before the page has its new state, so the label is waited for and not
    // read at once.
    QVERIFY(TestSupport::waitFor([page] { return page->orderStateLabel->text() == u"已完成"; }));
    QCOMPARE(page->payButton->currentTitle(), QStringLiteral("再次购买"));
}

void tst_OrderDetailViewV2::cancelShowsCancelled()
{
    auto *page = open(QStringLiteral("201604010004"));
    TestSupport::click(page->cancelButton);
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->title(), QStringLiteral("确定要取消订单吗？"));
    // Index 1 is the button that confirms; the request is not sent before this tap.
    TestSupport::click(alert->buttonAtIndex(1));
    QVERIFY(waitForToast(QStringLiteral("操作成功")));
    QVERIFY(TestSupport::waitFor([page] { return page->orderStateLabel->text() == u"已取消"; }));
    QCOMPARE(page->payButton->currentTitle(), QStringLiteral("再次购买"));
    // Both buttons change with the state: the main one offers buying again and the second, which
    // had cancelled the order, disappears.
    QVERIFY(page->cancelButton->isHidden());
}

// A shipped order has a logistics block that opens tracking with the carrier filled in. A paid
// order not yet shipped has no such block, but its main button still opens tracking, with the
// carrier fields left empty.
void tst_OrderDetailViewV2::logisticsWithAndWithoutCarrier()
{
    auto *shipped = open(QStringLiteral("201604010013"));
    QVERIFY(shipped->expressageView);
    const QStringList logistics = detailTexts(shipped->expressageView);
    QVERIFY(logistics.contains(QStringLiteral("物流公司：中通快递")));
    // Beside "物流信息" the carrier's name, never its code.
    QCOMPARE(logistics.value(logistics.indexOf(QStringLiteral("物流信息")) + 1), QStringLiteral("中通快递"));
    QVERIFY(!logistics.join(QLatin1Char('|')).contains(QStringLiteral("zhongtong")));
    TestSupport::click(shipped->expressageView);
    auto *track = shipped->findChild<OrderTrackView *>();
    QVERIFY(track);
    QCOMPARE(track->orderLogisticsInfo->freight_name, QStringLiteral("中通快递"));
    QVERIFY(TestSupport::waitFor([track] { return !track->loadedAddress.isEmpty(); }));
    // The carrier's name as percent-encoded UTF-8, three bytes for each of its four characters.
    // Unencoded Chinese text in the address would not match.
    QVERIFY(track->loadedAddress.contains(
        QStringLiteral("fname=%E4%B8%AD%E9%80%9A%E5%BF%AB%E9%80%92")));
    TestSupport::screenshot(f->window->window(), QStringLiteral("order-track"));

    auto *waiting = open(QStringLiteral("201604010006"));
    QVERIFY(!waiting->expressageView);
    TestSupport::click(waiting->payButton);
    auto *empty = waiting->findChild<OrderTrackView *>();
    QVERIFY(empty);
    QVERIFY(TestSupport::waitFor([empty] { return !empty->loadedAddress.isEmpty(); }));
    // The parameters stay in the address with empty values; they are not dropped.
    QVERIFY(empty->loadedAddress.contains(QStringLiteral("fcode=&fname=&dCode=&type=b2b")));
}

// Taps the first goods line and checks both the page it opens and what the two analytics clients
// record. The clients are put in place and started before the page opens, so one event in each
// also shows that opening the detail added none.
void tst_OrderDetailViewV2::goodsTapOpensGoodsPage()
{
    auto *first = new Platform::TestAnalyticsClient(QStringLiteral("first"));
    auto *second = new Platform::TestAnalyticsClient(QStringLiteral("second"));
    // The unique_ptr hands over ownership; the raw pointers remain for reading the events and must
    // not be used once the slots are emptied at the end.
    Platform::AnalyticsClient::setFirst(std::unique_ptr<Platform::AnalyticsClient>(first));
    Platform::AnalyticsClient::setSecond(std::unique_ptr<Platform::AnalyticsClient>(second));
    first->startWithAppKey(QStringLiteral("k1"), QStringLiteral("AppStore"));
    second->startWithAppKey(QStringLiteral("k2"), QStringLiteral("AppStore"));
    auto *page = open(QStringLiteral("201604010016"));
    auto *row = page->goodsInformationView->viewWithTag(10000);
    QVERIFY(row);
    const double blockTop = page->mainScrollView->viewWithTag(7000)->frame().top();
    // The first line starts 41 points below the top of its block and is 95 high. The tap needs
    // that area in view.
    page->mainScrollView->scrollRectToVisible(QRectF(0, blockTop + 41, 10, 95), false);
    TestSupport::click(row);
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<GoodsDetailView>().isEmpty(); }));
    const QVariantMap attributes { { QStringLiteral("good_id"), QStringLiteral("130001") } };
    QCOMPARE(first->events().size(), 1);
    QCOMPARE(first->events().first().value(QStringLiteral("event")).toString(),
             QStringLiteral("GoodsDetail-PickShopping"));
    QCOMPARE(first->events().first().value(QStringLiteral("attributes")).toMap(), attributes);
    QCOMPARE(second->events().size(), 1);
    QCOMPARE(second->events().first().value(QStringLiteral("label")).toString(),
             QStringLiteral("PickShopping"));
    // The clients are static, so they are removed here to keep later tests from recording into
    // them.
    Platform::AnalyticsClient::setFirst(nullptr);
    Platform::AnalyticsClient::setSecond(nullptr);
}

// Adds a points goods as a second line to an order whose first line is an ordinary one, so that
// one order leads to two kinds of page depending on the line tapped.
void tst_OrderDetailViewV2::pointsGoodsTapOpensPointsPage()
{
    f->sandbox.server().store().exec(QStringLiteral(
        "INSERT INTO order_goods (order_no, goods_id, name, real_price, goods_nums, vendor_id)"
        " VALUES ('201604010016', 100200, '积分好礼', 0, 1, 1)"));
    auto *page = open(QStringLiteral("201604010016"));
    QCOMPARE(page->OrderMine->goodsInfos.size(), 2);
    // Lines are tagged from 10000 upwards, so the second is 10001. It starts 41 + 95 = 136 points
    // below the block's top.
    auto *row = page->goodsInformationView->viewWithTag(10001);
    QVERIFY(row);
    const double blockTop = page->mainScrollView->viewWithTag(7000)->frame().top();
    page->mainScrollView->scrollRectToVisible(QRectF(0, blockTop + 41 + 95, 10, 95), false);
    TestSupport::click(row);
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<ScoreGoodsInfo>().isEmpty(); }));
    const QString url = f->pages<ScoreGoodsInfo>().first()->url;
    QVERIFY2(url.endsWith(QStringLiteral("/goods.html?pid=100200&from=app")), qPrintable(url));
    // The points page must open instead of the ordinary goods page, not on top of it.
    QVERIFY(f->pages<GoodsDetailView>().isEmpty());
}

// A points goods bought with cash and points: its line reads the cash price and the points of
// one piece, as the amounts below it count them.
void tst_OrderDetailViewV2::pointsOrderLineShowsItsPoints()
{
    auto &store = f->sandbox.server().store();
    const QString orderNo = QStringLiteral("201612200003");
    // Amounts are stored in fen: 250 is the 2.50 paid in cash.
    store.exec(QStringLiteral("INSERT INTO orders (order_no, pay_orderid, seller_id, status, pay_status, type,"
                              " payable_amount, order_amount) VALUES (?, ?, 1003, 2, 1, 0, 250, 250)"),
               { orderNo, QString(QStringLiteral("P") + orderNo) });
    store.exec(QStringLiteral("INSERT INTO order_goods (order_no, goods_id, name, real_price, goods_nums, vendor_id)"
                              " VALUES (?, 100200, '积分好礼', 250, 1, 1)"),
               { orderNo });
    // Stored at a hundred times the points: 4000 is 40 points and, with one piece bought, 40 on
    // the line.
    store.exec(QStringLiteral("INSERT INTO order_pays (order_no, payment_id, name, amount, is_show) VALUES (?, 15, '积分', 4000, 0)"),
               { orderNo });
    auto *page = open(orderNo);
    QVERIFY(page->OrderMine);
    const QString amiss = textsAmiss(page->mainScrollView->viewWithTag(7000), { "积分好礼", "¥2.50", "+40积分", "x1" }, {});
    QVERIFY2(amiss.isEmpty(), qPrintable(amiss));
    TestSupport::screenshot(f->window->window(), QStringLiteral("order-detail-points-line"));
}

// A guest who asks for service gets the login page, and the server must not see a request for it.
void tst_OrderDetailViewV2::guestAskingForServiceGetsLogin()
{
    auto *page = open(QStringLiteral("201604010016"));
    // Set after the page has loaded, so the order is fetched as a user and the guest state applies
    // to the tap alone.
    Kit::defaults().setObject(10, QStringLiteral("Sellerid"));
    const qint64 before = f->sandbox.server().requestCount();
    TestSupport::click(page->kefuButton);
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<LoginView>().isEmpty(); }));
    // Runs what the tap may have queued, so that a late request is counted before the comparison.
    TestSupport::runQueued();
    QCOMPARE(f->sandbox.server().requestCount(), before);
}

// The load is counted even though no order came back, which is what lets open() return. The page
// then has no record, scroll view or footer, and going back must work without them.
void tst_OrderDetailViewV2::orderNotFoundLeavesThePageUsable()
{
    auto *page = open(QStringLiteral("209912310001"));
    QCOMPARE(page->loadCount, 1);
    QVERIFY(!page->OrderMine);
    QVERIFY(!page->mainScrollView);
    QVERIFY(!page->footerView);
    page->ViewBack();
    QVERIFY(TestSupport::waitFor([&] { return f->pages<OrderDetailViewV2>().isEmpty(); }));
}

void tst_OrderDetailViewV2::bareOrderStillShows()
{
    // An order without goods lines, shop, date or payment parts: the detail and the list show
    // what there is and stay usable.
    auto &store = f->sandbox.server().store();
    // The 1000 is in fen and appears as ¥10.00 in the list's footer.
    store.exec(QStringLiteral(
        "INSERT INTO orders (order_no, pay_orderid, seller_id, status, pay_status,"
        " distribution_status, order_amount) VALUES ('201604020001', 'P201604020001', 1003, 1,"
        " 0, 0, 1000)"));
    auto *page = open(QStringLiteral("201604020001"));
    QVERIFY(page->OrderMine);
    QCOMPARE(page->OrderMine->goodsInfos.size(), 0);
    QVERIFY(!page->goodsAllButtonView);
    // With no lines the block shrinks to zero height and, as with three lines or fewer, has no
    // fold button.
    QCOMPARE(page->goodsInformationView->frame().height(), 0.0);
    QCOMPARE(page->orderDateLabel->text(), QStringLiteral("下单日期："));
    // The label is not created without a payment part, so code that uses it has to allow for null.
    QVERIFY(!page->paymentMethodLabel);
    QCOMPARE(page->payButton->currentTitle(), QStringLiteral("去支付"));

    auto *list = f->openOrders(1);
    QVERIFY(OrdersFixture::waitOrders(list, 6));
    const int section = OrdersFixture::sectionOf(list, QStringLiteral("201604020001"));
    QVERIFY(section >= 0);
    // The order keeps its section in the list even with no rows in it, so its footer with the
    // total and the pay button can still be reached.
    QCOMPARE(list->OMTableView->numberOfRowsInSection(section), 0);
    auto *pay = OrdersFixture::footerButton(list, section, 1000);
    QVERIFY(pay);
    QStringList texts;
    for (auto *label :
         list->OMTableView->footerViewForSection(section)->findChildren<Kit::Label *>())
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("共0件商品  实付款: ")));
    QVERIFY(texts.contains(QStringLiteral("¥10.00")));
}

MALL_TEST_MAIN(tst_OrderDetailViewV2)
#include "tst_OrderDetailViewV2.moc"
