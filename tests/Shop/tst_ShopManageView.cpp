// 店铺商品 as a merchant meets it: the shop's goods page by page, recommending ten and seeing
// their badges, moving, dragging and saving the order and finding it after reopening, a late
// page overtaken by a pull-down, sharing a goods, going back, and every request through the
// fault matrix.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Common/ShareButton.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/SharePanelSlide.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshFooter.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/X_Net.h"
#include "Shop/Shelf/PutawayView.h"
#include "Shop/Shelf/ShopCellTip.h"
#include "Shop/Shelf/ShopGoodsListPart.h"
#include "Shop/Shelf/ShopManageView.h"
#include "Shop/Shelf/ShopManageViewCell.h"
#include "sandbox/Fault.h"
#include "sandbox/Store.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;
using TestSupport::RefusalNotice;

namespace {

// The merchant's shelf in the sandbox's order.
QList<int> manageStoredOrder(Sandbox::Server &server)
{
    QList<int> ids;
    for (const QVariantMap &row : server.store().all(
             QStringLiteral("SELECT id FROM shelf_goods WHERE seller_id = 1002 ORDER BY position, id")))
        ids << row.value(QStringLiteral("id")).toInt();
    return ids;
}

QList<int> manageShownIds(ShopManageView *page)
{
    QList<int> ids;
    for (const auto &info : page->list->data.m_dataArray)
        ids << info->m_id;
    return ids;
}

// Fills the merchant's shelf to `count` goods with catalogue goods not on it yet.
void manageFillShelf(Sandbox::Server &server, int count)
{
    auto &store = server.store();
    const QList<QVariantMap> spare = store.all(
        QStringLiteral("SELECT good_id FROM goods WHERE good_type = 0 AND good_id NOT IN"
                       " (SELECT copy_good_id FROM shelf_goods WHERE seller_id = 1002)"
                       " AND EXISTS (SELECT 1 FROM goods_products p WHERE p.goods_id = goods.good_id)"
                       " ORDER BY good_id"));
    int have = store.value(QStringLiteral("SELECT COUNT(*) FROM shelf_goods WHERE seller_id = 1002")).toInt();
    for (int i = 0; have < count && i < spare.size(); ++i, ++have)
        store.exec(QStringLiteral("INSERT INTO shelf_goods (id, seller_id, copy_good_id, position) VALUES (?, 1002, ?, ?)"),
                   { 910000 + i, spare.at(i).value(QStringLiteral("good_id")), 100 + i });
}

} // namespace

class tst_ShopManageView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listsTheShelf();
    void recommendTenShowsBadges();
    void moveDragSaveAndReopen();
    void editChecks_data();
    void editChecks();
    void latePageOvertakenByPullDown();
    void emptyPageEndsTheList();
    void shareLink_data();
    void shareLink();
    void rowTapOpensRepricing();
    void backRefreshesTheDashboard();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();

private:
    ShopManageView *openShelf();
    Kit::TableViewCell *cell(int row) const;
    void tapRow(int row);

    std::unique_ptr<MineFixture> f;
    QPointer<ShopManageView> page;
};

void tst_ShopManageView::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::merchant, 1);
    Kit::defaults().setObject(QStringLiteral("0"), QStringLiteral("TipSelect"));
}

void tst_ShopManageView::cleanup()
{
    // Nothing of this test may still be on its way when the next one starts.
    QVERIFY(f->quiet());
    f.reset();
}

ShopManageView *tst_ShopManageView::openShelf()
{
    if (page)
        page->removeFromSuperview();
    page = ShareView::open<ShopManageView>(Kit::Screen::bounds(), qint64(1));
    page->loadAndRefreshData();
    return page;
}

Kit::TableViewCell *tst_ShopManageView::cell(int row) const
{
    return page ? page->list->table->cellForRowAtIndexPath({ 0, row }) : nullptr;
}

void tst_ShopManageView::tapRow(int row)
{
    page->list->table->scrollToRowAtIndexPath({ 0, row }, Kit::TableViewScrollPosition::Middle, false);
    QVERIFY(TestSupport::runQueued());
    QVERIFY(cell(row));
    // Away from the edit button and the marks: the name line.
    TestSupport::clickAt(cell(row), QPoint(int(cell(row)->width() / 2), 20));
}

