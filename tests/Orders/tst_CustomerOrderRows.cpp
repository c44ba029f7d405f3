// The rows of a merchant's customer page, hosted in a table of their own as that page hosts
// them: the fill of each state, a store order in shipment, reuse, and cancel, receipt and pay
// against the sandbox's orders of the merchant's shop.
#include "OrdersFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Checkout/SubmitOrderView.h"
#include "Common/ShareButton.h"
#include "Kit/AlertView.h"
#include "Kit/ImageView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Orders/OrderManagerViewCell.h"

namespace {

// A customer's orders in rows of 150 points, reloaded on "cancelOrder" and "completeOrde".
class CustomerRowsHost : public Kit::View,
                         public Kit::TableViewDataSource,
                         public Kit::TableViewDelegate,
                         public OrderManagerViewCellDelegate
{
public:
    // Builds the table and the two observers but requests nothing, so a caller has to run load()
    // before rows appear. The cell class is registered before the data source is set, because
    // cellForRowAtIndexPath dequeues by that identifier.
    explicit CustomerRowsHost(Kit::View *root, int customer)
        : Kit::View(Kit::Screen::bounds(), root)
        , customer(customer)
    {
        setBackgroundColor(Qt::white);
        table = new Kit::TableView(Kit::Screen::bounds(), Kit::TableViewStyle::Plain, this);
        table->registerClass<OrderManagerViewCell>(QStringLiteral("CustomManageView"));
        table->setDataSource(this);
        table->setDelegate(this);
        table->show();
        show();
        for (const QString &name :
             { QStringLiteral("cancelOrder"), QStringLiteral("completeOrde") })
            Kit::NotificationCenter::defaultCenter().addObserver(this, name,
                                                                 [this](const Kit::Notification &) {
                                                                     // Counted apart from loads: after the first load,
                                                                     // one successful action gives notices 1 and, once
                                                                     // the reply is in, loads 2.
                                                                     ++notices;
                                                                     load();
                                                                 });
    }
    // Returns before the reply is in; the completion stores the orders and reloads the table.
    // Callers therefore wait on orders or loads. The request object is a child of the host and so
    // cannot outlive it.
    void load()
    {
        auto *net = new X_Net(this);
        net->completion = [this](const QVariant &reply, bool, bool) {
            // The reply's flags are ignored. A reply that holds no OrderInfoList yields an empty
            // list, so loads counts answers, not successes.
            orders = reply.value<OrderInfoList>();
            ++loads;
            table->reloadData();
        };
        net->RequestData(14,
                         { { QStringLiteral("orderAction"), QStringLiteral("search_order_user") },
                           { QStringLiteral("user_id"), customer },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("dataFrom"), 1 },
                           { QStringLiteral("dataLength"), 10 } });
    }
    int numberOfRowsInSection(Kit::TableView *, int) override { return int(orders.size()); }
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override
    {
        // The cast holds because OrderManagerViewCell is the class registered under this
        // identifier.
        auto *cell
            = static_cast<OrderManagerViewCell *>(tableView->dequeueReusableCellWithIdentifier(
                QStringLiteral("CustomManageView"), indexPath));
        cell->delegate = this;
        // A dequeued cell may still show another order, so it is filled at every request. value()
        // gives a null pointer for a row past the end instead of asserting.
        cell->fill(orders.value(indexPath.row));
        return cell;
    }
    double heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &) override
    {
        return 150;
    }
    void btnClick(QObject *) override { }

    // Finds an order by number, scrolls its row into view and returns the cell there, or null when
    // the order is not in the list. The tests use the result unchecked, so they first wait for the
    // six orders. The cell belongs to the table and may show another order after the next scroll
    // or reload.
    OrderManagerViewCell *row(const QString &orderNo)
    {
        for (int i = 0; i < orders.size(); ++i)
            if (orders.at(i)->order_no == orderNo) {
                const auto path = Kit::IndexPath::indexPathForRow(i, 0);
                // Leaves 100 points above the row where there is room. With rows of 150 points the
                // sixth starts at 750, giving an offset of 650; for the first row -100 is raised
                // to 0.
                table->setContentOffset(
                    QPointF(0, std::max(0.0, table->rectForRowAtIndexPath(path).top() - 100)));
                // Work queued by the scroll has to run before the table is asked for the cell at
                // the new position.
                QCoreApplication::processEvents();
                return static_cast<OrderManagerViewCell *>(table->cellForRowAtIndexPath(path));
            }
        return nullptr;
    }

    int customer = 0;
    Kit::TableView *table = nullptr;
    OrderInfoList orders;
    int loads = 0;
    int notices = 0;
};

