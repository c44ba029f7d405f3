// The reselling loop as two people live it against the sandbox: the seller puts the tea box on the
// shelf at 133.00; a customer opens the shop's link on a phone of its own, buys the tea box from
// the shop's page at that price and pays on the card page; the seller's customer page lists the
// customer, the customer's order row carries the customer badge, and 营收's unsettled figure rises
// by the profit over the supply price (15.00); the back office ships and completes the order; the
// profit is settled, withdrawable, withdrawn, and the revenue statement names the sale.
#include "MyShopFixture.h"
#include "TestMain.h"
#include "WebPageText.h"
#include "Waiting.h"

#include "../Checkout/PaymentTestSupport.h"
#include "../Wallet/WalletFixture.h"
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/Singleton.h"
#include "Common/ShareButton.h"
#include "Kit/ActionSheet.h"
#include "Kit/AlertView.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "Kit/WebView.h"
#include "Network/X_Net.h"
#include "Orders/OrderManagerViewCell.h"
#include "Shop/Setup/CustomInfoCell.h"
#include "Shop/Setup/ShopEntryRules.h"
#include "Shop/Shelf/PutawayCell.h"
#include "Shop/Shelf/PutawayView.h"
#include "Wallet/DepositAccountView.h"
#include "Wallet/DepositView.h"
#include "Wallet/IDepositView.h"
#include "Wallet/RevenueTableviewCellTableViewCell.h"
#include "Wallet/RevenueView.h"
#include "Wallet/WithdrawalRules.h"
#include "sandbox/Values.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

// A move of the back office on an order.
int loopBackOffice(MyShopFixture &f, const QString &what, const QString &orderNo)
{
    // Lives only for this call, which is enough because the function waits for the reply before it
    // returns.
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(f.sandbox.server().baseUrl() + QStringLiteral("/sandbox/orders/") + what));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // The same body serves every move, so the carrier's details go along when an order is
    // completed as well as when it is shipped.
    const QJsonObject body { { QStringLiteral("order_no"), orderNo }, { QStringLiteral("freight_name"), QStringLiteral("顺丰速运") },
                             { QStringLiteral("freight_code"), QStringLiteral("shunfeng") },
                             { QStringLiteral("delivery_code"), QStringLiteral("SF7700112233") } };
    QNetworkReply *reply = manager.post(request, QJsonDocument(body).toJson());
    TestSupport::waitFor([reply] { return reply->isFinished(); });
    // Without an HTTP answer the attribute is empty and toInt() gives 0, so a caller comparing
    // with 200 fails on a timeout as it does on a refusal.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

qint64 loopFigure(MyShopFixture &f, const char *column)
{
    // A column name cannot be bound as an SQL value, so it is put into the text; callers pass
    // fixed names only. The wallet counts in hundredths of a yuan, so a profit of 15.00 appears as
    // 1500.
    return f.sandbox.server().store()
        .value(QStringLiteral("SELECT %1 FROM wallets WHERE seller_id = 1001").arg(QLatin1String(column)))
        .toLongLong();
}

// The seller's summary that the wallet pages read, asked for as the personal centre asks on its
// way to 营收.
bool loopCentreLoads(MyShopFixture &f)
{
    // Shared with the completion and not a plain local, because the reply may arrive after the
    // wait has given up and this function has returned.
    auto done = std::make_shared<bool>(false);
    auto *net = new X_Net(f.root());
    net->showLoading = false;
    net->completion = [done](const QVariant &data, bool succ, bool) {
        // sellerInfo is replaced only by a successful reply that carries a MineInfo; otherwise the
        // earlier one stays. done is set either way, so a true result says that a reply came, not
        // that it was taken.
        if (const auto info = data.value<std::shared_ptr<MineInfo>>(); succ && info)
            Singleton::shareInstance()->sellerInfo = info;
        *done = true;
    };
    net->RequestData(52, { { QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info") },
                           { QStringLiteral("seller_id"), 1001 } });
    return TestSupport::waitFor([done] { return *done; });
}

// The customer's phone: a browser of its own beside the seller's window.
struct CustomerPhone
{
    CustomerPhone()
    {
        browser = std::make_unique<Kit::WebView>(QRectF(QPointF(0, 0), Kit::Screen::bounds().size()));
        browser->show();
    }
    // Runs a script and waits for its value.
    QVariant run(const QString &script)
    {
        // The result and the flag are shared with the callback, which may run after the wait has
        // timed out. The caller then gets an invalid QVariant, and the late write still lands in
        // live memory.
        auto value = std::make_shared<QVariant>();
        auto done = std::make_shared<bool>(false);
        browser->evaluateJavaScript(script, [value, done](const QVariant &v) {
            *value = v;
            *done = true;
        });
        TestSupport::waitFor([done] { return *done; });
        return *value;
    }
    QString shows(const QString &expected) { return TestSupport::webPageText(browser.get(), expected); }

    // Owned here, so the browser closes with the phone at the end of the test, whichever check
    // ends it.
    std::unique_ptr<Kit::WebView> browser;
};

} // namespace

