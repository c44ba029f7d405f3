// The points buy panel as a user meets it against the sandbox: the first values chosen, the OK
// button's states, the price kinds and totals, the quantity field and its buttons, the checks of
// "确定", a failed load and bad replies.
#include "FaultMatrix.h"
#include "ScoreMallFixture.h"
#include "TestMain.h"

#include "Cart/Models/MyShoppingCartModel.h"
#include "Checkout/Models/MyAllShopChatModel.h"
#include "Checkout/MySubmitOrderView.h"
#include "Common/Models/ScrollGoodsModel.h"
#include "Common/ShareButton.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/ProgressHUD.h"
#include "Kit/RadioButton.h"
#include "Kit/ScrollView.h"
#include "Kit/TextField.h"
#include "Points/ScoreGoodsBuy.h"
#include "sandbox/Server.h"

#include <QLineEdit>


namespace {

// The goods object carries just an id and a name. Prices, specs and stock reach the panel through
// a PutawayInfo, either loaded from the sandbox by this id or handed to takeLoadedGoods by the
// test.
std::shared_ptr<ScrollGoodsModel> pointsGoods(const QString &id)
{
    auto goods = std::make_shared<ScrollGoodsModel>();
    goods->good_id = id;
    goods->good_name = QStringLiteral("积分商品 %1").arg(id);
    return goods;
}

// The value button of a group's position.
ShareButton *pointsValue(ScoreGoodsBuy *panel, int group, int position)
{
    // Buttons are stored under the group's speInfoId written as text, not under its index. A
    // position past the last button gives nullptr, but group goes straight into at() and must be
    // below properties.size().
    const auto buttons = panel->propertiesBTN.value(QString::number(panel->properties.at(group)->speInfoId));
    return position < buttons.size() ? buttons.at(position).data() : nullptr;
}

// Finds a quantity button by its tag, searching the panel's whole child tree. A click on 10602
// raises the quantity by one; 10601 is the button pressed at quantity 1 to test the lower bound.
Kit::Button *pointsStep(ScoreGoodsBuy *panel, int tag)
{
    for (auto *button : panel->findChildren<Kit::Button *>()) {
        if (button->tag() == tag)
            return button;
    }
    // Reached when the quantity block has not been built, so ask for these buttons after the reply
    // has been taken in.
    return nullptr;
}

} // namespace

// Two ways lead into the panel here. Tests of goods known to the sandbox go through openPanel and
// the real load; tests of odd replies build a PutawayInfo by hand and pass it to takeLoadedGoods,
// so no sandbox data is needed for them.
class tst_ScoreGoodsBuy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void firstValuesAreChosen();
    void okButtonFollowsTheChoice_data();
    void okButtonFollowsTheChoice();
    void totalsByKindAndQuantity_data();
    void totalsByKindAndQuantity();
    void typingSetsTheQuantity_data();
    void typingSetsTheQuantity();
    void lettersAskForDigits();
    void stepsStayWithinOneTo999();
    void stepWithoutAChoiceAsksForIt();
    void stockChecksOnConfirm_data();
    void stockChecksOnConfirm();
    void tenthValueCanBeBought();
    void withoutShowOnlyTheHeader();
    void emptySpecListKeepsOkDisabled();
    void badReplies_data();
    void badReplies();
    void failedLoadClosesThePanel();
    void screenshots_data();
    void screenshots();
    // The rows come from the shared fault matrix, which supplies the "fault" column that
    // loadSurvivesFaults fetches.
    void loadSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void loadSurvivesFaults();

private:
    // Returns nullptr when the panel closes or does not settle. Callers verify the result
    // themselves, because a QVERIFY inside a helper would leave just the helper and let the test
    // run on.
    ScoreGoodsBuy *openPanel(const QString &goodsId);
    // Qt Test calls init and cleanup around each data row as well as each plain test, so a row
    // starts with a new fixture and cannot see pages or orders left by the row before.
    std::unique_ptr<ScoreMallFixture> f;
};

void tst_ScoreGoodsBuy::init()
{
    f = std::make_unique<ScoreMallFixture>();
}

