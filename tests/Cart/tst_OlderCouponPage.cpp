// The older coupon page as a user meets it: one request for the usable coupons, the chosen
// coupon's row green wherever the list scrolls, a tap handing id and face value over, a tap
// without a receiver only closing, and a failed load that leaves the page as it was.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "App/CodeAwareNet.h"
#include "Cart/Coupon.h"
#include "Cart/CouponsCell.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

namespace {

// This test's own coupons, so that the list is longer than the screen.
constexpr int firstExtraCoupon = 1020100;

// Copies the Ids in list order. The result is a plain snapshot, so a later load that changes the
// page's list leaves it as it was.
QList<int> couponIdsOf(const YHJModelList &coupons)
{
    QList<int> ids;
    for (const auto &c : coupons)
        ids << c->Id;
    return ids;
}

// A request is under way as long as a CodeAwareNet object exists anywhere below the page. Only
// when there is none does settle() run, and the callers repeat the question through waitFor().
bool couponPageIdle(QObject *page)
{
    return page->findChildren<CodeAwareNet *>().isEmpty() && AccountPageFixture::settle(1);
}

} // namespace

// QtTest calls init() and cleanup() around each test and each data row, so every row starts with
// its own server, store and root view. Tests may delete coupons without disturbing the next.
class tst_OlderCouponPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void chosenRowIsGreenAfterScrolling();
    void tapHandsTheCouponOver_data();
    void tapHandsTheCouponOver();
    void loadSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void loadSurvivesFaults();
    void screenshot();
    void ticketLooks_data();
    void ticketLooks();

private:
    Coupon *openCoupons(int chosen);
    std::unique_ptr<MineFixture> f;
};

void tst_OlderCouponPage::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
    // Adds Ids 1020100 to 1020107 with amounts from 5.90 to 12.90. They are written for user 1001,
    // so the login stored above has to be that user's, and the end date in 2099 keeps them usable.
    for (int i = 0; i < 8; ++i)
        f->sandbox.server().store().exec(
            QStringLiteral("INSERT INTO coupons (Id, user_id, amount, meet_amount, promo_code, begin_date, end_date,"
                           " goods_scope) VALUES (?, 1001, ?, 0, ?, '2026-01-01 00:00:00', '2099-12-31 23:59:59', ?)"),
            { firstExtraCoupon + i, QStringLiteral("%1.90").arg(5 + i), QStringLiteral("OLD%1").arg(i),
              QStringLiteral("茶具") });
}

void tst_OlderCouponPage::cleanup()
{
    // Settling comes first, while the fixture still exists; reset() then takes the server and the
    // root view away.
    AccountPageFixture::settle();
    f.reset();
}

// Returns as soon as the load has been started, so callers must wait for the coupons and for
// couponPageIdle() before they touch a row. CouponID is set before the load, and 0 matches none of
// this test's coupons.
Coupon *tst_OlderCouponPage::openCoupons(int chosen)
{
    auto *page = new Coupon(Kit::Screen::bounds(), QVariantList { 1, 0 });
    page->CouponID = chosen;
    page->present(f->root());
    page->loadAndRefreshData();
    return page;
}

void tst_OlderCouponPage::chosenRowIsGreenAfterScrolling()
{
    Coupon *page = openCoupons(firstExtraCoupon);
    QVERIFY(TestSupport::waitFor([&] { return page->coupons.size() >= 8 && couponPageIdle(page); }));
    QCOMPARE(page->PVTabelView->tag(), 1300);
    const int rows = int(page->coupons.size());
    int chosenRow = -1;
    // The row is looked up by Id because the order of the list is the page's affair, and the store
    // may hold coupons besides the eight added here.
    for (int i = 0; i < rows; ++i) {
        if (page->coupons.at(i)->Id == page->CouponID)
            chosenRow = i;
    }
    QVERIFY(chosenRow >= 0);
    // Scroll to the end and back: rows are reused, and only the chosen coupon's is green.
    int greenSeen = 0;
    for (int target : { rows - 1, 0, chosenRow }) {
        page->PVTabelView->scrollToRowAtIndexPath({ 0, target }, Kit::TableViewScrollPosition::None, false);
        QCoreApplication::processEvents();
        for (int i = 0; i < rows; ++i) {
            Kit::TableViewCell *cell = page->PVTabelView->cellForRowAtIndexPath({ 0, i });
            // A row that is scrolled out of view has no cell, so each stop checks only what is
            // visible.
            if (!cell)
                continue;
            // Compares in both directions: the chosen row must be green, and any other row must
            // not be, which catches a reused cell that kept its colour.
            QCOMPARE(cell->backgroundColor() == QColor(Qt::green), i == chosenRow);
            greenSeen += i == chosenRow ? 1 : 0;
            const auto *amount = qobject_cast<Kit::Label *>(cell->contentView()->viewWithTag(14002));
            QVERIFY(amount->text().startsWith(QStringLiteral("¥:")));
        }
    }
    // One stop adds at most 1, so 2 means that the chosen row was seen green at two different
    // scroll positions. Without the count the loop could pass with the row hardly ever in view.
    QVERIFY(greenSeen >= 2);
}

void tst_OlderCouponPage::tapHandsTheCouponOver_data()
{
    QTest::addColumn<bool>("withReceiver");
    QTest::newRow("with a receiver") << true;
    QTest::newRow("without a receiver") << false;
}

