// The put-on-shelf page as a merchant meets it: a mall goods priced and put on the shelf, a price
// outside its range refused before anything is sent, the batch dialog with its preset and its
// clamped rows, a shelf goods re-priced, and every request through the fault matrix.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "HeldReply.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Common/Models/PMInfo.h"
#include "Common/PopView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Slider.h"
#include "Kit/TableView.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "Shop/Shelf/Models/ShopInfo.h"
#include "Shop/Shelf/PutawayCell.h"
#include "Shop/Shelf/PutawayView.h"
#include "Shop/Shelf/ShopGoodsListPart.h"
#include "Shop/Shelf/ShopManageView.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;
using TestSupport::RefusalNotice;

namespace {

// Works the put-on-shelf page with clicks and typed keys against the sandbox server, and checks
// the rows, the toasts, the request log and the stored prices. Most tests open the page through
// one helper, wait until the specs have arrived as table rows, and then act. Super type 0 puts
// mall goods on the shelf, 1 edits goods already there. The page is held in a QPointer because a
// successful submit closes and deletes it, so a null page is the sign of success that the tests
// wait for.
const QString putawayRangeToast = QStringLiteral("亲，零售价不能超过建议零售价范围，请重新设置!");

// Mall goods 130004, off the merchant's shelf; its first spec sells at 9.24 in the mall and costs
// a seller 7.85, with the range 10.50–20.80, so the mall's price lies under the range.
std::shared_ptr<PMInfo> putawayOffShelfGoods()
{
    auto info = std::make_shared<PMInfo>();
    info->good_id = 130004;
    info->good_name = QStringLiteral("正山小种红茶");
    // Shows up in the page's header text, "12人正在分销".
    info->sell_num = 12;
    return info;
}

// Counts the log lines that contain the text anywhere, so a short action name can match more than
// intended. Reading does not use the log up, which is why callers take a count first and compare
// the growth.
int putawayRequestsOf(Sandbox::Server &server, const QString &action)
{
    int count = 0;
    for (const QString &line : server.recentLog())
        count += line.contains(action) ? 1 : 0;
    return count;
}

} // namespace

class tst_PutawayView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void putOnShelfAndFindItListed();
    void batchDialog_data();
    void batchDialog();
    void presetAndModeSwitch();
    void repriceReloadsTheList();
    void repliesForAClosedPage();
    void quickTapsSendOnce_data();
    void quickTapsSendOnce();
    void dialogGoesWithItsPage();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();

private:
    PutawayView *openPutaway(int superType, const QVariant &record);
    PutawayCell *row(int index) const;
    void typeBatchValue(const QString &text);
    bool openBatchDialog();

    std::unique_ptr<MineFixture> f;
    // Turns null when the page is deleted, be it by a submit or by removal from its parent; code
    // that runs after either must check it before use.
    QPointer<PutawayView> page;
};

void tst_PutawayView::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::merchant, 1);
}

void tst_PutawayView::cleanup()
{
    // A test may end with the dialog still open, as the preset test does. It is dismissed first,
    // while the page that points to it exists.
    if (page && page->modelView)
        page->modelView->dismiss();
    // The fixture has to come to rest before it is torn down, so that replies still on their way
    // arrive while the server and the root view exist.
    QVERIFY(f->quiet());
    f.reset();
}

// Replaces the page under test and starts its loading. The rows come later with the reply, so
// callers have to wait for them before touching a cell.
PutawayView *tst_PutawayView::openPutaway(int superType, const QVariant &record)
{
    // The fault step for the specs uses this helper as its action, so it can run with a page
    // already open. Without the removal the old page would stay on the root view beside the new
    // one.
    if (page)
        page->removeFromSuperview();
    page = new PutawayView(Kit::Screen::bounds(), { 1, superType, record });
    page->loadAndRefreshData();
    page->present(f->root());
    return page;
}

// Returns null while the page is gone or the cell is not there yet, so waits can use it as their
// condition. The cast is unchecked and relies on the table holding nothing but PutawayCell in this
// section.
PutawayCell *tst_PutawayView::row(int index) const
{
    return page ? static_cast<PutawayCell *>(page->PVTableView->cellForRowAtIndexPath({ 0, index })) : nullptr;
}

