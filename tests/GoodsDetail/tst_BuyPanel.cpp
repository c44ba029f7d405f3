/*
 * Drives the purchase panel with clicks and key presses against a sandbox server and checks its
 * labels, the pages it opens and the rows it leaves in the server's store. A test logs in, opens
 * the panel for one goods, chooses values and a quantity, and presses the confirm button, which
 * either adds to the cart or goes on to the order page. What the panel reads while loading, such
 * as specs, stock or the balance, has to be prepared before it is opened; changes made later stand
 * for what happens on the server meanwhile. The clock, the last toast and the service address are
 * shared state, so tests clear or restore them around the steps they watch.
 */
#include "TestMain.h"
#include "Clocks.h"

#include "Account/LoginView.h"
#include "Checkout/MySubmitOrderView.h"
#include "ClosedWhileAsked.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/ShareButton.h"
#include "FaultMatrix.h"
#include "GoodsDetail/BuyView.h"
#include "GoodsDetail/TuoTicketCard.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/ProgressHUD.h"
#include "Kit/Settings.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/TableView.h"
#include "LoggedInSeller.h"
#include "MineFixture.h"
#include "SpecSheetSteps.h"
#include "PurchaseSteps.h"
#include "Waiting.h"
#include "sandbox/Fault.h"
#include "sandbox/Store.h"

#include <QJsonDocument>
#include <QTimer>

namespace {

// Builds the goods record a list page would hand over; specs, prices and stock come from the
// server by the id. A value of 2 for isVirtual makes it a pocket-money goods, and 1 for limited
// turns on the purchase limit.
std::shared_ptr<PMInfo> buyPanelGoods(int id, int isVirtual = 0, int limited = 0)
{
    auto info = std::make_shared<PMInfo>();
    info->good_id = id;
    info->good_name = QStringLiteral("面板商品%1").arg(id);
    info->is_virtual = isVirtual;
    info->is_xg = limited;
    info->is_addcart = 1;
    return info;
}

// Opens the panel as a list page does and waits until its goods are in.
BuyView *buyPanelOpen(MineFixture &f, const std::shared_ptr<PMInfo> &info, int type)
{
    // The panel is not deleted by the tests: it goes away by itself after a purchase, after back()
    // or when its goods cannot be loaded.
    auto *panel = new BuyView(Kit::Screen::bounds(), info, type);
    panel->loadAndRefreshData();
    panel->present(f.root());
    QPointer<BuyView> weak(panel);
    // The wait ends when the goods are in or when the panel is gone. Without the second condition
    // a goods the server does not know would use up the whole timeout.
    TestSupport::waitFor([weak] { return !weak || weak->putawayInfo; });
    MineFixture::settle();
    // Returned through the weak pointer, so a panel that went away while the requests settled
    // comes back as null and not as a dangling pointer. Callers check for this first.
    return weak;
}

// The value button, with its strip scrolled so that a finger can reach it.
ShareButton *buyPanelValue(BuyView *panel, int group, const QString &title)
{
    return SpecSheetSteps::valueButton(panel, group, title);
}

// Records pieces already bought by seller 1001 of goods 160001. Called before the panel is opened,
// they are part of the counts it loads; called afterwards, the panel learns of them only when it
// asks again on confirming.
void buyPanelSetBought(MineFixture &f, int product, int pieces)
{
    f.sandbox.server().store().insert(
        QStringLiteral("INSERT INTO bought_pieces (user_id, goods_id, products_id, nums) VALUES (?, ?, ?, ?)"),
        { 1001, QStringLiteral("160001"), QString::number(product), pieces });
}

// SUM over no rows is NULL in SQL, and COALESCE turns it into 0, so an empty cart compares as a
// number. Pieces are added up, not lines: one line with number 2 gives 2.
qint64 buyPanelCartPieces(MineFixture &f, int goods)
{
    return f.sandbox.server()
        .store()
        .value(QStringLiteral("SELECT COALESCE(SUM(number), 0) FROM cart_lines WHERE seller_id = 1001 AND goods_id = ?"),
               { goods })
        .toLongLong();
}

// Sends one key per character, so that the field judges every change on its own. Typing "123"
// after "4" leaves "412", because the fourth digit is refused alone.
void buyPanelType(Kit::TextField *field, const QString &text)
{
    field->becomeFirstResponder();
    QTest::keyClicks(field->editor(), text);
}

// Selecting everything first makes the deletion a single change straight to the empty text,
// without passing through shorter numbers.
void buyPanelClearField(Kit::TextField *field)
{
    field->becomeFirstResponder();
    field->editor()->selectAll();
    QTest::keyClick(field->editor(), Qt::Key_Backspace);
}

// Counts how often the panel reports a finished add to cart, so that a second report would be
// noticed.
struct BuyPanelDelegate : QObject, BuyViewDelegate
{
    int calls = 0;
    void searchGouWuChe() override { ++calls; }
};

} // namespace

class tst_BuyPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void opensWithFirstValuesChosen_data();
    void opensWithFirstValuesChosen();
    void headerOnlyAndFailedLoad();
    void goodsWithoutGroupsCanBeBought();
    void goodsWithoutGroupsBoughtNow();
    void choosingValues();
    void tenthValueNeverCompletes();
    void activityWindow_data();
    void activityWindow();
    void quantityField();
    void stockFallBackOnAValueWithLessStock();
    void limitWhileChoosing();
    void groupWithoutChoice();
    void confirmChecks_data();
    void confirmChecks();
    void closedWhileTheCountIsAsked();
    void closedWhileTheLoadCountsAreAsked();
    void secondPressWhileTheCountIsAsked();
    void pocketMoney_data();
    void pocketMoney();
    void claimBuysAfterOneSecond();
    void claimInCartModeThenRefuses();
    void addToCartClosesPanel();
    void quickSecondTapAddsOnce();
    void guestBuysNowThroughLogin();
    void guestLeavingLoginKeepsPanel();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
};

// Runs after each test and data row, also after a failed one. A clock left fixed would stop the
// next test's timers and move its activity windows.
void tst_BuyPanel::cleanup()
{
    Kit::Clock::useSystemClock();
}

