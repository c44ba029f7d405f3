// The text-style order page of order messages, for the merchant: the state and deduction
// rules, the order text against the sandbox's shop orders, the note editor's round trip,
// tracking and customer service.
#include "OrdersFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Account/LoginView.h"
#include "Kit/Control.h"
#include "Kit/TextView.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Messages/BaiChuanViewController.h"
#include "Network/X_Net.h"
#include "Orders/OrderDetailView.h"
#include "Orders/OrderRemarkView.h"
#include "Orders/OrderTrackView.h"

#include <QPointer>

namespace {

// Builds the order as a message carries it: a number, a creation time in the
// "/Date(milliseconds)/" form and no goods lines. Tests that need lines add them to the result
// before opening the page.
std::shared_ptr<OrderInfo> orderMessageInfo(const QString &orderNo)
{
    auto info = std::make_shared<OrderInfo>();
    info->order_no = orderNo;
    info->create_time = QStringLiteral("/Date(1462064400000)/");
    return info;
}

} // namespace

// Opens the text-style order page with a small order record and checks what it makes of the
// server's reply. The record supplies the goods rows, while the order, invoice, receiver and
// tracking texts appear once the reply is in. Until then label2 is null, so the tests wait for it
// before they read a text or click. The later tests go on from there to the note editor, the
// tracking view and the service button.
class tst_OrderMessageDetail : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void orderTextWithPayRows();
    void orderTextWithoutPayRows();
    void goodsTextKeepsPercentSigns_data();
    void goodsTextKeepsPercentSigns();
    void noteRoundTrip();
    void unknownOrderStaysEmpty();
    void trackingOpensOverThePage();
    void serviceButton_data();
    void serviceButton();

private:
    OrderDetailView *open(const QString &orderNo);
    std::unique_ptr<OrdersFixture> f;
};

void tst_OrderMessageDetail::init()
{
    f = std::make_unique<OrdersFixture>(Sandbox::Seed::merchant);
    // The last toast text is static and outlives a test. Without clearing it,
    // unknownOrderStaysEmpty() could see the message of an earlier one.
    Kit::Toast::clearLastText();
}

void tst_OrderMessageDetail::cleanup()
{
    AccountPageFixture::settle();
    f.reset();
}

// For orders without goods lines; tests that add lines call ShareView::open themselves with the
// prepared record.
OrderDetailView *tst_OrderMessageDetail::open(const QString &orderNo)
{
    return ShareView::open<OrderDetailView>(Kit::Screen::bounds(), orderMessageInfo(orderNo));
}

void tst_OrderMessageDetail::orderTextWithPayRows()
{
    OrderDetailView *page = open(QStringLiteral("190004"));
    QVERIFY(TestSupport::waitFor([&] { return page->label2 != nullptr; }));
    const QString text = page->label2->text();
    // The start and the end are compared apart because the order time between them is left out.
    // The sums fit together: 136.00 for the goods and 8.00 freight give 144.00.
    QVERIFY2(
        text.startsWith(QStringLiteral("订单状态：已完成 \n商品总额：￥136.00 \n实付总额：￥144.00"
                                       "\n余       额：抵用金额￥10.00\n红       包：抵用金额￥5.00"
                                       "\n优  惠  券：抵用金额￥20.00\n积       分：120"
                                       "\n私  房  钱：抵用金额￥3.50\n运       费：￥8.00"
                                       "\n营       收：￥8.50\n订单编号：190004\n下单时间：")),
        qPrintable(text));
    QVERIFY(text.endsWith(QStringLiteral("\n订单备注：")));
    // Six payment parts: the order block grows by 20 points each.
    QCOMPARE(page->orderPanel->frame().height(), 20.0 * 6 + 125);
    // Blocks are numbered in the order shown: 0 is the order, 1 the invoice and 2 the receiver.
    // Without an invoice the receiver moves up to 1, as the next test shows.
    QCOMPARE(page->blockTitles.at(1)->text(), QStringLiteral("发票"));
    QCOMPARE(page->blockTexts.at(1)->text(),
             QStringLiteral("发票类型：纸质发票 \n发票抬头：杭州茶行\n发票内容：办公用品"));
    QVERIFY(page->blockTexts.at(2)->text().contains(QStringLiteral("联系电话：无\n")));
    QCOMPARE(page->goodMessageTV->numberOfRowsInSection(0), 0); // the message carried no lines
    TestSupport::screenshot(page, QStringLiteral("order-message-detail"));
}