// The tap first sends a request for the shop's settings, and the dialog opens with its reply. The
// wait therefore asks for the dialog, its input field and the field being visible before a test
// types into it.
bool tst_PutawayView::openBatchDialog()
{
    TestSupport::click(page->batchButton);
    return TestSupport::waitFor([this] { return page->modelView && page->sjrText && page->sjrText->isVisible(); });
}

void tst_PutawayView::typeBatchValue(const QString &text)
{
    // The user empties the field key by key and types, through the field's filter.
    page->sjrText->becomeFirstResponder();
    // Backspace deletes to the left of the cursor. With the cursor anywhere but at the end the
    // field would never become empty and the loop below would not finish.
    QTest::keyClick(page->sjrText->editor(), Qt::Key_End);
    while (!page->sjrText->text().isEmpty())
        QTest::keyClick(page->sjrText->editor(), Qt::Key_Backspace);
    // Keys go in one by one, so the field drops those its filter refuses: "1.234" ends up as
    // "1.23".
    QTest::keyClicks(page->sjrText->editor(), text);
}

void tst_PutawayView::putOnShelfAndFindItListed()
{
    openPutaway(0, QVariant::fromValue(putawayOffShelfGoods()));
    // The model is filled from the reply and the cell is made by the table, so both are awaited
    // before the labels are read.
    QVERIFY(TestSupport::waitFor([this] { return page->m_dataArray.size() == 4 && row(0); }));
    QCOMPARE(page->label2->text(), QStringLiteral("12人正在分销"));
    QCOMPARE(row(0)->szLabel->text(), QStringLiteral("9.24"));
    // Red marks a price outside the range: 9.24 is below 10.50.
    QCOMPARE(row(0)->szLabel->textColor(), QColor(Qt::red));
    QCOMPARE(row(0)->jyVLabel->text(), QStringLiteral("¥10.50-20.80"));

    // The mall's price lies under the range: nothing is sent.
    f->sandbox.server().recentLog();
    const int before = putawayRequestsOf(f->sandbox.server(), QStringLiteral("addgood_seller"));
    TestSupport::click(page->submitButton);
    QCOMPARE(Kit::Toast::lastText(), putawayRangeToast);
    // A request sent by mistake would need time to reach the log. The round trip gives it that
    // time, so the unchanged count below means something.
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(putawayRequestsOf(f->sandbox.server(), QStringLiteral("addgood_seller")), before);

    // "+" takes the slider from its lower bound 10.50 to 11: in range, grey, the red mark gone.
    TestSupport::click(row(0)->addButton);
    QCOMPARE(row(0)->szLabel->text(), QStringLiteral("¥11.00"));
    QCOMPARE(row(0)->szLabel->textColor(), QColor(Qt::gray));
    // The profit follows the price: 11.00 less the cost of 7.85 is 3.15.
    QCOMPARE(row(0)->llLabel->text(), QStringLiteral("¥3.15"));
    // The new price must be in the model as well as in the label.
    QCOMPARE(page->m_dataArray.first()->sell_price, 11.0);

    QVariant shelfId;
    // The page closes on success, so the new shelf id is caught in a local through the block.
    page->PutAwayBlock = [&shelfId](const QVariant &data) { shelfId = data; };
    int posted = 0;
    QObject observer;
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("putawayViewNotification"),
                                                         [&posted](const Kit::Notification &) { ++posted; });
    TestSupport::click(page->submitButton);
    // The page being gone is the signal that the reply has been handled; the toast, the
    // notification and the id are read only after it.
    QVERIFY(TestSupport::waitFor([this] { return !page; }));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("上架成功"));
    QCOMPARE(posted, 1);
    QVERIFY(shelfId.toLongLong() > 900000);
    // Prices are stored as whole cents, so 11.00 appears as 1100. The row is looked up by the id
    // the page handed out, which shows that it is the server's own.
    QCOMPARE(f->sandbox.server()
                 .store()
                 .value(QStringLiteral("SELECT sell_price FROM shelf_prices WHERE shelf_id = ? AND product_id = 13000401"),
                        { shelfId.toLongLong() })
                 .toLongLong(),
             1100);

    // The shop's goods list shows it first.
    auto *shelf = ShareView::open<ShopManageView>(Kit::Screen::bounds(), qint64(1));
    shelf->loadAndRefreshData();
    QVERIFY(TestSupport::waitFor([shelf] { return !shelf->list->data.m_dataArray.isEmpty(); }));
    QCOMPARE(shelf->list->data.m_dataArray.first()->m_id, shelfId.toInt());
    QCOMPARE(shelf->list->data.m_dataArray.first()->name, QStringLiteral("正山小种红茶"));
}