void tst_BuyPanel::opensWithFirstValuesChosen_data()
{
    QTest::addColumn<int>("goods");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("okTitle");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("gold");
    QTest::addColumn<QString>("shot");
    // The key has one digit per group, the position of the chosen value counted from 1: "11" is
    // the first value in both groups, and goods with a single group start with "1".
    QTest::newRow("two groups, add to cart")
        << 160001 << 1 << "加入购物车" << "11" << "单价：¥88.00" << true << "确定加入购物车" << "有货"
        << "返5元" << "buy-panel";
    // The first value is chosen even when its product is sold out. The price is shown as usual,
    // but the button is disabled and gives the reason.
    QTest::newRow("sold-out spec, buy now") << 160005 << 0 << "购买" << "1" << "单价：¥15.00" << false
                                            << "该规格没有库存" << "已售罄" << "" << "buy-panel-sold-out";
}

void tst_BuyPanel::opensWithFirstValuesChosen()
{
    QFETCH(int, goods);
    QFETCH(int, type);
    QFETCH(QString, unit);
    QFETCH(QString, gold);
    QFETCH(QString, shot);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    BuyView *panel = buyPanelOpen(f, buyPanelGoods(goods), type);
    QVERIFY(panel);
    QTEST(panel->titleName, "title");
    QTEST(panel->getSelectID(), "key");
    QCOMPARE(panel->PLabel->text(), unit);
    // Dropping the three characters "单价：" from "单价：¥88.00" leaves "¥88.00".
    QCOMPARE(panel->ZLabel->text(), unit.mid(3)); // quantity 1: the total is the unit price
    QTEST(panel->okBtn->isEnabled(), "enabled");
    QTEST(panel->okBtn->currentTitle(), "okTitle");
    QTEST(panel->label2->text(), "stock");
    // An empty expected text means that the label is hidden, not that it is shown empty.
    QCOMPARE(!panel->goldBackLabel->isHidden(), !gold.isEmpty());
    if (!gold.isEmpty())
        QCOMPARE(panel->goldBackLabel->text(), gold);
    QCOMPARE(panel->BXLabel->text(), QString("七天无理由退换，正品保证"));
    // One 50-point row per group, the table as high as its rows.
    QCOMPARE(panel->propertyView->frame().height(), 50.0 * panel->getPropertyNum());
    TestSupport::screenshot(f.window->window(), shot);
}

void tst_BuyPanel::headerOnlyAndFailedLoad()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    // No "show": the header only, no confirm button.
    BuyView *bare = buyPanelOpen(f, buyPanelGoods(160004), 0);
    QVERIFY(bare);
    // The button is not made at all in this case, so code that uses okBtn has to allow for null.
    QVERIFY(!bare->okBtn);
    QVERIFY(bare->properties.isEmpty());
    // A goods the server does not know: its message, and the panel goes.
    QPointer<BuyView> gone = buyPanelOpen(f, buyPanelGoods(169999), 0);
    QVERIFY(waitForToast(QStringLiteral("商品不存在或已下架")));
    QVERIFY(TestSupport::waitFor([&] {
        MineFixture::flush();
        return !gone;
    }));
}

void tst_BuyPanel::goodsWithoutGroupsCanBeBought()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    // Goods 120002 has one product; here its spec list is empty: priced and bought as that product.
    f.sandbox.server().store().exec(
        QStringLiteral("UPDATE goods_details SET spec_show = '{\"spec\": [], \"price\": {}}' WHERE good_id = 120002"));
    // The panel is opened after the update, as it takes the spec list from the server while
    // loading.
    BuyView *panel = buyPanelOpen(f, buyPanelGoods(120002), 1);
    QVERIFY(panel);
    QVERIFY(panel->properties.isEmpty());
    QVERIFY(panel->okBtn);
    QVERIFY(panel->okBtn->isEnabled());
    QCOMPARE(panel->okBtn->currentTitle(), QString("确定加入购物车"));
    QCOMPARE(panel->PLabel->text(), QString("单价：¥599.99"));
    QCOMPARE(panel->label2->text(), QString("有货"));
    TestSupport::click(panel->plusBtn);
    // 2 × 599.99 = 1199.98. The price line keeps the unit price, and only the total follows the
    // quantity.
    QCOMPARE(panel->ZLabel->text(), QString("¥1199.98"));
    TestSupport::screenshot(f.window->window(), "buy-panel-no-groups");
    TestSupport::click(panel->okBtn);
    QVERIFY2(waitForToast(QStringLiteral("加入购物车成功")), qPrintable(Kit::Toast::lastText()));
    MineFixture::settle();
    // Read from the server's table, since the success toast alone would not prove the quantity.
    QCOMPARE(buyPanelCartPieces(f, 120002), qint64(2));
}

void tst_BuyPanel::goodsWithoutGroupsBoughtNow()
{
    MineFixture f;
    PurchaseSteps::prepareSeller(f.sandbox.server());
    f.storeLogin(Sandbox::Seed::seller, 0);
    // Goods 110001 (one product, 128.50), here without spec groups.
    auto &store = f.sandbox.server().store();
    store.exec(QStringLiteral("UPDATE goods_details SET spec_show = '{\"spec\": [], \"price\": {}}' WHERE good_id = 110001"));
    // The product's own spec text is emptied along with the goods' spec list, so that neither of
    // them names a group.
    store.exec(QStringLiteral("UPDATE goods_products SET spec_array = '' WHERE goods_id = 110001"));
    BuyView *panel = buyPanelOpen(f, buyPanelGoods(110001), 0);
    QVERIFY(panel);
    QVERIFY(panel->properties.isEmpty());
    QCOMPARE(panel->okBtn->currentTitle(), QString("确定"));
    TestSupport::click(panel->plusBtn);
    TestSupport::click(panel->okBtn);
    // Type 0 buys at once: the confirm opens the order page, and nothing passes through the cart.
    SubmitOrderView *cashier = PurchaseSteps::confirmOrder(f);
    QVERIFY(cashier);
    const auto line = f.pages<MySubmitOrderView>().first()->GoodsArr.first()->ProductCartInfo.first();
    QCOMPARE(line->number.toInt(), 2);
    // The line carries the unit price and the number separately, so two pieces still show 128.50
    // and not 257.00.
    QCOMPARE(line->cost_price.toString(), QString("128.50"));
    QVERIFY(PurchaseSteps::payWithAlipay(f, cashier));
    TestSupport::screenshot(f.window->window(), "buy-panel-no-groups-paid");
    // The goods line and the payment state are in two tables joined by the order number. Looking
    // for both shows that the paid order is the one that holds these two pieces.
    const QVariantMap bought = f.sandbox.server().store().one(
        QStringLiteral("SELECT og.goods_nums, o.pay_status FROM order_goods og JOIN orders o ON o.order_no = og.order_no"
                       " WHERE o.seller_id = 1001 AND og.goods_id = 110001"));
    QCOMPARE(bought.value("goods_nums").toInt(), 2);
    QCOMPARE(bought.value("pay_status").toInt(), 1);
}