void tst_OlderCouponPage::tapHandsTheCouponOver()
{
    QFETCH(bool, withReceiver);
    // The tap closes the page and may delete it, so it is held by a pointer that turns null then.
    // The wait below accepts either a deleted page or one without a parent.
    QPointer<Coupon> page = openCoupons(0);
    QVERIFY(TestSupport::waitFor([&] { return !page->coupons.isEmpty() && couponPageIdle(page); }));
    QList<QPair<int, Money>> calls;
    if (withReceiver)
        page->SelectCoupon = [&calls](int id, Money amount) { calls.append({ id, amount }); };
    // Sharing ownership keeps the coupon readable after the page and its list are gone.
    const std::shared_ptr<YHJModel> first = page->coupons.first();
    QCoreApplication::processEvents();
    TestSupport::click(page->PVTabelView->cellForRowAtIndexPath({ 0, 0 }));
    QVERIFY(TestSupport::waitFor([&] { return page.isNull() || !page->parentWidget(); }));
    if (withReceiver) {
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().first, first->Id);
        QCOMPARE(calls.first().second, Money::fromDouble(first->amount).value());
    } else {
        QVERIFY(calls.isEmpty());
    }
}

void tst_OlderCouponPage::loadSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    Coupon *page = openCoupons(0);
    QVERIFY(TestSupport::waitFor([&] { return !page->coupons.isEmpty() && couponPageIdle(page); }));
    const QList<int> shown = couponIdsOf(page->coupons);
    // The services now hold fewer coupons: an answered load shows the change.
    f->sandbox.server().store().exec(QStringLiteral("DELETE FROM coupons WHERE Id >= ?"), { firstExtraCoupon + 4 });
    TestSupport::FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.action = QStringLiteral("get_coupons");
    // An exchange that brought no readable reply says "网络异常" like the others.
    step.noReplyNotice = QStringLiteral("网络异常");
    // Filled only inside retry. If that never ran, the list would stay empty and the last
    // comparison would fail, since the coupons shown before are not empty.
    QList<int> afterFailure;
    step.act = [page] { page->loadAndRefreshData(); };
    // The Ids are taken before the new load starts. Taken afterwards, they could already be those
    // of the repeated load and no longer show what the failure left behind.
    step.retry = [&] {
        afterFailure = couponIdsOf(page->coupons);
        page->loadAndRefreshData();
    };
    // After the delete, 1020103 is the highest of this test's Ids left, and it is expected in the
    // first row. The request must be gone as well, so that the page is at rest.
    step.succeeded = [&] {
        return !page->coupons.isEmpty() && page->coupons.first()->Id == firstExtraCoupon + 3
            && page->findChildren<CodeAwareNet *>().isEmpty();
    };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    QCOMPARE(afterFailure, shown);
}

void tst_OlderCouponPage::screenshot()
{
    Coupon *page = openCoupons(firstExtraCoupon);
    QVERIFY(TestSupport::waitFor([&] { return !page->coupons.isEmpty() && couponPageIdle(page); }));
    // Waits until the page stands at the left edge, so the picture does not catch it while it is
    // still sliding in.
    QVERIFY(TestSupport::waitFor([&] { return page->pos().x() == 0; }));
    QVERIFY(!TestSupport::screenshot(page, QStringLiteral("Coupon")).isEmpty());
}

void tst_OlderCouponPage::ticketLooks_data()
{
    QTest::addColumn<int>("isUse");
    QTest::addColumn<int>("overdue");
    QTest::addColumn<QColor>("codeColor");
    QTest::newRow("usable") << 0 << 0 << QColor(Qt::red);
    // Used and expired coupons share one grey for the code; either flag alone is enough to lose
    // the red.
    QTest::newRow("used") << 1 << 0 << QColor(116, 116, 116);
    QTest::newRow("expired") << 0 << 1 << QColor(116, 116, 116);
}

void tst_OlderCouponPage::ticketLooks()
{
    QFETCH(int, isUse);
    QFETCH(int, overdue);
    QFETCH(QColor, codeColor);
    CouponsCell cell(Kit::TableViewCellStyle::Default, QStringLiteral("ticket"));
    cell.setFrame(QRectF(0, 0, Kit::Screen::width(), 150));
    YHJModel model;
    model.amount = 9.9;
    model.meet_amount = 0;
    model.promo_code = QStringLiteral("YHQ9");
    model.goods_scope = QStringLiteral("全部商品");
    model.begin_date = QStringLiteral("2026/12/01");
    model.end_date = QStringLiteral("2026/12/31");
    model.is_use = isUse;
    model.overdue = overdue;
    // The labels are filled from the model in this call, so the fields, including the two flags,
    // are set before it.
    cell.FillCellWithModel(model);
    // The amount is shown without decimals and rounded: 9.9 becomes 10.
    QCOMPARE(cell.PriceLab->text(), QStringLiteral("￥10"));
    QCOMPARE(cell.UseCondition->text(), QStringLiteral("满0元可用"));
    QCOMPARE(cell.NoLab->text(), QStringLiteral("优惠码：YHQ9"));
    QCOMPARE(cell.UseTimeLab->text(), QStringLiteral("有效期：2026/12/01至2026/12/31"));
    QCOMPARE(cell.NoLab->textColor(), codeColor);
    // The row's name is part of the picture's name, for example CouponsCell-used, so the three
    // looks do not overwrite one another.
    QVERIFY(!TestSupport::screenshot(&cell, QStringLiteral("CouponsCell-%1").arg(QTest::currentDataTag())).isEmpty());
}

MALL_TEST_MAIN(tst_OlderCouponPage)
#include "tst_OlderCouponPage.moc"