// The batch profit on spec 0 (cost 7.85, range 10.50–20.80) and spec 1 (cost 27.85, 25–45).
void tst_PutawayView::batchDialog_data()
{
    // The value is the profit on top of the cost, as an amount or a percentage of the cost. The
    // sum is clamped to the spec's range, and a clamped row turns red and brings the range toast.
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("price0");
    QTest::addColumn<QString>("profit0");
    QTest::addColumn<bool>("red0");
    QTest::addColumn<QString>("price1");
    QTest::addColumn<bool>("warned");
    // 7.85 + 5 = 12.85 and 27.85 + 5 = 32.85, both within their ranges.
    QTest::newRow("amount 5") << false << "5" << "12.85" << "¥5" << false << "32.85" << false;
    // 7.85 + 13 = 20.85 passes the upper bound, so the price becomes 20.80 and the profit shown
    // shrinks to 12.95. The second spec stays in range at 40.85.
    QTest::newRow("amount 13 clamps the first") << false << "13" << "20.80" << "¥12.95" << true << "40.85" << true;
    // No profit leaves the first spec at its cost of 7.85, below 10.50, so it is raised to that
    // bound with a profit of 2.65. The second spec's cost of 27.85 is already in range.
    QTest::newRow("percent 0 clamps the first") << true << "0" << "10.50" << "¥2.65" << true << "27.85" << true;
    // 7.85 × 1.10 = 8.635 is still under the range and is raised to 10.50; 27.85 × 1.10 = 30.635
    // is shown as 30.64.
    QTest::newRow("percent 10") << true << "10" << "10.50" << "¥2.65" << true << "30.64" << true;
    // 7.85 × 1.50 = 11.775 is shown as 11.78 with a profit of 3.93, and 27.85 × 1.50 = 41.775 as
    // 41.78.
    QTest::newRow("percent 50") << true << "50" << "11.78" << "¥3.93" << false << "41.78" << false;
}

void tst_PutawayView::batchDialog()
{
    QFETCH(bool, percent);
    QFETCH(QString, value);
    QFETCH(QString, price0);
    QFETCH(QString, profit0);
    QFETCH(bool, red0);
    QFETCH(QString, price1);
    QFETCH(bool, warned);
    openPutaway(0, QVariant::fromValue(putawayOffShelfGoods()));
    QVERIFY(TestSupport::waitFor([this] { return row(1) != nullptr; }));
    QVERIFY(openBatchDialog());
    // The dialog starts in percent mode here, so only the amount rows have to tap the mode button.
    QCOMPARE(page->persent->text(), QStringLiteral("%"));
    if (!percent)
        TestSupport::click(page->setMoneyBtn);
    QCOMPARE(page->persent->text(), percent ? QStringLiteral("%") : QStringLiteral("/金额"));
    typeBatchValue(value);
    QCOMPARE(page->sjrText->text(), value);
    if (QString::fromLatin1(QTest::currentDataTag()) == u"amount 13 clamps the first")
        TestSupport::screenshot(page->window(), QStringLiteral("putaway-batch-dialog"));
    // The last toast text stays until it is replaced, so an older range toast could pass for a
    // warning from this confirmation.
    Kit::Toast::clearLastText();
    TestSupport::click(page->confirmBtn);
    QVERIFY(TestSupport::waitFor([this] { return !page->modelView; }));
    QCOMPARE(row(0)->szLabel->text(), price0);
    QCOMPARE(row(0)->llLabel->text(), profit0);
    QCOMPARE(row(0)->szLabel->textColor(), red0 ? QColor(Qt::red) : QColor(Qt::gray));
    // The page keeps its red rows by product id as text; 13000401 is the first spec of goods
    // 130004.
    QCOMPARE(page->RedColorCell.contains(QStringLiteral("13000401")), red0);
    QCOMPARE(row(1)->szLabel->text(), price1);
    QCOMPARE(Kit::Toast::lastText() == putawayRangeToast, warned);
    if (red0) {
        if (QString::fromLatin1(QTest::currentDataTag()) == u"amount 13 clamps the first")
            TestSupport::screenshot(page->window(), QStringLiteral("putaway-clamped-red-row"));
        // The row's own buttons clear its mark ("-" does nothing at the lower bound).
        TestSupport::click(price0 == u"10.50" ? row(0)->addButton : row(0)->jianButton);
        QCOMPARE(row(0)->szLabel->textColor(), QColor(Qt::gray));
        QVERIFY(!page->RedColorCell.contains(QStringLiteral("13000401")));
    }
}