void tst_OrderMessageDetail::orderTextWithoutPayRows()
{
    auto info = orderMessageInfo(QStringLiteral("190002"));
    auto line = std::make_shared<OrderSInfo>();
    line->name = QStringLiteral("有机高山绿茶 250g");
    // The spec is JSON text, and the cell shows its value as a line of its own.
    line->goods_array = QStringLiteral("{\"value\":\"250g\"}");
    line->real_price = 68.0;
    line->goods_nums = 2;
    info->goodsInfos = { line };
    auto *page = ShareView::open<OrderDetailView>(Kit::Screen::bounds(), info);
    QVERIFY(TestSupport::waitFor([&] { return page->label2 != nullptr; }));
    // Freight follows directly on the paid total, so this one match also proves that no deduction
    // row stands between them.
    QVERIFY(
        page->label2->text().contains(QStringLiteral("实付总额：￥136.00\n运       费：免运费\n")));
    QCOMPARE(page->orderPanel->frame().height(), 125.0);
    // No invoice: the receiver block follows the order block.
    QCOMPARE(page->blockTitles.at(1)->text(), QStringLiteral("收货信息"));
    QCOMPARE(page->goodMessageTV->numberOfRowsInSection(0), 1);
    auto *cell = page->goodMessageTV->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(0, 0));
    QVERIFY(cell);
    QCOMPARE(
        cell->findChildren<Kit::Label *>().first()->text(),
        QStringLiteral("商品：有机高山绿茶 250g\n250g\n售价：￥68.00\n数量：2\n总价：￥136.00"));
}

void tst_OrderMessageDetail::goodsTextKeepsPercentSigns_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spec");
    // Such names would break a text built by chained arg() calls: once the name is filled in, the
    // next arg() would take its "%1" for a place to put the spec. A lone "%" is no place marker
    // but must survive too.
    QTest::newRow("name with %1") << "绿茶 %1 礼盒" << "250g";
    QTest::newRow("name with %2 and %3") << "%2%3" << "250g";
    QTest::newRow("lone percent") << "满100%" << "%";
    QTest::newRow("spec with %1") << "绿茶" << "%1";
}

void tst_OrderMessageDetail::goodsTextKeepsPercentSigns()
{
    // The goods name and spec are shown as the server wrote them, whatever they hold.
    QFETCH(QString, name);
    QFETCH(QString, spec);
    auto info = orderMessageInfo(QStringLiteral("190002"));
    auto line = std::make_shared<OrderSInfo>();
    line->name = name;
    // A single arg() does not scan the inserted text again, so the spec "%1" arrives as
    // {"value":"%1"}.
    line->goods_array = QStringLiteral("{\"value\":\"%1\"}").arg(spec);
    line->real_price = 68.0;
    line->goods_nums = 2;
    info->goodsInfos = { line };
    auto *page = ShareView::open<OrderDetailView>(Kit::Screen::bounds(), info);
    QVERIFY(TestSupport::waitFor([&] { return page->label2 != nullptr; }));
    auto *cell = page->goodMessageTV->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(0, 0));
    QVERIFY(cell);
    // The expected text is joined with + for the same reason: the percent signs must not be
    // treated as markers on this side of the comparison.
    QCOMPARE(cell->findChildren<Kit::Label *>().first()->text(),
             QStringLiteral("商品：") + name + QLatin1Char('\n') + spec + QStringLiteral("\n售价：￥68.00\n数量：2\n总价：￥136.00"));
}

void tst_OrderMessageDetail::noteRoundTrip()
{
    OrderDetailView *page = open(QStringLiteral("190002"));
    QVERIFY(TestSupport::waitFor([&] { return page->label2 != nullptr; }));
    // The order has no note yet, so its text ends with the empty note line. That is why the new
    // text can be expected as before + note.
    const QString before = page->label2->text();
    TestSupport::click(page->orderPanel);
    QList<OrderRemarkView *> editors = page->findChildren<OrderRemarkView *>();
    QCOMPARE(editors.size(), 1);
    QCOMPARE(editors.first()->titleName, QStringLiteral("订单备注"));
    QCOMPARE(editors.first()->textView->text(), QString());
    // Quotes, a line break and an emoji outside the basic plane are the characters most easily
    // damaged by escaping or encoding on the way to the server and back.
    const QString note = QStringLiteral("请\"尽快\"发货\n谢谢🙂");
    editors.first()->textView->setText(note);
    // The editor has slid in once its touch mask is gone.
    QVERIFY(TestSupport::waitFor([&] { return !editors.first()->maskView; }));
    TestSupport::click(editors.first()->doneButton);
    QVERIFY(waitForToast(QStringLiteral("成功")));
    QVERIFY(TestSupport::waitFor([&] { return page->label2->text() != before; }));
    // Only the note line changed.
    QCOMPARE(page->label2->text(), before + note);
    QVERIFY(
        TestSupport::waitFor([&] { return page->findChildren<OrderRemarkView *>().isEmpty(); }));
    // Opening the editor a second time shows that it starts with the saved note and not empty as
    // before.
    TestSupport::click(page->orderPanel);
    editors = page->findChildren<OrderRemarkView *>();
    QCOMPARE(editors.size(), 1);
    QCOMPARE(editors.first()->textView->text(), note);
}

