// The cross-border buy sheet as a buyer meets it, against the sandbox's cross-border goods: the
// tax waived and charged, the customs limit, the purchase limit, buying into the cross-border
// confirmation, and every request it sends under the fault matrix.
#include "TestMain.h"
#include "Clocks.h"

#include "Account/LoginView.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "GoodsDetail/TuoTicketCard.h"

#include "Cart/Models/MyShoppingCartModel.h"
#include "Checkout/MySubmitOrderView.h"
#include "Common/Models/PMInfo.h"
#include "ClosedWhileAsked.h"
#include "Common/ShareButton.h"
#include "CrossBorder/SeaSelectGoods.h"
#include "CrossBorder/SeaSelectRules.h"
#include "FaultMatrix.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Settings.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "LoggedInSeller.h"
#include "MineFixture.h"
#include "SpecSheetSteps.h"
#include "PurchaseSteps.h"
#include "Waiting.h"
#include "sandbox/Fault.h"
#include "sandbox/Store.h"

#include <QTimeZone>

namespace {

// The goods summary a cross-border list hands over (goods of category 138 in the sandbox).
std::shared_ptr<PMInfo> seaGoods(int id, bool limited = false)
{
    auto info = std::make_shared<PMInfo>();
    info->good_id = id;
    info->good_name = QStringLiteral("跨境商品%1").arg(id);
    // A limited goods carries a window from 1 December 2026 to 31 January 2027. The clock that
    // seaNoon sets falls inside it, so a test that wants the purchase limit to apply calls seaNoon
    // first.
    if (limited) {
        info->is_xg = 1;
        info->xg_begindate = QStringLiteral("2026-12-01 00:00:00");
        info->xg_enddate = QStringLiteral("2027-01-31 23:59:59");
    }
    return info;
}

// Pins the clocks to 04:00 UTC on 17 December 2026, which is noon at UTC+8. Tests that depend on
// the limit window get the same result whatever day they run; cleanup() gives the system clock
// back.
void seaNoon(MineFixture &f)
{
    const QDateTime noon(QDate(2026, 12, 17), QTime(4, 0), QTimeZone::utc());
    TestSupport::setClocks(noon);
}

// Opens the sheet the way a page would, by loading first and then presenting, and waits until the
// confirm button exists. That button is built once the goods have arrived, so its presence marks
// the end of the load, not that it is enabled. Type 0 is the buy sheet, type 1 the cart sheet.
SeaSelectGoods *seaOpen(MineFixture &f, const std::shared_ptr<PMInfo> &info, int type = 0)
{
    auto *sheet = new SeaSelectGoods(Kit::Screen::bounds(), info, type);
    sheet->loadAndRefreshData();
    sheet->present(f.root());
    // The wait runs the event loop, in which the sheet may be deleted. The guarded pointer ends
    // the wait in that case, and the function then returns null, which is why callers verify the
    // result before using it.
    QPointer<SeaSelectGoods> weak(sheet);
    TestSupport::waitFor([weak] { return !weak || weak->okBtn; });
    MineFixture::settle();
    return weak;
}

// Finds a quantity button by its tag: 10602 raises the quantity and 10601 lowers it. Returns null
// when no button under the sheet has the tag.
Kit::Button *seaStep(SeaSelectGoods *sheet, int tag)
{
    const auto buttons = sheet->findChildren<Kit::Button *>();
    for (Kit::Button *b : buttons) {
        if (b->tag() == tag)
            return b;
    }
    return nullptr;
}

// Presses one after another, looking the button up again each time, so a press that rebuilds the
// row does not leave the next one on an old button. The quantity starts at 1, so four presses of
// 10602 lead to 5.
void seaPress(SeaSelectGoods *sheet, int tag, int times)
{
    for (int i = 0; i < times; ++i)
        TestSupport::click(seaStep(sheet, tag));
}

// The value button, with its strip scrolled so that a finger can reach it.
ShareButton *seaValue(SeaSelectGoods *sheet, int group, const QString &title)
{
    return SpecSheetSteps::valueButton(sheet, group, title);
}

// Waits for a confirmation page to be pushed and returns the first one, or null when the wait runs
// out. A caller has to verify the pointer before reading the order from it.
MySubmitOrderView *seaWaitForOrder(MineFixture &f)
{
    if (!TestSupport::waitFor([&f] { return !f.pages<MySubmitOrderView>().isEmpty(); }))
        return nullptr;
    return f.pages<MySubmitOrderView>().first();
}

// Records pieces as already bought by user 1001, the seller the tests log in as. Every call adds a
// row and the rows count together: two calls with 1 piece make the bought count 2.
void seaSetBought(MineFixture &f, int goods, qint64 product, int pieces)
{
    f.sandbox.server().store().insert(
        QStringLiteral("INSERT INTO bought_pieces (user_id, goods_id, products_id, nums) VALUES (?, ?, ?, ?)"),
        { 1001, QString::number(goods), QString::number(product), pieces });
}

} // namespace

