/*
 * Drives the goods specification sheet, GoodsDetailSizeSelectView, with small hand-built models
 * and checks which product it settles on and what it shows, allows and reports. The helpers at the
 * top build record maps, turn them into a GoodsDetailSizeModel and put a sheet on the fixture's
 * root with callbacks that count into the fixture. A test then taps value, quantity or confirm
 * buttons and compares the view's labels, its SizeBackModel and those counts. Installment plans
 * arrive from the sandbox service after the sheet is built, so tests that depend on them wait for
 * the first report before they go on.
 */
#include "TestMain.h"

#include "Account/LoginView.h"
#include "Common/Models/PMInfo.h"
#include "GoodsDetail/GoodsDetailSizeSelectView.h"
#include "GoodsDetail/GoodsDetailStagesView.h"
#include "Kit/Bundle.h"
#include "Kit/Label.h"
#include "Kit/RecordMapper.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "LoggedInSeller.h"
#include "MineFixture.h"
#include "Waiting.h"

#include <QJsonDocument>

namespace {

// Compact JSON text, because the model expects "show" and "spec_array" as strings holding JSON
// inside the outer record, not as nested maps.
QString specJson(const QVariant &value)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
}

// The id is a QVariant so that a group can be named by text ("31") or by number (32); the sheet
// has to match both forms.
QVariantMap specEntry(const QVariant &id, const QString &value)
{
    return { { "id", id }, { "type", "1" }, { "value", value }, { "name", "g" } };
}

// The market price is fixed at 899, so the saving a test expects is 899 minus cost, times the
// quantity. xgnum is the purchase limit per person and counts only when the sheet is switched to
// limited buying. Without specs the field is a null string, not the text of an empty list.
QVariantMap specProductJson(int id, const QVariantList &specs, const QVariant &cost, int stock, int xgnum = 5)
{
    return { { "id", id }, { "products_no", QStringLiteral("NO-%1").arg(id) }, { "spec_array", specs.isEmpty() ? QString() : specJson(specs) },
             { "cost_price", cost }, { "market_price", 899 }, { "store_nums", stock }, { "xgnum", xgnum },
             { "vendor_id", 1 } };
}

// The tea of the seed: sizes 500g/250g, packing 礼盒/简装; three products, one out of stock.
std::shared_ptr<GoodsDetailSizeModel> specTea()
{
    // One group id is text and the other a number, here and in the products below, so matching by
    // exact variant type would lose a group.
    const QVariantMap show { { "spec",
                               QVariantList { QVariantMap { { "id", "31" }, { "name", "规格" }, { "value", QStringList { "500g", "250g" } } },
                                              QVariantMap { { "id", 32 }, { "name", "包装" }, { "value", QStringList { "礼盒", "简装" } } } } } };
    // Two groups of two values make four combinations but only three products: 250g with 礼盒 is
    // left out on purpose. Product 3 names its packing before its size, so a match that depends on
    // the order of the entries would miss it.
    const QVariantList products {
        specProductJson(1, { specEntry("31", "500g"), specEntry(32, "礼盒") }, 699, 50),
        specProductJson(2, { specEntry("31", "250g"), specEntry(32, "简装") }, 299, 0),
        specProductJson(3, { specEntry(32, "简装"), specEntry("31", "500g") }, 659, 4),
    };
    return Kit::mapRecord<GoodsDetailSizeModel>(QVariantMap { { "show", specJson(show) }, { "products", products } });
}

// The seller is logged in before any sheet is built. The destructor settles in its body, while the
// counters and the plan list still exist, because the sheet's callbacks write to them through the
// captured fixture.
struct SheetFixture : MineFixture
{
    SheetFixture() { storeLogin(Sandbox::Seed::seller, 0); }
    ~SheetFixture() { settle(); }