void tst_BuyPanel::choosingValues()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    BuyView *panel = buyPanelOpen(f, buyPanelGoods(160001), 1);
    QVERIFY(panel);
    QCOMPARE(panel->versionString, QString("平台自营"));
    // A priced combination whose product has no stock.
    TestSupport::click(buyPanelValue(panel, 3, "蓝"));
    QCOMPARE(panel->getSelectID(), QString("12"));
    // The combination has a price but no stock: the price is still shown, and the button says that
    // there is no stock.
    QCOMPARE(panel->PLabel->text(), QString("单价：¥90.50"));
    QCOMPARE(panel->okBtn->currentTitle(), QString("该规格没有库存"));
    QCOMPARE(panel->label2->text(), QString("已售罄"));
    QVERIFY(panel->goldBackLabel->isHidden());
    // Key 22 is not in "price"; a group-9 value is the sales channel.
    TestSupport::click(buyPanelValue(panel, 9, "品牌直供"));
    QCOMPARE(panel->getSelectID(), QString("22"));
    // A key without a price entry gets a different title from a sold-out product: here the product
    // does not exist, and the unit price falls to 0.00.
    QCOMPARE(panel->okBtn->currentTitle(), QString("没有该规格产品"));
    QVERIFY(!panel->okBtn->isEnabled());
    QCOMPARE(panel->PLabel->text(), QString("单价：¥0.00"));
    QCOMPARE(panel->versionString, QString("品牌直供"));
    QCOMPARE(panel->versiont, 2);
    // Back to a priced product in stock; a value of another group leaves the channel.
    TestSupport::click(buyPanelValue(panel, 3, "红"));
    // The channel stays at its second value and the colour goes back to its first, which gives
    // "21".
    QCOMPARE(panel->getSelectID(), QString("21"));
    QCOMPARE(panel->PLabel->text(), QString("单价：¥86.00"));
    QVERIFY(panel->okBtn->isEnabled());
    QCOMPARE(panel->versionString, QString("品牌直供"));
    // The names are joined in the order of the groups and not of the taps: the channel comes first
    // although the colour was chosen last.
    QCOMPARE(panel->getSelectName(), QString("品牌直供红"));
}

void tst_BuyPanel::tenthValueNeverCompletes()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    BuyView *panel = buyPanelOpen(f, buyPanelGoods(160002), 0);
    QVERIFY(panel);
    QVERIFY(panel->okBtn->isEnabled());
    TestSupport::click(buyPanelValue(panel, 4, "S10"));
    // Position ten takes two digits, so the key becomes "10". The button is then disabled but
    // keeps its plain title, the same state as with a group that has no choice yet.
    QCOMPARE(panel->getSelectID(), QString("10"));
    QVERIFY(!panel->okBtn->isEnabled());
    QCOMPARE(panel->okBtn->currentTitle(), QString("确定"));
}

void tst_BuyPanel::activityWindow_data()
{
    QTest::addColumn<int>("kind"); // zis_special_price
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("okTitle");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("tag");
    // Now is 2027-06-15 12:00:00 (the device's zone, as the dates are read).
    QTest::newRow("special in its window") << 1 << "2027-06-10 00:00:00" << "2027-06-20 12:00:00" << "确定" << ""
                                           << "特价";
    // The beginning is three days ahead of the fixed clock, so the button names the coming sale
    // and the notice gives the starting time.
    QTest::newRow("special to come") << 1 << "2027-06-18 09:00:00" << "2027-06-20 12:00:00" << "特价活动即将开始"
                                     << "本商品将于2027-06-18 09:00:00开始售卖" << "特价";
    // The end lies one second before the fixed clock, which makes this the nearest case after the
    // window. The button says so, and there is no notice.
    QTest::newRow("promotion over") << 2 << "2027-06-01 00:00:00" << "2027-06-15 11:59:59" << "促销活动已结束" << ""
                                    << "促销";
}

void tst_BuyPanel::activityWindow()
{
    QFETCH(int, kind);
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QString, okTitle);
    QFETCH(QString, notice);
    QFETCH(QString, tag);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    // The clock is fixed before the panel is opened, as the panel compares it with the window. The
    // text goes through the application's own date conversion, so the time zone of the machine
    // does not shift the result.
    TestSupport::setClocks(ShareMethod::ConvertToDate(QStringLiteral("2027-06-15 12:00:00")));
    auto goods = buyPanelGoods(160001);
    // The window belongs to the record handed over by the list and is filled in before the panel
    // gets it.
    goods->zis_special_price = kind;
    goods->zbegin_date = begin;
    goods->zend_date = end;
    BuyView *panel = buyPanelOpen(f, goods, 0);
    QVERIFY(panel);
    QCOMPARE(panel->okBtn->currentTitle(), okTitle);
    // Buying is possible only inside the window, which the data rows express as the plain title
    // together with no notice.
    QCOMPARE(panel->okBtn->isEnabled(), notice.isEmpty() && okTitle == u"确定");
    QCOMPARE(!panel->tipLabel->isHidden(), !notice.isEmpty());
    if (!notice.isEmpty())
        QCOMPARE(panel->tipLabel->text(), notice);
    // The header's tag and the end day in Beijing time.
    QStringList texts;
    // The header's labels are not reachable by name, so the texts of all of them are collected and
    // searched; on a failure the message lists what was found.
    for (auto *label : panel->topView->findChildren<Kit::Label *>())
        texts.append(label->text());
    QVERIFY2(texts.contains(tag), qPrintable(texts.join('|')));
    QVERIFY2(texts.contains(ShareMethod::stringFromString(end) + QStringLiteral("截止")), qPrintable(texts.join('|')));
    // A tap on a value hides the notice.
    TestSupport::click(buyPanelValue(panel, 3, "红"));
    QVERIFY(panel->tipLabel->isHidden() || !notice.isEmpty());
}