// Holds a single long case on purpose of its chain: the order number, the profit and the
// withdrawable sum each come from the step before, so no step could run alone. Every amount
// follows from one sale, 133.00 less the supply price of 118.00, which makes 15.00 or 1500 in the
// wallet's columns.
class tst_ResellLoop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The fixture is a local of the test function, so it has already been destroyed when this
    // runs, after a failed check as well.
    void cleanup() { AccountPageFixture::settle(30000); }
    void sellerStocksCustomerBuysSellerIsPaid();
};

void tst_ResellLoop::sellerStocksCustomerBuysSellerIsPaid()
{
    // Declared first, so it outlives the store reference, the pages and the phone used below.
    MyShopFixture f(Sandbox::Seed::seller);
    Sandbox::Store &store = f.sandbox.server().store();
    // The seller has passed the real-name check and bound WeChat before.
    store.exec(QStringLiteral("INSERT OR REPLACE INTO real_name_checks (seller_id, state) VALUES (1001, 1)"));
    // This row is the account picked on the withdrawal page later, where its name appears after
    // the word for WeChat. IGNORE keeps a row that is already there.
    store.exec(QStringLiteral("INSERT OR IGNORE INTO withdrawal_accounts (seller_id, type, keyid, name) VALUES (1001, 3,"
                              " 'wx-loop-1001', '测试用户')"));
    // Both figures are read before anything is sold, and the later checks look for a rise of 1500
    // over them, so the seeded wallet need not start at zero.
    const qint64 pendingBefore = loopFigure(f, "frozen_income");
    const qint64 withdrawableBefore = loopFigure(f, "can_total_amount");

    // ---- The seller stocks the tea box and prices it at 133.00 (cost 118.00).
    auto goods = std::make_shared<PMInfo>();
    goods->good_id = 110001;
    goods->good_name = QStringLiteral("高山云雾茶礼盒");
    // The stored image address carries a {base} mark in place of the host, which has to become the
    // running sandbox's address before the picture can load.
    goods->img_url = store.value(QStringLiteral("SELECT img_url FROM goods WHERE good_id = 110001")).toString()
                         .replace(QStringLiteral("{base}"), f.sandbox.server().baseUrl());
    auto *putaway = new PutawayView(Kit::Screen::bounds(), { 1, 0, QVariant::fromValue(goods) });
    putaway->loadAndRefreshData();
    putaway->present(f.root());
    // The page goes away by itself after the submission, so it is watched from here on. The row
    // lambda below asks this pointer first and looks the cell up afresh on every call, so it never
    // keeps a cell that a reload has replaced.
    QPointer<PutawayView> stocking(putaway);
    const auto row = [&] { return stocking ? static_cast<PutawayCell *>(stocking->PVTableView->cellForRowAtIndexPath({ 0, 0 })) : nullptr; };
    QVERIFY(TestSupport::waitFor([&] { return stocking->m_dataArray.size() == 1 && row(); }));
    QCOMPARE(row()->jyVLabel->text(), QStringLiteral("¥118.00-168.00"));
    // The row opens with a profit of 10.50, which over the cost of 118.00 means a price of 128.50.
    // Five taps bring the price to 133.00 and the profit to 15.00.
    QCOMPARE(row()->llLabel->text(), QStringLiteral("¥10.50"));
    for (int i = 0; i < 5; ++i)
        TestSupport::click(row()->addButton);
    QCOMPARE(row()->szLabel->text(), QStringLiteral("¥133.00"));
    QCOMPARE(row()->llLabel->text(), QStringLiteral("¥15.00"));
    MyShopFixture::screenshotLoaded(f.window->window(), QStringLiteral("resell-loop-1-priced"));
    TestSupport::click(stocking->submitButton);
    // The page's disappearance is the sign that the shelf request went through; the toast alone
    // would not show that the page had closed.
    QVERIFY(TestSupport::waitFor([&] { return stocking.isNull(); }));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("上架成功"));
    QVERIFY(f.quiet());

    // ---- The customer opens the shop's link, buys the tea box at the shop's price and pays.
    CustomerPhone phone;
    phone.browser->loadRequest(QUrl(f.sandbox.server().baseUrl() + QStringLiteral("/shop.html?seller_id=1001&logo=0")));
    QString shown = phone.shows(QStringLiteral("高山云雾茶礼盒"));
    // The count of two takes in the tea box just stocked and one other article, so the link
    // clicked next is found by its text and not by its position.
    for (const QString &text : { QStringLiteral("小李优选"), QStringLiteral("本店商品（2）"), QStringLiteral("￥133.00") })
        QVERIFY2(shown.contains(text), qPrintable(shown));
    TestSupport::screenshot(phone.browser.get(), QStringLiteral("resell-loop-2-customer-shop"));
    phone.run(QStringLiteral("Array.from(document.querySelectorAll('a.goods'))"
                             ".find(function(a){return a.textContent.indexOf('高山云雾茶礼盒') >= 0;}).click()"));
    // The click loads another page, so the text is waited for again and shown now holds the
    // article's page.
    shown = phone.shows(QStringLiteral("立即购买"));
    QVERIFY2(shown.contains(QStringLiteral("小李优选")) && shown.contains(QStringLiteral("￥133.00")), qPrintable(shown));
    // 128.50 is the price the shelf row started from, 118.00 and 10.50. Seeing it here would mean
    // the customer is not offered the seller's own price.
    QVERIFY2(!shown.contains(QStringLiteral("128.50")), qPrintable(shown));
    // Assigning value from a script fires no input event, so the fields are simply filled in for
    // the submit click to read. The closing true gives the script a plain value to return.
    phone.run(QStringLiteral("document.getElementById('quantity').value='1';"
                             "document.getElementById('accept_name').value='赵六';"
                             "document.getElementById('mobile').value='13900000066';"
                             "document.getElementById('address').value='杭州市西湖区文二路 8 号'; true"));
    TestSupport::screenshot(phone.browser.get(), QStringLiteral("resell-loop-3-customer-buy-form"));
    phone.run(QStringLiteral("document.getElementById('submit').click(); true"));
    QVERIFY(PaymentTest::webPayShows(phone.browser.get(), QStringLiteral("pay")));
    shown = phone.shows(QStringLiteral("133.00"));
    QVERIFY2(shown.contains(QStringLiteral("支付金额：133.00元")), qPrintable(shown));
    TestSupport::screenshot(phone.browser.get(), QStringLiteral("resell-loop-4-customer-pay"));
    PaymentTest::webPayTap(phone.browser.get(), QStringLiteral("pay"));
    QVERIFY(phone.shows(QStringLiteral("支付成功")).contains(QStringLiteral("支付成功")));
    // The phone number typed into the buying form picks out this purchase, and shop_seller_id
    // shows that the sale was credited to the seller's shop.
    const QVariantMap order = store.one(
        QStringLiteral("SELECT * FROM orders WHERE shop_seller_id = 1001 AND zusertype = 1 AND mobile = '13900000066'"));
    QCOMPARE(order.value(QStringLiteral("pay_status")).toInt(), 1);
    const QString orderNo = order.value(QStringLiteral("order_no")).toString();

    // ---- The seller's customers: the new customer with the order and its profit.
    CustomManageView *customers = f.openCustomers();
    // Waiting for exactly one row relies on the seller having no other customers, so the new one
    // is sure to be at index 0.
    QVERIFY(MyShopFixture::waitRows(customers, 1));
    auto *customerCell = static_cast<CustomInfoCell *>(MyShopFixture::cellAt(customers->CMTableView, 0));
    QVERIFY(customerCell);
    QCOMPARE(customerCell->nameLabel->text(), QStringLiteral("赵六   13900000066"));
    QCOMPARE(customerCell->tradeLabel->text(), QStringLiteral("共1笔交易   ￥133.00"));
    QCOMPARE(customerCell->profitLabel->text(), QStringLiteral("总利润：￥15.00"));
    MyShopFixture::screenshotLoaded(f.window->window(), QStringLiteral("resell-loop-5-seller-customers"));
    QVERIFY(MyShopFixture::tapRow(customers->CMTableView, 0));
    CustomDetailView *detail = nullptr;
    // The condition also sets detail, so once the wait succeeds the pointer is known to be good
    // and its single order loaded.
    QVERIFY(TestSupport::waitFor([&] { return (detail = f.topPageOf<CustomDetailView>()) && detail->orders().size() == 1; }));
    QCOMPARE(MyShopFixture::orderNumbers(detail), QStringList { orderNo });
    auto *orderRow = static_cast<OrderManagerViewCell *>(MyShopFixture::cellAt(detail->CDTableView, 0));
    QVERIFY(orderRow);
    QCOMPARE(orderRow->label7->text(), QStringLiteral("客户订单"));
    QCOMPARE(orderRow->label1->text(), QStringLiteral("高山云雾茶礼盒"));
    QCOMPARE(orderRow->btn7->currentTitle(), QStringLiteral("待发货"));
    MyShopFixture::screenshotLoaded(f.window->window(), QStringLiteral("resell-loop-6-seller-customer-order"));

    // ---- 营收: the profit is unsettled.
    QVERIFY(loopCentreLoads(f));
    auto *revenue = ShareView::open<RevenueView>(Kit::Screen::bounds(), qint64(1));
    // Captures the variable by reference, not the page. revenue is pointed at a second page near
    // the end, and the same lambda then reads that one.
    const auto firstEntry = [&revenue] {
        return static_cast<RevenueTableviewCellTableViewCell *>(revenue->RevenueTableiView->cellForRowAtIndexPath({ 0, 0 }));
    };
    QVERIFY(TestSupport::waitFor([&] {
        // The label and the first entry are awaited together, because the figure may be on screen
        // before the list has its rows.
        return revenue->frozen_Lab->text() == u"未结算营收(元)：\n" + Sandbox::yuanText(pendingBefore + 1500) && firstEntry();
    }));
    QCOMPARE(firstEntry()->GetMoney->text(), QStringLiteral("￥ 15.00"));
    QCOMPARE(firstEntry()->GetTypeName->text(), QStringLiteral("未结算"));
    const qint64 revenueBefore = loopFigure(f, "revenue_amount");
    // The big figure on this page is revenue_amount, not the can_total_amount that the withdrawal
    // uses, in spite of the label's name.
    QCOMPARE(revenue->can_total_Lab->text(), QStringLiteral("￥") + Sandbox::yuanText(revenueBefore));
    QVERIFY2(firstEntry()->ConnectLab->text().contains(QStringLiteral("高山云雾茶礼盒")), qPrintable(firstEntry()->ConnectLab->text()));
    MyShopFixture::screenshotLoaded(f.window->window(), QStringLiteral("resell-loop-7-seller-unsettled"));
    // Takes this page away, since a second revenue page is opened after the withdrawal to show the
    // new state.
    revenue->removeFromSuperview();

    // ---- The back office ships the order and completes it.
    QCOMPARE(loopBackOffice(f, QStringLiteral("ship"), orderNo), 200);
    QCOMPARE(loopBackOffice(f, QStringLiteral("complete"), orderNo), 200);

    // ---- Settled and withdrawable: the seller withdraws all of it.
    QCOMPARE(loopFigure(f, "frozen_income"), pendingBefore);
    // Completing the order moves the 1500 from frozen_income to can_total_amount. No wait is
    // needed, because loopBackOffice() returns only after the server has answered.
    QCOMPARE(loopFigure(f, "can_total_amount"), withdrawableBefore + 1500);
    auto *deposit = new DepositView(Kit::Screen::bounds(), 1);
    deposit->present(f.root());
    // The withdrawal button is tapped only once the overview has arrived, since the rules it fills
    // are what the page works from.
    QVERIFY(TestSupport::waitFor([deposit] { return deposit->rules.hasOverview(); }));
    TestSupport::click(deposit->TXBtn);
    IDepositView *withdrawal = nullptr;
    QVERIFY(TestSupport::waitFor([&] { return (withdrawal = f.topPageOf<IDepositView>()) != nullptr; }));
    // The withdrawal page opens with the whole sum, the earlier balance and the new 15.00
    // together, so no amount is typed.
    QCOMPARE(withdrawal->mamount, Sandbox::yuanText(withdrawableBefore + 1500));
    TestSupport::click(withdrawal->accountRowButton);
    DepositAccountView *accounts = nullptr;
    QVERIFY(TestSupport::waitFor([&] { return (accounts = f.topPageOf<DepositAccountView>()) && accounts->DATableView->cellForRowAtIndexPath({ 0, 0 }); }));
    TestSupport::click(accounts->DATableView->cellForRowAtIndexPath({ 0, 0 }));
    QVERIFY(TestSupport::waitFor([withdrawal] { return withdrawal->acountLabel->text() == u"微信测试用户"; }));
    TestSupport::click(withdrawal->CodeBtn);
    // The button going untouchable shows that the code request has been dealt with, so the code
    // can be read from the server on the next line.
    QVERIFY(TestSupport::waitFor([withdrawal] { return !withdrawal->CodeBtn->m_touch; }));
    const QString code = f.sandbox.server().lastSentCode(QStringLiteral("13800000001"));
    QVERIFY(!code.isEmpty());
    AccountPageFixture::typeInto(withdrawal->checkCodeTextField, code);
    MyShopFixture::screenshotLoaded(f.window->window(), QStringLiteral("resell-loop-8-seller-withdrawal"));
    TestSupport::click(withdrawal->withdrawButton);
    Kit::AlertView *confirm = WalletFixture::alertTagged(WithdrawalRules::smallAlertTag);
    QVERIFY(confirm);
    // Button 1 goes on with the withdrawal here, while button 0 is the one that closes the result
    // alert further down.
    TestSupport::click(confirm->buttonAtIndex(1));
    Kit::AlertView *result = WalletFixture::alertTagged(WithdrawalRules::resultAlertTag);
    QVERIFY(result);
    QCOMPARE(result->message(), QStringLiteral("提现申请已提交，请耐心等待到账"));
    // Compared with the full sum and not with a rise over an earlier reading, unlike the two
    // figures checked after the order was completed.
    QCOMPARE(loopFigure(f, "withdrawal_amount"), withdrawableBefore + 1500);
    TestSupport::click(result->buttonAtIndex(0));
    // The rate-the-app sheet that follows a withdrawal, declined.
    QVERIFY(TestSupport::waitFor([] { return !Kit::ActionSheet::visibleSheets().isEmpty(); }));
    Kit::ActionSheet *sheet = Kit::ActionSheet::visibleSheets().first();
    // The cancel button is asked for by its index, so the check does not depend on how many
    // choices the sheet offers.
    TestSupport::click(sheet->buttonAtIndex(sheet->cancelButtonIndex()));
    QVERIFY(TestSupport::waitFor([] { return Kit::ActionSheet::visibleSheets().isEmpty(); }));
    Kit::Toast::clearLastText();
    QVERIFY(f.quiet());

    // ---- The statement of the money withdrawn names the sale, settled.
    QVERIFY(loopCentreLoads(f));
    // A new page built after the summary was loaded again, so it starts from the figures that
    // follow the settlement and the withdrawal.
    revenue = ShareView::open<RevenueView>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(TestSupport::waitFor([&] {
        // The unsettled figure must be back at its value from before the sale, and the entry must
        // have changed its state in the same wait.
        return revenue->frozen_Lab->text() == u"未结算营收(元)：\n" + Sandbox::yuanText(pendingBefore) && firstEntry()
            && firstEntry()->GetTypeName->text() == u"已结算";
    }));
    QCOMPARE(firstEntry()->GetMoney->text(), QStringLiteral("￥ 15.00"));
    QVERIFY(firstEntry()->ConnectLab->text().contains(QStringLiteral("高山云雾茶礼盒")));
    // All of it withdrawn, its revenue among it.
    QCOMPARE(revenue->can_total_Lab->text(), QStringLiteral("￥0.00"));
    // The withdrawal took the full sum, and the revenue was part of that sum, so nothing of it is
    // left in the store either.
    QCOMPARE(loopFigure(f, "revenue_amount"), 0);
    // The expected text is read from the store at this point instead of being worked out, so the
    // check is that page and wallet agree, whatever had been used before.
    QCOMPARE(revenue->mention_Lab->text(), QStringLiteral("已使用营收(元)：\n") + Sandbox::yuanText(loopFigure(f, "used_income")));
    MyShopFixture::screenshotLoaded(f.window->window(), QStringLiteral("resell-loop-9-seller-settled-and-withdrawn"));
}

// As with any test class declared in a .cpp file, the moc output has to follow the class, so it is
// included after this line.
MALL_TEST_MAIN(tst_ResellLoop)
#include "tst_ResellLoop.moc"