    // Builds a sheet over the lower two thirds of a 375 × 667 screen: it starts at 222.33 and is
    // 444.67 high. minPrice is matched against product ids, as the preselection rows show. The
    // callbacks are set only after construction, so the fixture sees reports made from then on.
    GoodsDetailSizeSelectView *sheet(std::shared_ptr<GoodsDetailSizeModel> model, const QVariant &minPrice,
                                     bool isXG = false, int isVirtual = 0)
    {
        auto info = std::make_shared<PMInfo>();
        info->good_id = 120001;
        info->is_virtual = isVirtual;
        auto *view = new GoodsDetailSizeSelectView(QRectF(0, 667 / 3.0, 375, 667 * 2 / 3.0), std::move(model), true,
                                                   info, minPrice);
        view->setIs_XG(isXG);
        view->SizeAddCart = [this](int) { ++addCart; };
        view->SizeBuyNow = [this](int) { ++buyNow; };
        view->StageModelBack = [this](const std::shared_ptr<GoodsStageModel> &plan) { plans.append(plan); };
        root()->addSubview(view);
        return view;
    }

    int addCart = 0;
    int buyNow = 0;
    // Plans in the order they were reported, with "不分期" as an entry of its own, so a growing list
    // means a new report and not necessarily a chosen installment.
    GoodsStageModelList plans;
};

// Returns the first button with this title, or null when there is none. Callers use the result at
// once, so they must name a value that the model in use really shows.
GoodsDetailSizeValueButton *specButton(GoodsDetailSizeSelectView *view, const QString &title)
{
    for (const auto &b : view->SelectBtnArr) {
        if (b && b->title() == title)
            return b;
    }
    return nullptr;
}

// The list follows the order of the buttons, group by group, not the order in which a product
// names its values. Product 3 therefore gives 500g, 简装 here while its SizeStr reads 简装，500g.
QStringList specPicked(GoodsDetailSizeSelectView *view)
{
    QStringList picked;
    for (const auto &b : view->SelectBtnArr) {
        if (b && b->picked)
            picked.append(b->title());
    }
    return picked;
}

// Gives -1 when no product has been chosen yet. After a choice that names no product it still
// gives the previous one, so a test must look at the confirm button as well.
qint64 specChosen(GoodsDetailSizeSelectView *view)
{
    const auto &m = view->SizeBackModel->Model;
    return m ? m->id.toLongLong() : -1;
}

// Taps once no request is open (the loading indicator takes touches meanwhile).
void specClick(QWidget *widget)
{
    // A failed QVERIFY leaves only this helper; the calling test runs on with the failure
    // recorded.
    QVERIFY(MineFixture::settle());
    TestSupport::click(widget);
    // Waits again so that requests started by the tap are finished before the caller compares
    // anything.
    QVERIFY(MineFixture::settle());
}

// Empties the field and then types key by key, so each character passes the field's own filter.
// The limit is applied when the field loses focus, so finish = false lets a test look at the raw
// text before it is corrected.
void specSetQuantity(GoodsDetailSizeSelectView *view, const QString &text, bool finish = true)
{
    view->NumFiled->becomeFirstResponder();
    view->NumFiled->replaceRange(0, int(view->NumFiled->text().size()), QString());
    if (!text.isEmpty())
        QTest::keyClicks(view->NumFiled->editor(), text);
    if (finish)
        view->NumFiled->resignFirstResponder();
}

} // namespace

// Qt Test calls each slot ending in _data first and then runs its partner once per row; every test
// builds its own fixture, so no sheet is carried from one row to the next.
class tst_GoodsSpecSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void preselection_data();
    void preselection();
    void pickingValues();
    void goodsWithoutGroups();
    void quantityField();
    void quantityButtons();
    void planLocksQuantity();
    void stageMessages();
    void noInstallmentsInOtherEditions();
    void confirmGoesToTheAction_data();
    void confirmGoesToTheAction();
    void pocketMoneyLine();
    void badSpecTexts_data();
    void badSpecTexts();
};

// Runs after each test and each row, also after a failed one. The bundle identifier is global to
// the process, so without this reset the edition set in noInstallmentsInOtherEditions would leak
// into the tests after it.
void tst_GoodsSpecSheet::cleanup()
{
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.tvmmall.b2bappios"));
}

