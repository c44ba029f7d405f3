// The goods list when its load fails: a failed load is no empty answer. The goods shown stay, the user is told why, "暂无数据" is kept for a real empty
// answer, and a second try on the same page loads.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Kit/Toast.h"
#include "Search/GoodsListVC.h"
#include "sandbox/Fault.h"

namespace {

// Loads a goods list through failures and empty answers and compares its goods, its table rows and
// the last toast before and after. One test hands the fault matrix a FaultStep, which names the
// request and holds the callbacks that start, repeat and judge it; the other puts a refusal into
// the sandbox server directly. init builds a new logged-in fixture for every data row, and cleanup
// lets it settle before dropping it, so a list has a living root for as long as its test runs.
const QString goodsListEmptyText = QStringLiteral("暂无数据");

TestSupport::FaultStep goodsLoadStep(const QString &action)
{
    TestSupport::FaultStep step;
    step.service = QStringLiteral("GoodsWebService");
    step.method = QStringLiteral("getMainShowGoods");
    step.action = action;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.noReplyNotice = QStringLiteral("网络异常");
    return step;
}

QList<int> goodsIdsOf(const GoodsListVC *list)
{
    // Ids keep the list's order and any duplicates, so comparing two results also catches goods
    // that moved or came in twice.
    QList<int> ids;
    for (const auto &goods : list->data.AllData)
        ids << goods->good_id;
    return ids;
}

} // namespace

class tst_GoodsListLoadFailure : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void failedReloadKeepsTheGoods_data() { TestSupport::FaultMatrix::addRows(); }
    void failedReloadKeepsTheGoods();
    void emptyAnswerSaysNoData_data();
    void emptyAnswerSaysNoData();

private:
    GoodsListVC *openList(const QString &keyword);
    std::unique_ptr<MineFixture> f;
};

void tst_GoodsListLoadFailure::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
}

void tst_GoodsListLoadFailure::cleanup()
{
    // Waits while the fixture still exists; f is reset only afterwards.
    AccountPageFixture::settle(30000);
    f.reset();
}

GoodsListVC *tst_GoodsListLoadFailure::openList(const QString &keyword)
{
    auto *list = new GoodsListVC(Kit::Screen::bounds(), false, keyword, QVariant(), false);
    list->present(f->root());
    return list;
}

void tst_GoodsListLoadFailure::failedReloadKeepsTheGoods()
{
    QFETCH(TestSupport::FaultKind, fault);
    GoodsListVC *list = openList(QStringLiteral("茶"));
    QVERIFY(TestSupport::waitFor([list] { return list->data.rowCount() > 0 && AccountPageFixture::settle(1); }));
    const QList<int> shown = goodsIdsOf(list);
    auto step = goodsLoadStep(QStringLiteral("get_goods_list_all"));
    // goodsLoadStep allows a change to tb_userbehavior. This pull-down is held to no table change,
    // so the allowance is emptied.
    step.mayChangeTables.clear();
    step.act = [list] { list->MainTableView->refreshHeader()->beginRefreshing(); };
    // Has no value until retry runs, which keeps "not read yet" apart from "no goods left". The -1
    // below does the same for the row count.
    std::optional<QList<int>> afterFailure;
    int rowsAfterFailure = -1;
    QString toastAfterFailure;
    // Runs between the failed load and the second try. The state must be read before act, because
    // the new load fills the list again and would hide lost goods.
    step.retry = [&] {
        afterFailure = goodsIdsOf(list);
        rowsAfterFailure = list->MainTableView->numberOfRowsInSection(0);
        toastAfterFailure = Kit::Toast::lastText();
        step.act();
    };
    // The reload is answered: its first page is what the list shows.
    step.succeeded = [list] { return !list->data.isReloading() && list->data.rowCount() > 0; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    QCOMPARE(*afterFailure, shown);
    QCOMPARE(rowsAfterFailure, int(shown.size()));
    QVERIFY(toastAfterFailure != goodsListEmptyText);
    QCOMPARE(goodsIdsOf(list), shown);
    // The retried pull-down leaves the list on page 1, so the failed try has not moved the page
    // on.
    QCOMPARE(list->data.OffSet, 1);
}

void tst_GoodsListLoadFailure::emptyAnswerSaysNoData_data()
{
    QTest::addColumn<bool>("failFirst");
    QTest::newRow("an empty answer") << false;
    QTest::newRow("an empty answer after a failed load") << true;
}

void tst_GoodsListLoadFailure::emptyAnswerSaysNoData()
{
    QFETCH(bool, failFirst);
    if (failFirst) {
        // No count is set on this refusal, so clearFaults takes it out by hand before the second
        // load.
        Sandbox::Fault refusal;
        refusal.action = QStringLiteral("get_goods_list_all");
        refusal.mode = Sandbox::Fault::Mode::Code;
        refusal.code = QStringLiteral("9999");
        refusal.message = TestSupport::FaultMatrix::serverMessage();
        f->sandbox.server().addFault(refusal);
    }
    // The toast text outlives a test; without this, "暂无数据" from an earlier row could satisfy the
    // wait below.
    Kit::Toast::clearLastText();
    GoodsListVC *list = openList(QStringLiteral("没有这样的商品"));
    QVERIFY(TestSupport::waitFor([] { return AccountPageFixture::settle(1); }));
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::runQueued());
    if (failFirst) {
        QCOMPARE(Kit::Toast::lastText(), TestSupport::FaultMatrix::serverMessage());
        f->sandbox.server().clearFaults();
        list->MainTableView->refreshHeader()->beginRefreshing();
    }
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == goodsListEmptyText; }));
    QCOMPARE(list->data.rowCount(), 0);
    QVERIFY(!list->data.isReloading());
}

MALL_TEST_MAIN(tst_GoodsListLoadFailure)
#include "tst_GoodsListLoadFailure.moc"
