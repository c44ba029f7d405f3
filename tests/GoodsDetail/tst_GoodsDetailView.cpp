/*
 * Drives the goods page as a user would, against a sandbox server with seeded goods, and checks
 * what appears on screen. A test sets up a MineFixture, logs in as seller or guest, opens the
 * page, then clicks, drags or moves the clock. Because the page loads over requests, tests wait
 * for a visible result or let the traffic settle before they compare. Screen size and clock are
 * global, so tests change them before opening the page and cleanup puts them back. The fault tests
 * hand one action and its success condition to FaultMatrix.
 */
#include "TestMain.h"
#include "Clocks.h"

#include "Account/LoginView.h"
#include "Common/Models/PMInfo.h"
#include "Common/ShareButton.h"
#include "Common/ShopAndGoodsShareView.h"
#include "FaultMatrix.h"
#include "GoodsDetail/GoodsDetailGoodNameCell.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "GoodsDetail/GoodsDetailYHJCell.h"
#include "GoodsDetail/MJGoodsDetailFooter.h"
#include "GoodsDetail/MJGoodsDetailHeader.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Timer.h"
#include "Kit/UserDefaults.h"
#include "MineFixture.h"
#include "Waiting.h"
#include "sandbox/Store.h"

#include <QTimeZone>

namespace {

// Carries just the fields a list would pass on when opening the page. goods_bid stays unset, which
// is why the share panel falls back to the title Tovima.
std::shared_ptr<PMInfo> pageGoods(int id, int addCart = 1)
{
    auto info = std::make_shared<PMInfo>();
    info->good_id = id;
    info->good_name = QStringLiteral("商品%1").arg(id);
    info->is_addcart = addCart;
    return info;
}

// Returns after waiting for the table and its rows and then for the remaining requests, so callers
// can look at cells directly. The page is presented under the fixture's root view, and callers do
// not delete it.
GoodsDetailView *openGoodsPage(MineFixture &f, int id, int addCart = 1)
{
    auto *page = new GoodsDetailView(Kit::Screen::bounds(), pageGoods(id, addCart));
    page->present(f.root());
    TestSupport::waitFor([page] { return page->MainTableView && !page->DataSource.isEmpty(); });
    MineFixture::settle();
    return page;
}

QStringList pageRowTypes(GoodsDetailView *page)
{
    QStringList types;
    for (const auto &row : page->DataSource)
        types.append(row->Type);
    return types;
}

// Takes the wall time at a fixed UTC+8, so the expected countdowns do not shift with the time zone
// of the machine.
QDateTime pageBeijing(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone(8 * 3600));
}

} // namespace

// The members run in the order they are declared, but none relies on another: a test builds its
// own fixture and login, and cleanup resets the shared clock and screen.
class tst_GoodsDetailView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void opensSeededGoods_data();
    void opensSeededGoods();
    void flashSaleCountdown();
    void priceStaysAboveTheNextRow_data();
    void priceStaysAboveTheNextRow();
    void cartBadge_data();
    void cartBadge();
    void backToHomeClosesEveryPage();
    void sharesWithPriceAndLink();
    void closingWithShareUpFreesTheScreen();
    void closingBeforeAnyShareTakesThePanel();
    void sharesOnlyWebAddresses_data();
    void sharesOnlyWebAddresses();
    void shareAddressSurvivesFaults_data();
    void shareAddressSurvivesFaults();
    void guestGates_data();
    void guestGates();
    void pullBetweenRowsAndDetail();
    void menuDot();
    void goodsRequestSurvivesFaults_data();
    void goodsRequestSurvivesFaults();
};

// Qt Test calls this after each data row too, even when the row failed. Without it, a clock set to
// 2027 or a 320 wide screen would leak into the next test.
void tst_GoodsDetailView::cleanup()
{
    Kit::Clock::useSystemClock();
    Kit::Screen::setSize(QSizeF(375, 667));
}

// The first goods show all the optional rows and both buttons. The second have neither coupons nor
// promotions and are opened with addCart 0, which leaves only button 1603. An empty shot name
// means no screenshot is taken.
void tst_GoodsDetailView::opensSeededGoods_data()
{
    QTest::addColumn<int>("goods");
    QTest::addColumn<int>("addCart");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<QString>("shot");
    QTest::newRow("coupons and promotions")
        << 120001 << 1 << QStringList { "Name", "FenQi", "YHJ", "Promotion", "Size", "Freight", "Service", "ServiceIMG" }
        << QList<int> { 1602, 1603 } << "goods-rows";
    QTest::newRow("buy now only") << 120005 << 0
                                  << QStringList { "Name", "FenQi", "Size", "Freight", "Service", "ServiceIMG" }
                                  << QList<int> { 1603 } << "";
}