void tst_ScoreGoodsBuy::cleanup()
{
    // Settling comes first, while the fixture still exists. With the two lines swapped, work still
    // pending would run after the objects it belongs to are gone.
    AccountPageFixture::settle();
    f.reset();
}

ScoreGoodsBuy *tst_ScoreGoodsBuy::openPanel(const QString &goodsId)
{
    // The load is started before the panel is presented, and its result is awaited below.
    // putawayInfo is the sign that a reply has been taken in.
    auto *panel = new ScoreGoodsBuy(Kit::Screen::bounds(), pointsGoods(goodsId), 0);
    panel->loadAndRefreshData();
    panel->present(f->root());
    // A failed load can destroy the panel during the wait. The QPointer then turns null, the
    // condition ends the wait at once, and the return below yields nullptr instead of a dangling
    // pointer.
    QPointer<ScoreGoodsBuy> weak(panel);
    if (!TestSupport::waitFor([weak] { return !weak || weak->putawayInfo; }) || !ScoreMallFixture::quiet())
        return nullptr;
    // Forgets a toast shown while opening, so a later check of lastText() sees what the test
    // itself caused.
    Kit::Toast::clearLastText();
    return weak;
}

void tst_ScoreGoodsBuy::firstValuesAreChosen()
{
    ScoreGoodsBuy *panel = openPanel(QStringLiteral("770001"));
    QVERIFY(panel);
    QCOMPARE(panel->properties.size(), 2);
    // The key joins the positions counted from 1: the first value in each of two groups gives "1"
    // and "1". The name on the next line joins the value texts in the same group order, without a
    // separator.
    QCOMPARE(panel->getSelectID(), QStringLiteral("11"));
    QCOMPARE(panel->getSelectName(), QStringLiteral("红色S"));
    QVERIFY(pointsValue(panel, 0, 0)->isSelected());
    QVERIFY(!pointsValue(panel, 0, 1)->isSelected());
    QCOMPARE(pointsValue(panel, 1, 1)->tag(), 11000 + 770402 + 1);
    QCOMPARE(panel->label2->text(), QStringLiteral("有货"));
    QCOMPARE(panel->MyScoreLab->text(), QStringLiteral("560积分"));
    // The three titles show the prices of one piece of the chosen product, red S. They are the
    // base for the totals in the other tests: 100 points, 40 points with 2.50 yuan, or 12.50 yuan.
    QCOMPARE(panel->qrBtn1->title(), QStringLiteral("积分直兑：100"));
    QCOMPARE(panel->qrBtn2->title(), QStringLiteral("换购： 40 积分 + 2.50 元"));
    QCOMPARE(panel->qrBtn3->title(), QStringLiteral("直购价：12.50元"));
    // Points only is the kind chosen at the start, which is why the total below reads 0.00 yuan
    // and 1 × 100 points. Tests that expect cash must click qrBtn3 first.
    QVERIFY(panel->qrBtn1->isChecked());
    QVERIFY(panel->okBtn->isEnabled());
    QCOMPARE(panel->okBtn->title(), QStringLiteral("确定"));
    QCOMPARE(panel->ZLabel->text(), QStringLiteral("人民币：0.00元\n积   分：100"));
    // Just the beginning is compared, so the text after the blank line may change without breaking
    // this test.
    QVERIFY(panel->BXLabel->attributedText().string().startsWith(QStringLiteral("七天无理由退换，正品保证\n\n")));
}

// The four rows are the full 2 × 2 grid of colour and size. The two disabled cases have different
// titles: blue S exists with no stock, while blue M has no product at all.
void tst_ScoreGoodsBuy::okButtonFollowsTheChoice_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("stockWord");
    QTest::newRow("red S, stock 4") << 0 << 0 << true << "确定" << "有货";
    QTest::newRow("red M, stock 5") << 0 << 1 << true << "确定" << "有货";
    // The stock word keeps the first product's stock whatever is chosen later.
    QTest::newRow("blue S sold out") << 1 << 0 << false << "该规格没有库存" << "有货";
    QTest::newRow("blue M missing") << 1 << 1 << false << "没有该规格产品" << "有货";
}