// An order made in memory, for filling a cell without the server. The four state values choose
// button, badge and colour; without a line goodsInfos stays empty, which is the case where goods
// name, price and count have nothing to read.
std::shared_ptr<OrderInfo> customerRowOrder(int status, int payStatus, int distribution,
                                            int zusertype, bool withLine)
{
    auto order = std::make_shared<OrderInfo>();
    order->order_no = QStringLiteral("190099");
    order->zpay_orderid = QStringLiteral("P190099");
    order->status = status;
    order->pay_status = payStatus;
    order->distribution_status = distribution;
    order->zusertype = zusertype;
    order->true_name = QStringLiteral("小李");
    order->accept_name = QStringLiteral("赵六");
    order->receivetel = QStringLiteral("13900000009");
    order->address = QStringLiteral("文三路 90 号");
    if (withLine) {
        auto line = std::make_shared<OrderSInfo>();
        line->name = QStringLiteral("有机高山绿茶 250g");
        line->real_price = 68.1;
        line->goods_nums = 2;
        order->goodsInfos.append(line);
    }
    return order;
}

} // namespace

// Checks the cell in two ways: fillByState fills a loose cell from in-memory orders, while the
// other tests load customer 1001's orders through CustomerRowsHost and act on its rows. Each test
// gets its own fixture from init(), so an order cancelled or confirmed in one does not change the
// next.
class tst_CustomerOrderRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void fillByState_data();
    void fillByState();
    void rowsOfTheShop();
    void reusedStoreRowCancels();
    void customersReceiptIsConfirmed();
    void payOpensTheCashierAsType0();

private:
    CustomerRowsHost *openHost(int customer);
    std::unique_ptr<OrdersFixture> f;
};

void tst_CustomerOrderRows::init()
{
    f = std::make_unique<OrdersFixture>(Sandbox::Seed::merchant);
    // The last toast text is static and outlives a test; left in place, it could satisfy a later
    // wait for the same message.
    Kit::Toast::clearLastText();
}

void tst_CustomerOrderRows::cleanup()
{
    // Pending work is settled while the fixture still exists; reset() then destroys it.
    AccountPageFixture::settle();
    f.reset();
}

// The host is a child of the fixture's root and comes back with its first load still under way.
CustomerRowsHost *tst_CustomerOrderRows::openHost(int customer)
{
    auto *host = new CustomerRowsHost(f->root(), customer);
    host->load();
    return host;
}

void tst_CustomerOrderRows::fillByState_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("payStatus");
    QTest::addColumn<int>("distribution");
    QTest::addColumn<int>("zusertype");
    QTest::addColumn<bool>("withLine");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("payShown");
    QTest::addColumn<bool>("touchable");
    QTest::addColumn<QString>("badge");
    QTest::newRow("unpaid") << 1 << 0 << 0 << 0 << true << "取消订单" << 1 << true << true
                            << "我的订单";
    QTest::newRow("to ship") << 2 << 1 << 0 << 1 << true << "待发货" << 5 << false << true
                             << "客户订单";
    QTest::newRow("customer's shipped")
        << 2 << 1 << 1 << 2 << true << "确定签收" << 3 << false << true << "客户订单";
    // Differs from the row above in zusertype alone, 1 instead of 2: code 3 stays, but the title
    // changes and the button stops taking taps.
    QTest::newRow("store's shipped")
        << 2 << 1 << 1 << 1 << true << "已发货" << 3 << false << false << "客户订单";
    QTest::newRow("completed") << 5 << 1 << 1 << 0 << true << "已完成" << 5 << false << true
                               << "我的订单";
    QTest::newRow("cancelled") << 3 << 0 << 0 << 1 << true << "已关闭" << 6 << false << true
                               << "客户订单";
    // Status 6 ends in the same title and code as the cancelled status 3, although this order was
    // paid and shipped.
    QTest::newRow("returned") << 6 << 1 << 1 << 1 << true << "已关闭" << 6 << false << true
                              << "客户订单";
    // Distribution 2 matches none of the listed states, so the title is empty and the code 0,
    // while the button stays touchable.
    QTest::newRow("unlisted state")
        << 2 << 1 << 2 << 1 << true << "" << 0 << false << true << "客户订单";
    QTest::newRow("no goods lines")
        << 1 << 0 << 0 << 1 << false << "取消订单" << 1 << true << true << "客户订单";
}

