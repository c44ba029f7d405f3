#include "FaultMatrix.h"
#include "HomeFixture.h"
#include "TestMain.h"

#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/ImageView.h"

// Every request of the home tab against every way its exchange can fail: the page stays
// usable, the failure is shown as the client shows it, nothing half-stored, no success shown,
// and a second try works.
class tst_HomeFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void bannerSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void bannerSurvivesFaults();
    void worthBuySurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void worthBuySurvivesFaults();
    void themeStreetSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void themeStreetSurvivesFaults();
    void gridPageSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void gridPageSurvivesFaults();
    void gridGoodsSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void gridGoodsSurvivesFaults();

private:
    // A step on the home request of that action; the action opens a new home page and the
    // second try pulls it down.
    TestSupport::FaultStep openingStep(const QString &action, std::function<bool(FirstPagerVC *)> shown);
    std::unique_ptr<HomeFixture> f;
    QPointer<FirstPagerVC> page;
};

void tst_HomeFaults::init()
{
    f = std::make_unique<HomeFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
}

void tst_HomeFaults::cleanup()
{
    // Requests a test started (the theme street follows the worth-buy reply) end in it, not
    // in the next test.
    AccountPageFixture::settle();
    f.reset();
}

TestSupport::FaultStep tst_HomeFaults::openingStep(const QString &action,
                                                   std::function<bool(FirstPagerVC *)> shown)
{
    TestSupport::FaultStep step;
    step.service = QStringLiteral("MainpageService");
    step.method = QStringLiteral("MainPage");
    step.action = action;
    step.act = [this] { page = f->openHome(); };
    step.retry = [this] { HomeFixture::pullDown(page); };
    // The pull-down of the second try also asks for the grid's first page: its reply is
    // waited for, so that no request of this test is still open when the next one starts.
    step.succeeded = [this, shown] { return page && shown(page) && page->CollectView->IsHaveData(); };
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    return step;
}

void tst_HomeFaults::bannerSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    auto step = openingStep(QStringLiteral("get_main_page_banner"),
                            [](FirstPagerVC *p) { return p->BannerScrollView != nullptr; });
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // The controls were ended and the bar shows whatever the reply was, once the table has
    // bounced back from the pull (the bar hides while the table is pulled down).
    QVERIFY(!page->MainTableView->refreshHeader()->isRefreshing());
    QVERIFY(TestSupport::waitFor([this] { return !page->topImageView->isHidden(); }));
}

void tst_HomeFaults::worthBuySurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    auto step = openingStep(QStringLiteral("get_worth_buy_list"), [](FirstPagerVC *p) {
        return !p->DataSource.isEmpty() && p->DataSource.first().first()->Type == u"ST1A";
    });
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

void tst_HomeFaults::themeStreetSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    auto step = openingStep(QStringLiteral("get_theme_street_list"),
                            [](FirstPagerVC *p) { return p->DataSource.size() == 2; });
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

void tst_HomeFaults::gridPageSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    TestSupport::FaultStep step;
    step.service = QStringLiteral("MainpageService");
    step.method = QStringLiteral("MainPage");
    step.action = QStringLiteral("get_guess_like_list");
    step.act = [this] { HomeFixture::loadMore(page); };
    step.succeeded = [this] { return page->CollectView->IsHaveData(); };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // The footer is idle again after the failure and after the success.
    QVERIFY(TestSupport::waitFor([this] { return !page->MainTableView->refreshFooter()->isRefreshing(); }));
}

void tst_HomeFaults::gridGoodsSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    page = f->openHome();
    QVERIFY(HomeFixture::waitFilled(page));
    TestSupport::FaultStep step;
    step.service = QStringLiteral("GoodsWebService");
    step.method = QStringLiteral("getMainShowGoods");
    step.action = QStringLiteral("get_good_showmodel");
    step.act = [this] { page->CollectViewClickWithGoodsID(110001, true); };
    step.succeeded = [this] { return !f->pages<GoodsDetailView>().isEmpty(); };
    // The grid's goods reply is read for its data only: a refusal opens nothing, silently.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    QCOMPARE(f->first->events().size(), 1);
}

MALL_TEST_MAIN(tst_HomeFaults)
#include "tst_HomeFaults.moc"