void tst_ScoreGoodsBuy::okButtonFollowsTheChoice()
{
    QFETCH(int, colour);
    QFETCH(int, size);
    QFETCH(bool, enabled);
    QFETCH(QString, title);
    QFETCH(QString, stockWord);
    ScoreGoodsBuy *panel = openPanel(QStringLiteral("770001"));
    QVERIFY(panel);
    // Red and S are already chosen when the panel opens, so the first row clicks selected buttons.
    // It still expects an enabled button, which means a second click must not take the choice
    // away.
    TestSupport::click(pointsValue(panel, 0, colour));
    TestSupport::click(pointsValue(panel, 1, size));
    QCOMPARE(panel->okBtn->isEnabled(), enabled);
    QCOMPARE(panel->okBtn->title(), title);
    QCOMPARE(panel->label2->text(), stockWord);
}

void tst_ScoreGoodsBuy::totalsByKindAndQuantity_data()
{
    QTest::addColumn<ScoreGoodsBuyRules::PriceKind>("kind");
    QTest::addColumn<int>("size"); // 0: S (12.50), 1: M (19.99)
    // Clicks on the plus button, not the quantity: the field starts at 1, so 2 pluses mean 3
    // pieces and 0 pluses mean 1.
    QTest::addColumn<int>("pluses");
    QTest::addColumn<QString>("total");
    QTest::newRow("cash 3 × 12.50") << ScoreGoodsBuyRules::PriceKind::Cash << 0 << 2 << "人民币：37.50元\n积   分：0";
    QTest::newRow("points 3 × 100") << ScoreGoodsBuyRules::PriceKind::PointsOnly << 0 << 2 << "人民币：0.00元\n积   分：300";
    QTest::newRow("points and cash 3 × (2.50 + 40)")
        << ScoreGoodsBuyRules::PriceKind::PointsAndCash << 0 << 2 << "人民币：7.50元\n积   分：120";
    // Size M has its own price, so this row fails if the total keeps using the price of the
    // product chosen at opening: 12.50 would appear instead of 19.99.
    QTest::newRow("cash 19.99 once") << ScoreGoodsBuyRules::PriceKind::Cash << 1 << 0 << "人民币：19.99元\n积   分：0";
    QTest::newRow("cash 3 × 19.99") << ScoreGoodsBuyRules::PriceKind::Cash << 1 << 2 << "人民币：59.97元\n积   分：0";
}

void tst_ScoreGoodsBuy::totalsByKindAndQuantity()
{
    QFETCH(ScoreGoodsBuyRules::PriceKind, kind);
    QFETCH(int, size);
    QFETCH(int, pluses);
    QFETCH(QString, total);
    ScoreGoodsBuy *panel = openPanel(QStringLiteral("770001"));
    QVERIFY(panel);
    // The size is chosen before the price kind, so the radio click already works on the product
    // whose price the row expects.
    TestSupport::click(pointsValue(panel, 1, size));
    // Maps the kind to its button: qrBtn1 for points only, qrBtn2 for points with cash, qrBtn3 for
    // cash. The check of priceKind() after the click proves the panel reads the same mapping back.
    Kit::RadioButton *radio = kind == ScoreGoodsBuyRules::PriceKind::PointsOnly ? panel->qrBtn1.data()
        : kind == ScoreGoodsBuyRules::PriceKind::PointsAndCash                  ? panel->qrBtn2.data()
                                                                                : panel->qrBtn3.data();
    TestSupport::click(radio);
    QCOMPARE(panel->priceKind(), kind);
    for (int i = 0; i < pluses; ++i)
        TestSupport::click(pointsStep(panel, 10602));
    QCOMPARE(panel->count, pluses + 1);
    QCOMPARE(panel->ZLabel->text(), total);
    // The kind and the quantity survive a value choice.
    TestSupport::click(pointsValue(panel, 0, 0));
    // The value clicked is red, which was chosen already, so the product is the same and the total
    // must be too. For size M with two pluses it stays at 3 × 19.99 = 59.97.
    QCOMPARE(panel->priceKind(), kind);
    QCOMPARE(panel->count, pluses + 1);
    QCOMPARE(panel->ZLabel->text(), total);
}

