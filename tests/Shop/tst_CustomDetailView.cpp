// A customer's page as a merchant meets it against the sandbox: the header of remark, contact
// and summary, the customer's orders in pages with their row states, the pull controls only
// after the first answer, a cancelled order taking the list back to its first page, the remark
// saved and opened again, and the detail page that fits each order.
#include "MyShopFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Common/ShareButton.h"
#include "Kit/AlertView.h"
#include "Kit/ImageView.h"
#include "Kit/Control.h"
#include "Kit/Settings.h"
#include "Kit/TextView.h"
#include "Orders/OrderDetailViewV2.h"
#include "Orders/OrderManagerViewCell.h"
#include "Orders/OrderRemarkView.h"
#include "PhoneTopUp/OrderDetailPhoneViewV2.h"

namespace {

// Drives a merchant's view of one customer against a sandbox server. Each test opens the page
// through MyShopFixture, waits for the order list to arrive and then compares labels, rows and the
// pages opened from them. Replies come asynchronously, so the tests wait on the page's own order
// count and reply counter and do not assume a result right after a tap. This helper finds an
// order's row by its number, which keeps the tests independent of row positions; it gives null
// while that order is not loaded.
OrderManagerViewCell *customOrderRow(CustomDetailView *page, const QString &orderNo)
{
    const int row = int(MyShopFixture::orderNumbers(page).indexOf(orderNo));
    if (row < 0)
        return nullptr;
    return static_cast<OrderManagerViewCell *>(MyShopFixture::cellAt(page->CDTableView, row));
}

// The reply counter matters for a customer without orders: a count of 0 already matches before the
// server has answered, so the size alone would end the wait too early.
bool waitCustomOrders(CustomDetailView *page, int count)
{
    return TestSupport::waitFor([=] { return page->orders().size() == count && page->replies >= 1; });
}

} // namespace

class tst_CustomDetailView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test's fixture is a local variable, so it is already destroyed when this runs after the
    // test.
    void cleanup() { AccountPageFixture::settle(); }
    void headerOfEachCustomer_data();
    void headerOfEachCustomer();
    void pullControlsComeWithTheFirstAnswer();
    void pagesAndCancelBackToPageOne();
    void ownAndTopUpOrders();
    void remarkSavedAndOpenedAgain();
};