// Every test builds its own MineFixture with its own sandbox and login, so changes to stock, specs
// or bought pieces stay within one test. The process-wide clock is the state that has to be put
// back between them.
class tst_SeaSelectGoods : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void taxWaivedThenCharged();
    void customsLimitFallsBack_data();
    void customsLimitFallsBack();
    void customsFallsBackOnADearerValue();
    void stockFallBackOnAnotherValue_data();
    void stockFallBackOnAnotherValue();
    void confirmRefusesAboveTheCustomsLimit();
    void goodsWithoutGroupsCanBeBought();
    void limitLowersTheQuantity();
    void closedWhileTheCountIsAsked_data();
    void closedWhileTheCountIsAsked();
    void buyNowOpensTheCrossBorderConfirmation();
    void guestConfirmsThroughLogin();
    void pocketMoneyTicketThenBuys();
    void addToCartMode_data();
    void addToCartMode();
    void quickSecondTapAddsOnce();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
};

// Runs after every test and every data row, also after a failed one, so a pinned or hand-advanced
// clock cannot reach the next test's waits and date checks.
void tst_SeaSelectGoods::cleanup()
{
    Kit::Clock::useSystemClock();
}

// Walks the quantity over the waiver threshold. The expected tax comes to 10.00 a piece: 5 pieces
// make 50.00, which is still waived because the threshold is inclusive, and the total stays at
// 495.00. The sixth piece makes 60.00, so the total becomes 594.00 + 60.00 = 654.00.
void tst_SeaSelectGoods::taxWaivedThenCharged()
{
    MineFixture f;
    seaNoon(f);
    f.storeLogin(Sandbox::Seed::seller, 1);
    SeaSelectGoods *sheet = seaOpen(f, seaGoods(900001));
    QVERIFY(sheet);
    QCOMPARE(sheet->titleName, QString("购买"));
    QCOMPARE(sheet->getSelectID(), QString("1"));
    QVERIFY(sheet->okBtn->isEnabled());
    QCOMPARE(sheet->PLabel->text(), QString("单价：¥99.00"));
    QCOMPARE(sheet->TaxMessageLab->text(), QString("本商品适用税率为12%，若订单总税额≤50元则免征。"));
    seaPress(sheet, 10602, 4);
    QCOMPARE(sheet->buyCountText->text(), QString("5"));
    // The tax amount is shown even while it is waived. The free label and the line over the amount
    // tell the buyer that it is not charged, so both have to appear and disappear together.
    QCOMPARE(sheet->TaxAmountLab->text(), QString("￥50.00"));
    QVERIFY(!sheet->FreeTaskLab->isHidden());
    QVERIFY(!sheet->TaskOnLineView->isHidden());
    QCOMPARE(sheet->ZLabel->text(), QString("￥495.00"));
    TestSupport::screenshot(f.window->window(), "sea-sheet-tax-waived");
    seaPress(sheet, 10602, 1);
    QCOMPARE(sheet->TaxAmountLab->text(), QString("￥60.00"));
    QVERIFY(sheet->FreeTaskLab->isHidden());
    QVERIFY(sheet->TaskOnLineView->isHidden());
    QCOMPARE(sheet->GoodsPrize->text(), QString("￥594.00"));
    QCOMPARE(sheet->ZLabel->text(), QString("￥654.00"));
    TestSupport::screenshot(f.window->window(), "sea-sheet-tax-charged");
    // The quantity field takes no typing.
    QVERIFY(!sheet->buyCountText->isUserInteractionEnabled());
}

void tst_SeaSelectGoods::customsLimitFallsBack_data()
{
    QTest::addColumn<int>("goods");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("toast"); // after a confirm
    // At 500.00 a piece, 2 pieces make exactly 1000.00 and are allowed, while 3 make 1500.00 and
    // are refused, so the field returns to 2.
    QTest::newRow("500.00: 3 falls back to 2") << 900012 << 2 << "2" << "";
    // At 600.00 the very first press already makes 1200.00. No raised quantity has been accepted
    // before it, and the field is expected to end empty.
    QTest::newRow("600.00: 2 leaves the field empty") << 900013 << 1 << "" << "请输入您需要购买的数量!";
}