void tst_GoodsSpecSheet::preselection_data()
{
    QTest::addColumn<QVariant>("minPrice");
    QTest::addColumn<QStringList>("picked");
    QTest::addColumn<qint64>("chosen");
    QTest::addColumn<QString>("sizeStr");
    // Here minPrice is a product id, not an amount: 3 selects the product with id 3. The expected
    // text names 简装 first because it follows that product's own entries.
    QTest::newRow("cheapest product 3") << QVariant(3) << QStringList { "500g", "简装" } << qint64(3) << "简装，500g，1件";
    QTest::newRow("no product named: first values") << QVariant() << QStringList { "500g", "礼盒" } << qint64(1)
                                                    << "500g，礼盒，1件";
    // An id that matches no product does not fall back to the first values, unlike the empty
    // variant in the row before.
    QTest::newRow("unknown product: nothing") << QVariant(99) << QStringList {} << qint64(-1) << "";
}

void tst_GoodsSpecSheet::preselection()
{
    QFETCH(QVariant, minPrice);
    QFETCH(qint64, chosen);
    SheetFixture f;
    auto *view = f.sheet(specTea(), minPrice, true);
    QTEST(specPicked(view), "picked");
    QCOMPARE(specChosen(view), chosen);
    QTEST(view->SizeBackModel->SizeStr, "sizeStr");
    // Holds for all three rows: the confirm button is enabled even when nothing is preselected.
    QCOMPARE(view->ljgmtn->currentTitle(), QStringLiteral("确定"));
    QVERIFY(view->ljgmtn->isEnabled());
    // Value buttons carry group id × 100 + position.
    QCOMPARE(specButton(view, "250g")->tag(), 3101);
    QCOMPARE(specButton(view, "简装")->tag(), 3201);
    if (chosen > 0) {
        QCOMPARE(view->XGLab->text(), QStringLiteral("每人限购5件"));
        QVERIFY(view->PriceLab->text().startsWith(chosen == 3 ? "￥659.00   有货\n商品编号：NO-3" : "￥699.00"));
        // Saving for one piece: 899 - 659 = 240 for product 3 and 899 - 699 = 200 for product 1.
        QCOMPARE(view->Savelab->text(), chosen == 3 ? QStringLiteral("为您节省了240.00元") : QStringLiteral("为您节省了200.00元"));
    } else {
        QCOMPARE(view->PriceLab->text(), QString());
    }
}

// Starts at product 1 and changes one value at a time, which passes through the missing
// combination, the product without stock and the product with reversed entries. The order of the
// taps matters, since each state builds on the one before.
void tst_GoodsSpecSheet::pickingValues()
{
    SheetFixture f;
    auto *view = f.sheet(specTea(), 1);
    QCOMPARE(specChosen(view), 1);
    // 250g + 礼盒 names no product.
    specClick(specButton(view, "250g"));
    QCOMPARE(specPicked(view), (QStringList { "250g", "礼盒" }));
    QCOMPARE(view->ljgmtn->currentTitle(), QStringLiteral("无该商品规格"));
    QVERIFY(!view->ljgmtn->isEnabled());
    // The last product found stays in SizeBackModel, so only the disabled button keeps a
    // confirmation from going out with the wrong product.
    QCOMPARE(specChosen(view), 1);
    // A quantity change keeps the button off while the choice names no product.
    specClick(view->plusButton);
    QVERIFY(!view->ljgmtn->isEnabled());
    // 250g + 简装: product 2, out of stock.
    specClick(specButton(view, "简装"));
    QCOMPARE(specChosen(view), 2);
    QVERIFY(view->PriceLab->text().contains(QStringLiteral("无货")));
    QVERIFY(!view->ljgmtn->isEnabled());
    // A picked value stays picked.
    specClick(specButton(view, "简装"));
    QCOMPARE(specPicked(view), (QStringList { "250g", "简装" }));
    // 500g + 简装: product 3 lists its groups the other way round.
    specClick(specButton(view, "500g"));
    QCOMPARE(specChosen(view), 3);
    QVERIFY(view->ljgmtn->isEnabled());
    QCOMPARE(view->ljgmtn->currentTitle(), QStringLiteral("确定"));
}