// Totals after typing carry a ¥ that the totals after a button click do not have. The amounts are
// quantity × 12.50 for red S: 12 gives 150.00 and 152 gives 1900.00.
void tst_ScoreGoodsBuy::typingSetsTheQuantity_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cursor"); // where the cursor is put before typing; -1 the end
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("total");
    QTest::newRow("append") << "1" << -1 << "2" << "12" << 12 << "人民币：¥150.00元\n积   分：0";
    // The digit typed between 1 and 2 counts where it stands: 152, not 125.
    QTest::newRow("middle edit") << "12" << 1 << "5" << "152" << 152 << "人民币：¥1900.00元\n积   分：0";
    // A refused key leaves both the field and the count as they were, so the total is still 999 ×
    // 12.50 = 12487.50.
    QTest::newRow("fourth digit refused") << "999" << -1 << "9" << "999" << 999 << "人民币：¥12487.50元\n积   分：0";
    // The emptied field stands for quantity 0, and the refused "0" does not change that. An empty
    // total in this table means the total label is not compared.
    QTest::newRow("leading zero refused") << "" << 0 << "0" << "" << 0 << "";
}

void tst_ScoreGoodsBuy::typingSetsTheQuantity()
{
    QFETCH(QString, start);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(int, count);
    QFETCH(QString, total);
    ScoreGoodsBuy *panel = openPanel(QStringLiteral("770001"));
    QVERIFY(panel);
    TestSupport::click(panel->qrBtn3);
    panel->buyCountText->becomeFirstResponder();
    // The field opens with "1". Selecting it and pressing Backspace empties it through the
    // editor's own key handling, as a user would, so the panel hears of the change.
    panel->buyCountText->editor()->selectAll();
    QTest::keyClick(panel->buyCountText->editor(), Qt::Key_Backspace);
    if (!start.isEmpty())
        QTest::keyClicks(panel->buyCountText->editor(), start);
    // The start text was typed, which leaves the cursor at its end. A row with cursor 1 moves it
    // between the digits: "12" with a "5" typed there becomes "152".
    panel->buyCountText->editor()->setCursorPosition(cursor < 0 ? int(start.size()) : cursor);
    QTest::keyClicks(panel->buyCountText->editor(), typed);
    QCOMPARE(panel->buyCountText->text(), field);
    QCOMPARE(panel->count, count);
    if (!total.isEmpty())
        QCOMPARE(panel->ZLabel->text(), total);
}

void tst_ScoreGoodsBuy::lettersAskForDigits()
{
    ScoreGoodsBuy *panel = openPanel(QStringLiteral("770001"));
    QVERIFY(panel);
    // The number pad types no letters; a change that still holds other characters (a paste) is
    // refused with the alert.
    QVERIFY(!panel->shouldChangeCharactersInRange(panel->buyCountText, 1, 0, QStringLiteral("2a")));
    // The call above asks for a verdict on inserting "2a" after the "1". Since it answers false,
    // neither the text nor the count may have taken over the valid digit in front of the letter.
    QCOMPARE(panel->buyCountText->text(), QStringLiteral("1"));
    // The alert is awaited because it need not be visible by the time the verdict is returned.
    QVERIFY(TestSupport::waitFor([] { return !Kit::AlertView::visibleAlerts().isEmpty(); }));
    QCOMPARE(Kit::AlertView::visibleAlerts().last()->title(), QStringLiteral("请输入数字"));
    QCOMPARE(panel->count, 1);
}

void tst_ScoreGoodsBuy::stepsStayWithinOneTo999()
{
    ScoreGoodsBuy *panel = openPanel(QStringLiteral("770001"));
    QVERIFY(panel);
    // At quantity 1 the minus button has no effect. The field never reaches 0 by clicking.
    TestSupport::click(pointsStep(panel, 10601));
    QCOMPARE(panel->buyCountText->text(), QStringLiteral("1"));
    // 999 is put in directly rather than by 998 clicks. ValidTextField is then called by hand so
    // that count agrees with the text before the plus button is tried at the upper bound.
    panel->buyCountText->setText(QStringLiteral("999"));
    panel->ValidTextField();
    TestSupport::click(pointsStep(panel, 10602));
    QCOMPARE(panel->buyCountText->text(), QStringLiteral("999"));
    // 1000 pasted in: the field falls back to 999 with a word why.
    panel->buyCountText->setText(QStringLiteral("1000"));
    panel->ValidTextField();
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("单品购买不能超过999台"));
    QCOMPARE(panel->buyCountText->text(), QStringLiteral("999"));
    QCOMPARE(panel->count, 999);
    // 0 changes nothing.
    panel->buyCountText->setText(QStringLiteral("0"));
    panel->ValidTextField();
    // The count keeps the last valid quantity, 999, although the field was set to "0". The field's
    // own text is not compared here.
    QCOMPARE(panel->count, 999);
}

