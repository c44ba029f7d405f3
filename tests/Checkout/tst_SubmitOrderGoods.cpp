/*
 * Checks how a cart line becomes a row of labels and how the installment details page hands back a
 * plan. The row tests fill a cell that stands in no window and find its labels by their exact
 * text. The page tests go through openStages(), which logs in, presents the page and waits for the
 * plans; the chooser must not be touched before that. The chosen plan leaves the page through the
 * block set with setBackBlock(), on confirming but not on going back.
 */
#include "MineFixture.h"
#include "TestMain.h"

#include "Checkout/MySubmitOrderCell.h"
#include "Checkout/MySubmitOrderGoddsView.h"
#include "Checkout/MySubmitOrderStageView.h"
#include "GoodsDetail/GoodsDetailStagesView.h"
#include "GoodsDetail/Models/GoodsStageModel.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Waiting.h"

namespace {

// The label of a cell or page showing exactly that text, or null.
Kit::Label *goodsLabelWith(QWidget *widget, const QString &text)
{
    for (auto *label : widget->findChildren<Kit::Label *>()) {
        // isVisibleTo() asks whether the label would show if the widget did. Plain isVisible()
        // would be false for every label here, as the row tests never show their cell.
        if (label->text() == text && label->isVisibleTo(widget))
            return label;
    }
    return nullptr;
}

// Gives both labels' frames in one coordinate system, whatever their direct parents are. As a
// QRectF its bottom is top plus height; QRect's bottom is one less and would upset the exact
// distance check.
QRectF goodsFrameIn(QWidget *widget, QWidget *ancestor)
{
    return QRectF(widget->mapTo(ancestor, QPoint(0, 0)), QSizeF(widget->size()));
}

} // namespace

// The goods list of one shop of an order, its rows, and the installment details page over the
// plan chooser and the sandbox's plans.
class tst_SubmitOrderGoods : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void specText_data();
    void specText();
    void rowTagsAndLimit_data();
    void rowTagsAndLimit();
    void reusedRowCarriesNothingOver();
    void stagePagePreselectsThePlan();
    void noInstallmentReturnsStageZero();
    void backKeepsThePlan();

private:
    // Returns null when the plans do not arrive in time, so callers verify the result before using
    // it.
    MySubmitOrderStageView *openStages(const std::shared_ptr<GoodsStageModel> &plan, const QVariant &money);
    std::unique_ptr<MineFixture> f;
};

void tst_SubmitOrderGoods::init()
{
    f = std::make_unique<MineFixture>();
}

void tst_SubmitOrderGoods::cleanup()
{
    f.reset();
}

void tst_SubmitOrderGoods::specText_data()
{
    QTest::addColumn<QString>("specArray");
    QTest::addColumn<QString>("text");
    // Each value is followed by a semicolon, the last one included. Anything but a JSON array
    // gives an empty text.
    QTest::newRow("two values") << R"([{"value":"红色"},{"value":"XL"}])" << "红色;XL;";
    QTest::newRow("empty array") << "[]" << "";
    QTest::newRow("object") << R"({"value":"红色"})" << "";
    QTest::newRow("not JSON") << "红色" << "";
    QTest::newRow("missing") << "" << "";
}

void tst_SubmitOrderGoods::specText()
{
    QFETCH(QString, specArray);
    QFETCH(QString, text);
    QCOMPARE(MySubmitOrderCell::specText(specArray), text);
    // Text that does not start with a bracket must parse to null, even the valid JSON object. The
    // empty array is not null, though its text is empty too.
    QCOMPARE(MySubmitOrderCell::jiexiFromJsonString(specArray).isNull(), !specArray.startsWith(u'['));
}