// An address with null parts and an empty one lead to the same fallback line. A missing remark
// also has its own text, while a missing name or phone number simply stays blank. The last column
// names a screenshot; an empty name takes none.
void tst_CustomDetailView::headerOfEachCustomer_data()
{
    QTest::addColumn<int>("customer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<int>("orders");
    QTest::addColumn<QString>("shot");
    QTest::newRow("regular with a remark")
        << 1001 << "小李" << "备注:老客户，周末送货" << "联系电话：13800000001\n收货地址：浙江省杭州市西湖区文三路 90 号"
        << "成交订单6笔 共￥824.00元" << 6 << "customer-detail";
    QTest::newRow("null address parts") << 1005 << "陈大文" << "备注:未备注"
                                        << "联系电话：85291234567\n收货地址：该客户未设置具体地址"
                                        << "成交订单2笔 共￥166.42元" << 2 << "";
    QTest::newRow("empty address, an order without goods lines")
        << 1004 << "周七" << "备注:未备注" << "联系电话：13800000004\n收货地址：该客户未设置具体地址"
        << "成交订单1笔 共￥136.00元" << 1 << "";
    QTest::newRow("no name, no mobile, no orders") << 2001 << "" << "备注:未备注"
                                                   << "联系电话：\n收货地址：该客户未设置具体地址"
                                                   << "成交订单0笔 共￥0.00元" << 0 << "";
    QTest::newRow("three orders worth 120.50")
        << 2004 << "张伟" << "备注:未备注" << "联系电话：13900010004\n收货地址：四川省成都市春熙路 12 号"
        << "成交订单3笔 共￥120.50元" << 3 << "";
}

void tst_CustomDetailView::headerOfEachCustomer()
{
    QFETCH(int, customer);
    QFETCH(QString, name);
    QFETCH(QString, remark);
    QFETCH(QString, contact);
    QFETCH(QString, summary);
    QFETCH(int, orders);
    QFETCH(QString, shot);
    MyShopFixture f;
    CustomDetailView *page = f.openCustomer(customer);
    QVERIFY(page);
    QCOMPARE(page->titleLabel->text(), QStringLiteral("客户详情"));
    QCOMPARE(page->nameLabel->text(), name);
    QCOMPARE(page->remarkLabel->text(), remark);
    QCOMPARE(page->contactLabel->text(), contact);
    QCOMPARE(page->summaryLabel->text(), summary);
    // The expected number of loaded orders equals the number in the summary line, since each of
    // these customers fits on one page of ten.
    QVERIFY(waitCustomOrders(page, orders));
    QVERIFY(f.quiet());
    if (customer == 1004) {
        // The order without goods lines: an empty name, ￥0.00 and 0 pieces.
        auto *row = customOrderRow(page, QStringLiteral("190006"));
        QVERIFY(row);
        QCOMPARE(row->label1->text(), QString());
        QVERIFY(row->label2->text().startsWith(QStringLiteral("售价：￥0.00   数量：0")));
    }
    if (!shot.isEmpty())
        TestSupport::screenshot(f.window->window(), shot);
}

void tst_CustomDetailView::pullControlsComeWithTheFirstAnswer()
{
    MyShopFixture f;
    CustomManageView *list = f.openCustomers();
    QVERIFY(MyShopFixture::waitRows(list, 10));
    TestSupport::HeldServer held;
    // The address is switched after the customer list has loaded, so the held server receives the
    // detail page's request and not the list's.
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), held.url());
    QVERIFY(MyShopFixture::tapRow(list->CMTableView, 0));
    auto *page = f.topPageOf<CustomDetailView>();
    QVERIFY(page);
    // The request must have arrived before the controls are looked for. Otherwise their absence
    // would say nothing about the time between asking and being answered.
    QVERIFY(TestSupport::waitFor([&] { return held.held() == 1; }));
    QVERIFY(!page->CDTableView->refreshHeader());
    QVERIFY(!page->CDTableView->refreshFooter());
    held.answerAll();
    // The counter also rises for an answer that brings no orders, which is why it can mark the end
    // of a failed opening.
    QVERIFY(TestSupport::waitFor([&] { return page->replies == 1; }));
    // After a failed opening the controls are there too, so that a pull-down tries again.
    QVERIFY(page->CDTableView->refreshHeader());
    QVERIFY(page->orders().isEmpty());
    // Back to the sandbox before pulling, so that the second try reaches a server that has the
    // customer's orders.
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), f.sandbox.servicesUrl());
    page->CDTableView->refreshHeader()->beginRefreshing();
    QVERIFY(waitCustomOrders(page, 6));
    QVERIFY(TestSupport::waitFor([&] { return !page->CDTableView->refreshHeader()->isRefreshing(); }));
}

// Customer 2006 has 12 orders, loaded as 10 and then 2. The short second page leaves the footer
// idle; the end shows on the third pull, which adds nothing and keeps the count at 12. Cancelling
// an order from the second page then reloads the list from the start, so the count falls back to
// 10.
void tst_CustomDetailView::pagesAndCancelBackToPageOne()
{
    MyShopFixture f;
    CustomDetailView *page = f.openCustomer(2006);
    QVERIFY(page);
    QVERIFY(waitCustomOrders(page, 10));
    QVERIFY(TestSupport::waitFor([&] { return page->CDTableView->refreshFooter() != nullptr; }));
    auto *footer = page->CDTableView->refreshFooter();
    footer->beginRefreshing();
    QVERIFY(waitCustomOrders(page, 12));
    QCOMPARE(footer->state(), Kit::RefreshState::Idle);
    footer->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return footer->state() == Kit::RefreshState::NoMoreData; }));
    QCOMPARE(page->orders().size(), 12);
    // The oldest order, on the second page, is unpaid: cancel it from its row.
    OrderManagerViewCell *row = customOrderRow(page, QStringLiteral("191110"));
    QVERIFY(row);
    QCOMPARE(row->btn7->title(), QStringLiteral("取消订单"));
    QVERIFY(!row->btn8->isHidden());
    // Remembered before the tap, so that the wait below needs a reply that came after the
    // cancellation and not one from the earlier paging.
    const int before = page->replies;
    TestSupport::click(row->btn7);
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    TestSupport::click(alert->buttonAtIndex(1));
    QVERIFY(waitForToast(QStringLiteral("操作成功")));
    QVERIFY(TestSupport::waitFor([&] { return page->replies > before && page->orders().size() == 10; }));
    // The paging position has to go back together with the rows; otherwise the next pull would
    // continue behind a page that is no longer loaded.
    QCOMPARE(page->data.dataFrom, 1);
    QCOMPARE(MyShopFixture::orderNumbers(page).first(), QStringLiteral("191121"));
    // Paging again finds the order closed.
    footer->resetNoMoreData();
    footer->beginRefreshing();
    QVERIFY(waitCustomOrders(page, 12));
    // The row is looked up again because the list has been reloaded since the earlier pointer was
    // taken.
    QCOMPARE(customOrderRow(page, QStringLiteral("191110"))->btn7->title(), QStringLiteral("已关闭"));
}