void tst_BuyPanel::quantityField()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    BuyView *panel = buyPanelOpen(f, buyPanelGoods(160001), 1);
    QVERIFY(panel);
    Kit::TextField *field = panel->buyCountText;
    buyPanelClearField(field);
    QCOMPARE(field->text(), QString());
    // "0" first is refused; letters bring the alert and change nothing.
    buyPanelType(field, "0");
    QCOMPARE(field->text(), QString());
    // The number pad types no letters; a pasted text keeps its digits only.
    buyPanelType(field, "a");
    QCOMPARE(field->text(), QString());
    QVERIFY(Kit::AlertView::visibleAlerts().isEmpty());
    // A change that still holds other characters is refused with the alert.
    QVERIFY(!panel->shouldChangeCharactersInRange(field, 0, 0, QStringLiteral("1a")));
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->title(), QString("请输入数字"));
    // Closed before going on, so that the alert does not stay over the panel during the following
    // taps.
    alert->dismissWithClickedButtonIndex(0, false);
    QCOMPARE(field->text(), QString());
    // A fourth digit is refused; the total follows what is typed.
    buyPanelType(field, "4");
    // 4 × 88.00 = 352.00, shown while the field is still being edited.
    QCOMPARE(panel->ZLabel->text(), QString("¥352.00"));
    buyPanelType(field, "123");
    // "4" and then "1" and "2" make three digits; the "3" would be the fourth and is refused.
    QCOMPARE(field->text(), QString("412"));
    // 412 is above the stock of 10: back to the last quantity, or 1 without one. A tap on the
    // panel's empty area ends the editing.
    TestSupport::clickAt(panel->scrollView, QPoint(10, int(panel->scrollView->frame().height()) - 10));
    QVERIFY(!field->isEditing());
    QVERIFY(waitForToast(QStringLiteral("购买数量超过范围")));
    QCOMPARE(field->text(), QString("1"));
    QCOMPARE(panel->count, 1);
    QCOMPARE(panel->ZLabel->text(), QString("¥88.00"));
    // "-" never goes below 1; "+" counts up.
    TestSupport::click(panel->minusBtn);
    QCOMPARE(field->text(), QString("1"));
    TestSupport::click(panel->plusBtn);
    TestSupport::click(panel->plusBtn);
    QCOMPARE(field->text(), QString("3"));
    // 3 × 88.00 = 264.00. The buttons start from the 1 that the refused 412 fell back to.
    QCOMPARE(panel->ZLabel->text(), QString("¥264.00"));
}

void tst_BuyPanel::stockFallBackOnAValueWithLessStock()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    // 平台自营 / 红 (chosen first) with a stock of 20, 品牌直供 / 红 with 2.
    f.sandbox.server().store().exec(QStringLiteral("UPDATE goods_products SET store_nums = 20 WHERE id = 160101"));
    // 品牌直供 / 红 is product 160103 with the key "21"; its stock is set before the panel loads.
    f.sandbox.server().store().exec(QStringLiteral("UPDATE goods_products SET store_nums = 2 WHERE id = 160103"));
    BuyView *panel = buyPanelOpen(f, buyPanelGoods(160001), 0);
    QVERIFY(panel);
    Kit::TextField *field = panel->buyCountText;
    // Types a quantity and taps the empty area, which ends the editing. Only then is the quantity
    // checked and taken over, so two calls give the panel two accepted quantities.
    const auto typeAndEnd = [panel, field](const QString &text) {
        buyPanelClearField(field);
        buyPanelType(field, text);
        TestSupport::clickAt(panel->scrollView, QPoint(10, int(panel->scrollView->frame().height()) - 10));
    };
    typeAndEnd(QStringLiteral("3"));
    typeAndEnd(QStringLiteral("10"));
    QCOMPARE(panel->count, 10);
    // Emptied before the tap, so that the wait below can be satisfied only by a toast that the
    // change of value brings.
    Kit::Toast::clearLastText();
    TestSupport::click(buyPanelValue(panel, 9, "品牌直供"));
    // Back to the quantity before, held within the new stock.
    QVERIFY(waitForToast(QStringLiteral("购买数量超过范围")));
    // 10 is above the new stock of 2. The quantity before it was 3, which is also too many, so the
    // stock itself is taken: 2 pieces at 86.00, 172.00 in total.
    QCOMPARE(field->text(), QString("2"));
    QCOMPARE(panel->count, 2);
    QCOMPARE(panel->ZLabel->text(), QString("¥172.00"));
    // The confirm buys those two.
    TestSupport::click(panel->okBtn);
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<MySubmitOrderView>().isEmpty(); }));
    const auto line = f.pages<MySubmitOrderView>().first()->GoodsArr.first()->ProductCartInfo.first();
    // The order must hold the product of the values chosen last, with the corrected quantity and
    // not the 10 that was typed.
    QCOMPARE(line->products_id.toInt(), 160103);
    QCOMPARE(line->number.toInt(), 2);
    QVERIFY(MineFixture::settle());
}

void tst_BuyPanel::limitWhileChoosing()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    // Inserted before opening, so that the 3 pieces arrive with the counts loaded for the goods.
    buyPanelSetBought(f, 160101, 3); // xgnum 5
    BuyView *panel = buyPanelOpen(f, buyPanelGoods(160001, 0, 1), 1);
    QVERIFY(panel);
    QCOMPARE(panel->putawayInfo->products.first()->buyCount, 3);
    QVERIFY(!panel->XGLabel->isHidden());
    // The label names the whole limit of 5, not the 2 pieces that are left.
    QCOMPARE(panel->XGLabel->text(), QString("限购5台"));
    TestSupport::click(panel->plusBtn);
    QCOMPARE(panel->count, 2);
    // 3 bought and 2 chosen fill the limit of 5. One more would make 6, so the press is refused
    // and the quantity stays at 2 in both the panel and the field.
    TestSupport::click(panel->plusBtn);
    QVERIFY(waitForToast(QStringLiteral("超过限购数量")));
    QCOMPARE(panel->count, 2);
    QCOMPARE(panel->buyCountText->text(), QString("2"));
}

