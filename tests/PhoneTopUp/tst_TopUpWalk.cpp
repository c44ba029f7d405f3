// A phone top-up walked through as a new user would, against the sandbox: the home entrance,
// the number and face value, the confirmation with a ticket, a coupon and some balance, the
// cashier and the local Alipay sheet, the records showing it paid and its detail; then the
// provider finishing it.
#include "LoggedInSeller.h"
#include "MineFixture.h"
#include "PurchaseSteps.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Cart/YHJViewController.h"
#include "Checkout/GoldenBuyGoodsView.h"
#include "Common/Community/ItemRouter.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/Switch.h"
#include "Kit/TableView.h"
#include "Kit/TextField.h"
#include "PhoneTopUp/ConfirmPhoneFreeView.h"
#include "PhoneTopUp/OrderDetailPhoneViewV2.h"
#include "PhoneTopUp/PhoneFreeRecordCell.h"
#include "PhoneTopUp/PhoneFreeRecordView.h"
#include "PhoneTopUp/TelephoneFeeChargingView.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

class tst_TopUpWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One slot holds the whole walk because each step feeds the next: the balance read at the
    // start, the open top-up page and the order number from the cashier are all used again near
    // the end.
    void topUpPaidAndFinished();
};

void tst_TopUpWalk::topUpPaidAndFinished()
{
    // The fixture owns the sandbox server and the pages. The seller is prepared on the server
    // before the login, and the store reference below reads the server's own rows, so amounts are
    // checked apart from what the pages show.
    MineFixture f;
    PurchaseSteps::prepareSeller(f.sandbox.server());
    f.storeLogin(Sandbox::Seed::seller, 1);
    Sandbox::Store &store = f.sandbox.server().store();
    // Taken before anything is bought, in fen, so the check after paying compares a difference and
    // does not depend on the seeded amount.
    const qint64 balance = store.value(QStringLiteral("SELECT balance_amount FROM wallets WHERE seller_id = 1001")).toLongLong();

    // Home → 话费充值.
    ItemRouter router(f.root(), ItemRouter::Options {});
    router.telephoneFee();
    QVERIFY(TestSupport::waitFor([&] { return !f.pages<TelephoneFeeChargingView>().isEmpty(); }));
    // A QPointer turns null when its page is deleted. The walk comes back to this page after the
    // payment and needs to see that it survived.
    QPointer<TelephoneFeeChargingView> topUp = f.pages<TelephoneFeeChargingView>().first();
    QVERIFY(TestSupport::waitFor([&] { return topUp->textField != nullptr; }));
    topUp->textField->becomeFirstResponder();
    TestSupport::type(topUp->textField, QStringLiteral("13800138000"));
    // The amount buttons are tapped only after the offers for the typed number have loaded once;
    // an earlier tap could meet buttons without offers.
    QVERIFY(TestSupport::waitFor([&] { return topUp->offerLoads == 1; }));
    PurchaseSteps::tap(topUp->amountButton(2));
    PurchaseSteps::tap(topUp->confirmButton);

    // The confirmation: a 10.00 ticket, the 9.90 coupon and 5.00 of the balance.
    QVERIFY(TestSupport::waitFor([&] { return !f.pages<ConfirmPhoneFreeView>().isEmpty(); }));
    QPointer<ConfirmPhoneFreeView> confirm = f.pages<ConfirmPhoneFreeView>().first();
    // The tickets, coupon and balance are chosen only once the account data has arrived.
    QVERIFY(TestSupport::waitFor([&] { return confirm->accountLoads == 1; }));
    PurchaseSteps::tap(confirm->goldButton);
    QVERIFY(TestSupport::waitFor([&] { return !f.pages<GoldenBuyGoodsView>().isEmpty(); }));
    GoldenBuyGoodsView *tickets = f.pages<GoldenBuyGoodsView>().first();
    // The page's callback is called directly with the chosen ticket (1000 fen, so 10.00) instead
    // of tapping through its list. Deleting the page then stands for leaving it, and the queued
    // work must run before the next tap on the confirmation.
    tickets->TotalMoneyBlock({ { 200002, Money::fromFen(1000) } }, { 1 });
    delete tickets;
    QVERIFY(TestSupport::runQueued());
    PurchaseSteps::tap(confirm->couponButton);
    QVERIFY(TestSupport::waitFor([&] { return !f.pages<YHJViewController>().isEmpty(); }));
    YHJViewController *coupons = f.pages<YHJViewController>().first();
    // Same pattern as the tickets: report the choice, drop the page, let queued work run. The raw
    // pointer must not be used after the delete.
    coupons->SelectCoupon(180002, 9.90);
    delete coupons;
    QVERIFY(TestSupport::runQueued());
    PurchaseSteps::tap(confirm->balanceSwitch);
    QVERIFY(TestSupport::runQueued());
    // The field is looked at only after the switch was tapped and queued work has run.
    QVERIFY(confirm->balanceField);
    confirm->balanceField->becomeFirstResponder();
    // Selects the text already in the field so that the typed 5 replaces it; without this the
    // digit would be added to the old amount.
    confirm->balanceField->setSelectedRange(0, int(confirm->balanceField->text().size()));
    TestSupport::type(confirm->balanceField, QStringLiteral("5"));
    confirm->HideKeyBoard();
    QVERIFY(TestSupport::runQueued());
    // What is left to pay after 10.00, 9.90 and 5.00 are taken off: 29.85 - 10.00 - 9.90 - 5.00 =
    // 4.95.
    QCOMPARE(confirm->PayPriceLab->text(), QStringLiteral("￥4.95"));

    // The cashier and the local Alipay sheet.
    PurchaseSteps::tap(confirm->SubmitBtn);
    QVERIFY(TestSupport::waitFor([&] { return !f.pages<SubmitOrderView>().isEmpty(); }));
    SubmitOrderView *cashier = f.pages<SubmitOrderView>().first();
    // Copied now because the cashier page may be gone once the payment is through; the number ties
    // the stored order, the detail page and the provider's call together.
    const QString orderNo = cashier->orderNo;
    PayDetailView *result = PurchaseSteps::payWithAlipay(f, cashier);
    QVERIFY(result);
    const QVariantMap order = store.one(QStringLiteral("SELECT * FROM orders WHERE order_no = ?"), { orderNo });
    QCOMPARE(order.value(QStringLiteral("status")).toInt(), 2);
    // Amounts are stored in fen: 495 is the 4.95 left for Alipay, 990 the coupon and 1000 the
    // ticket. The balance part is checked on the wallet, which must have dropped by exactly 500.
    QCOMPARE(order.value(QStringLiteral("order_amount")).toLongLong(), 495);
    QCOMPARE(order.value(QStringLiteral("coupon_used")).toLongLong(), 990);
    QCOMPARE(order.value(QStringLiteral("gold_used")).toLongLong(), 1000);
    QCOMPARE(store.value(QStringLiteral("SELECT balance_amount FROM wallets WHERE seller_id = 1001")).toLongLong(),
             balance - 500);

    // Back on the top-up page, the records show it paid; its card opens the detail.
    TestSupport::screenshot(result, QStringLiteral("topup-paid-result"));
    PurchaseSteps::tap(result->button3);
    QVERIFY(TestSupport::waitFor([&] { return f.pages<ConfirmPhoneFreeView>().isEmpty(); }));
    // Leaving the result closes the confirmation but must keep the top-up page; a null pointer
    // here means it was closed too.
    QVERIFY(topUp);
    // The page is as it was: the number is not being edited again.
    QVERIFY(!topUp->textField->isEditing());
    // The field groups the digits as 3-4-4, so the typed 13800138000 reads back with two spaces.
    QCOMPARE(topUp->textField->text(), QStringLiteral("138 0013 8000"));
    PurchaseSteps::tap(topUp->recordButton);
    QVERIFY(TestSupport::waitFor([&] { return !f.pages<PhoneFreeRecordView>().isEmpty(); }));
    QPointer<PhoneFreeRecordView> records = f.pages<PhoneFreeRecordView>().first();
    QVERIFY(TestSupport::waitFor([&] { return records->loadCount == 1 && records->mainTableView; }));
    PhoneFreeRecordCell *card = nullptr;
    // Loaded data does not mean the table has built its cells yet, so the lookup is repeated until
    // row 0 gives a card. The cast also makes sure it is the expected kind of cell.
    QVERIFY(TestSupport::waitFor([&] {
        card = qobject_cast<PhoneFreeRecordCell *>(records->mainTableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(0, 0)));
        return card != nullptr;
    }));
    QCOMPARE(card->payButton->title(), QStringLiteral("再次购买"));
    QVERIFY(card->cancelButton->isHidden());
    // The card uses the half-width ¥ while the confirmation uses the full-width ￥; the two strings
    // are not interchangeable in a comparison.
    QCOMPARE(card->goodsAllMoneyLabel->text(), QStringLiteral("¥4.95"));
    // Calls the selection handler directly, with the same row the card was read from.
    records->didSelectRowAtIndexPath(records->mainTableView, Kit::IndexPath::indexPathForRow(0, 0));
    QVERIFY(TestSupport::waitFor([&] { return !f.pages<OrderDetailPhoneViewV2>().isEmpty(); }));
    QPointer<OrderDetailPhoneViewV2> detail = f.pages<OrderDetailPhoneViewV2>().first();
    QCOMPARE(detail->orderNo, orderNo);
    QVERIFY(TestSupport::waitFor([&] { return detail->loadCount == 1; }));
    QCOMPARE(detail->paymentMethodLabel->text(), QStringLiteral("付款方式:支付宝"));

    // The provider tops the number up: the detail shows the order finished.
    QNetworkAccessManager manager;
    // Plays the provider's part over HTTP, outside the app's pages, so nothing in the app is told
    // about the change.
    QNetworkRequest request(QUrl(f.sandbox.server().baseUrl() + QStringLiteral("/sandbox/topup/complete")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply = manager.post(request, QJsonDocument(QJsonObject { { QStringLiteral("order_no"), orderNo } }).toJson());
    QVERIFY(TestSupport::waitFor([reply] { return reply->isFinished(); }));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    reply->deleteLater();
    // The stored order moves from 2 (paid) to 5 (finished) before the page is asked to reload, so
    // a failure here lies with the server and one further down with the page.
    QCOMPARE(store.value(QStringLiteral("SELECT status FROM orders WHERE order_no = ?"), { orderNo }).toInt(), 5);
    // The open page still holds its first load. The explicit reload raises loadCount from 1 to 2,
    // which is what tells the new data from the old.
    detail->getData();
    QVERIFY(TestSupport::waitFor([&] { return detail->loadCount == 2; }));
    QCOMPARE(detail->orderInfoDict.value(QStringLiteral("state")).toInt(), 5);
    TestSupport::screenshot(detail, QStringLiteral("topup-walk-detail-finished"));
    // Passing null keeps no page open; settling afterwards checks that nothing is left running
    // when the fixture goes away.
    f.closePagesBut(nullptr);
    QVERIFY(f.settle());
}

MALL_TEST_MAIN(tst_TopUpWalk)
#include "tst_TopUpWalk.moc"
