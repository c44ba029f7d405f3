// The order-news page with its built-in rows, and the order summary card filled from an order
// record under two device zones.
#include "DeviceZone.h"
#include "MessagesFixture.h"
#include "TestMain.h"
#include "TestSupport.h"

#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Messages/OederDetailPushCell.h"
#include "Messages/OrderNewsView.h"
#include "Orders/Models/OrderInfo.h"

#include <QtTest>

// QtTest calls init and cleanup around each test function and around each data row, so the fixture
// below is built anew for the page test and for both zones of the card test.
class tst_OrderNewsView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void threeUpdatesInOrder();
    void summaryCardFromAnOrder_data();
    void summaryCardFromAnOrder();

private:
    std::unique_ptr<MessagesFixture> f;
};

void tst_OrderNewsView::init()
{
    f = std::make_unique<MessagesFixture>();
}

void tst_OrderNewsView::cleanup()
{
    f.reset();
}

void tst_OrderNewsView::threeUpdatesInOrder()
{
    auto *page = new OrderNewsView(Kit::Screen::bounds(), 1);
    page->present(f->root());
    QCOMPARE(page->titleName, QStringLiteral("订单消息"));
    QCOMPARE(page->ONTableView->numberOfRowsInSection(0), 3);
    const QStringList states = { QStringLiteral("付款"), QStringLiteral("发货"), QStringLiteral("签收") };
    for (int row = 0; row < 3; ++row) {
        const Kit::IndexPath path = Kit::IndexPath::indexPathForRow(row, 0);
        // The row is scrolled into sight before its cell is asked for. QVERIFY then ends the test
        // on a null cell, before the lambda below could use it.
        page->ONTableView->scrollToRowAtIndexPath(path, Kit::TableViewScrollPosition::Top, false);
        QCOMPARE(page->ONTableView->rectForRowAtIndexPath(path).height(), 300.0);
        Kit::TableViewCell *cell = page->ONTableView->cellForRowAtIndexPath(path);
        QVERIFY(cell);
        // A missing tag, or a view that is no label, gives an empty text. The comparison then
        // fails with a readable message instead of a null pointer being followed.
        auto text = [cell](int tag) {
            auto *l = qobject_cast<Kit::Label *>(cell->contentView()->viewWithTag(tag));
            return l ? l->text() : QString();
        };
        QVERIFY2(text(1107).contains(states.at(row)), qPrintable(text(1107)));
        QCOMPARE(text(1106), QStringLiteral("人民币 128.00元"));
        QVERIFY(text(1102).contains(u'月') && text(1102).endsWith(u'日'));
        QCOMPARE(text(1101), QStringLiteral("订单状态更新"));
    }
    page->ONTableView->setContentOffset(QPointF(0, 0));
    TestSupport::screenshot(page, QStringLiteral("order-news"));
}

void tst_OrderNewsView::summaryCardFromAnOrder_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("day");
    QTest::newRow("Shanghai") << QByteArray("Asia/Shanghai") << "2016.03.05";
    // Beijing's day, though Los Angeles is still on the 4th.
    QTest::newRow("Los Angeles") << QByteArray("America/Los_Angeles") << "2016.03.05";
}

void tst_OrderNewsView::summaryCardFromAnOrder()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, day);
    // The zone must be in force before the card is filled, since the card turns the time into a
    // day at that moment.
    DeviceZone inZone(zone);
    OrderInfo order;
    // These milliseconds are 16:30 UTC on 4 March 2016. In Beijing that is 00:30 on 5 March, in
    // Los Angeles 08:30 on 4 March, so a card that used the device's zone would fail the second
    // row.
    order.create_time = QStringLiteral("/Date(1457109000999)/");
    order.mobile = QStringLiteral("13800001195");
    // The card shows the bare number of the status and the amount with six decimals: -3 stays "-3"
    // and 12.5 becomes "12.500000".
    order.status = -3;
    order.order_amount = 12.5;
    order.true_name = QStringLiteral("买家甲");
    order.postscript = QStringLiteral("请在工作日送货，谢谢。请在工作日送货，谢谢。请在工作日送货，谢谢。请在工作日送货。");
    OederDetailPushCell cell;
    cell.setOderDetailCell(order);
    QCOMPARE(cell.time->text(), day);
    QCOMPARE(cell.state->text(), QStringLiteral("-3"));
    QCOMPARE(cell.money->text(), QStringLiteral("12.500000"));
    QCOMPARE(cell.TEL->text(), order.mobile);
    QCOMPARE(cell.buyer->text(), order.true_name);
    QCOMPARE(cell.desc->text(), order.postscript);
    // The note wraps over more than one line at the card's width.
    QVERIFY(cell.desc->frame().height() > 20);
}

MALL_TEST_MAIN(tst_OrderNewsView)
#include "tst_OrderNewsView.moc"