void tst_BuyPanel::groupWithoutChoice()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    BuyView *panel = buyPanelOpen(f, buyPanelGoods(160006), 0);
    QVERIFY(panel);
    // With a group still open there is no product to buy: the button is disabled without claiming
    // that something is sold out.
    QVERIFY(!panel->okBtn->isEnabled());
    QCOMPARE(panel->okBtn->currentTitle(), QString("确定"));
    // "+" asks for the group first, for two seconds on the clock.
    TestSupport::setClocks(QDateTime::currentDateTimeUtc());
    TestSupport::click(panel->plusBtn);
    QCOMPARE(panel->count, 1);
    Kit::ProgressHUD *hud = Kit::ProgressHUD::HUDForView(panel);
    QVERIFY(hud);
    QCOMPARE(hud->labelText(), QString("请先选择尺码"));
    // Held weakly, since the message may already be deleted when the last check looks at it.
    QPointer<Kit::ProgressHUD> weak(hud);
    // At 1900 ms the message must still be up, and 100 ms later, at two seconds, it must be hiding
    // or gone. Moving the clock checks both sides of the limit without waiting.
    Kit::Clock::advance(1900);
    QVERIFY(weak && !weak->isHiding());
    Kit::Clock::advance(100);
    QVERIFY(!weak || weak->isHiding());
}

void tst_BuyPanel::confirmChecks_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<qint64>("added"); // pieces in the cart afterwards
    // Product 160103 (品牌直供 / 红): xgnum 3, nothing bought when the panel loads, quantity 2.
    QTest::newRow("empty quantity") << "empty" << "请输入您需要购买的数量!" << qint64(0);
    // 2 bought and 2 chosen make 4, above the limit of 3. The message names the bought count and
    // the limit.
    QTest::newRow("bought 2 meanwhile") << "bought2" << "您已购数量2,购买数量超过了最大限购数量3!" << qint64(0);
    // 1 bought and 2 chosen make exactly 3, which is still allowed.
    QTest::newRow("exact fill") << "bought1" << "加入购物车成功" << qint64(2);
    // Without a count the panel cannot tell whether the limit holds, so it buys nothing.
    QTest::newRow("count request fails") << "noCount" << "请求异常，请检查网络是否正常" << qint64(0);
    QTest::newRow("count refused with a message") << "refused" << "限购商品暂停购买" << qint64(0);
    // 2 bought and 2 chosen would break the limit, but its window ended in 2020, so both pieces
    // are added.
    QTest::newRow("limit window over: no limit check") << "outside" << "加入购物车成功" << qint64(2);
    // The empty toast means that no message may appear: the quantity is put right silently, and
    // nothing is bought.
    QTest::newRow("quantity above stock") << "stock" << "" << qint64(0);
}

void tst_BuyPanel::confirmChecks()
{
    QFETCH(QString, setup);
    QFETCH(QString, toast);
    QFETCH(qint64, added);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    auto goods = buyPanelGoods(160001, 0, 1);
    if (setup == u"outside") {
        goods->xg_begindate = QStringLiteral("2020-01-01 00:00:00");
        goods->xg_enddate = QStringLiteral("2020-01-31 00:00:00");
    }
    BuyView *panel = buyPanelOpen(f, goods, 1);
    QVERIFY(panel);
    // Selects product 160103, the one that the limit of 3 and the bought pieces below belong to.
    TestSupport::click(buyPanelValue(panel, 9, "品牌直供"));
    QVERIFY(panel->okBtn->isEnabled());
    TestSupport::click(panel->plusBtn);
    QCOMPARE(panel->count, 2);
    if (setup == u"empty")
        buyPanelClearField(panel->buyCountText);
    // Inserted after loading, when the panel has seen no bought pieces. The refusal of "bought2"
    // therefore depends on the count being asked again at the press.
    if (setup == u"bought2" || setup == u"outside")
        buyPanelSetBought(f, 160103, 2);
    if (setup == u"bought1")
        buyPanelSetBought(f, 160103, 1);
    // The fault is set only now because opening a limited goods asks for the same counts and would
    // run into it.
    if (setup == u"refused") {
        Sandbox::Fault fault;
        fault.action = QStringLiteral("get_quota_num");
        fault.mode = Sandbox::Fault::Mode::Code;
        fault.message = QStringLiteral("限购商品暂停购买");
        f.sandbox.server().addFault(fault);
    }
    if (setup == u"noCount") {
        Sandbox::Fault fault;
        fault.action = QStringLiteral("get_quota_num");
        // The connection is closed without a reply, so there is no server text to show and the
        // general network message is expected. In the "refused" case the server's own message is
        // shown.
        fault.mode = Sandbox::Fault::Mode::Close;
        f.sandbox.server().addFault(fault);
    }
    if (setup == u"stock") {
        // The stock fell below the quantity after loading: back to the last typed quantity.
        panel->MatchProduct()->store_nums = QStringLiteral("1");
        // The quantities entered so far: with "1" as the last one, the press has something to fall
        // back to from 2.
        panel->mutArray = { QStringLiteral("1") };
    }
    Kit::Toast::clearLastText();
    QPointer<BuyView> weak(panel);
    TestSupport::click(panel->okBtn);
    if (!toast.isEmpty())
        QVERIFY2(waitForToast(toast), qPrintable(Kit::Toast::lastText()));
    // An add request sent by mistake gets time to arrive before the cart is counted; otherwise an
    // expected 0 could be read too early.
    QVERIFY(TestSupport::roundTrip());
    MineFixture::settle();
    QCOMPARE(buyPanelCartPieces(f, 160001), added);
    if (setup == u"stock") {
        QCOMPARE(Kit::Toast::lastText(), QString());
        QCOMPARE(panel->buyCountText->text(), QString("1"));
        QCOMPARE(panel->count, 1);
    }
    // A refusal leaves the panel as it was.
    if (added == 0) {
        MineFixture::flush();
        // The panel must still be there after a refusal, so that the user can correct the quantity
        // and press again.
        QVERIFY(weak);
    }
}