void tst_PutawayView::presetAndModeSwitch()
{
    auto &store = f->sandbox.server().store();
    openPutaway(0, QVariant::fromValue(putawayOffShelfGoods()));
    QVERIFY(TestSupport::waitFor([this] { return row(0) != nullptr; }));
    // No fixed profit: percent with "0", and a mode tap keeps what was typed.
    QVERIFY(openBatchDialog());
    // The shop's settings hold no fixed profit yet, so the field starts at "0".
    QCOMPARE(page->sjrText->text(), QStringLiteral("0"));
    typeBatchValue(QStringLiteral("7"));
    TestSupport::click(page->setMoneyBtn);
    QCOMPARE(page->sjrText->text(), QStringLiteral("7"));
    QCOMPARE(page->setMoneyBtn->currentTitleColor(), QColor(Qt::red));
    TestSupport::click(page->cancelBtn);
    QVERIFY(TestSupport::waitFor([this] { return !page->modelView; }));
    // Cancelling applies nothing: the row keeps the mall's price although 7 was typed.
    QCOMPARE(row(0)->szLabel->text(), QStringLiteral("9.24"));

    // A shop that prices new goods at a fixed 12.5 percent.
    store.exec(QStringLiteral("UPDATE shops SET is_default = 1, profit_type = 2, profit_value = '12.5' WHERE seller_id = 1002"));
    // The same page is used again: each opening asks the server for the shop's settings, so the
    // row updated just now is seen without a reload.
    QVERIFY(openBatchDialog());
    // The stored text "12.5" is shown with two decimals.
    QCOMPARE(page->sjrText->text(), QStringLiteral("12.50"));
    QCOMPARE(page->persent->text(), QStringLiteral("%"));
    TestSupport::click(page->setMoneyBtn);
    // The fixed profit is a percentage, so it is not offered as an amount: that mode shows "0",
    // and going back to percent brings 12.50 again.
    QCOMPARE(page->sjrText->text(), QStringLiteral("0"));
    TestSupport::click(page->lirunBtn);
    QCOMPARE(page->sjrText->text(), QStringLiteral("12.50"));
    // An empty field is refused and the dialog stays.
    typeBatchValue(QString());
    TestSupport::click(page->confirmBtn);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请先设置利润金额!"));
    QVERIFY(page->modelView);
    // The filter refuses a third decimal.
    typeBatchValue(QStringLiteral("1.234"));
    QCOMPARE(page->sjrText->text(), QStringLiteral("1.23"));
}

// Follows a price change from the shelf list into the edit page and back, so it covers the link
// between the two pages as well as the save.
void tst_PutawayView::repriceReloadsTheList()
{
    auto *shelf = ShareView::open<ShopManageView>(Kit::Screen::bounds(), qint64(1));
    shelf->loadAndRefreshData();
    QVERIFY(TestSupport::waitFor([shelf] { return shelf->list->table->cellForRowAtIndexPath({ 0, 0 }); }));
    // Taken before the edit, so that the first load can't be mistaken for the reload awaited at
    // the end.
    const int loadsBefore = shelf->list->requestCount;
    TestSupport::click(shelf->list->table->cellForRowAtIndexPath({ 0, 0 }));
    // The list opens this page, not the helper, so it is looked up under the root and stored in
    // the member that row() and cleanup() use.
    QVERIFY(TestSupport::waitFor([this] { return (page = f->root()->findChild<PutawayView *>()) && row(0); }));
    QCOMPARE(page->titleName, QStringLiteral("编辑"));
    QCOMPARE(page->submitButton->currentTitle(), QStringLiteral("保存"));
    const double before = page->m_dataArray.first()->sell_price;
    TestSupport::click(row(0)->addButton);
    const double after = page->m_dataArray.first()->sell_price;
    // "+" goes to the next whole number instead of adding one: 10.50 becomes 11 and 11.00 would
    // become 12.
    QCOMPARE(after, std::floor(before) + 1);
    TestSupport::click(page->submitButton);
    QVERIFY(TestSupport::waitFor([this] { return !page; }));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("修改成功"));
    // The list loads again and shows the new price.
    QVERIFY(TestSupport::waitFor([shelf, loadsBefore, after] {
        // Three conditions guard against reading too early: a new request went out, rows are
        // present, and the first one carries the new price. That price is a whole number, so the
        // exact comparison of doubles holds.
        return shelf->list->requestCount > loadsBefore && !shelf->list->data.m_dataArray.isEmpty()
            && shelf->list->data.m_dataArray.first()->sell_price == after;
    }));
}