void tst_CustomerOrderRows::fillByState()
{
    QFETCH(int, status);
    QFETCH(int, payStatus);
    QFETCH(int, distribution);
    QFETCH(int, zusertype);
    QFETCH(bool, withLine);
    QFETCH(QString, title);
    QFETCH(int, code);
    QFETCH(bool, payShown);
    QFETCH(bool, touchable);
    QFETCH(QString, badge);
    OrderManagerViewCell cell(Kit::TableViewCellStyle::Default, QStringLiteral("CustomManageView"));
    cell.fill(customerRowOrder(status, payStatus, distribution, zusertype, withLine));
    QCOMPARE(cell.btn7->currentTitle(), title);
    QCOMPARE(cell.btn7->m_tag, code);
    QCOMPARE(cell.btn8->isHidden(), !payShown);
    QCOMPARE(cell.btn7->isUserInteractionEnabled(), touchable);
    QCOMPARE(cell.label7->text(), badge);
    // The colour follows the same split as the badge: zero is blue, both 1 and 2 are green.
    QCOMPARE(cell.label7->textColor(), zusertype != 0 ? QColor(Qt::green) : QColor(Qt::blue));
    if (withLine) {
        QCOMPARE(cell.label1->text(), QStringLiteral("有机高山绿茶 250g"));
        // The price is printed with two decimals, so 68.1 reads 68.10. Without a line, price and
        // count fall back to zero and the buyer's name stays.
        QCOMPARE(cell.label2->text(), QStringLiteral("售价：￥68.10   数量：2  买家:小李"));
    } else {
        QCOMPARE(cell.label1->text(), QString());
        QCOMPARE(cell.label2->text(), QStringLiteral("售价：￥0.00   数量：0  买家:小李"));
    }
    QCOMPARE(cell.label4->text(), QStringLiteral("收货人:赵六 电话:13900000009"));
    QCOMPARE(cell.label5->text(), QStringLiteral("地址：文三路 90 号"));
    QVERIFY(cell.label6->text().startsWith(QStringLiteral("订单号：190099  \n订单时间:")));
    // A tap on a plain state button does nothing.
    if (code == 5 || code == 6 || code == 0) {
        TestSupport::click(cell.btn7);
        QVERIFY(Kit::AlertView::visibleAlerts().isEmpty());
        QVERIFY(cell.findChildren<X_Net *>().isEmpty());
    }
}

void tst_CustomerOrderRows::rowsOfTheShop()
{
    CustomerRowsHost *host = openHost(1001);
    QVERIFY(TestSupport::waitFor([&] { return host->orders.size() == 6; }));
    QCOMPARE(host->row(QStringLiteral("190007"))->btn7->currentTitle(), QStringLiteral("已发货"));
    QCOMPARE(host->row(QStringLiteral("190003"))->btn7->currentTitle(), QStringLiteral("确定签收"));
    // row() has scrolled the table, so it goes back to the top for the screenshot.
    host->table->setContentOffset(QPointF(0, 0));
    QCoreApplication::processEvents();
    TestSupport::screenshot(host, QStringLiteral("customer-order-rows"));
}