void tst_SubmitOrderGoods::rowTagsAndLimit_data()
{
    QTest::addColumn<QVariant>("kind");
    QTest::addColumn<QVariant>("isXg");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<double>("limitX");

    // The limit tag starts at 90 when it stands alone and at 85 + 90 + 5 = 180 when a price tag
    // comes before it. A limitX of -1 means no limit tag at all.
    QTest::newRow("special price with limit") << QVariant(1) << QVariant(1) << "特价" << 85.0 + 90 + 5;
    QTest::newRow("promotion") << QVariant(2) << QVariant() << "促销" << -1.0;
    QTest::newRow("limit only") << QVariant() << QVariant(1) << "" << 90.0;
    // An explicit null and an empty text must count as unset, just like the invalid variants in
    // the rows above.
    QTest::newRow("null kind") << QVariant::fromValue(nullptr) << QVariant(QStringLiteral("")) << "" << -1.0;
}

void tst_SubmitOrderGoods::rowTagsAndLimit()
{
    QFETCH(QVariant, kind);
    QFETCH(QVariant, isXg);
    QFETCH(QString, tag);
    QFETCH(double, limitX);
    MyShoppingCartModel line;
    line.name = QStringLiteral("测试商品");
    line.spec_array = QStringLiteral(R"([{"value":"红色"}])");
    line.cost_price = 12.5;
    line.number = 3;
    line.zis_special_price = kind;
    // Noon of 1 May.
    line.zend_date = QStringLiteral("/Date(1746072000000)/");
    line.is_xg = isXg;
    line.xgnum = 2;
    MySubmitOrderCell cell(QStringLiteral("Cell"));
    // The cell has no table to size it, so it gets the screen's width by hand before its positions
    // are measured.
    cell.resize(int(Kit::Screen::width()), 110);
    cell.FillCellWith(line);
    QWidget *content = cell.contentView();
    auto *spec = goodsLabelWith(content, QStringLiteral("红色;"));
    QVERIFY(spec);
    auto *price = goodsLabelWith(content, QStringLiteral("￥12.50"));
    QVERIFY(price);
    // The price always starts 20 points below the spec text.
    QCOMPARE(goodsFrameIn(price, content).top(), goodsFrameIn(spec, content).bottom() + 20);
    QVERIFY(goodsLabelWith(content, QStringLiteral("x 3")));
    if (tag.isEmpty()) {
        QVERIFY(!goodsLabelWith(content, QStringLiteral("特价")) && !goodsLabelWith(content, QStringLiteral("促销")));
    } else {
        QVERIFY(goodsLabelWith(content, tag));
        // The end date goes with the price tag. The milliseconds given are 04:00 UTC, noon at
        // UTC+8, so the day is 1 May in both zones.
        QVERIFY(goodsLabelWith(content, QStringLiteral("05-01截止")));
    }
    auto *limit = goodsLabelWith(content, QStringLiteral("限购2台"));
    QCOMPARE(limit != nullptr, limitX >= 0);
    if (limit)
        QCOMPARE(goodsFrameIn(limit, content).left(), limitX);
}

void tst_SubmitOrderGoods::reusedRowCarriesNothingOver()
{
    MyShoppingCartModel special;
    special.name = QStringLiteral("特价商品");
    special.zis_special_price = 1;
    special.is_xg = 1;
    special.xgnum = 5;
    special.cost_price = 1;
    MyShoppingCartModel plain;
    plain.name = QStringLiteral("普通商品");
    plain.cost_price = 2;
    MySubmitOrderCell cell(QStringLiteral("Cell"));
    // Filling one cell twice is what a scrolling table does to a reused row. The second line sets
    // no special price and no limit, so the first line's tags must be gone rather than left
    // standing.
    cell.FillCellWith(special);
    cell.FillCellWith(plain);
    QVERIFY(!goodsLabelWith(cell.contentView(), QStringLiteral("特价")));
    QVERIFY(!goodsLabelWith(cell.contentView(), QStringLiteral("限购5台")));
    QVERIFY(goodsLabelWith(cell.contentView(), QStringLiteral("普通商品")));
}

