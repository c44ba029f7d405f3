#include "FaultMatrix.h"
#include "HouseFixture.h"
#include "TestMain.h"

#include "GoodsDetail/GoodsManageView.h"
#include "Kit/RefreshFooter.h"
#include "Kit/Toast.h"

// Every request of the catalogue page against every way its exchange can fail: the page stays
// usable, the failure is shown, nothing half-stored, no success shown, and a second try works.
class tst_HouseVCFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();

private:
    std::unique_ptr<HouseFixture> f;
};

void tst_HouseVCFaults::init()
{
    f = std::make_unique<HouseFixture>();
    // A shop without a stored rule: a put on shelf goes out without the dialog.
    f->storeLogin(Sandbox::Seed::merchant, 1);
}

void tst_HouseVCFaults::cleanup()
{
    AccountPageFixture::settle();
    Kit::Toast::clearLastText();
    f.reset();
}

void tst_HouseVCFaults::requestsSurviveFaults_data()
{
    TestSupport::FaultMatrix::addRows({ QStringLiteral("categories"), QStringLiteral("first page"),
                                        QStringLiteral("pull-down"), QStringLiteral("load-more"),
                                        QStringLiteral("ads"), QStringLiteral("goods address"),
                                        QStringLiteral("shop rule"), QStringLiteral("put on shelf") });
}

void tst_HouseVCFaults::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    QPointer<HouseVC> page;
    auto open = [&] { page = f->openCatalogue(); };
    auto openLoaded = [&] {
        open();
        return HouseFixture::waitLoaded(page);
    };
    auto shelveRow = [&] {
        HouseFixture::pressTag(page, 10000);
        HouseFixture::tapRow(page, 0);
        TestSupport::click(page->GoTopBtn);
    };
    TestSupport::FaultStep step;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // The page says so itself when no readable reply came.
    step.noReplyNotice = QStringLiteral("网络异常");
    step.service = QStringLiteral("GoodsWebService");
    step.method = QStringLiteral("getMainShowGoods");
    if (request == u"categories") {
        step.action = QStringLiteral("get_category");
        step.act = open;
        step.retry = [&] { page->loadAssortData(); };
        step.succeeded = [&] { return page && !page->listBar->btnLists.isEmpty(); };
    } else if (request == u"first page") {
        step.action = QStringLiteral("get_classgoods");
        step.act = open;
        step.retry = [&] { page->loadAndRefreshData(); };
        step.succeeded = [&] { return page && page->m_dataArray.size() == 10; };
    } else if (request == u"pull-down") {
        QVERIFY(openLoaded());
        step.action = QStringLiteral("get_classgoods");
        step.act = [&] { HouseFixture::pullDown(page); };
        // A failed pull-down empties the list: it is no longer the category's first page.
        step.succeeded = [&] { return page->m_dataArray.size() == 10; };
    } else if (request == u"load-more") {
        QVERIFY(openLoaded());
        step.action = QStringLiteral("get_classgoods");
        step.act = [&] { HouseFixture::loadMore(page); };
        step.succeeded = [&] { return page->m_dataArray.size() == 20; };
    } else if (request == u"ads") {
        step.service = QStringLiteral("AddressService");
        step.method = QStringLiteral("MainAddress");
        step.action = QStringLiteral("get_advertising");
        // The carousel is decoration: without ads the list has no header, silently.
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.noReplyNotice.clear();
        step.act = open;
        step.retry = [&] { page->GetAdsData(); };
        step.succeeded = [&] { return page && page->AdsScroll; };
    } else if (request == u"goods address") {
        QVERIFY(openLoaded());
        step.service = QStringLiteral("LoginService");
        step.method = QStringLiteral("GetConfigKey");
        step.action.clear();
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.noReplyNotice.clear();
        step.act = [&] { HouseFixture::tapRow(page, 0); };
        step.succeeded = [&] { return !f->pages<GoodsManageView>().isEmpty(); };
    } else if (request == u"shop rule") {
        QVERIFY(openLoaded());
        step.action = QStringLiteral("get_seller");
        step.act = shelveRow;
        step.retry = [&] { TestSupport::click(page->GoTopBtn); };
        step.succeeded = [&] { return Kit::Toast::lastText() == u"上架成功"; };
    } else {
        QVERIFY(openLoaded());
        step.action = QStringLiteral("one_key");
        step.act = shelveRow;
        // The failed put on shelf left edit mode and reloaded the list (which may have failed too).
        step.retry = [&] {
            page->loadAndRefreshData();
            QVERIFY(TestSupport::waitFor([&] { return page->m_dataArray.size() == 10 && AccountPageFixture::settle(); }));
            shelveRow();
        };
        step.succeeded = [&] { return Kit::Toast::lastText() == u"上架成功"; };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    QVERIFY(f->quiet());
    // The page is still there and answers: the footer is idle, a category tap loads.
    QVERIFY(page);
    QVERIFY(!page->HVTableView->refreshFooter()->isRefreshing());
}

MALL_TEST_MAIN(tst_HouseVCFaults)
#include "tst_HouseVCFaults.moc"