void tst_GoodsDetailView::opensSeededGoods()
{
    QFETCH(int, goods);
    QFETCH(int, addCart);
    QFETCH(QList<int>, buttons);
    QFETCH(QString, shot);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    auto *page = openGoodsPage(f, goods, addCart);
    QTEST(pageRowTypes(page), "types");
    QList<int> shown;
    // The tags are tried in the order in which the table lists them, so the collected list can be
    // compared directly.
    for (int tag : { 1602, 1603 }) {
        if (auto *b = page->findChild<Kit::Button *>(); b && page->viewWithTag(tag))
            shown.append(tag);
    }
    QCOMPARE(shown, buttons);
    QVERIFY(page->BannerScrollView);
    QCOMPARE(page->BannerScrollView->frame().size(), QSizeF(375, 375));
    // Only the first case names a shot, and it is also the one with a coupon row. There the rows
    // begin Name, FenQi, YHJ, which puts the coupons at index 2.
    if (!shot.isEmpty()) {
        // The coupon tags stop before W - 120.
        page->MainTableView->setContentOffset(QPointF(0, 375));
        QCoreApplication::processEvents();
        auto *coupons = qobject_cast<GoodsDetailYHJCell *>(page->MainTableView->cellForRowAtIndexPath({ 0, 2 }));
        QVERIFY(coupons);
        QVERIFY(!coupons->tags.isEmpty());
        for (const auto &tag : coupons->tags)
            QVERIFY(tag->frame().right() <= 375 - 120);
        TestSupport::screenshot(f.window->window(), shot);
    }
}

// Follows one countdown from its first display through a single tick to its end, using the
// replaceable clock so that no real time has to pass.
void tst_GoodsDetailView::flashSaleCountdown()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    // The sale ends 2027-06-30 20:00:00 Beijing time.
    TestSupport::setClocks(pageBeijing(2027, 6, 27, 15, 54, 54));
    auto *page = openGoodsPage(f, 120003);
    auto *cell = qobject_cast<GoodsDetailGoodNameCell *>(page->MainTableView->cellForRowAtIndexPath({ 0, 0 }));
    QVERIFY(cell);
    auto shown = [cell] {
        return QStringList { cell->TimeDayLab->text(), cell->TimeHourLab->text(), cell->TimeMinLab->text(),
                             cell->TimeSecLab->text() };
    };
    QCOMPARE(shown(), (QStringList { "03", "04", "05", "06" }));
    QCOMPARE(cell->kindTag->text(), QStringLiteral("秒杀价"));
    QCOMPARE(cell->shareLabel->text(), QStringLiteral("25%已被抢啦"));
    QVERIFY(cell->timer->isActive());
    TestSupport::screenshot(f.window->window(), QStringLiteral("goods-flash-sale"));
    // One second on, only the last field changes, from 06 to 05.
    Kit::Clock::advance(1000);
    QCOMPARE(shown(), (QStringList { "03", "04", "05", "05" }));
    // Advances by exactly what is left: 76 hours are 4560 minutes, plus 5 makes 4565 minutes or
    // 273900 seconds, and 5 seconds more reach the end.
    Kit::Clock::advance(((3 * 24 + 4) * 60 + 5) * 60 * 1000LL + 5000);
    QCOMPARE(shown(), (QStringList { "00", "00", "00", "00" }));
    // The timer has to stop itself once the sale is over, or it would go on ticking over a row of
    // zeros.
    QVERIFY(!cell->timer->isActive());
}

// Covers the plain and the flash sale layout on a large and a small screen. A narrow screen can
// wrap the name onto more lines and push the price down, so the row height has to grow with it.
void tst_GoodsDetailView::priceStaysAboveTheNextRow_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<int>("goods");
    QTest::newRow("plain 375x667") << QSizeF(375, 667) << 120001;
    QTest::newRow("plain 320x480") << QSizeF(320, 480) << 120001;
    QTest::newRow("flash sale 375x667") << QSizeF(375, 667) << 120003;
    QTest::newRow("flash sale 320x480") << QSizeF(320, 480) << 120003;
}