// Two orders of one customer must open different pages: the top-up order 191007 its phone detail
// and the goods order 191006 the general one. Both open with showType 1.
void tst_CustomDetailView::ownAndTopUpOrders()
{
    MyShopFixture f;
    CustomDetailView *page = f.openCustomer(2005);
    QVERIFY(page);
    QVERIFY(waitCustomOrders(page, 2));
    // The shop's own shipped order may be received by the shop.
    OrderManagerViewCell *own = customOrderRow(page, QStringLiteral("191006"));
    QVERIFY(own);
    QCOMPARE(own->label7->text(), QStringLiteral("我的订单"));
    QCOMPARE(own->btn7->title(), QStringLiteral("确定签收"));
    QVERIFY(MyShopFixture::tapRow(page->CDTableView, int(MyShopFixture::orderNumbers(page).indexOf(QStringLiteral("191007")))));
    auto *phone = f.topPageOf<OrderDetailPhoneViewV2>();
    QVERIFY(phone);
    QCOMPARE(phone->orderNo, QStringLiteral("191007"));
    QCOMPARE(phone->showType, 1);
    // The first detail page is removed so that the list is on top again for the next tap, and so
    // that the later check for no phone detail is not met by this one.
    delete phone;
    // The top-up detail's own load shows the loading cover until its reply is in.
    QVERIFY(TestSupport::waitFor([] { return Singleton::shareInstance()->loadingCount() == 0; }));
    QVERIFY(MyShopFixture::tapRow(page->CDTableView, int(MyShopFixture::orderNumbers(page).indexOf(QStringLiteral("191006")))));
    auto *detail = f.topPageOf<OrderDetailViewV2>();
    QVERIFY(detail);
    QVERIFY(!f.topPageOf<OrderDetailPhoneViewV2>());
    QCOMPARE(detail->showType, 1);
}

void tst_CustomDetailView::remarkSavedAndOpenedAgain()
{
    MyShopFixture f;
    CustomDetailView *page = f.openCustomer(1001);
    QVERIFY(page);
    QVERIFY(waitCustomOrders(page, 6));
    TestSupport::click(page->headerView);
    // The editor is created as a child of the page, so finding it there also shows that the tap on
    // the header opened it.
    auto *editor = page->findChild<OrderRemarkView *>();
    QVERIFY(editor);
    QCOMPARE(editor->titleName, QStringLiteral("客户备注"));
    QCOMPARE(editor->user_ID, 1001);
    QCOMPARE(editor->textView->text(), QStringLiteral("老客户，周末送货"));
    QVERIFY(TestSupport::waitFor([&] { return !editor->maskView; })); // the slide has ended
    editor->textView->setText(QStringLiteral("只在周末送货"));
    TestSupport::click(editor->doneButton);
    QVERIFY(TestSupport::waitFor([&] { return page->remarkLabel->text() == u"只在周末送货"; }));
    // The old editor must be gone before the header is tapped again, or findChild() could return
    // it in place of the new one.
    QVERIFY(TestSupport::waitFor([&] { f.flush(); return !page->findChild<OrderRemarkView *>(); }));
    // Opened again, the editor starts from the saved remark, which the server keeps too.
    TestSupport::click(page->headerView);
    editor = page->findChild<OrderRemarkView *>();
    QVERIFY(editor);
    QCOMPARE(editor->textView->text(), QStringLiteral("只在周末送货"));
    QVERIFY(TestSupport::waitFor([&] { return !editor->maskView; }));
    // The remark belongs to the pair of shop and customer, so the query names both: seller 1002 is
    // the shop and 1001 the customer.
    QCOMPARE(f.sandbox.server().store().value(QStringLiteral("SELECT note FROM shop_customers WHERE shop_seller_id = 1002 AND custom_id = 1001")).toString(),
             QStringLiteral("只在周末送货"));
    // An empty remark leaves the line empty.
    editor->textView->setText(QString());
    TestSupport::click(editor->doneButton);
    QVERIFY(TestSupport::waitFor([&] { return page->remarkLabel->text().isEmpty(); }));
}

MALL_TEST_MAIN(tst_CustomDetailView)
#include "tst_CustomDetailView.moc"
