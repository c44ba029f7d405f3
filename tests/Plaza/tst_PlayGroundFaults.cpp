/*
 * Plays each fault row that FaultMatrix adds against three requests of the web plaza tab, which
 * share one service and method and differ only in the action name. A test first brings the plaza's
 * page in, then fills a FaultStep with the request to disturb, the JumpTo() call that sends it and
 * the page class that counts as success, and hands it to FaultMatrix::run(). QtTest calls init()
 * and cleanup() around each data row, so every fault starts with a new fixture and login.
 */
#include "FaultMatrix.h"
#include "PlazaFixture.h"
#include "TestMain.h"

#include "Kit/WebView.h"
#include "Plaza/PlayGroundView.h"

// The plaza tab's requests through the fault matrix: the play-and-earn item, the goods list
// of a kind and the novice tasks.
class tst_PlayGroundFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void activitySurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void activitySurvivesFaults();
    void goodsListSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void goodsListSurvivesFaults();
    void noviceTaskSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void noviceTaskSurvivesFaults();

private:
    // The plaza with its page loaded (the load's own writes are done before a fault is played).
    bool openLoadedPlaza();
    std::unique_ptr<PlazaFixture> f;
    // Becomes null by itself when the widget is destroyed, so it never has to be reset between
    // rows.
    QPointer<PlayGroundView> plaza;
};

void tst_PlayGroundFaults::init()
{
    f = std::make_unique<PlazaFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
}

void tst_PlayGroundFaults::cleanup()
{
    // Runs while the fixture still exists, and its result is ignored so that cleanup always goes
    // on to destroy the fixture.
    AccountPageFixture::settle();
    f.reset();
}

bool tst_PlayGroundFaults::openLoadedPlaza()
{
    plaza = new PlayGroundView(QRectF(0, 0, Kit::Screen::width(), 600));
    f->root()->addSubview(plaza);
    // The path is checked too, because a view that has not begun to load is not loading either.
    // settle() runs only once the page is in.
    return TestSupport::waitFor([&] {
        return !plaza->webView->isLoading() && plaza->webView->url().path() == u"/brand_gathering.html";
    }) && AccountPageFixture::settle();
}

void tst_PlayGroundFaults::activitySurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    QVERIFY(openLoadedPlaza());
    // Page type 7 does not fix the target page by itself: the item behind this id is what leads to
    // BigPassList. It must be set before JumpTo() runs.
    plaza->SelectPid = 1202;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.method = QStringLiteral("ActivityMain");
    step.action = QStringLiteral("get_play_earn_info");
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.act = [&] { plaza->JumpTo(QStringLiteral("7")); };
    step.succeeded = [&] { return f->topName(plaza) == u"BigPassList"; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

void tst_PlayGroundFaults::goodsListSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    QVERIFY(openLoadedPlaza());
    TestSupport::FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.method = QStringLiteral("ActivityMain");
    step.action = QStringLiteral("get_play_earn_info_type");
    step.refusal = TestSupport::RefusalNotice::Nothing;
    // Page type 17 asks by its own kind, so SelectPid can stay unset here.
    step.act = [&] { plaza->JumpTo(QStringLiteral("17")); };
    step.succeeded = [&] { return f->topName(plaza) == u"GoodsListVC"; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

void tst_PlayGroundFaults::noviceTaskSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    QVERIFY(openLoadedPlaza());
    TestSupport::FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.method = QStringLiteral("ActivityMain");
    step.action = QStringLiteral("get_wealth_task");
    // A refusal has no task list: no page, no message.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.act = [&] { plaza->JumpTo(QStringLiteral("5")); };
    step.succeeded = [&] { return f->topName(plaza) == u"NoviceTaskView"; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_PlayGroundFaults)
#include "tst_PlayGroundFaults.moc"