void tst_SeaSelectGoods::customsLimitFallsBack()
{
    QFETCH(int, goods);
    QFETCH(int, presses);
    QFETCH(QString, field);
    QFETCH(QString, toast);
    MineFixture f;
    seaNoon(f);
    f.storeLogin(Sandbox::Seed::seller, 1);
    SeaSelectGoods *sheet = seaOpen(f, seaGoods(goods));
    QVERIFY(sheet);
    seaPress(sheet, 10602, presses);
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->title(), QString("温馨提示"));
    QCOMPARE(alert->message(), QString("海关规定购买多件的总价不能够超过￥1000，请您分多次购买。"));
    QCOMPARE(sheet->buyCountText->text(), field);
    alert->dismissWithClickedButtonIndex(0, false);
    // An empty toast column means that the row ends with the quantity check. Otherwise the confirm
    // is pressed with the empty field and must ask for a quantity instead of buying.
    if (!toast.isEmpty()) {
        // The last toast text is kept until it is cleared, so without this line the wait below
        // could be met by a message from an earlier step.
        Kit::Toast::clearLastText();
        TestSupport::click(sheet->okBtn);
        QVERIFY(waitForToast(toast));
        // Minus brings the quantity back.
        seaPress(sheet, 10601, 1);
        QCOMPARE(sheet->buyCountText->text(), QString("1"));
    }
}

void tst_SeaSelectGoods::customsFallsBackOnADearerValue()
{
    MineFixture f;
    seaNoon(f);
    f.storeLogin(Sandbox::Seed::seller, 1);
    // Goods 900025: 单罐 188.00, 双罐 368.00.
    SeaSelectGoods *sheet = seaOpen(f, seaGoods(900025));
    QVERIFY(sheet);
    // Five pieces at 188.00 make 940.00, just within the limit, so no alert appears yet. The
    // quantity becomes too high only through the dearer value chosen next.
    seaPress(sheet, 10602, 4);
    QCOMPARE(sheet->GoodsPrize->text(), QString("￥940.00"));
    // The same 5 pieces at 368.00 would make 1840.00. Two make 736.00 and three 1104.00, so 2 is
    // the highest quantity that fits.
    TestSupport::click(seaValue(sheet, 2, QStringLiteral("双罐")));
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->message(), QString("海关规定购买多件的总价不能够超过￥1000，请您分多次购买。"));
    alert->dismissWithClickedButtonIndex(0, false);
    // The most pieces within 1000.00, not the entry before (4 pieces, 1472.00).
    QCOMPARE(sheet->buyCountText->text(), QString("2"));
    QCOMPARE(sheet->count, 2);
    QCOMPARE(sheet->GoodsPrize->text(), QString("￥736.00"));
    TestSupport::screenshot(f.window->window(), "sea-sheet-customs-fallback");
    // "-" is not locked: it lowers, and "+" past the limit comes back to 2.
    seaPress(sheet, 10601, 1);
    QCOMPARE(sheet->buyCountText->text(), QString("1"));
    // From 1, the first press gives 2 pieces at 736.00 and passes. The second would give 1104.00,
    // raises the alert again and falls back to 2.
    seaPress(sheet, 10602, 2);
    alert = waitForAlert();
    QVERIFY(alert);
    alert->dismissWithClickedButtonIndex(0, false);
    QCOMPARE(sheet->buyCountText->text(), QString("2"));
    TestSupport::click(sheet->okBtn);
    MySubmitOrderView *order = seaWaitForOrder(f);
    QVERIFY(order);
    const auto line = order->GoodsArr.first()->ProductCartInfo.first();
    // Reads the order line rather than the sheet, to show that both the lowered quantity and the
    // newly chosen product's price reached the confirmation.
    QCOMPARE(line->number.toInt(), 2);
    QCOMPARE(line->cost_price.toString(), QString("368.00"));
    QVERIFY(TestSupport::roundTrip());
    MineFixture::settle();
}

void tst_SeaSelectGoods::stockFallBackOnAnotherValue_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("where"); // the product whose stock is lowered
    QTest::addColumn<int>("stock");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("customs");
    QTest::addColumn<QString>("amount");
    // Goods 900025 at 5 pieces of 1段 / 单罐 (188.00 each, 940.00); the history holds 2 to 5.
    QTest::newRow("2段 with a stock of 3: 3, not 4") << 1 << "2段" << "2段%单罐" << 3 << "3" << false << "￥564.00";
    // Both limits apply here, the stock first: 5 is cut to 4, then 4 at 368.00 exceeds 1000.00 and
    // the quantity drops to 2, which makes 736.00.
    QTest::newRow("双罐 with a stock of 4: 4 would be 1472.00, so 2") << 2 << "双罐" << "1段%双罐" << 4 << "2" << true
                                                                   << "￥736.00";
}