// The page closed before its replies came: they are dropped, nothing opens, nothing is shown.
void tst_PutawayView::repliesForAClosedPage()
{
    // The record is an empty pointer, so the page has to take both taps without any goods behind
    // it.
    openPutaway(1, QVariant::fromValue(std::shared_ptr<ShopInfo>()));
    TestSupport::click(page->batchButton);
    TestSupport::click(page->imageView->parentWidget());
    page->removeFromSuperview();
    // Waiting here lets the replies to both taps arrive after the page was removed, which is the
    // case under test.
    QVERIFY(f->quiet());
    QVERIFY(!page);
    QCOMPARE(Kit::Toast::lastText(), QString());
    QVERIFY(!f->root()->findChild<PopView *>());
    QVERIFY(!f->root()->findChild<ShareView *>());
}

// Taps that come before the reply of the first: one request, one dialog, one put on shelf.
void tst_PutawayView::quickTapsSendOnce_data()
{
    QTest::addColumn<int>("superType");
    QTest::addColumn<bool>("batch");
    QTest::addColumn<QString>("action");
    QTest::newRow("批量设置利润") << 0 << true << "get_seller";
    QTest::newRow("上架") << 0 << false << "addgood_seller";
    QTest::newRow("保存") << 1 << false << "setgood_pricestate";
}

void tst_PutawayView::quickTapsSendOnce()
{
    QFETCH(int, superType);
    QFETCH(bool, batch);
    QFETCH(QString, action);
    if (superType == 0) {
        openPutaway(0, QVariant::fromValue(putawayOffShelfGoods()));
        QVERIFY(TestSupport::waitFor([this] { return page->m_dataArray.size() == 4 && row(0); }));
        // Puts each spec at the lower bound of its range. At the mall's price of 9.24 the page
        // would refuse the submit itself and no request would be counted.
        for (const auto &spec : page->m_dataArray)
            spec->sell_price = spec->ztag_price_min;
    } else {
        openPutaway(1, QVariant::fromValue(std::shared_ptr<ShopInfo>()));
    }
    // The opening requests have to be finished first, so that only the tapped action is in flight
    // when its reply is held.
    QVERIFY(f->quiet());
    // The prefix and the trailing space make the match cover the whole action name, so a longer
    // name with the same start or end is not counted.
    const QString sent = QStringLiteral("action=") + action + QLatin1Char(' ');
    const int before = putawayRequestsOf(f->sandbox.server(), sent);
    // Holding the reply keeps the first request open while the two further taps arrive; a quick
    // reply could otherwise end it between taps.
    TestSupport::holdNextReply(f->sandbox.server(), action);
    Kit::Button *button = batch ? page->batchButton : page->submitButton;
    TestSupport::click(button);
    TestSupport::tapThrough(button);
    TestSupport::tapThrough(button);
    QVERIFY(f->quiet());
    QCOMPARE(putawayRequestsOf(f->sandbox.server(), sent), before + 1);
    if (batch) {
        QCOMPARE(f->root()->findChildren<PopView *>().size(), 1);
        // Closed, the dialog lets the next one open.
        TestSupport::click(page->cancelBtn);
        // Both pointers must be null: openBatchDialog() waits on the same two, and leftovers of
        // the closed dialog could satisfy it too early.
        QVERIFY(TestSupport::waitFor([this] { return !page->modelView && !page->sjrText; }));
        QVERIFY(openBatchDialog());
        // One request for the three quick taps and one for the new dialog: the guard against
        // repeated taps must be lifted once the dialog has closed.
        QCOMPARE(putawayRequestsOf(f->sandbox.server(), sent), before + 2);
    }
}