// A product without specification entries gets no value buttons, is chosen by itself, and its
// description holds only the quantity. With setIsBuyNow never called, confirming goes to the cart.
void tst_GoodsSpecSheet::goodsWithoutGroups()
{
    SheetFixture f;
    auto model = Kit::mapRecord<GoodsDetailSizeModel>(
        QVariantMap { { "show", "" }, { "products", QVariantList { specProductJson(7, {}, 12.5, 3) } } });
    auto *view = f.sheet(model, QVariant());
    QVERIFY(view->SelectBtnArr.isEmpty());
    QCOMPARE(specChosen(view), 7);
    QCOMPARE(view->SizeBackModel->SizeStr, QStringLiteral("1件"));
    QVERIFY(view->ljgmtn->isEnabled());
    specClick(view->ljgmtn);
    QCOMPARE(f.addCart, 1);
}

// Uses product 1 with 50 in stock and the limit of 5 switched on, so the limit and not the stock
// decides. The field has two stages of control: keys are filtered while typing, and the number is
// brought into range when the field loses focus.
void tst_GoodsSpecSheet::quantityField()
{
    SheetFixture f;
    auto *view = f.sheet(specTea(), 1, true);
    specSetQuantity(view, QStringLiteral("50"));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("超出限购数量"));
    QCOMPARE(view->NumFiled->text(), QStringLiteral("5"));
    QCOMPARE(view->SelectNum, 5);
    QCOMPARE(view->SizeBackModel->SelectNum, 5);
    QVERIFY(!view->plusButton->isEnabled());
    // An emptied field falls back to 1, the smallest quantity.
    specSetQuantity(view, QString());
    QCOMPARE(view->NumFiled->text(), QStringLiteral("1"));
    QCOMPARE(view->SelectNum, 1);
    // Refused keys leave the text as it was.
    specSetQuantity(view, QStringLiteral("0a-3"), false);
    // The leading 0, the letter and the minus sign are each refused, which leaves only the 3.
    QCOMPARE(view->NumFiled->text(), QStringLiteral("3"));
    // replaceRange returns false for a refused change. The refused results would have been 03,
    // 3999 and 3-.
    QVERIFY(!view->NumFiled->replaceRange(0, 0, QStringLiteral("0")));
    QVERIFY(!view->NumFiled->replaceRange(1, 0, QStringLiteral("999")));
    QVERIFY(!view->NumFiled->replaceRange(1, 0, QStringLiteral("-")));
    // 30 is accepted although it exceeds the limit of 5, because the limit is not checked until
    // the field is left below.
    QVERIFY(view->NumFiled->replaceRange(1, 0, QStringLiteral("0")));
    QCOMPARE(view->NumFiled->text(), QStringLiteral("30"));
    view->NumFiled->resignFirstResponder();
    QCOMPARE(view->NumFiled->text(), QStringLiteral("5"));
}

// With the limit off, the stock is the upper bound: from 1, three taps reach the 4 pieces of
// product 3 and the plus button goes off. The saving grows with the quantity, 4 × 240 = 960.
void tst_GoodsSpecSheet::quantityButtons()
{
    SheetFixture f;
    auto *view = f.sheet(specTea(), 3, false); // product 3: stock 4, limit off
    QVERIFY(!view->minusButton->isEnabled());
    for (int i = 0; i < 3; ++i)
        specClick(view->plusButton);
    QCOMPARE(view->SelectNum, 4);
    QVERIFY(!view->plusButton->isEnabled());
    QVERIFY(view->minusButton->isEnabled());
    QCOMPARE(view->SizeBackModel->SizeStr, QStringLiteral("简装，500g，4件"));
    QCOMPARE(view->Savelab->text(), QStringLiteral("为您节省了960.00元"));
    specClick(view->minusButton);
    QCOMPARE(view->SelectNum, 3);
    QVERIFY(view->plusButton->isEnabled());
}