void tst_GoodsDetailView::priceStaysAboveTheNextRow()
{
    QFETCH(QSizeF, screen);
    QFETCH(int, goods);
    // The size must be set before the fixture and the page are built, because the page takes its
    // frame from the screen bounds when it is created.
    QVERIFY(Kit::Screen::setSize(screen));
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    // Puts the time before the end of the sale, so the flash sale rows are laid out with a running
    // countdown.
    TestSupport::setClocks(pageBeijing(2027, 6, 27, 15, 54, 54));
    auto *page = openGoodsPage(f, goods);
    auto *cell = qobject_cast<GoodsDetailGoodNameCell *>(page->MainTableView->cellForRowAtIndexPath({ 0, 0 }));
    QVERIFY(cell);
    QVERIFY(cell->priceLabel);
    // Price, struck market price and countdown end above the separator at the row's foot.
    const double foot = page->MainTableView->rectForRowAtIndexPath({ 0, 0 }).height() - 1;
    // Only labels directly inside the content view are compared, as their frames share its
    // coordinates. A label nested in another view would be measured from that view instead.
    for (auto *label : cell->contentView()->findChildren<Kit::Label *>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(label->frame().bottom() <= foot,
                 qPrintable(QStringLiteral("%1 ends at %2, the row at %3")
                                .arg(label->text(), QString::number(label->frame().bottom()), QString::number(foot))));
    // Leaves 100 points above the row in the picture. The lower bound keeps the offset from going
    // negative: a row starting at 60 would otherwise ask for -40.
    page->MainTableView->setContentOffset(
        QPointF(0, std::max(0.0, page->MainTableView->rectForRowAtIndexPath({ 0, 0 }).top() - 100)));
    QCoreApplication::processEvents();
    TestSupport::screenshot(f.window->window(), QStringLiteral("goods-price-%1-%2x%3")
                                                     .arg(QString::number(goods), QString::number(screen.width()),
                                                          QString::number(screen.height())));
}

// The badge counts pieces across shops, 2 + 1 + 3 = 6, not shops or lines. With an empty cart the
// text is still set to 0, but the label is hidden.
void tst_GoodsDetailView::cartBadge_data()
{
    QTest::addColumn<bool>("guest");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::newRow("two shops, 2 + 1 + 3") << false << true << "6";
    QTest::newRow("guest, empty cart") << true << false << "0";
}

void tst_GoodsDetailView::cartBadge()
{
    QFETCH(bool, guest);
    MineFixture f;
    f.storeLogin(guest ? Sandbox::Seed::guest : Sandbox::Seed::seller, 0);
    auto *page = openGoodsPage(f, 120001);
    QTEST(!page->gouWuNumText->isHidden(), "shown");
    QTEST(page->gouWuNumText->text(), "text");
}

// Three goods pages are stacked, and going home from the top one must close the ones below as
// well.
void tst_GoodsDetailView::backToHomeClosesEveryPage()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    openGoodsPage(f, 120001);
    openGoodsPage(f, 120002);
    auto *page = openGoodsPage(f, 120003);
    int jumps = 0;
    QObject observer;
    // The observer has to be registered before PopAction, or the jump would be missed.
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("JumpToFirstPage"),
                                                         [&jumps](const Kit::Notification &) { ++jumps; });
    page->PopAction(0);
    // Lets pending deletions run first; pages still waiting to be deleted would otherwise be found
    // under the root.
    MineFixture::flush();
    QCOMPARE(f.root()->findChildren<GoodsDetailView *>().size(), 0);
    // Exactly one notice is expected, not one for each of the three closed pages.
    QCOMPARE(jumps, 1);
}

// Also pins the panel's movement: it slides up to 667 - 230 = 437 and, after HideShare, back to
// 667, just below the screen.
void tst_GoodsDetailView::sharesWithPriceAndLink()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    auto *page = openGoodsPage(f, 120001);
    TestSupport::click(page->shareButton);
    // The link address is requested from the server after the click, so the panel is not up at
    // once. The mask appearing is the sign that it is.
    QVERIFY(TestSupport::waitFor([page] { return page->MaskView; }));
    const auto *panel = page->ShareView.data();
    QCOMPARE(panel->url, f.sandbox.servicesUrl() + QStringLiteral("goods.html?pid=120001"));
    QCOMPARE(panel->Name, QStringLiteral("商品120001\n￥：659.00"));
    QCOMPARE(panel->title, QStringLiteral("Tovima"));
    QCOMPARE(panel->frame().top(), 667.0 - 230);
    TestSupport::screenshot(f.window->window(), QStringLiteral("goods-share"));
    page->HideShare();
    QVERIFY(!page->MaskView);
    // The panel is only moved out of view, not deleted, so the pointer taken before HideShare
    // still holds.
    QCOMPARE(panel->frame().top(), 667.0);
}