// The dialog and its controls go with the page: nothing is left on the root view that taps a gone page.
void tst_PutawayView::dialogGoesWithItsPage()
{
    openPutaway(0, QVariant::fromValue(putawayOffShelfGoods()));
    QVERIFY(TestSupport::waitFor([this] { return row(0) != nullptr; }));
    QVERIFY(openBatchDialog());
    // The dialog gets a pointer of its own, as page->modelView can't be read once the page is
    // gone.
    QPointer<PopView> dialog = page->modelView;
    page->removeFromSuperview();
    QVERIFY(TestSupport::waitFor([&] { return !dialog && !page; }));
    QVERIFY(!f->root()->findChild<PopView *>());
}

void tst_PutawayView::requestsSurviveFaults_data()
{
    // Each request named here is combined with the faults, and both reach the test as columns. The
    // last name is a configuration key, not an action, and is handled apart below.
    FaultMatrix::addRows({ QStringLiteral("getgood_specs"), QStringLiteral("addgood_seller"),
                           QStringLiteral("setgood_pricestate"), QStringLiteral("get_seller"),
                           QStringLiteral("produbasecturl") });
}

void tst_PutawayView::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    FaultStep step;
    step.service = QStringLiteral("GoodsWebService");
    step.action = request;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // Loading the specs is the opening of the page itself, so the page is opened inside the step.
    // The other requests need a loaded page and open it before the step starts, outside the fault.
    if (request == u"getgood_specs") {
        step.act = [this] { openPutaway(0, QVariant::fromValue(putawayOffShelfGoods())); };
        step.succeeded = [this] { return page && page->m_dataArray.size() == 4; };
        // A refused load is expected to show no notice, unlike a refused save.
        step.refusal = RefusalNotice::Nothing;
    } else if (request == u"setgood_pricestate") {
        // The merchant's shelf goods 900001 (mall goods 130001), saved at its prices.
        auto shelf = std::make_shared<ShopInfo>();
        shelf->m_id = 900001;
        shelf->copy_good_id = 130001;
        openPutaway(1, QVariant::fromValue(shelf));
        QVERIFY(TestSupport::waitFor([this] { return row(0) != nullptr; }));
        // The tap reads the page when the step runs, so the page must still be open whenever the
        // step is tried again.
        step.act = [this] { TestSupport::click(page->submitButton); };
        step.succeeded = [] { return Kit::Toast::lastText() == u"修改成功"; };
    } else {
        openPutaway(0, QVariant::fromValue(putawayOffShelfGoods()));
        QVERIFY(TestSupport::waitFor([this] { return row(0) != nullptr; }));
        if (request == u"addgood_seller") {
            // Brings the first spec from 9.24 to 11.00, into its range; otherwise the page would
            // stop the submit before sending anything and the fault would never be met.
            TestSupport::click(row(0)->addButton);
            step.act = [this] { TestSupport::click(page->submitButton); };
            // The toast comes with the closing of the page, and both are required.
            step.succeeded = [this] { return !page && Kit::Toast::lastText() == u"上架成功"; };
        } else if (request == u"get_seller") {
            step.act = [this] { TestSupport::click(page->batchButton); };
            step.succeeded = [this] { return page && page->modelView; };
            step.refusal = RefusalNotice::Nothing;
        } else {
            step.service = QStringLiteral("LoginService");
            // This call is told apart by its method, so the action is left empty.
            step.action.clear();
            step.method = QStringLiteral("GetConfigKey");
            // A tap on the picture asks for a configured address first and opens the goods page
            // with the reply, which is why success is looked for under the root.
            step.act = [this] { TestSupport::click(page->imageView->parentWidget()); };
            step.succeeded = [this] { return f->root()->findChild<GoodsDetailView *>() != nullptr; };
            step.refusal = RefusalNotice::Nothing;
        }
    }
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // Nothing was put on the shelf twice.
    QVERIFY(f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM shelf_goods WHERE copy_good_id = 130004")).toInt() <= 1);
}

MALL_TEST_MAIN(tst_PutawayView)
#include "tst_PutawayView.moc"