void tst_ScoreGoodsBuy::stepWithoutAChoiceAsksForIt()
{
    // loadAndRefreshData is not called, so the reply built below is the one the panel works with.
    auto *panel = new ScoreGoodsBuy(Kit::Screen::bounds(), pointsGoods(QStringLiteral("1")), 0);
    panel->present(f->root());
    auto loaded = std::make_shared<PutawayInfo>();
    // The group has a name but an empty value list. Nothing can be preselected from it, which
    // leaves the panel in the otherwise hard to reach state of a group without a choice.
    loaded->show = QVariantMap { { QStringLiteral("spec"),
                                   QVariantList { QVariantMap { { QStringLiteral("id"), 5 },
                                                                { QStringLiteral("name"), QStringLiteral("口味") },
                                                                { QStringLiteral("value"), QVariantList {} } } } },
                                 { QStringLiteral("price"), QVariantMap { { QStringLiteral("1"), 1 } } } };
    loaded->products = { std::make_shared<ProductInfo>() };
    // Stock 3 is given on purpose for the last check: the disabled OK button then comes from the
    // missing choice and not from missing stock.
    loaded->products.first()->store_nums = QStringLiteral("3");
    panel->takeLoadedGoods(loaded);
    QTRY_VERIFY(panel->buyCountText);
    TestSupport::click(pointsStep(panel, 10602));
    QCOMPARE(panel->buyCountText->text(), QStringLiteral("1"));
    auto *hud = Kit::ProgressHUD::HUDForView(panel);
    QVERIFY(hud);
    // The message is made of a fixed request and the name of the group that lacks a choice, here
    // 口味. It appears as a HUD on the panel, not as a toast.
    QCOMPARE(hud->labelText(), QStringLiteral("请先选择口味"));
    QVERIFY(!panel->okBtn->isEnabled());
}

// Both rows order 5 pieces; size S has 4 in stock and size M has 5. An empty toast means the order
// must go through, so the pair pins the limit: equal to the stock is allowed, one more is not.
void tst_ScoreGoodsBuy::stockChecksOnConfirm_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("toast");
    QTest::newRow("5 on stock 4") << 0 << "购买数量超过了最大库存量!";
    QTest::newRow("5 on stock 5") << 1 << "";
}

void tst_ScoreGoodsBuy::stockChecksOnConfirm()
{
    QFETCH(int, size);
    QFETCH(QString, toast);
    ScoreGoodsBuy *panel = openPanel(QStringLiteral("770001"));
    QVERIFY(panel);
    TestSupport::click(pointsValue(panel, 1, size));
    TestSupport::click(panel->qrBtn3);
    // Four clicks take the quantity from 1 to 5. The plus button does not stop at the stock of 4;
    // the comparison with the stock is made on confirming.
    for (int i = 0; i < 4; ++i)
        TestSupport::click(pointsStep(panel, 10602));
    TestSupport::click(panel->okBtn);
    if (!toast.isEmpty()) {
        QCOMPARE(Kit::Toast::lastText(), toast);
        QVERIFY(f->pages<MySubmitOrderView>().isEmpty());
        return;
    }
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<MySubmitOrderView>().isEmpty(); }));
    auto *order = f->pages<MySubmitOrderView>().first();
    QCOMPARE(order->Type, 3);
    QCOMPARE(order->GoodsArr.size(), 1);
    // The order line holds the price of one piece and the quantity side by side: 19.99 and 5, not
    // 99.95. A cash purchase also carries 0 points, and PayType 3 is the cash kind.
    const auto line = order->GoodsArr.first()->ProductCartInfo.first();
    QCOMPARE(line->number.toInt(), 5);
    QCOMPARE(line->PayType.toInt(), 3);
    QCOMPARE(line->cost_price.toString(), QStringLiteral("19.99"));
    QCOMPARE(line->Integral_Amount.toLongLong(), 0);
    QCOMPARE(line->goods_id.toLongLong(), 770001);
    QCOMPARE(line->spec_array, QStringLiteral("红色M"));
    // The panel stays under the confirmation.
    QVERIFY(panel->isVisible());
}