MySubmitOrderStageView *tst_SubmitOrderGoods::openStages(const std::shared_ptr<GoodsStageModel> &plan, const QVariant &money)
{
    f->storeLogin(Sandbox::Seed::merchant, 1);
    auto *page = new MySubmitOrderStageView(Kit::Screen::bounds(), plan, money);
    page->present(f->root());
    // Row 0 of the chooser is the choice without installments, so more than one row means that
    // real plans are there.
    if (!TestSupport::waitFor([page] { return page->StageView->DataSource.size() > 1; }) || !TestSupport::runQueued())
        return nullptr;
    return page;
}

void tst_SubmitOrderGoods::stagePagePreselectsThePlan()
{
    auto plan = std::make_shared<GoodsStageModel>();
    // Only the number of stages is handed in. The fee, the total of 1200.00 + 36.00 = 1236.00 and
    // the id 2 returned at the end must therefore come from the sandbox's matching plan.
    plan->stage_num = 6;
    auto *page = openStages(plan, 1200.0);
    QVERIFY(page);
    QCOMPARE(page->titleName, QStringLiteral("Pavrel详情"));
    QVERIFY(TestSupport::waitFor([page] { return page->Model && page->Model->stageNumber() == 6 && page->Model != nullptr; }));
    QCOMPARE(page->AllPriceLab->text(), QStringLiteral("分期总额：￥1236.00"));
    QCOMPARE(page->Feeelab->text(), QStringLiteral("手续费：￥36.00"));
    TestSupport::screenshot(f->window->window(), QStringLiteral("submit-order-stage-page"));
    std::shared_ptr<GoodsStageModel> returned;
    page->setBackBlock([&returned](const std::shared_ptr<GoodsStageModel> &chosen) { returned = chosen; });
    TestSupport::click(page->SureBtn);
    QVERIFY(returned);
    QCOMPARE(returned->stageNumber(), 6);
    QCOMPARE(returned->funshareid.toInt(), 2);
}

void tst_SubmitOrderGoods::noInstallmentReturnsStageZero()
{
    auto *page = openStages(nullptr, 1200.0);
    QVERIFY(page);
    // Nothing handed in: nothing chosen, labels empty.
    QVERIFY(!page->Model);
    QVERIFY(page->AllPriceLab->text().isEmpty());
    // Choosing row 0 fills the labels with 0.00, not with the 1200.00 of the goods: nothing is
    // paid in installments.
    page->StageView->didSelectRowAtIndexPath(page->StageView->MainTableView, { 0, 0 });
    QCOMPARE(page->AllPriceLab->text(), QStringLiteral("分期总额：￥0.00"));
    QCOMPARE(page->Feeelab->text(), QStringLiteral("手续费：￥0.00"));
    std::shared_ptr<GoodsStageModel> returned;
    // The flag tells a block that was never called from one called with null. Confirming without
    // installments must pass a real record whose stage number is 0.
    bool called = false;
    page->setBackBlock([&](const std::shared_ptr<GoodsStageModel> &chosen) {
        called = true;
        returned = chosen;
    });
    page->Sumbmit();
    QVERIFY(called && returned);
    QCOMPARE(returned->stageNumber(), 0);
}

void tst_SubmitOrderGoods::backKeepsThePlan()
{
    auto plan = std::make_shared<GoodsStageModel>();
    plan->stage_num = 3;
    auto *page = openStages(plan, 1200.0);
    QVERIFY(page);
    bool called = false;
    page->setBackBlock([&called](const std::shared_ptr<GoodsStageModel> &) { called = true; });
    page->StageView->didSelectRowAtIndexPath(page->StageView->MainTableView, { 0, 3 });
    page->back();
    // Queued work is run first, so a late call of the block would still be caught.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!called);
}

MALL_TEST_MAIN(tst_SubmitOrderGoods)
#include "tst_SubmitOrderGoods.moc"