void tst_SeaSelectGoods::stockFallBackOnAnotherValue()
{
    QFETCH(int, group);
    QFETCH(QString, value);
    QFETCH(QString, where);
    QFETCH(int, stock);
    QFETCH(QString, field);
    QFETCH(bool, customs);
    QFETCH(QString, amount);
    MineFixture f;
    seaNoon(f);
    f.storeLogin(Sandbox::Seed::seller, 1);
    // Lowers the stock before the sheet loads. The % inside the column value matches whatever
    // stands between the two spec values in spec_array. Exactly one changed row is demanded, so a
    // pattern that matches no product, or several, fails here and not in a misleading quantity
    // check later.
    QCOMPARE(f.sandbox.server().store().exec(
                 QStringLiteral("UPDATE goods_products SET store_nums = ? WHERE goods_id = 900025 AND spec_array LIKE ?"),
                 { stock, QString(QLatin1Char('%') + where + QLatin1Char('%')) }),
             1);
    SeaSelectGoods *sheet = seaOpen(f, seaGoods(900025));
    QVERIFY(sheet);
    seaPress(sheet, 10602, 4);
    QCOMPARE(sheet->GoodsPrize->text(), QString("￥940.00"));
    Kit::Toast::clearLastText();
    TestSupport::click(seaValue(sheet, group, value));
    // The stock toast is expected in both rows; the customs alert follows only where the quantity
    // cut to the stock still costs too much.
    QVERIFY(waitForToast(QStringLiteral("购买数量超过范围")));
    if (customs) {
        Kit::AlertView *alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), SeaSelectRules::kCustomsMessage);
        alert->dismissWithClickedButtonIndex(0, false);
    } else {
        QVERIFY(Kit::AlertView::visibleAlerts().isEmpty());
    }
    QCOMPARE(sheet->buyCountText->text(), field);
    // The field and the count are separate values on the sheet, so both are compared: a fallback
    // that updated just one would show one quantity and work with another.
    QCOMPARE(sheet->count, field.toInt());
    QCOMPARE(sheet->GoodsPrize->text(), amount);
    // The confirm buys what the field shows.
    TestSupport::click(sheet->okBtn);
    MySubmitOrderView *order = seaWaitForOrder(f);
    QVERIFY(order);
    QCOMPARE(order->GoodsArr.first()->ProductCartInfo.first()->number.toInt(), field.toInt());
    QVERIFY(MineFixture::settle());
}

// Checks that the confirm tests the customs limit itself and does not rely on the quantity buttons
// having done so.
void tst_SeaSelectGoods::confirmRefusesAboveTheCustomsLimit()
{
    MineFixture f;
    seaNoon(f);
    f.storeLogin(Sandbox::Seed::seller, 1);
    SeaSelectGoods *sheet = seaOpen(f, seaGoods(900012)); // 500.00 a piece
    QVERIFY(sheet);
    // A quantity the sheet's own checks never saw: 3 pieces make 1500.00.
    sheet->count = 3;
    sheet->mutArray = { QStringLiteral("3") };
    sheet->buyCountText->setText(QStringLiteral("3"));
    Kit::Toast::clearLastText();
    TestSupport::click(sheet->okBtn);
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->title(), SeaSelectRules::kCustomsTitle);
    QCOMPARE(alert->message(), SeaSelectRules::kCustomsMessage);
    alert->dismissWithClickedButtonIndex(0, false);
    // An order page would open later, from an answer or a queued call. Letting both run first
    // gives the check for no page something to prove.
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::runQueued());
    QVERIFY(f.pages<MySubmitOrderView>().isEmpty());
    QCOMPARE(Kit::Toast::lastText(), QString());
    // The refused confirm leaves the quantity as it was, unlike the plus button and a change of
    // value, which lower it.
    QCOMPARE(sheet->buyCountText->text(), QString("3"));
}

// With no groups there is no value to choose, so the sheet has to settle on the single product by
// itself and enable the confirm. The test follows the purchase through payment to prove that the
// product id reached the order.
void tst_SeaSelectGoods::goodsWithoutGroupsCanBeBought()
{
    MineFixture f;
    seaNoon(f);
    // The merchant's default address carries the identity-card number customs ask for.
    f.storeLogin(Sandbox::Seed::merchant, 1);
    // Goods 900002 with one product and, here, no spec groups.
    f.sandbox.server().store().exec(
        QStringLiteral("UPDATE goods_details SET spec_show = '{\"spec\": [], \"price\": {}}' WHERE good_id = 900002"));
    f.sandbox.server().store().exec(QStringLiteral("UPDATE goods_products SET spec_array = '' WHERE goods_id = 900002"));
    SeaSelectGoods *sheet = seaOpen(f, seaGoods(900002));
    QVERIFY(sheet);
    QVERIFY(sheet->properties.isEmpty());
    QVERIFY(sheet->okBtn->isEnabled());
    QCOMPARE(sheet->okBtn->currentTitle(), QString("确定"));
    QCOMPARE(sheet->PLabel->text(), QString("单价：¥250.00"));
    seaPress(sheet, 10602, 1);
    QCOMPARE(sheet->buyCountText->text(), QString("2"));
    // The tax is 25.00 a piece, 50.00 for two, which is still waived, so the total equals the
    // goods amount.
    QCOMPARE(sheet->ZLabel->text(), QString("￥500.00"));
    TestSupport::screenshot(f.window->window(), "sea-sheet-no-groups");
    TestSupport::click(sheet->okBtn);
    MySubmitOrderView *order = seaWaitForOrder(f);
    QVERIFY(order);
    // Type 2 is the value the cross-border confirmation carries, however it was reached; the login
    // and ticket tests expect the same.
    QCOMPARE(order->Type, 2);
    const auto line = order->GoodsArr.first()->ProductCartInfo.first();
    QCOMPARE(line->number.toInt(), 2);
    QCOMPARE(line->products_id.toLongLong(), qint64(90000201));
    // The line carries the tax of one piece, 25.00, although its quantity is 2.
    QCOMPARE(line->Rate_Amount.toString(), QString("25.00"));
    // On to the paid order.
    SubmitOrderView *cashier = PurchaseSteps::confirmOrder(f);
    QVERIFY(cashier);
    QVERIFY(PurchaseSteps::payWithAlipay(f, cashier));
    TestSupport::screenshot(f.window->window(), "sea-sheet-no-groups-paid");
    // Reads the result from the store and not from a page: the quantity on the order line and the
    // pay status, for user 1002, the merchant logged in above.
    const QVariantMap bought = f.sandbox.server().store().one(
        QStringLiteral("SELECT og.goods_nums, o.pay_status FROM order_goods og JOIN orders o ON o.order_no = og.order_no"
                       " WHERE o.seller_id = 1002 AND og.goods_id = 900002"));
    QCOMPARE(bought.value("goods_nums").toInt(), 2);
    QCOMPARE(bought.value("pay_status").toInt(), 1);
    QVERIFY(TestSupport::roundTrip());
    MineFixture::settle();
}