void tst_ScoreGoodsBuy::tenthValueCanBeBought()
{
    ScoreGoodsBuy *panel = openPanel(QStringLiteral("770002"));
    QVERIFY(panel);
    QCOMPARE(panel->properties.first()->value.size(), 10);
    ShareButton *tenth = pointsValue(panel, 0, 9);
    // The strip scrolls sideways to show the tenth value.
    auto *strip = qobject_cast<Kit::ScrollView *>(tenth->parentWidget());
    QVERIFY(strip);
    strip->scrollRectToVisible(tenth->frame(), false);
    TestSupport::click(tenth);
    // One group yields the two-character key "10". A completeness check that compared the key's
    // length with the number of groups would fail here, 2 against 1, so IsAllSelected is checked
    // as well.
    QCOMPARE(panel->getSelectID(), QStringLiteral("10"));
    QVERIFY(panel->IsAllSelected());
    QVERIFY(panel->okBtn->isEnabled());
    QCOMPARE(panel->getSelectName(), QStringLiteral("10号"));
}

void tst_ScoreGoodsBuy::withoutShowOnlyTheHeader()
{
    ScoreGoodsBuy *panel = openPanel(QStringLiteral("770003"));
    QVERIFY(panel);
    // These pointers stay null when the reply has no show, so code that touches the OK button, the
    // value area or the quantity field must allow for their absence. The points text is filled in
    // all the same.
    QVERIFY(!panel->okBtn);
    QVERIFY(!panel->propertyView);
    QVERIFY(!panel->buyCountText);
    QCOMPARE(panel->MyScoreStr, QStringLiteral("560积分"));
}

void tst_ScoreGoodsBuy::emptySpecListKeepsOkDisabled()
{
    auto *panel = new ScoreGoodsBuy(Kit::Screen::bounds(), pointsGoods(QStringLiteral("1")), 0);
    panel->present(f->root());
    auto loaded = std::make_shared<PutawayInfo>();
    // show is a valid map, so the blocks below the header are built; there are just no groups to
    // choose from.
    loaded->show = QVariantMap { { QStringLiteral("spec"), QVariantList {} }, { QStringLiteral("price"), QVariantMap {} } };
    loaded->products = { std::make_shared<ProductInfo>() };
    panel->takeLoadedGoods(loaded);
    QVERIFY(panel->okBtn);
    QVERIFY(panel->buyCountText);
    // Without groups the one product is the choice: here it has no stock.
    QVERIFY(!panel->okBtn->isEnabled());
    // The price map is empty too, yet the title speaks of stock and not of a missing product.
    // Without groups, the price key does not decide; the product's unset store_nums counts as no
    // stock.
    QCOMPARE(panel->okBtn->title(), QStringLiteral("该规格没有库存"));
    QCOMPARE(panel->qrBtn1->title(), QStringLiteral("积分直兑：0"));
    QCOMPARE(panel->ZLabel->text(), QStringLiteral("人民币：0.00元\n积   分：0"));
    TestSupport::click(panel->okBtn); // disabled: nothing happens
    QVERIFY(f->pages<MySubmitOrderView>().isEmpty());
}

// What decides about the blocks is whether show is a map. Text that does not parse and a list
// build nothing, while a map builds them even if its spec is no list or there are no products.
void tst_ScoreGoodsBuy::badReplies_data()
{
    QTest::addColumn<QVariant>("show");
    QTest::addColumn<bool>("withProducts");
    QTest::addColumn<bool>("built"); // the blocks below the header
    QTest::newRow("show not JSON") << QVariant(QStringLiteral("{not json")) << true << false;
    QTest::newRow("show a list") << QVariant(QVariantList { 1, 2 }) << true << false;
    QTest::newRow("show without products") << QVariant(QVariantMap { { QStringLiteral("spec"), QVariantList {} } }) << false
                                           << true;
    QTest::newRow("spec not a list") << QVariant(QVariantMap { { QStringLiteral("spec"), QStringLiteral("x") } }) << true
                                     << true;
}