// An installment plan covers exactly one piece, so choosing one sets the quantity back to 1 and
// locks all three quantity controls until the plan is gone.
void tst_GoodsSpecSheet::planLocksQuantity()
{
    SheetFixture f;
    auto *view = f.sheet(specTea(), 1, false);
    QVERIFY(view->StageView);
    // The chooser reports "不分期" for the preselected product.
    QVERIFY(TestSupport::waitFor([&f] { return !f.plans.isEmpty(); }));
    QVERIFY(view->StageShowView->frame().height() > 0);
    // Raises the quantity to 2 first; otherwise the reset to 1 could not be told from a quantity
    // that never changed.
    specClick(view->plusButton);
    QCOMPARE(view->SelectNum, 2);
    // Row 0 is "不分期", so row 1 is the first real plan, the one with 3 periods.
    auto *cell = view->StageView->MainTableView->cellForRowAtIndexPath({ 0, 1 });
    QVERIFY(cell);
    specClick(cell);
    QVERIFY(view->FenQiNow);
    QCOMPARE(f.plans.last()->stageNumber(), 3);
    QCOMPARE(view->SelectNum, 1);
    QCOMPARE(view->NumFiled->text(), QStringLiteral("1"));
    QVERIFY(!view->NumFiled->isEnabled());
    QVERIFY(!view->plusButton->isEnabled());
    QVERIFY(!view->minusButton->isEnabled());
    QCOMPARE(view->ljgmtn->currentTitle(), QStringLiteral("立即分期"));
    QCOMPARE(view->StageMessageLab->text(), QString());
    TestSupport::screenshot(f.window->window(), QStringLiteral("goods-spec-sheet-plan"));
    // Opened for the cart, confirming with a plan buys now.
    view->setIsBuyNow(false);
    specClick(view->ljgmtn);
    QCOMPARE(f.buyNow, 1);
    QCOMPARE(f.addCart, 0);
    // Another product starts without a plan.
    const qsizetype reported = f.plans.size();
    specClick(specButton(view, "简装"));
    QCOMPARE(specChosen(view), 3);
    QVERIFY(!view->FenQiNow);
    QCOMPARE(view->ljgmtn->currentTitle(), QStringLiteral("确定"));
    QVERIFY(TestSupport::waitFor([&] { return f.plans.size() > reported + 1; }));
    QVERIFY(view->plusButton->isEnabled());
}

void tst_GoodsSpecSheet::stageMessages()
{
    SheetFixture f;
    auto *view = f.sheet(specTea(), 1, false);
    // The service's own answer has to be in before the hand-made reply is fed to the chooser, or
    // it could arrive later and replace it.
    QVERIFY(TestSupport::waitFor([&f] { return !f.plans.isEmpty(); }));
    QCOMPARE(view->StageMessageLab->text(), QString());
    // A plan list that offers nothing for 699.00.
    view->StageView->takeReply(QVariantMap { { "Code", "0000" }, { "Data", QVariantMap { { "fsmst", QVariantList() } } } }, 0);
    QCOMPARE(view->StageMessageLab->text(), QStringLiteral("当前商品暂不支持分期"));
    // Below 600.00 the threshold shows, whatever the plans.
    specClick(specButton(view, "250g"));
    specClick(specButton(view, "简装"));
    QCOMPARE(specChosen(view), 2);
    QCOMPARE(view->StageMessageLab->text(), QStringLiteral("商品金额≥600.00元才能使用分期"));
}

void tst_GoodsSpecSheet::noInstallmentsInOtherEditions()
{
    SheetFixture f;
    // Must come before the sheet is built, since the edition decides whether the chooser and its
    // message label are there at all.
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.corvanti.lunebra"));
    auto *view = f.sheet(specTea(), 1, false);
    QVERIFY(!view->StageView);
    QVERIFY(!view->StageMessageLab);
    QCOMPARE(specChosen(view), 1);
    // Gives a report that should not come the time to arrive; an empty list checked at once would
    // prove little.
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(f.plans.isEmpty());
}

void tst_GoodsSpecSheet::confirmGoesToTheAction_data()
{
    QTest::addColumn<bool>("guest");
    QTest::addColumn<bool>("buyNow");
    QTest::newRow("add to cart") << false << false;
    QTest::newRow("buy now") << false << true;
    QTest::newRow("guest, then add to cart") << true << false;
}