// The limit is 3 and 1 piece is already bought, which leaves 2. Two presses ask for 3, which would
// make 4 in all, so the sheet shows the limit toast and sets the quantity to 2.
void tst_SeaSelectGoods::limitLowersTheQuantity()
{
    MineFixture f;
    seaNoon(f);
    f.storeLogin(Sandbox::Seed::seller, 1);
    seaSetBought(f, 900005, 90000501, 1);
    SeaSelectGoods *sheet = seaOpen(f, seaGoods(900005, true));
    QVERIFY(sheet);
    QCOMPARE(sheet->XGLabel->text(), QString("限购3台"));
    QVERIFY(!sheet->XGLabel->isHidden());
    Kit::Toast::clearLastText();
    seaPress(sheet, 10602, 2);
    QVERIFY(waitForToast(QStringLiteral("超过限购数量")));
    QCOMPARE(sheet->count, 2);
    QCOMPARE(sheet->buyCountText->text(), QString("2"));
    // Bought meanwhile: the confirm asks again and refuses.
    seaSetBought(f, 900005, 90000501, 1);
    Kit::Toast::clearLastText();
    TestSupport::click(sheet->okBtn);
    QVERIFY2(waitForToast(QStringLiteral("您已购数量2,购买数量超过了最大限购数量3!")), qPrintable(Kit::Toast::lastText()));
}

void tst_SeaSelectGoods::closedWhileTheCountIsAsked_data()
{
    QTest::addColumn<int>("goods");
    QTest::addColumn<bool>("atConfirm"); // else while loading
    QTest::newRow("the confirm's count") << 900005 << true;
    // Two products (单罐, 双罐), sold as limited: their counts are asked one after another.
    QTest::newRow("the load's counts") << 900025 << false;
}

// The sheet is deleted while a request for the bought count is still open. The late answer must
// not touch it, show a toast, open a page or start the next request.
void tst_SeaSelectGoods::closedWhileTheCountIsAsked()
{
    QFETCH(int, goods);
    QFETCH(bool, atConfirm);
    MineFixture f;
    seaNoon(f);
    f.storeLogin(Sandbox::Seed::seller, 1);
    // A limited goods inside its window: the sheet waits for the bought count, and the user
    // leaves meanwhile.
    SeaSelectGoods *sheet = nullptr;
    if (atConfirm) {
        sheet = seaOpen(f, seaGoods(goods, true));
        QVERIFY(sheet);
    } else {
        // Built by hand because seaOpen would wait until the load is over, and here the sheet has
        // to be left in the middle of it.
        sheet = new SeaSelectGoods(Kit::Screen::bounds(), seaGoods(goods, true), 0);
        sheet->loadAndRefreshData();
        sheet->present(f.root());
    }
    QPointer<SeaSelectGoods> weak(sheet);
    // Set up before the click and before the event loop runs again, so that the count request is
    // caught on its way. The guarded pointer keeps the callback harmless once the sheet is
    // deleted.
    TestSupport::ClosedWhileAsked asked(f.sandbox, [weak] {
        if (weak)
            weak->back();
    });
    if (atConfirm)
        TestSupport::click(sheet->okBtn);
    QVERIFY(TestSupport::waitFor([weak] { return !weak; }));
    // Shows that the goods really were requested, so the test cannot pass on a sheet that closed
    // before it asked for anything.
    QVERIFY(!f.sandbox.server().recentLog().filter(QStringLiteral("action=get_goodseller_info ")).isEmpty());
    QCOMPARE(asked.held(), 1); // nothing asked after the sheet went
    QCOMPARE(asked.answer(), qint64(0));
    QCOMPARE(Kit::Toast::lastText(), QString());
    QVERIFY(f.pages<MySubmitOrderView>().isEmpty());
}