void tst_OrderMessageDetail::unknownOrderStaysEmpty()
{
    OrderDetailView *page = open(QStringLiteral("201604010001")); // not the merchant's
    // Nothing appears on the page that could be awaited, so the end of its last request is the
    // sign that the reply has been handled.
    QVERIFY(TestSupport::waitFor([&] { return page->findChildren<X_Net *>().isEmpty(); }));
    TestSupport::runQueued();
    QVERIFY(!page->OrderMine);
    QVERIFY(!page->scrollView);
    QVERIFY(Kit::Toast::lastText().isEmpty());
    // Called directly because there is no panel to click. Without an order it has to do nothing,
    // not open an editor.
    page->tapOrderRemark();
    QVERIFY(page->findChildren<OrderRemarkView *>().isEmpty());
}

void tst_OrderMessageDetail::trackingOpensOverThePage()
{
    OrderDetailView *page = open(QStringLiteral("190003"));
    QVERIFY(TestSupport::waitFor([&] { return page->label2 != nullptr; }));
    QCOMPARE(page->blockTexts.last()->text(),
             QStringLiteral("物流公司：中通快递\n物流单号：ZT190003\n订单跟踪"));
    // Brings the tracking panel into the visible part, and the events are processed so that the
    // new position holds before the click is sent.
    page->scrollView->setContentOffset(QPointF(0, 300));
    QCoreApplication::processEvents();
    TestSupport::click(page->logisticsPanel);
    const auto tracks = page->findChildren<OrderTrackView *>();
    QCOMPARE(tracks.size(), 1);
    QCOMPARE(tracks.first()->orderLogisticsInfo->delivery_code, QStringLiteral("ZT190003"));
}

void tst_OrderMessageDetail::serviceButton_data()
{
    QTest::addColumn<int>("sellerId");
    QTest::addColumn<int>("chatLoggedIn");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("contacts"); // null: the seeded contacts list
    // The guest row has the chat logged in, so the login page can come from the Sellerid alone.
    QTest::newRow("guest gets the login page") << 10 << 1 << "login" << QString();
    QTest::newRow("merchant gets the chat") << 1002 << 1 << "chat" << QString();
    QTest::newRow("chat not logged in") << 1002 << 0 << "客服忙，请稍候再试" << QString();
    QTest::newRow("empty contacts list") << 1002 << 1 << "客服忙，请稍候再试" << "[]";
    QTest::newRow("contacts not a list") << 1002 << 1 << "客服忙，请稍候再试" << "{\"name\":\"在线客服\"}";
}

void tst_OrderMessageDetail::serviceButton()
{
    QFETCH(int, sellerId);
    QFETCH(int, chatLoggedIn);
    QFETCH(QString, outcome);
    QFETCH(QString, contacts);
    // A null string leaves the seeded contacts alone, while "[]" is not null and replaces them.
    // The change is made before the page opens.
    if (!contacts.isNull())
        f->sandbox.server().store().exec(QStringLiteral("UPDATE config SET value = ? WHERE key = 'ServiceCall'"),
                                         { contacts });
    OrderDetailView *page = open(QStringLiteral("190002"));
    // The touch mask of the sliding page would catch the click, so its end is awaited along with
    // the text.
    QVERIFY(TestSupport::waitFor([&] { return page->label2 != nullptr && !page->maskView; }));
    Kit::defaults().setObject(chatLoggedIn, QStringLiteral("KeFuStats"));
    Kit::defaults().setObject(sellerId, QStringLiteral("Sellerid"));
    TestSupport::click(page->kefuButton);
    if (outcome == u"login") {
        QVERIFY(TestSupport::waitFor([&] { return !f->pages<LoginView>().isEmpty(); }));
        TestSupport::runQueued();
        // The guest is turned to the login page before the contacts are asked for, so the server
        // must not have logged a GetConfigKey call.
        QCOMPARE(f->logged(QStringLiteral("GetConfigKey")), 0);
    } else if (outcome == u"chat") {
        QVERIFY(TestSupport::waitFor(
            [&] { return !f->root()->findChildren<BaiChuanViewController *>().isEmpty(); }));
    } else {
        // In the remaining rows the outcome column is the toast text itself, and no chat page may
        // open beside it.
        QVERIFY(waitForToast(outcome));
        QVERIFY(f->root()->findChildren<BaiChuanViewController *>().isEmpty());
    }
}

MALL_TEST_MAIN(tst_OrderMessageDetail)
#include "tst_OrderMessageDetail.moc"