void tst_BuyPanel::closedWhileTheCountIsAsked()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    BuyView *panel = buyPanelOpen(f, buyPanelGoods(160001, 0, 1), 1);
    QVERIFY(panel);
    TestSupport::click(buyPanelValue(panel, 9, "品牌直供"));
    QVERIFY(panel->okBtn->isEnabled());
    const qint64 before = buyPanelCartPieces(f, 160001);
    TestSupport::HeldServer held;
    // Redirected only after the panel has loaded, so the held server receives nothing but the
    // count asked by the press.
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), held.url());
    QPointer<BuyView> weak(panel);
    QObject keeper;
    auto *poll = new QTimer(&keeper);
    poll->setInterval(5);
    // The press does not return while the count is pending, so the closing has to come from a
    // timer that fires during that wait. It polls until the held server has the request, which
    // makes sure the panel closes after asking and not before.
    QObject::connect(poll, &QTimer::timeout, &keeper, [&] {
        if (held.held() < 1)
            return;
        poll->stop();
        if (weak)
            weak->back(); // the user leaves while the count is asked
    });
    poll->start();
    Kit::Toast::clearLastText();
    TestSupport::click(panel->okBtn);
    // The press ended with the panel, before any reply.
    QVERIFY(!weak);
    QCOMPARE(held.held(), 1);
    // The reply arrives when the panel is already gone. It must neither bring up a message nor go
    // on to add to the cart.
    held.answerAll();
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(Kit::Toast::lastText(), QString());
    // The setting is shared by the whole process and would otherwise still point to the held
    // server.
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), f.sandbox.servicesUrl());
    QCOMPARE(buyPanelCartPieces(f, 160001), before);
}

void tst_BuyPanel::closedWhileTheLoadCountsAreAsked()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    // A limited goods of several products: their bought counts are asked one after another once
    // the goods are in, and the user leaves during the first.
    auto *panel = new BuyView(Kit::Screen::bounds(), buyPanelGoods(160001, 0, 1), 1);
    panel->loadAndRefreshData();
    panel->present(f.root());
    // The panel is built by hand here, since buyPanelOpen would wait for the very requests during
    // which it is to be closed.
    QPointer<BuyView> weak(panel);
    TestSupport::ClosedWhileAsked asked(f.sandbox, [weak] {
        if (weak)
            weak->back();
    });
    QVERIFY(TestSupport::waitFor([weak] { return !weak; }));
    // Shows that the goods were asked for, so the panel really got as far as its counts. The space
    // after the action name keeps longer names from matching.
    QVERIFY(!f.sandbox.server().recentLog().filter(QStringLiteral("action=get_goodseller_info ")).isEmpty());
    QCOMPARE(asked.held(), 1); // no count asked after the panel went
    QCOMPARE(asked.answer(), qint64(0));
    QCOMPARE(Kit::Toast::lastText(), QString());
}

void tst_BuyPanel::secondPressWhileTheCountIsAsked()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    buyPanelSetBought(f, 160103, 0);
    BuyView *panel = buyPanelOpen(f, buyPanelGoods(160001, 0, 1), 1);
    QVERIFY(panel);
    TestSupport::click(buyPanelValue(panel, 9, "品牌直供"));
    const qint64 before = buyPanelCartPieces(f, 160001);
    Sandbox::Fault slow;
    slow.action = QStringLiteral("get_quota_num");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 300;
    // Only the first request is delayed. The 300 ms leave the second press time to land while that
    // one is still open.
    slow.times = 1;
    f.sandbox.server().addFault(slow);
    // Counts the requests in the server's log. Loading has asked for counts too, so the test
    // compares with the number taken just before the press.
    const auto quotaAsked = [&f] {
        int n = 0;
        for (const QString &line : f.sandbox.server().recentLog())
            n += line.contains(QStringLiteral("action=get_quota_num "));
        return n;
    };
    const int asked = quotaAsked();
    QObject keeper;
    bool pressedAgain = false;
    // Queued before the first press, it runs inside the wait which that press starts.
    QTimer::singleShot(0, &keeper, [&] {
        // A second press while the first one waits: it sends nothing.
        TestSupport::click(panel->okBtn);
        pressedAgain = true;
    });
    TestSupport::click(panel->okBtn);
    // The flag is already set when the first press returns, which proves that the second one fell
    // into its wait and not after it.
    QVERIFY(pressedAgain);
    QVERIFY(waitForToast(QStringLiteral("加入购物车成功")));
    MineFixture::settle();
    // One count asked, one line added.
    QCOMPARE(quotaAsked() - asked, 1);
    QCOMPARE(buyPanelCartPieces(f, 160001), before + 1);
}

void tst_BuyPanel::pocketMoney_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<bool>("card");
    QTest::addColumn<QString>("toast");
    // Price 33.30 × 3 = 99.90.
    QTest::newRow("equal to the balance") << 0 << "99.90" << true << "";
    // One cent below the price of 99.90, where a comparison with rounded amounts could still let
    // the purchase through.
    QTest::newRow("one cent short") << 0 << "99.89" << false << "私房钱不足";
    // The card also appears when adding to the cart; that such goods cannot go there is said only
    // after the claim.
    QTest::newRow("add to cart: the card first") << 1 << "500" << true << "";
    QTest::newRow("add to cart, one cent short") << 1 << "99.89" << false << "私房钱不足";
}

void tst_BuyPanel::pocketMoney()
{
    QFETCH(int, type);
    QFETCH(QString, balance);
    QFETCH(bool, card);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    // Set before opening, because the panel shows the balance of the logged-in seller.
    Singleton::shareInstance()->sellerInfo->all_virtual_amount = balance;
    BuyView *panel = buyPanelOpen(f, buyPanelGoods(160003, 2), type);
    QVERIFY(panel);
    QVERIFY(panel->MyScoreStr);
    // The expected text is formatted by Money as well, so a balance written as "500" need not
    // appear in just that form.
    QCOMPARE(panel->MyScoreStr->text(), QStringLiteral("%1元").arg(Money::fromText(balance)->toString()));
    TestSupport::click(panel->plusBtn);
    TestSupport::click(panel->plusBtn);
    QCOMPARE(panel->ZLabel->text(), QString("¥99.90"));
    if (card)
        TestSupport::screenshot(f.window->window(), "buy-panel-pocket-money");
    Kit::Toast::clearLastText();
    TestSupport::click(panel->okBtn);
    // Read straight after the click without waiting: the balance is compared on the spot, and no
    // reply is needed.
    QTEST(Kit::Toast::lastText(), "toast");
    // A card that was never made and one that is hidden both count as not shown.
    QCOMPARE(panel->AllUseCaushView && !panel->AllUseCaushView->isHidden(), card);
    if (card)
        TestSupport::screenshot(f.window->window(), "buy-panel-ticket-card");
}