void tst_SeaSelectGoods::buyNowOpensTheCrossBorderConfirmation()
{
    MineFixture f;
    seaNoon(f);
    f.storeLogin(Sandbox::Seed::seller, 1);
    SeaSelectGoods *sheet = seaOpen(f, seaGoods(900003));
    QVERIFY(sheet);
    seaPress(sheet, 10602, 1);
    // Two pieces at 250.10 make 500.20 and their tax of 25.01 each makes 50.02. That is just over
    // 50.00, so it is charged: 500.20 + 50.02 = 550.22.
    QCOMPARE(sheet->ZLabel->text(), QString("￥550.22"));
    TestSupport::click(sheet->okBtn);
    auto *order = qobject_cast<MySubmitOrderView *>(f.topPage(sheet));
    // The page is looked up again on every pass, since the confirmation opens only after the
    // sheet's request has been answered.
    QVERIFY(TestSupport::waitFor([&] {
        order = qobject_cast<MySubmitOrderView *>(f.topPage(sheet));
        return order != nullptr;
    }));
    QCOMPARE(order->GoodsArr.size(), 1);
    const auto line = order->GoodsArr.first()->ProductCartInfo.first();
    QCOMPARE(line->cost_price.toString(), QString("250.10"));
    QCOMPARE(line->Rate_Amount.toString(), QString("25.01"));
    QCOMPARE(line->number.toInt(), 2);
    QCOMPARE(line->products_id.toLongLong(), qint64(90000301));
    // The sheet stays beneath.
    QVERIFY(sheet->isVisible());
    // The confirmation's own requests end here, not in the next test.
    QVERIFY(TestSupport::roundTrip());
    MineFixture::settle();
}

// The confirm of a guest must lead to the login and open no order page until it is done. The
// chosen goods have to survive the detour, which the price and tax on the order line show.
void tst_SeaSelectGoods::guestConfirmsThroughLogin()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::guest, 0);
    SeaSelectGoods *sheet = seaOpen(f, seaGoods(900002));
    QVERIFY(sheet);
    TestSupport::click(sheet->okBtn);
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<LoginView>().isEmpty(); }));
    QVERIFY(f.pages<MySubmitOrderView>().isEmpty());
    LoginView *login = f.pages<LoginView>().first();
    AccountPageFixture::typeInto(login->userNameField, QStringLiteral("13800000001"));
    AccountPageFixture::typeInto(login->passWordField, QStringLiteral("seller123"));
    TestSupport::click(login->loginButton());
    // After the login the confirm runs again by itself.
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<MySubmitOrderView>().isEmpty(); }));
    const auto line = f.pages<MySubmitOrderView>().first()->GoodsArr.first()->ProductCartInfo.first();
    QCOMPARE(line->cost_price.toString(), QString("250.00"));
    QCOMPARE(line->Rate_Amount.toString(), QString("25.00"));
    QCOMPARE(f.pages<MySubmitOrderView>().first()->Type, 2);
    QVERIFY(MineFixture::settle());
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::runQueued());
}

// The claim shows its toast at once, but the order page opens a second later. The test holds the
// clock to check both sides of that delay.
void tst_SeaSelectGoods::pocketMoneyTicketThenBuys()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    Singleton::shareInstance()->sellerInfo->all_virtual_amount = QStringLiteral("30.00");
    auto goods = seaGoods(900007);
    goods->is_virtual = 2; // payable only, and wholly, with pocket money
    SeaSelectGoods *sheet = seaOpen(f, goods);
    QVERIFY(sheet);
    QVERIFY(sheet->MyScoreLab);
    QCOMPARE(sheet->MyScoreLab->text(), QString("30.00元"));
    // Pocket money exactly the goods amount opens the ticket.
    TestSupport::click(sheet->okBtn);
    auto *card = qobject_cast<TuoTicketCard *>(sheet->AllUseCaushView.data());
    QVERIFY(card);
    TestSupport::screenshot(f.window->window(), "sea-sheet-free-ticket");
    // The clock is taken over before the card is clicked, so the delay the click starts runs on
    // the held clock and does not elapse until advance() moves it.
    TestSupport::setClocks(QDateTime::currentDateTimeUtc());
    TestSupport::click(card);
    QCOMPARE(Kit::Toast::lastText(), QString("领取成功"));
    QVERIFY(TestSupport::runQueued());
    // The queue has been emptied but no time has passed, so an order page here would mean that the
    // delay was skipped.
    QVERIFY(f.pages<MySubmitOrderView>().isEmpty());
    Kit::Clock::advance(1000);
    QCOMPARE(f.pages<MySubmitOrderView>().size(), 1);
    QCOMPARE(f.pages<MySubmitOrderView>().first()->Type, 2);
    QVERIFY(MineFixture::settle());
    QVERIFY(TestSupport::roundTrip());
}