void tst_ShopManageView::listsTheShelf()
{
    openShelf();
    QVERIFY(TestSupport::waitFor([this] { return page->list->data.m_dataArray.size() == 10 && cell(2); }));
    QCOMPARE(page->titleName, QStringLiteral("店铺商品"));
    // 900002 sells at a special price, 900003 in a promotion, 900005 is recommended.
    auto *special = static_cast<ShopManageViewCell *>(cell(1));
    QCOMPARE(special->reuseIdentifier(), QStringLiteral("ShopmanageViewTJ"));
    QCOMPARE(page->list->table->rectForRowAtIndexPath({ 0, 1 }).height(), 120.0);
    QCOMPARE(special->TJRQLabel->text(), QStringLiteral("特价日期:2026/12/01~2026/12/31"));
    QCOMPARE(static_cast<ShopManageViewCell *>(cell(2))->tjLabel->text(), QStringLiteral("促销"));
    QCOMPARE(page->list->table->rectForRowAtIndexPath({ 0, 0 }).height(), 100.0);
    QVERIFY(static_cast<ShopManageViewCell *>(cell(0))->recommended->isHidden());
    page->list->table->scrollToRowAtIndexPath({ 0, 4 }, Kit::TableViewScrollPosition::Middle, false);
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!static_cast<ShopManageViewCell *>(cell(4))->recommended->isHidden());
    // The last two come with the next page.
    page->refreshViewBeginRefreshing(false);
    QVERIFY(TestSupport::waitFor([this] { return page->list->data.m_dataArray.size() == 12; }));
    QCOMPARE(page->list->data.dataFrom, 2);
}

// Ten goods that are not the first ten: recommended, they lead the saved order, and the list
// loaded after the recommend shows that order even when the order's reply is slow.
void tst_ShopManageView::recommendTenShowsBadges()
{
    openShelf();
    QVERIFY(TestSupport::waitFor([this] { return page->list->data.m_dataArray.size() == 10 && cell(0); }));
    page->refreshViewBeginRefreshing(false); // the footer's next page
    QVERIFY(TestSupport::waitFor([this] { return page->list->data.m_dataArray.size() == 12; }));
    const QList<int> before = manageShownIds(page);
    TestSupport::click(page->Editbtn);
    QVERIFY(page->list->table->isEditing());
    QVERIFY(!page->EditView->isHidden());
    for (int row = 11; row >= 2; --row)
        tapRow(row);
    QCOMPARE(page->SelectData.size(), 10);
    page->list->table->scrollToRowAtIndexPath({ 0, 0 }, Kit::TableViewScrollPosition::Top, false);
    QVERIFY(TestSupport::runQueued());
    TestSupport::screenshot(page->window(), QStringLiteral("shop-manage-edit-mode"));
    Sandbox::Fault slowOrder;
    slowOrder.service = QStringLiteral("GoodsWebService");
    slowOrder.action = QStringLiteral("goods_sort");
    slowOrder.mode = Sandbox::Fault::Mode::Delay;
    slowOrder.delayMs = 5000;
    slowOrder.times = 1;
    f->sandbox.server().addFault(slowOrder);
    const int loadsBefore = page->list->requestCount;
    TestSupport::click(page->CommendBtn);
    // The order is on its way back, slowly; the list has not been asked for again meanwhile
    // (a round trip answered at once shows that everything sent before it has arrived).
    QVERIFY(TestSupport::waitFor([this] { return f->sandbox.server().faults().isEmpty(); }));
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(page->list->requestCount, loadsBefore);
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"推荐成功" || Kit::Toast::lastText() == u"修改成功"; }));
    QVERIFY(!page->list->table->isEditing());
    QVERIFY(f->quiet());
    const QList<int> saved = before.mid(2) + before.mid(0, 2);
    QCOMPARE(manageStoredOrder(f->sandbox.server()), saved);
    QCOMPARE(manageShownIds(page), saved.mid(0, 10));
    for (int row = 0; row < 10; ++row) {
        page->list->table->scrollToRowAtIndexPath({ 0, row }, Kit::TableViewScrollPosition::Middle, false);
        QVERIFY(TestSupport::runQueued());
        QVERIFY2(!static_cast<ShopManageViewCell *>(cell(row))->recommended->isHidden(), qPrintable(QString::number(row)));
    }
    QVERIFY(page->SelectData.isEmpty());
    QCOMPARE(f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM shelf_goods WHERE commend_id <> 0 AND seller_id = 1002")).toInt(), 10);
}

