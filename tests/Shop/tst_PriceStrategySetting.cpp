// The price strategy page: the check on the strategy it was opened with, a tap moving it, "保存"
// sending the choice as text and closing at once with the reply's toast after, the refusal of
// an unknown strategy, and the save under the fault matrix.
#include "TestMain.h"
#include "tst_ShopSetupFixture.h"

#include "FaultMatrix.h"
#include "Kit/ImageView.h"
#include "Kit/Toast.h"
#include "Shop/Setup/PriceStrategySetting.h"

#include <QPointer>

// Opens the page with a given strategy, taps rows and the save button as a user would, and then
// compares the check marks, the strategy the shop holds and the value passed to the page's
// callback. A fresh logged-in fixture is built before each data row, and the callback writes into
// a member of the test, so the result can still be read once the page has closed. The fault test
// uses the same opening path but leaves the tapping to a step that can be run again.
class tst_PriceStrategySetting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void saveSendsTheChoice_data();
    void saveSendsTheChoice();
    void saveSurvivesFaults_data();
    void saveSurvivesFaults();

private:
    PriceStrategySetting *open(int strategy);
    static QList<bool> checks(PriceStrategySetting *page);
    std::unique_ptr<ShopSetupFixture> f;
    // Stays an invalid QVariant until the page's callback runs, which is how the fault step tells
    // whether a choice was reported.
    QVariant reported;
};

void tst_PriceStrategySetting::init()
{
    f = std::make_unique<ShopSetupFixture>();
    f->logInMerchant();
    // Qt Test runs the data rows on one test object, so a value reported in one row would
    // otherwise still be valid in the next.
    reported = QVariant();
}

void tst_PriceStrategySetting::cleanup()
{
    // Settling has to come before the reset, while the fixture is still there for whatever is
    // pending.
    AccountPageFixture::settle();
    f.reset();
}

PriceStrategySetting *tst_PriceStrategySetting::open(int strategy)
{
    auto *page = new PriceStrategySetting(Kit::Screen::bounds(), strategy);
    page->callback = [this](const QVariant &value) { reported = value; };
    page->present(f->root());
    return page;
}

QList<bool> tst_PriceStrategySetting::checks(PriceStrategySetting *page)
{
    QList<bool> shown;
    for (int row = 0; row < 3; ++row) {
        auto *cell = page->tableviewStrategy->cellForRowAtIndexPath({ 0, row });
        // A missing cell or a missing check view counts as unchecked, so the result has three
        // entries whatever the table holds.
        auto *check = cell ? cell->contentView()->viewWithTag(PriceStrategySetting::checkTag) : nullptr;
        shown.append(check && !check->isHidden());
    }
    return shown;
}

void tst_PriceStrategySetting::saveSendsTheChoice_data()
{
    QTest::addColumn<int>("opened");
    QTest::addColumn<int>("tapped"); // -1: no tap
    QTest::addColumn<int>("stored"); // -1: nothing sent
    QTest::newRow("opened with 1, saved as it is") << 1 << -1 << 1;
    QTest::newRow("opened with 1, the third tapped") << 1 << 2 << 2;
    QTest::newRow("opened with 0, the first tapped") << 0 << 0 << 0;
    // Strategy 3 matches none of the rows 0 to 2, so no check shows and a save without a tap has
    // nothing to send.
    QTest::newRow("opened with 3, nothing tapped") << 3 << -1 << -1;
    QTest::newRow("opened with 3, the first tapped") << 3 << 0 << 0;
}

void tst_PriceStrategySetting::saveSendsTheChoice()
{
    QFETCH(int, opened);
    QFETCH(int, tapped);
    QFETCH(int, stored);
    // The server holds another strategy first, so that the save shows.
    f->setShop(QStringLiteral("pricing_strategy"), stored == 1 ? 0 : 1);
    // With stored 2 the shop is seeded with 1, with stored 1 it is seeded with 0. The two differ
    // in each row, so a save that never reached the server can't pass.
    const int before = f->shop().value(QStringLiteral("pricing_strategy")).toInt();
    // The page deletes itself after a save; the QPointer turns null then, where a plain pointer
    // would dangle.
    QPointer<PriceStrategySetting> page = open(opened);
    QCOMPARE(page->titleName, QStringLiteral("调价价格策略"));
    QCOMPARE(checks(page), (QList<bool> { opened == 0, opened == 1, opened == 2 }));
    if (tapped >= 0) {
        TestSupport::click(page->tableviewStrategy->cellForRowAtIndexPath({ 0, tapped }));
        QCOMPARE(checks(page), (QList<bool> { tapped == 0, tapped == 1, tapped == 2 }));
    }
    if (opened == 1 && tapped == 2)
        TestSupport::screenshot(f->window->window(), QStringLiteral("shop-price-strategy"));
    // Read right before the tap, so that requests made while opening the page are not counted.
    const qint64 sent = f->sandbox.server().requestCount();
    TestSupport::click(page->saveButton);
    if (stored < 0) {
        QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请选择价格策略"));
        QVERIFY(TestSupport::roundTrip());
        QCOMPARE(f->sandbox.server().requestCount(), sent + 1); // the round trip alone
        // A page that was closing would be gone after the flush, so finding it here shows that the
        // refusal left it open.
        AccountPageFixture::flush();
        QVERIFY(page);
        return;
    }
    // The page is gone before the reply is shown.
    AccountPageFixture::flush();
    QVERIFY(page.isNull());
    QVERIFY(Kit::Toast::lastText() != u"修改成功");
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"修改成功"; }));
    QCOMPARE(f->shop().value(QStringLiteral("pricing_strategy")).toInt(), stored);
    QVERIFY(stored != before);
    QCOMPARE(reported, QVariant(stored));
}

void tst_PriceStrategySetting::saveSurvivesFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

void tst_PriceStrategySetting::saveSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    TestSupport::FaultStep step;
    step.service = QStringLiteral("GoodsWebService");
    step.action = QStringLiteral("set_seller");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // Each try opens the page anew, as the page closes on "保存".
    step.act = [&] {
        PriceStrategySetting *page = open(2);
        TestSupport::click(page->saveButton);
    };
    // The toast alone is not enough: the callback must have delivered a value as well.
    step.succeeded = [&] { return Kit::Toast::lastText() == u"修改成功" && reported.isValid(); };
    step.noReplyNotice = QStringLiteral("修改失败");
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    QCOMPARE(f->shop().value(QStringLiteral("pricing_strategy")).toInt(), 2);
}

MALL_TEST_MAIN(tst_PriceStrategySetting)
#include "tst_PriceStrategySetting.moc"