void tst_GoodsSpecSheet::confirmGoesToTheAction()
{
    QFETCH(bool, guest);
    QFETCH(bool, buyNow);
    SheetFixture f;
    // Replaces the seller that the fixture logged in, before the sheet exists.
    if (guest)
        f.storeLogin(Sandbox::Seed::guest, 0);
    auto *view = f.sheet(specTea(), 1);
    view->setIsBuyNow(buyNow);
    specClick(view->ljgmtn);
    if (guest) {
        // A guest's confirmation reaches neither callback; the login page opens instead.
        QCOMPARE(f.addCart + f.buyNow, 0);
        QVERIFY(TestSupport::waitFor([&f] { return !f.pages<LoginView>().isEmpty(); }));
        auto *login = f.pages<LoginView>().first();
        AccountPageFixture::typeInto(login->userNameField, QString(Sandbox::Seed::seller.mobile));
        AccountPageFixture::typeInto(login->passWordField, QString(Sandbox::Seed::seller.password));
        specClick(login->loginButton());
        // No second tap on the confirm button: the action held back by the login goes on by itself
        // once the seller is logged in.
        QVERIFY(TestSupport::waitFor([&f] { return f.addCart == 1; }));
        return;
    }
    QCOMPARE(f.buyNow, buyNow ? 1 : 0);
    QCOMPARE(f.addCart, buyNow ? 0 : 1);
}

// With is_virtual at 2 the saving line shows the seller's own amount instead. The amount is read
// from the shared Singleton, so it is set after the fixture's login and before the sheet is built.
void tst_GoodsSpecSheet::pocketMoneyLine()
{
    SheetFixture f;
    Singleton::shareInstance()->sellerInfo->all_virtual_amount = QStringLiteral("9.90");
    auto *view = f.sheet(specTea(), 1, false, 2);
    QCOMPARE(view->Savelab->text(), QStringLiteral("我的私房钱：9.90"));
    QVERIFY(!view->Savelab->isHidden());
    QCOMPARE(view->MainScorllView->frame().top(), view->Savelab->frame().bottom() + 1);
    Singleton::shareInstance()->sellerInfo->all_virtual_amount = 0;
    // The tap is what makes the sheet read the new amount. At zero the line is hidden and the
    // scroll view moves up to 61, leaving no gap.
    specClick(view->plusButton);
    QVERIFY(view->Savelab->isHidden());
    QCOMPARE(view->MainScorllView->frame().top(), 61.0);
}

// Each row breaks the texts at another depth: no JSON at all, a wrong type under "spec", wrong
// types among the values, and an object where spec_array should be a list.
void tst_GoodsSpecSheet::badSpecTexts_data()
{
    QTest::addColumn<QVariant>("show");
    QTest::addColumn<QVariant>("specArray");
    QTest::newRow("show not JSON") << QVariant("{spec") << QVariant(specJson(QVariantList { specEntry(31, "a") }));
    QTest::newRow("spec not a list") << QVariant(specJson(QVariantMap { { "spec", "x" } })) << QVariant("[]");
    QTest::newRow("values not texts")
        << QVariant(specJson(QVariantMap { { "spec", QVariantList { QVariantMap { { "id", 31 }, { "value", QVariantList { 1, QVariantMap() } } } } } }))
        << QVariant("not json");
    QTest::newRow("spec_array an object") << QVariant(specJson(QVariantMap { { "spec", QVariantList() } }))
                                          << QVariant(specJson(QVariantMap { { "id", 1 } }));
}

void tst_GoodsSpecSheet::badSpecTexts()
{
    QFETCH(QVariant, show);
    QFETCH(QVariant, specArray);
    SheetFixture f;
    QVariantMap product = specProductJson(9, {}, 10, 2);
    product.insert("spec_array", specArray);
    auto model = Kit::mapRecord<GoodsDetailSizeModel>(QVariantMap { { "show", show }, { "products", QVariantList { product } } });
    // Unreadable texts inside the record must not make the mapping itself fail.
    QVERIFY(model);
    auto *view = f.sheet(model, QVariant());
    // Nothing to crash on; the quantity controls still work.
    specClick(view->plusButton);
    specClick(view->ljgmtn);
    QVERIFY(view->SelectNum >= 1);
}

// The .moc include that follows is needed because the Q_OBJECT class is defined in this source
// file and not in a header.
MALL_TEST_MAIN(tst_GoodsSpecSheet)
#include "tst_GoodsSpecSheet.moc"