void tst_ShopManageView::moveDragSaveAndReopen()
{
    manageFillShelf(f->sandbox.server(), 30);
    const QList<int> before = manageStoredOrder(f->sandbox.server());
    QCOMPARE(before.size(), 30);
    openShelf();
    QVERIFY(TestSupport::waitFor([this] { return page->list->data.m_dataArray.size() == 10 && cell(0); }));
    TestSupport::click(page->Editbtn);
    tapRow(7);
    tapRow(3);
    TestSupport::click(page->GoTopBtn);
    QList<int> expected { before[3], before[7], before[0], before[1], before[2], before[4], before[5], before[6], before[8], before[9] };
    QCOMPARE(manageShownIds(page), expected);
    QVERIFY(page->SelectData.isEmpty());
    // A drag by the row's handle: row 3 above the first row, which has no handle itself.
    page->list->table->scrollToRowAtIndexPath({ 0, 0 }, Kit::TableViewScrollPosition::Top, false);
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!cell(0)->reorderControl());
    QWidget *handle = cell(3)->reorderControl();
    QVERIFY(handle && handle->isVisible());
    const QPoint grip = handle->rect().center();
    const int dy = int(cell(0)->frame().top() - cell(3)->frame().top()) - 10;
    Kit::TableViewCell *moved = cell(3);
    TestSupport::drag(handle, grip, grip + QPoint(0, dy));
    expected.move(3, 0);
    QCOMPARE(manageShownIds(page), expected);
    QCOMPARE(cell(0), moved); // shown on top at once
    QVERIFY(page->SelectData.isEmpty());
    TestSupport::click(page->SaveBtn);
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"修改成功"; }));
    // Only the ten loaded goods were sent; the twenty others keep their order behind them.
    QList<int> stored = expected;
    for (int id : before)
        if (!stored.contains(id))
            stored << id;
    QCOMPARE(manageStoredOrder(f->sandbox.server()), stored);
    openShelf();
    QVERIFY(TestSupport::waitFor([this] { return page->list->data.m_dataArray.size() == 10; }));
    QCOMPARE(manageShownIds(page), expected);
}

// The batch actions' answers as the user meets them, in the order they are checked.
void tst_ShopManageView::editChecks_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("toggle");
    QTest::addColumn<QString>("recommend");
    QTest::addColumn<QString>("moveToTop");
    QTest::newRow("nothing selected") << 0 << false << "请选择商品" << "请选择商品";
    QTest::newRow("toggle on") << 2 << true << "最多推荐十个商品" << "置顶不可全选";
}

void tst_ShopManageView::editChecks()
{
    QFETCH(int, selected);
    QFETCH(bool, toggle);
    QFETCH(QString, recommend);
    QFETCH(QString, moveToTop);
    openShelf();
    QVERIFY(TestSupport::waitFor([this] { return cell(0); }));
    TestSupport::click(page->Editbtn);
    for (int row = 0; row < selected; ++row)
        tapRow(row);
    if (toggle) {
        TestSupport::click(page->TopAll);
        QCOMPARE(page->TopAll->currentTitle(), QStringLiteral("取消全选"));
        QCOMPARE(page->list->table->indexPathsForSelectedRows().size(), 10);
    }
    TestSupport::click(page->CommendBtn);
    QCOMPARE(Kit::Toast::lastText(), recommend);
    TestSupport::click(page->GoTopBtn);
    QCOMPARE(Kit::Toast::lastText(), moveToTop);
    // Neither sent anything.
    QVERIFY(TestSupport::roundTrip());
    const QString log = f->sandbox.server().recentLog().join(u'\n');
    QVERIFY(!log.contains(u"one_key") && !log.contains(u"goods_sort"));
    if (toggle) {
        // The toggle off leaves nothing selected.
        TestSupport::click(page->TopAll);
        QVERIFY(page->SelectData.isEmpty());
        TestSupport::click(page->CommendBtn);
        QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请选择商品"));
    }
}