namespace {

// Counts the sheet's report of a cart that took the goods.
class SeaCartListener : public QObject, public SeaSelectDelegate
{
public:
    // Counts the calls instead of setting a flag, so a second report for the same goods fails the
    // comparison.
    void searchGouWuChe() override { ++told; }
    int told = 0;
};

} // namespace

void tst_SeaSelectGoods::addToCartMode_data()
{
    QTest::addColumn<int>("goods");
    QTest::addColumn<int>("isVirtual");
    QTest::addColumn<QString>("toast");
    // Serves two checks: how often the delegate is told and how many cart rows exist. A refused
    // purchase must give 0 for both.
    QTest::addColumn<int>("lines");
    QTest::newRow("taken into the cart") << 900002 << 0 << "加入购物车成功" << 1;
    QTest::newRow("pocket money only") << 900007 << 2 << "全部私房钱购买商品无法加入购物车购买。" << 0;
}

void tst_SeaSelectGoods::addToCartMode()
{
    QFETCH(int, goods);
    QFETCH(int, isVirtual);
    QFETCH(QString, toast);
    QFETCH(int, lines);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    Singleton::shareInstance()->sellerInfo->all_virtual_amount = QStringLiteral("500.00");
    auto info = seaGoods(goods);
    info->is_virtual = isVirtual;
    SeaSelectGoods *sheet = seaOpen(f, info, 1);
    QVERIFY(sheet);
    QCOMPARE(sheet->titleName, QString("加入购物车"));
    SeaCartListener listener;
    sheet->setDelegate(&listener);
    // Raises the quantity to 2, to show that the cart gets one row holding 2 pieces and not two
    // rows or the default quantity.
    seaPress(sheet, 10602, 1);
    QPointer<SeaSelectGoods> weak(sheet);
    Kit::Toast::clearLastText();
    if (isVirtual == 2) {
        // The ticket first; claiming it leads to the refusal, nothing goes to the cart.
        TestSupport::click(sheet->okBtn);
        auto *card = qobject_cast<TuoTicketCard *>(sheet->AllUseCaushView.data());
        QVERIFY(card);
        TestSupport::setClocks(QDateTime::currentDateTimeUtc());
        TestSupport::click(card);
        Kit::Clock::advance(1000);
        QVERIFY(waitForToast(toast));
    } else {
        TestSupport::click(sheet->okBtn);
        QVERIFY(waitForToast(toast));
        // Told once, and the sheet goes back.
        QVERIFY(TestSupport::waitFor([weak] { return !weak || !weak->isVisible(); }));
    }
    QCOMPARE(listener.told, lines);
    const auto rows = f.sandbox.server().store().all(
        QStringLiteral("SELECT number FROM cart_lines WHERE seller_id = 1001 AND goods_id = ?"), { goods });
    QCOMPARE(int(rows.size()), lines);
    if (lines)
        QCOMPARE(rows.first().value("number").toInt(), 2);
    QVERIFY(f.pages<MySubmitOrderView>().isEmpty());
    QVERIFY(MineFixture::settle());
}

// Checks on the server that a double tap sends a single request, and in the cart that a single
// piece was added.
void tst_SeaSelectGoods::quickSecondTapAddsOnce()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    SeaSelectGoods *sheet = seaOpen(f, seaGoods(900002), 1);
    QVERIFY(sheet);
    // The space after the action name keeps longer names with the same beginning out of the count.
    // The log may already hold entries, so the test compares the difference to an earlier count.
    const auto adds = [&f] { return f.sandbox.server().recentLog().filter(QStringLiteral("action=addcart_info ")).size(); };
    const auto asked = adds();
    // The second tap lands before the first is answered, under the loading cover.
    TestSupport::tapThrough(sheet->okBtn);
    TestSupport::tapThrough(sheet->okBtn);
    QVERIFY(waitForToast(QStringLiteral("加入购物车成功")));
    QVERIFY(MineFixture::settle());
    // Gives a second request, had one been sent, time to reach the log before the count is
    // compared.
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(adds() - asked, 1);
    QCOMPARE(f.sandbox.server()
                 .store()
                 .value(QStringLiteral("SELECT COALESCE(SUM(number), 0) FROM cart_lines WHERE seller_id = 1001 AND goods_id = 900002"))
                 .toInt(),
             1);
}

