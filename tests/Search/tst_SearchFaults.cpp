// Every request of the search page and the goods list against every way its exchange can
// fail: the page stays usable, the failure is shown as the page shows it, nothing is
// half-stored, no success is shown, and a second try on the same page works.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Kit/Button.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Search/FiltrateView.h"
#include "Search/GoodsListVC.h"
#include "Search/SearchTableView.h"

#include <QPointer>

class tst_SearchFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void hotWordsSurviveFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void hotWordsSurviveFaults();
    void firstPageSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void firstPageSurvivesFaults();
    void loadMoreSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void loadMoreSurvivesFaults();
    void policiesSurviveFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void policiesSurviveFaults();

private:
    GoodsListVC *openList();
    static TestSupport::FaultStep goodsStep(const QString &action);
    std::unique_ptr<MineFixture> f;
    QPointer<SearchTableView> search;
    QPointer<GoodsListVC> list;
};

void tst_SearchFaults::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
}

void tst_SearchFaults::cleanup()
{
    AccountPageFixture::settle();
    f.reset();
}

GoodsListVC *tst_SearchFaults::openList()
{
    auto *page = new GoodsListVC(Kit::Screen::bounds(), false, QStringLiteral("茶"), QVariant(), false);
    page->present(f->root());
    return page;
}

TestSupport::FaultStep tst_SearchFaults::goodsStep(const QString &action)
{
    TestSupport::FaultStep step;
    step.service = QStringLiteral("GoodsWebService");
    step.method = QStringLiteral("getMainShowGoods");
    step.action = action;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    return step;
}

void tst_SearchFaults::hotWordsSurviveFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    auto step = goodsStep(QStringLiteral("get_key_words"));
    step.act = [this] {
        search = new SearchTableView(Kit::Screen::bounds(), 1);
        search->present(f->root());
    };
    step.succeeded = [this] { return search && search->SearchBar && !search->HotData.isEmpty(); };
    // The page reads the hot words from whatever came and says nothing of a refusal.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    QPointer<SearchTableView> failed;
    step.retry = [&] {
        failed = search;
        step.act();
    };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // The failed page was built all the same: its bar, its history and a way back.
    QVERIFY(failed);
    QVERIFY(failed->SearchBar && failed->HistoryTableView && failed->cancelButton);
    QVERIFY(failed->HotData.isEmpty());
    QVERIFY(failed->HotView->findChildren<Kit::Button *>().isEmpty());
    failed->raise();
    TestSupport::click(failed->cancelButton);
    QVERIFY(TestSupport::waitFor([&] { return failed.isNull() || failed->parentWidget() == nullptr; }));
}

void tst_SearchFaults::firstPageSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    auto step = goodsStep(QStringLiteral("get_goods_list_all"));
    step.act = [this] { list = openList(); };
    // A second try on the same page: the pull-down.
    step.retry = [this] { list->MainTableView->refreshHeader()->beginRefreshing(); };
    step.succeeded = [this] { return list && list->data.rowCount() == 10; };
    // A failed load is no empty list: the page says the server's message, or "网络异常",
    // never its "暂无数据".
    step.noReplyNotice = QStringLiteral("网络异常");
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    QCOMPARE(list->data.OffSet, 1);
    QVERIFY(!list->MainTableView->refreshHeader()->isRefreshing());
    QVERIFY(TestSupport::waitFor([this] { return !list->MainTableView->refreshFooter()->isRefreshing(); }));
}

void tst_SearchFaults::loadMoreSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    list = openList();
    QVERIFY(TestSupport::waitFor([this] { return list->data.rowCount() == 10 && AccountPageFixture::settle(1); }));
    const auto firstTen = list->data.AllData;
    auto step = goodsStep(QStringLiteral("get_goods_list_all"));
    step.mayChangeTables.clear();
    step.act = [this] { list->MainTableView->refreshFooter()->beginRefreshing(); };
    step.succeeded = [this] { return list->data.rowCount() > 10; };
    // The rows stay, and the page says why the later page did not come.
    step.noReplyNotice = QStringLiteral("网络异常");
    // A failure is no end of the list: the footer is ready for another try.
    std::optional<Kit::RefreshState> footerAfterFailure;
    step.retry = [&] {
        footerAfterFailure = list->MainTableView->refreshFooter()->state();
        step.act();
    };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    QVERIFY(footerAfterFailure && *footerAfterFailure == Kit::RefreshState::Idle);
    // The page that failed was asked again, and the goods of the first page are still first.
    QVERIFY(list->data.AllData.mid(0, 10) == firstTen);
    QCOMPARE(list->data.OffSet, 2);
    QSet<int> ids;
    for (const auto &goods : list->data.AllData)
        ids.insert(goods->good_id);
    QCOMPARE(ids.size(), list->data.AllData.size());
}

void tst_SearchFaults::policiesSurviveFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    auto step = goodsStep(QStringLiteral("get_screen_list"));
    QPointer<GoodsListVC> failed;
    step.act = [this] { list = openList(); };
    step.retry = [&] {
        failed = list;
        step.act();
    };
    // Success is the panel's controls; the goods of the same page are waited for too, so
    // that no request of this test is still open when the next test starts.
    step.succeeded = [this] {
        return list && !list->filtrateView->policyButtons.isEmpty() && list->data.rowCount() == 10;
    };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // The page whose panel failed still opens and closes its blank panel.
    QVERIFY(failed);
    QVERIFY(failed->filtrateView->policyButtons.isEmpty());
    failed->raise();
    TestSupport::click(failed->FilterBtn);
    QVERIFY(TestSupport::waitFor([&] { return !failed->ListMaskView.isNull(); }));
    // The mask shows on the left, beside the panel.
    TestSupport::clickAt(failed->ListMaskView, QPoint(20, int(failed->ListMaskView->height() / 2)));
    QVERIFY(TestSupport::waitFor([&] { return failed->ListMaskView.isNull(); }));
}

MALL_TEST_MAIN(tst_SearchFaults)
#include "tst_SearchFaults.moc"