// A page asked for before a pull-down answers after it: it is dropped, not appended.
void tst_ShopManageView::latePageOvertakenByPullDown()
{
    manageFillShelf(f->sandbox.server(), 30);
    openShelf();
    QVERIFY(TestSupport::waitFor([this] { return page->list->data.m_dataArray.size() == 10; }));
    Sandbox::Fault slow;
    slow.service = QStringLiteral("GoodsWebService");
    slow.action = QStringLiteral("getgood_seller");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 1500;
    slow.times = 1;
    f->sandbox.server().addFault(slow);
    page->refreshViewBeginRefreshing(false); // the footer's load of page 2, held back
    QVERIFY(TestSupport::waitFor([this] { return f->sandbox.server().faults().isEmpty(); }));
    page->refreshViewBeginRefreshing(true);  // the pull-down, answered at once
    // Both replies have come once no list request is open any more.
    QVERIFY(TestSupport::waitFor([this] { return page->list->findChildren<X_Net *>().isEmpty(); }));
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(manageShownIds(page), manageStoredOrder(f->sandbox.server()).mid(0, 10));
    QCOMPARE(page->list->data.dataFrom, 1);
}

// Exactly ten goods: the second page comes back empty and the footer stays at its end, also
// after a pull-down.
void tst_ShopManageView::emptyPageEndsTheList()
{
    f->sandbox.server().store().exec(QStringLiteral("DELETE FROM shelf_goods WHERE id IN (900011, 900012)"));
    openShelf();
    QVERIFY(TestSupport::waitFor([this] { return page->list->data.m_dataArray.size() == 10; }));
    page->refreshViewBeginRefreshing(false);
    QVERIFY(TestSupport::waitFor([this] {
        return page->list->table->refreshFooter()->state() == Kit::RefreshState::NoMoreData;
    }));
    QCOMPARE(page->list->data.dataFrom, 2);
    page->refreshViewBeginRefreshing(true);
    QVERIFY(TestSupport::waitFor([this] { return page->list->data.dataFrom == 1 && !page->list->findChildren<X_Net *>().size(); }));
    QCOMPARE(page->list->data.m_dataArray.size(), 10);
    QCOMPARE(page->list->table->refreshFooter()->state(), Kit::RefreshState::NoMoreData);
}

void tst_ShopManageView::shareLink_data()
{
    QTest::addColumn<QVariant>("logo"); // invalid: none stored
    QTest::addColumn<QString>("tail");
    QTest::newRow("logo shown") << QVariant(1) << "?pid=900002&logo=1&sellerId=1002";
    QTest::newRow("no logo flag") << QVariant() << "?pid=900002&logo=0&sellerId=1002";
}

void tst_ShopManageView::shareLink()
{
    QFETCH(QVariant, logo);
    QFETCH(QString, tail);
    if (logo.isValid())
        Kit::defaults().setObject(logo, QStringLiteral("ShowShopLogo"));
    Singleton::shareInstance()->sellerInfo->shop_name = QStringLiteral("王记商行旗舰店");
    openShelf();
    QVERIFY(TestSupport::waitFor([this] { return cell(1); }));
    auto *row = static_cast<ShopManageViewCell *>(cell(1));
    TestSupport::click(row->btn);
    QVERIFY(!row->shopTip->isHidden());
    TestSupport::screenshot(page->window(), QStringLiteral("shop-manage-open-tip"));
    TestSupport::click(row->shopTip->viewWithTag(301));
    QVERIFY(TestSupport::waitFor([this] { return page->list->submitView && !page->list->shareView->url.isEmpty(); }));
    auto *panel = page->list->shareView.data();
    QCOMPARE(panel->url, f->sandbox.server().baseUrl() + QStringLiteral("/shop_goods.html") + tail);
    QVERIFY(panel->Name.contains(QStringLiteral("\n特价：￥")));
    QCOMPARE(panel->title, QStringLiteral("王记商行旗舰店"));
    QCOMPARE(panel->center(), SharePanelSlide::shownCentre());
    // A tap on the cover takes the panel down and the cover away.
    TestSupport::click(page->list->submitView);
    QVERIFY(!page->list->submitView);
    QCOMPARE(panel->center(), SharePanelSlide::hiddenCentre());
}