// The clear area behind the panel hangs on the root view and not on the page, so it does not
// vanish simply because the page is removed. Left behind, it would keep catching touches on the
// screen underneath.
void tst_GoodsDetailView::closingWithShareUpFreesTheScreen()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    auto *page = openGoodsPage(f, 120001);
    TestSupport::click(page->shareButton);
    QVERIFY(TestSupport::waitFor([page] { return page->MaskView; }));
    // QPointer turns null when its object is deleted, which lets the test ask afterwards whether
    // the area is gone.
    QPointer<Kit::View> area = page->MaskView;
    QCOMPARE(area->superview(), f.root());
    QCOMPARE(area->frame(), QRectF(0, 20, 375, 667 - 230));
    QPointer<GoodsDetailView> closing(page);
    page->back();
    QVERIFY(TestSupport::waitFor([&closing] { return !closing; }));
    MineFixture::flush();
    // The clear area over the root view went with the page: the screen takes touches again.
    QVERIFY(!area);
}

// The panel exists as soon as the page has loaded, before anyone presses share. Closing the page
// at that point must delete it too.
void tst_GoodsDetailView::closingBeforeAnyShareTakesThePanel()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    auto *page = openGoodsPage(f, 120001);
    QPointer<ShopAndGoodsShareView> panel = page->ShareView.data();
    QVERIFY(panel);
    QPointer<GoodsDetailView> closing(page);
    page->back();
    QVERIFY(TestSupport::waitFor([&closing] { return !closing; }));
    MineFixture::flush();
    QVERIFY(!panel);
}

// An address is shared only if it has a web scheme and a host. The last row has the right scheme,
// but the third slash ends the host part before it begins.
void tst_GoodsDetailView::sharesOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("shared");
    QTest::newRow("https") << "https://m.example.com/goods.html?pid={pid}" << true;
    QTest::newRow("script") << "javascript:alert({pid})" << false;
    QTest::newRow("ftp") << "ftp://m.example.com/{pid}" << false;
    QTest::newRow("no host") << "http:///{pid}" << false;
}

void tst_GoodsDetailView::sharesOnlyWebAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, shared);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    // Changed before the page opens and the button is pressed, so the click reads the address of
    // this row.
    f.sandbox.server().store().exec(QStringLiteral("UPDATE config SET value = ? WHERE key = 'producturl'"), { address });
    auto *page = openGoodsPage(f, 120001);
    TestSupport::click(page->shareButton);
    // A refused address produces no visible change to wait for. The test therefore lets the
    // traffic finish first, so that a missing mask means a refusal and not a late reply.
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(MineFixture::settle());
    QCOMPARE(bool(page->MaskView), shared);
    if (shared)
        QCOMPARE(page->ShareView->url, QStringLiteral("https://m.example.com/goods.html?pid=120001"));
}

void tst_GoodsDetailView::shareAddressSurvivesFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

// Only the request for the address is put under fault. The page is fully loaded beforehand, so its
// own requests do not mix with the one being tested.
void tst_GoodsDetailView::shareAddressSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    auto *page = openGoodsPage(f, 120001);
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(MineFixture::settle());
    TestSupport::FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.method = QStringLiteral("GetConfigKey");
    step.refusal = TestSupport::RefusalNotice::Nothing; // no address: no panel, no message
    step.act = [&] {
        // The action may be run more than once. Taking the panel down first makes sure a mask seen
        // afterwards comes from the latest click.
        page->HideShare();
        TestSupport::click(page->shareButton);
    };
    // The lambdas capture by reference and are used while page and step are still in scope, since
    // run finishes before this function returns.
    step.succeeded = [&] { return page && page->MaskView; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

void tst_GoodsDetailView::guestGates_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("share") << "share";
    QTest::newRow("customer service") << "kefu";
    QTest::newRow("cart") << "cart";
}

// For a guest, all three buttons must lead to the login view. The seller tests press the same
// share button and get the panel, so the difference lies in the login alone.
void tst_GoodsDetailView::guestGates()
{
    QFETCH(QString, button);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::guest, 0);
    auto *page = openGoodsPage(f, 120001);
    Kit::Button *target = button == u"share" ? page->shareButton.data()
        : button == u"kefu"                  ? page->kefuButton.data()
                                             : static_cast<Kit::Button *>(page->gwctn.data());
    TestSupport::click(target);
    QVERIFY(TestSupport::waitFor([&f] { return !f.root()->findChildren<LoginView *>().isEmpty(); }));
    // Asking for a login must not also bring up the share area behind it.
    QVERIFY(!page->MaskView);
}