// Fills a cell that showed an untouchable store order with an unpaid one, then cancels through it.
// If fill() did not switch interaction back on, the tap would be lost and no alert would come.
void tst_CustomerOrderRows::reusedStoreRowCancels()
{
    // The unpaid order used one of its buyer's coupons; cancelling gives it back to the buyer.
    Sandbox::Store &store = f->sandbox.server().store();
    store.exec(
        QStringLiteral("UPDATE coupons SET is_use = 1, use_date = '2016-05-01' WHERE Id = 180001"));
    store.exec(QStringLiteral(
        "UPDATE orders SET coupon_id = 180001, coupon_used = 1000 WHERE order_no = '190001'"));
    CustomerRowsHost *host = openHost(1001);
    QVERIFY(TestSupport::waitFor([&] { return host->orders.size() == 6; }));
    // The store order in shipment first, then the same row for the unpaid order.
    OrderManagerViewCell *cell = host->row(QStringLiteral("190007"));
    QVERIFY(!cell->btn7->isUserInteractionEnabled());
    // Index 5 of the six orders. Filling the cell directly makes the reuse certain, where
    // scrolling would leave the choice of cell to the table.
    cell->fill(host->orders.value(int(host->orders.size()) - 1)); // 190001, the oldest
    QCOMPARE(cell->info->order_no, QStringLiteral("190001"));
    QCOMPARE(cell->btn7->currentTitle(), QStringLiteral("取消订单"));
    TestSupport::click(cell->btn7);
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->title(), QStringLiteral("确定要取消订单吗？"));
    TestSupport::click(alert->buttonAtIndex(1));
    QVERIFY(waitForToast(QStringLiteral("操作成功")));
    // Load 1 came from openHost(), load 2 from the notice. The wait on both keeps the next line
    // from reading the old list.
    QVERIFY(TestSupport::waitFor([&] { return host->notices == 1 && host->loads == 2; }));
    QCOMPARE(host->row(QStringLiteral("190001"))->btn7->currentTitle(), QStringLiteral("已关闭"));
    const QVariantMap coupon
        = store.one(QStringLiteral("SELECT is_use, use_date FROM coupons WHERE Id = 180001"));
    QCOMPARE(coupon.value("is_use").toInt(), 0);
    QVERIFY(coupon.value("use_date").isNull());
}

// Receipt asks nothing first: the toast follows the tap with no alert between, unlike cancelling.
void tst_CustomerOrderRows::customersReceiptIsConfirmed()
{
    CustomerRowsHost *host = openHost(1001);
    QVERIFY(TestSupport::waitFor([&] { return host->orders.size() == 6; }));
    TestSupport::click(host->row(QStringLiteral("190003"))->btn7);
    QVERIFY(waitForToast(QStringLiteral("确定签收成功")));
    QVERIFY(TestSupport::waitFor([&] { return host->notices == 1 && host->loads == 2; }));
    QCOMPARE(host->row(QStringLiteral("190003"))->btn7->currentTitle(), QStringLiteral("已完成"));
}

void tst_CustomerOrderRows::payOpensTheCashierAsType0()
{
    CustomerRowsHost *host = openHost(1001);
    QVERIFY(TestSupport::waitFor([&] { return host->orders.size() == 6; }));
    OrderManagerViewCell *cell = host->row(QStringLiteral("190001"));
    QCOMPARE(cell->btn8->currentTitle(), QStringLiteral("付款"));
    TestSupport::click(cell->btn8);
    // Read straight after the tap, without a wait, so the page has to open within the click
    // itself.
    const auto cashiers = f->pages<SubmitOrderView>();
    QCOMPARE(cashiers.size(), 1);
    QCOMPARE(cashiers.first()->Type, 1);
    // The cashier is given the payment order's number, with its P, not the order number the row
    // shows.
    QCOMPARE(cashiers.first()->payOrderId, QStringLiteral("P190001"));
    QCOMPARE(cashiers.first()->orderType, 0);
}

MALL_TEST_MAIN(tst_CustomerOrderRows)
#include "tst_CustomerOrderRows.moc"