void tst_BuyPanel::claimBuysAfterOneSecond()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    Singleton::shareInstance()->sellerInfo->all_virtual_amount = QStringLiteral("100");
    BuyView *panel = buyPanelOpen(f, buyPanelGoods(160003, 2), 0);
    QVERIFY(panel);
    TestSupport::click(panel->okBtn);
    auto *card = qobject_cast<TuoTicketCard *>(panel->AllUseCaushView.data());
    QVERIFY(card);
    // The clock is taken over before the card is tapped, so that the pause started by the tap is
    // measured on it.
    TestSupport::setClocks(QDateTime::currentDateTimeUtc());
    TestSupport::click(card);
    QCOMPARE(Kit::Toast::lastText(), QString("领取成功"));
    QVERIFY(card->isHidden());
    // Everything already queued runs first. If there is still no order page, the purchase is
    // really waiting for the clock and not just for the next turn of the event loop.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(f.pages<MySubmitOrderView>().isEmpty());
    Kit::Clock::advance(1000);
    const auto orders = f.pages<MySubmitOrderView>();
    QCOMPARE(orders.size(), 1);
    MySubmitOrderView *order = orders.first();
    QCOMPARE(order->Type, 1);
    // The order page is told that the goods come straight from the panel and not from the cart.
    QVERIFY(!order->IsFromGouWuChe);
    QCOMPARE(order->GoodsArr.size(), 1);
    const auto line = order->GoodsArr.first()->ProductCartInfo.first();
    // The only product of the order is 160301, one piece at 33.30, and it keeps the value 2 in
    // is_virtual, which marks it as paid with pocket money.
    QCOMPARE(line->products_id.toInt(), 160301);
    QCOMPARE(line->cost_price.toString(), QString("33.30"));
    QCOMPARE(line->number.toInt(), 1);
    QCOMPARE(line->is_virtual.toInt(), 2);
    // The spec entries as a JSON list the confirmation shows.
    const QJsonDocument spec = QJsonDocument::fromJson(line->spec_array.toUtf8());
    QVERIFY(spec.isArray());
    QCOMPARE(spec.array().first()[QStringLiteral("value")].toString(), QString("白"));
    // The panel stays under the order page.
    QVERIFY(!panel->isHidden());
}

void tst_BuyPanel::claimInCartModeThenRefuses()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    Singleton::shareInstance()->sellerInfo->all_virtual_amount = QStringLiteral("100");
    BuyView *panel = buyPanelOpen(f, buyPanelGoods(160003, 2), 1);
    QVERIFY(panel);
    const qint64 before = buyPanelCartPieces(f, 160003);
    Kit::Toast::clearLastText();
    TestSupport::click(panel->okBtn);
    // Nothing is refused at the press itself; the card comes first, as when buying at once.
    QCOMPARE(Kit::Toast::lastText(), QString());
    auto *card = qobject_cast<TuoTicketCard *>(panel->AllUseCaushView.data());
    QVERIFY(card);
    QVERIFY(!card->isHidden());
    TestSupport::setClocks(QDateTime::currentDateTimeUtc());
    TestSupport::click(card);
    QCOMPARE(Kit::Toast::lastText(), QString("领取成功"));
    QVERIFY(TestSupport::runQueued());
    // The claim's message must stand until the second is over. The refusal then replaces it, and
    // the cart is left as it was.
    QCOMPARE(Kit::Toast::lastText(), QString("领取成功"));
    Kit::Clock::advance(1000);
    QCOMPARE(Kit::Toast::lastText(), QString("全部私房钱购买商品无法加入购物车购买。"));
    QVERIFY(TestSupport::roundTrip());
    MineFixture::settle();
    // Compared after a full round trip to the server, so that an add request sent in spite of the
    // refusal would be seen.
    QCOMPARE(buyPanelCartPieces(f, 160003), before);
    QVERIFY(!panel->isHidden());
}

void tst_BuyPanel::addToCartClosesPanel()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    BuyView *panel = buyPanelOpen(f, buyPanelGoods(160001), 1);
    QVERIFY(panel);
    BuyPanelDelegate delegate;
    panel->setDelegate(&delegate);
    int refreshes = 0;
    QObject observer;
    // The cart page listens to this name to reload itself. One purchase must announce itself once
    // here and once through the delegate.
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("MyShopCartRefresh"),
                                                         [&refreshes](const Kit::Notification &) { ++refreshes; });
    TestSupport::click(panel->plusBtn);
    // Taken before the press, since the panel removes itself after a successful add and the plain
    // pointer must not be used from then on.
    QPointer<BuyView> weak(panel);
    TestSupport::click(panel->okBtn);
    QVERIFY(waitForToast(QStringLiteral("加入购物车成功")));
    QCOMPARE(delegate.calls, 1);
    QCOMPARE(refreshes, 1);
    QCOMPARE(buyPanelCartPieces(f, 160001), qint64(2));
    QVERIFY(TestSupport::waitFor([&] {
        MineFixture::flush();
        return !weak;
    }));
}

void tst_BuyPanel::quickSecondTapAddsOnce()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    BuyView *panel = buyPanelOpen(f, buyPanelGoods(160001), 1);
    QVERIFY(panel);
    const qint64 before = buyPanelCartPieces(f, 160001);
    // Counts the add requests that reached the server, which also shows a second request whose
    // pieces did not end up in the cart.
    const auto adds = [&f] { return f.sandbox.server().recentLog().filter(QStringLiteral("action=addcart_info ")).size(); };
    const auto asked = adds();
    // The second tap lands before the first is answered, under the loading cover.
    TestSupport::tapThrough(panel->okBtn);
    TestSupport::tapThrough(panel->okBtn);
    QVERIFY(waitForToast(QStringLiteral("加入购物车成功")));
    // Both waits come before the counting, as a second request could still be under way when the
    // first one's toast appears.
    QVERIFY(MineFixture::settle());
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(adds() - asked, 1);
    QCOMPARE(buyPanelCartPieces(f, 160001), before + 1);
}

void tst_BuyPanel::guestBuysNowThroughLogin()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::guest, 0);
    BuyView *panel = buyPanelOpen(f, buyPanelGoods(160001), 0);
    QVERIFY(panel);
    TestSupport::click(panel->okBtn);
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<LoginView>().isEmpty(); }));
    // The login has to come before the order page, not on top of one that is already open.
    QVERIFY(f.pages<MySubmitOrderView>().isEmpty());
    LoginView *login = f.pages<LoginView>().first();
    AccountPageFixture::typeInto(login->userNameField, QStringLiteral("13800000001"));
    AccountPageFixture::typeInto(login->passWordField, QStringLiteral("seller123"));
    TestSupport::click(login->loginButton());
    // After the login the purchase goes on by itself.
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<MySubmitOrderView>().isEmpty(); }));
    const auto line = f.pages<MySubmitOrderView>().first()->GoodsArr.first()->ProductCartInfo.first();
    // The product and price chosen as a guest are used after the login, without the values being
    // chosen again.
    QCOMPARE(line->products_id.toInt(), 160101);
    QCOMPARE(line->cost_price.toString(), QString("88.00"));
    // The login's own requests end here, not in the next test.
    QVERIFY(MineFixture::settle());
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::runQueued());
}