void tst_ShopManageView::rowTapOpensRepricing()
{
    openShelf();
    QVERIFY(TestSupport::waitFor([this] { return cell(2); }));
    auto *row = static_cast<ShopManageViewCell *>(cell(2));
    TestSupport::click(row->btn);
    QVERIFY(!row->shopTip->isHidden());
    tapRow(0);
    // Every tip closes, the re-pricing page opens for the row, and the row is let go after a while.
    QVERIFY(row->shopTip->isHidden());
    QCOMPARE(Kit::defaults().stringForKey(QStringLiteral("TipSelect")), QStringLiteral("0"));
    auto *putaway = f->root()->findChild<PutawayView *>();
    QVERIFY(putaway);
    QCOMPARE(putaway->shopInfo, page->list->data.m_dataArray.first());
    QVERIFY(TestSupport::waitFor([this] { return !page->list->table->indexPathForSelectedRow().isValid(); }));
}

void tst_ShopManageView::backRefreshesTheDashboard()
{
    openShelf();
    int refreshes = 0;
    QObject observer;
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("HomePageViewRefresh"),
                                                         [&refreshes](const Kit::Notification &) { ++refreshes; });
    page->back();
    QCOMPARE(refreshes, 1);
    QVERIFY(TestSupport::waitFor([this] { return !page; }));
}

void tst_ShopManageView::requestsSurviveFaults_data()
{
    FaultMatrix::addRows({ QStringLiteral("getgood_seller"), QStringLiteral("one_key"), QStringLiteral("goods_sort"),
                           QStringLiteral("shop_producturl") });
}

void tst_ShopManageView::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    FaultStep step;
    step.service = QStringLiteral("GoodsWebService");
    step.action = request;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (request == u"getgood_seller") {
        step.act = [this] { openShelf(); };
        step.succeeded = [this] { return page && page->list->data.m_dataArray.size() == 10; };
        step.refusal = RefusalNotice::Nothing;
    } else {
        openShelf();
        QVERIFY(TestSupport::waitFor([this] { return cell(1); }));
        if (request == u"one_key" || request == u"goods_sort") {
            const bool recommend = request == u"one_key";
            step.act = [this, recommend] {
                if (!page->list->table->isEditing())
                    TestSupport::click(page->Editbtn);
                tapRow(1);
                TestSupport::click(recommend ? page->CommendBtn : page->GoTopBtn);
                if (!recommend)
                    TestSupport::click(page->SaveBtn);
            };
            step.succeeded = [recommend] {
                return Kit::Toast::lastText() == (recommend ? u"推荐成功" : u"修改成功");
            };
        } else {
            step.service = QStringLiteral("LoginService");
            step.method = QStringLiteral("GetConfigKey");
            step.action.clear();
            step.refusal = RefusalNotice::Nothing;
            step.act = [this] {
                auto *row = static_cast<ShopManageViewCell *>(cell(1));
                TestSupport::click(row->btn);
                if (row->shopTip->isHidden())
                    TestSupport::click(row->btn);
                TestSupport::click(row->shopTip->viewWithTag(301));
            };
            step.succeeded = [this] { return page->list->submitView != nullptr; };
        }
    }
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // The page still answers: a pull-down lists the shelf again.
    page->refreshViewBeginRefreshing(true);
    QVERIFY(TestSupport::waitFor([this] { return page->list->data.m_dataArray.size() == 10; }));
}

MALL_TEST_MAIN(tst_ShopManageView)
#include "tst_ShopManageView.moc"