// Goes from the rows to the detail, back, and to the detail again. The second round matters
// because header and footer must return to Idle, or the next drag would find them still busy.
void tst_GoodsDetailView::pullBetweenRowsAndDetail()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    auto *page = openGoodsPage(f, 120001);
    auto *table = page->MainTableView.data();
    // Scrolled to the end without a drag: no switch.
    table->setContentOffset(table->maximumContentOffset());
    QCoreApplication::processEvents();
    QVERIFY(!page->detailShown);
    QCOMPARE(page->footer->state(), Kit::RefreshState::Idle);
    // A drag that ends past the rows switches.
    table->beginDragging();
    // A negative distance moves the content up. Starting at the maximum offset, the 80 points all
    // go past the end, and the switch happens on letting go.
    table->dragBy(QPointF(0, -80));
    table->endDragging();
    QVERIFY(TestSupport::waitFor([page] { return page->detailShown; }));
    // The outer scroll view is locked while the detail is shown and released again after the
    // return.
    QVERIFY(!page->MainScrollView->isScrollEnabled());
    // The detail lies directly below the table, so the two move as one strip when the page
    // switches.
    QCOMPARE(page->MainWebView->frame().top(), table->frame().bottom());
    // A pull down over the top of the detail goes back to the rows.
    Kit::ScrollView *detail = page->MainWebView->scrollView();
    QVERIFY(page->header);
    QCOMPARE(detail->refreshHeader(), page->header.data());
    QCOMPARE(page->header->frame().height(), 50.0);
    detail->beginDragging();
    // A pull of 120 is well past the header's height of 50, which brings it to Pulling while the
    // drag is still held.
    detail->dragBy(QPointF(0, 120));
    QCOMPARE(page->header->state(), Kit::RefreshState::Pulling);
    QVERIFY(page->header->logo);
    QCOMPARE(page->header->logo->frame(), QRectF(0, 0, 375, 50));
    TestSupport::screenshot(f.window->window(), QStringLiteral("goods-detail-pull-back"));
    detail->endDragging();
    QVERIFY(TestSupport::waitFor([page] { return !page->detailShown; }));
    // The header gets its own wait because it may still be settling when detailShown has already
    // changed.
    QVERIFY(TestSupport::waitFor([page] { return page->header->state() == Kit::RefreshState::Idle; }));
    QCOMPARE(table->frame().top(), 0.0);
    QVERIFY(page->MainScrollView->isScrollEnabled());
    QCOMPARE(page->footer->state(), Kit::RefreshState::Idle);
    table->setContentOffset(table->maximumContentOffset());
    table->beginDragging();
    table->dragBy(QPointF(0, -80));
    table->endDragging();
    QVERIFY(TestSupport::waitFor([page] { return page->detailShown; }));
}

// The notification carries no count, so the page has to read LiXianCount from the defaults. That
// is why the new value is stored before the notice is posted.
void tst_GoodsDetailView::menuDot()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    Kit::defaults().setObject(0, QStringLiteral("LiXianCount"));
    auto *page = openGoodsPage(f, 120001);
    QVERIFY(page->noticelabel->isHidden());
    Kit::defaults().setObject(1, QStringLiteral("LiXianCount"));
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("forshowPushNotice"));
    QVERIFY(!page->noticelabel->isHidden());
}

void tst_GoodsDetailView::goodsRequestSurvivesFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

// Here the page itself is the action: each attempt builds a new one, and success means that its
// rows have arrived.
void tst_GoodsDetailView::goodsRequestSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    // A guarded pointer, because a page from an earlier attempt is removed and may be deleted
    // while the lambdas still refer to it.
    QPointer<GoodsDetailView> page;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("GoodsWebService");
    step.method = QStringLiteral("getMainShowGoods");
    // The service method takes an action name, so this narrows the fault to the request for the
    // goods data.
    step.action = QStringLiteral("get_goods_info");
    // Opening goods also writes to this table, so a change there does not count as damage from a
    // failed request.
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.act = [&] {
        if (page)
            page->removeFromSuperview();
        // openGoodsPage is not used here, because it waits for rows that a faulty reply may not
        // deliver.
        page = new GoodsDetailView(Kit::Screen::bounds(), pageGoods(120001));
        page->present(f.root());
    };
    step.succeeded = [&] { return page && !page->DataSource.isEmpty(); };
    // No usable reply: the page says so.
    step.noReplyNotice = QStringLiteral("网络异常");
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    // The page goes on loading its sheets; let it finish before the sandbox goes.
    QVERIFY(MineFixture::settle());
}

// As the class is declared in this source file, the generated meta-object code must follow it
// here.
MALL_TEST_MAIN(tst_GoodsDetailView)
#include "tst_GoodsDetailView.moc"