void tst_ScoreGoodsBuy::badReplies()
{
    QFETCH(QVariant, show);
    QFETCH(bool, withProducts);
    QFETCH(bool, built);
    auto *panel = new ScoreGoodsBuy(Kit::Screen::bounds(), pointsGoods(QStringLiteral("1")), 0);
    panel->present(f->root());
    auto loaded = std::make_shared<PutawayInfo>();
    loaded->show = show;
    if (withProducts)
        loaded->products = { std::make_shared<ProductInfo>() };
    panel->takeLoadedGoods(loaded);
    // takeLoadedGoods is checked right after the call, without waiting: the OK button either
    // exists by now or is not made for this reply.
    QCOMPARE(panel->okBtn != nullptr, built);
    if (built) {
        // A built panel with unusable data must still refuse to order. The click on the disabled
        // button confirms that no order page opens.
        QVERIFY(!panel->okBtn->isEnabled());
        TestSupport::click(panel->okBtn);
        QVERIFY(f->pages<MySubmitOrderView>().isEmpty());
    }
}

void tst_ScoreGoodsBuy::failedLoadClosesThePanel()
{
    // openPanel is not used because it clears the last toast, and the toast is what this test
    // reads after the panel has gone.
    auto *panel = new ScoreGoodsBuy(Kit::Screen::bounds(), pointsGoods(QStringLiteral("999999")), 0);
    panel->loadAndRefreshData();
    panel->present(f->root());
    // From here on the panel may be destroyed, so the wait asks the fixture for its pages and does
    // not touch the panel pointer.
    QVERIFY(TestSupport::waitFor([&] { return f->pages<ScoreGoodsBuy>().isEmpty(); }));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("商品不存在或已下架"));
}

void tst_ScoreGoodsBuy::screenshots_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("points only") << 1;
    QTest::newRow("points and cash") << 2;
    QTest::newRow("cash") << 3;
}

void tst_ScoreGoodsBuy::screenshots()
{
    QFETCH(int, kind);
    ScoreGoodsBuy *panel = openPanel(QStringLiteral("770001"));
    QVERIFY(panel);
    TestSupport::click(kind == 1 ? panel->qrBtn1.data() : kind == 2 ? panel->qrBtn2.data() : panel->qrBtn3.data());
    // One plus makes the quantity 2, so the picture shows a total that differs from the price in
    // the radio title. The kind in the file name keeps the three pictures apart.
    TestSupport::click(pointsStep(panel, 10602));
    QVERIFY(!TestSupport::screenshot(panel, QStringLiteral("points-buy-panel-%1").arg(kind)).isEmpty());
}

void tst_ScoreGoodsBuy::loadSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    TestSupport::FaultStep step;
    // Service, method and action together name the request the faults are aimed at. It must stay
    // the one loadAndRefreshData sends, or the fault would miss the panel's load.
    step.service = QStringLiteral("GoodsWebService");
    step.method = QStringLiteral("getMainShowGoods");
    step.action = QStringLiteral("get_integralgoods_spec");
    // Names the one table that may differ after a run.
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // Each run of act makes a new panel and leaves it to the page stack, as a user would by
    // opening the goods again.
    step.act = [&] {
        auto *panel = new ScoreGoodsBuy(Kit::Screen::bounds(), pointsGoods(QStringLiteral("770001")), 0);
        panel->loadAndRefreshData();
        panel->present(f->root());
    };
    // The last panel is looked at, since one from an earlier attempt may still be there. okBtn is
    // null until a reply with a usable show has arrived, so it is tested before isEnabled().
    step.succeeded = [&] {
        const auto panels = f->pages<ScoreGoodsBuy>();
        return !panels.isEmpty() && panels.last()->okBtn && panels.last()->okBtn->isEnabled();
    };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_ScoreGoodsBuy)
#include "tst_ScoreGoodsBuy.moc"