void tst_BuyPanel::guestLeavingLoginKeepsPanel()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::guest, 0);
    BuyView *panel = buyPanelOpen(f, buyPanelGoods(160001), 1);
    QVERIFY(panel);
    TestSupport::click(buyPanelValue(panel, 3, "蓝"));
    // Going to the other colour and back leaves the key at "11", now chosen by hand; together with
    // the quantity of 2 this is the state that must survive.
    TestSupport::click(buyPanelValue(panel, 3, "红"));
    TestSupport::click(panel->plusBtn);
    // A guest's add to cart passes the login first; leaving it changes nothing.
    TestSupport::click(panel->okBtn);
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<LoginView>().isEmpty(); }));
    // Held weakly because the page deletes itself after back(), and the wait below ends when the
    // pointer has become null.
    QPointer<LoginView> login = f.pages<LoginView>().first();
    login->back();
    QVERIFY(TestSupport::waitFor([&] {
        MineFixture::flush();
        return !login;
    }));
    QVERIFY(TestSupport::runQueued());
    QVERIFY(f.pages<MySubmitOrderView>().isEmpty());
    QCOMPARE(buyPanelCartPieces(f, 160001), qint64(0));
    // Exactly one panel remains: the old one was neither closed nor opened a second time.
    QCOMPARE(f.pages<BuyView>().size(), 1);
    QCOMPARE(panel->getSelectID(), QString("11"));
    QCOMPARE(panel->count, 2);
    QVERIFY(panel->okBtn->isEnabled());
}

void tst_BuyPanel::requestsSurviveFaults_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<TestSupport::FaultKind>("fault");
    const QStringList actions { "get_goodseller_info", "get_quota_num", "addcart_info" };
    for (const QString &action : actions) {
        // Walks through the enum by number, so a kind added between the two ends is tested without
        // a change here, while one placed outside them is not.
        for (int k = int(TestSupport::FaultKind::TimeOut); k <= int(TestSupport::FaultKind::FailureCode); ++k) {
            const auto kind = TestSupport::FaultKind(k);
            QTest::addRow("%s: %s", qPrintable(action), qPrintable(TestSupport::FaultMatrix::name(kind)))
                << action << kind;
        }
    }
}

void tst_BuyPanel::requestsSurviveFaults()
{
    QFETCH(QString, action);
    QFETCH(TestSupport::FaultKind, fault);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    QPointer<BuyView> panel;
    TestSupport::FaultStep step;
    step.action = action;
    // This table may change even when the tested request fails, so a difference there is not
    // counted as an effect of the failure.
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (action == u"get_goodseller_info") {
        step.service = QStringLiteral("GoodsWebService");
        // For the load the panel itself is part of the step, and each call builds a new one. For
        // the other two actions the panel is opened before the fault is set, and the step is only
        // the press.
        step.act = [&] {
            panel = new BuyView(Kit::Screen::bounds(), buyPanelGoods(160001), 1);
            panel->loadAndRefreshData();
            panel->present(f.root());
        };
        // After a failed load the panel or its button may be missing, so both are checked before
        // the button is asked.
        step.succeeded = [&] { return panel && panel->okBtn && panel->okBtn->isEnabled(); };
    } else {
        // Only the count test uses a limited goods. For the add request the limit stays off, so
        // that no count is asked before it.
        panel = buyPanelOpen(f, buyPanelGoods(160001, 0, action == u"get_quota_num" ? 1 : 0), 1);
        QVERIFY(panel);
        step.act = [&] { TestSupport::click(panel->okBtn); };
        // Success is read from the last toast, which is why an older message has to be cleared
        // before the step runs.
        step.succeeded = [&] { return Kit::Toast::lastText() == u"加入购物车成功"; };
        if (action == u"get_quota_num")
            step.noReplyNotice = QStringLiteral("请求异常，请检查网络是否正常");
    }
    const bool synchronous = action == u"get_quota_num";
    if (synchronous
        && (fault == TestSupport::FaultKind::ConnectionRefused || fault == TestSupport::FaultKind::Http500
            || fault == TestSupport::FaultKind::NoResult)) {
        // The synchronous count shows no message of the service client's own: the panel says
        // the request failed, buys nothing, and a second press goes through.
        Sandbox::Fault broken;
        broken.action = action;
        broken.mode = fault == TestSupport::FaultKind::Http500 ? Sandbox::Fault::Mode::Http500
                                                               : Sandbox::Fault::Mode::NoResult;
        // Declared outside the branch so that the closed port stays reserved until the test is
        // over. With this fault the server itself gets none, as the request never reaches it.
        std::unique_ptr<TestSupport::ClosedPort> closed;
        if (fault == TestSupport::FaultKind::ConnectionRefused) {
            closed = std::make_unique<TestSupport::ClosedPort>();
            Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), closed->url());
        } else {
            f.sandbox.server().addFault(broken);
        }
        Kit::Toast::clearLastText();
        step.act();
        // No waiting is needed: the count is finished, with or without a reply, when the press
        // returns.
        QCOMPARE(Kit::Toast::lastText(), QString("请求异常，请检查网络是否正常"));
        QCOMPARE(buyPanelCartPieces(f, 160001), qint64(0));
        // Both the address and the faults are put back, whichever of the two was changed, so that
        // the second press meets a working server.
        Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), f.sandbox.servicesUrl());
        f.sandbox.server().clearFaults();
        step.act();
        QVERIFY(waitForToast(QStringLiteral("加入购物车成功")));
        // Exactly one piece: the failed press added nothing that was sent later, and the second
        // press added its own.
        QCOMPARE(buyPanelCartPieces(f, 160001), qint64(1));
        return;
    }
    // The remaining combinations of action and fault share one procedure, which works with the
    // step described above.
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

// The class is declared in this source file, so the moc output has to be compiled in with the
// include below.
MALL_TEST_MAIN(tst_BuyPanel)
#include "tst_BuyPanel.moc"