void tst_SeaSelectGoods::requestsSurviveFaults_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<TestSupport::FaultKind>("fault");
    for (const QString &action : { QStringLiteral("get_goodseller_info"), QStringLiteral("get_quota_num"),
                                   QStringLiteral("addcart_info") }) {
        // Builds one row per action and fault. The loop relies on the fault kinds having
        // consecutive values from TimeOut to FailureCode; a kind added outside that range would
        // not be tested.
        for (int k = int(TestSupport::FaultKind::TimeOut); k <= int(TestSupport::FaultKind::FailureCode); ++k) {
            const auto kind = TestSupport::FaultKind(k);
            QTest::addRow("%s: %s", qPrintable(action), qPrintable(TestSupport::FaultMatrix::name(kind)))
                << action << kind;
        }
    }
}

// Describes each request as a step, with what triggers it and how success is recognised, and gives
// it to the fault matrix. Three faults of the synchronous count request are checked by hand
// instead.
void tst_SeaSelectGoods::requestsSurviveFaults()
{
    QFETCH(QString, action);
    QFETCH(TestSupport::FaultKind, fault);
    MineFixture f;
    if (action == u"get_quota_num")
        seaNoon(f); // inside the limit window
    f.storeLogin(Sandbox::Seed::seller, 1);
    QPointer<SeaSelectGoods> sheet;
    TestSupport::FaultStep step;
    step.action = action;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // Takes the sheet by reference, because it is assigned only in the branches below. It is used
    // both as the success test of the confirm and to show that a failed count opened nothing.
    auto confirmed = [&] { return f.topPage(sheet) && qobject_cast<MySubmitOrderView *>(f.topPage(sheet)); };
    if (action == u"get_goodseller_info") {
        step.service = QStringLiteral("GoodsWebService");
        // Here the load itself is the request under test, so every run of the action creates a new
        // sheet. For the other two actions the sheet is opened beforehand, while the sandbox still
        // answers normally.
        step.act = [&] {
            sheet = new SeaSelectGoods(Kit::Screen::bounds(), seaGoods(900001), 0);
            sheet->loadAndRefreshData();
            sheet->present(f.root());
        };
        // A load that failed may leave no confirm button at all, so its existence is tested before
        // its state.
        step.succeeded = [&] { return sheet && sheet->okBtn && sheet->okBtn->isEnabled(); };
    } else if (action == u"addcart_info") {
        sheet = seaOpen(f, seaGoods(900002), 1);
        QVERIFY(sheet);
        step.service = QStringLiteral("OrderService");
        step.act = [&] { TestSupport::click(sheet->okBtn); };
        step.succeeded = [] { return Kit::Toast::lastText() == u"加入购物车成功"; };
    } else {
        // The bought count is asked for a limited goods inside its window, hence the limited flag
        // here together with the clock set at the start.
        sheet = seaOpen(f, seaGoods(900005, true), 0);
        QVERIFY(sheet);
        step.act = [&] { TestSupport::click(sheet->okBtn); };
        step.succeeded = confirmed;
        step.noReplyNotice = QStringLiteral("请求异常，请检查网络是否正常");
    }
    const bool synchronous = action == u"get_quota_num";
    if (synchronous
        && (fault == TestSupport::FaultKind::ConnectionRefused || fault == TestSupport::FaultKind::Http500
            || fault == TestSupport::FaultKind::NoResult)) {
        // The synchronous count has no message of the service client's own: the sheet says the
        // request failed and buys nothing; a second press goes through.
        Sandbox::Fault broken;
        broken.action = action;
        broken.mode = fault == TestSupport::FaultKind::Http500 ? Sandbox::Fault::Mode::Http500
                                                               : Sandbox::Fault::Mode::NoResult;
        // Declared outside the if so that the closed port is held until the second press is over.
        // A refused connection is produced by pointing the service address at it, so the server
        // needs no fault in that case.
        std::unique_ptr<TestSupport::ClosedPort> closed;
        if (fault == TestSupport::FaultKind::ConnectionRefused) {
            closed = std::make_unique<TestSupport::ClosedPort>();
            Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), closed->url());
        } else {
            f.sandbox.server().addFault(broken);
        }
        Kit::Toast::clearLastText();
        step.act();
        // Read without waiting: the request is synchronous, so the click returns only after it has
        // failed and the toast is already set.
        QCOMPARE(Kit::Toast::lastText(), QString("请求异常，请检查网络是否正常"));
        QVERIFY(!confirmed());
        // Both repairs run whichever fault was used; the one that was not needed changes nothing.
        // The second press is made on the same sheet, which shows that the failure did not leave
        // it locked.
        Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), f.sandbox.servicesUrl());
        f.sandbox.server().clearFaults();
        step.act();
        QVERIFY(TestSupport::waitFor(confirmed));
    } else {
        FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    }
    // Requests of the pages opened on success end with this test.
    QVERIFY(TestSupport::roundTrip());
    MineFixture::settle();
}

MALL_TEST_MAIN(tst_SeaSelectGoods)
#include "tst_SeaSelectGoods.moc"
