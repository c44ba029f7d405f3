// The novice-task page as a seller meets it: the state table, the sandbox's steps in every
// state, a claim that turns its row to "已领奖励" and pays once, a double tap, the "系统错误"
// of a closed unfinished step, and both requests failing in every way.
#include "TestMain.h"
#include "ShareTaskFixture.h"

#include "Common/Singleton.h"
#include "FaultMatrix.h"
#include "Kit/Screen.h"
#include "Promotion/Models/WealthTask.h"
#include "Promotion/Models/WealthTaskDetail.h"
#include "Promotion/NoviceTaskRules.h"
#include "Promotion/NoviceTaskView.h"
#include "Waiting.h"

#include <QtTest>

class tst_NoviceTaskView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { f = std::make_unique<ShareTaskFixture>(); }
    void cleanup() { f.reset(); }
    void stateTable_data();
    void stateTable();
    void stepsShowTheirStates();
    void claimShowsCollectedAndPaysOnce();
    void doubleTapSendsTwoClaimsPaysOne();
    void collectedRowTakesNoClaim();
    void emptyStepsShowAnEmptyPage();
    void loadSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void loadSurvivesFaults();
    void claimSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void claimSurvivesFaults();

private:
    NoviceTaskView *openNovice()
    {
        auto task = std::make_shared<WealthTask>();
        task->Id = 2;
        task->type_id = 2;
        auto *page = new NoviceTaskView(Kit::Screen::bounds(), task);
        page->present(f->root());
        return page;
    }
    // The steps are in and the loading sheet, which takes the taps meanwhile, is gone.
    static bool loaded(NoviceTaskView *page, int rows = 4)
    {
        return TestSupport::waitFor(
            [&] { return page->steps.size() == rows && Singleton::shareInstance()->loadingCount() == 0; });
    }
    static Kit::Button *stateButton(NoviceTaskView *page, int row)
    {
        Kit::TableViewCell *cell = page->rwTV->cellForRowAtIndexPath({0, row});
        return cell ? qobject_cast<Kit::Button *>(cell->contentView()->viewWithTag(NoviceTaskView::StateTag)) : nullptr;
    }
    static QString stateTitle(NoviceTaskView *page, int row)
    {
        Kit::Button *button = stateButton(page, row);
        return button ? button->title() : QString();
    }
    // A tap on the row's name, away from its button.
    static void tapRow(NoviceTaskView *page, int row)
    {
        Kit::TableViewCell *cell = page->rwTV->cellForRowAtIndexPath({0, row});
        if (cell)
            TestSupport::click(cell->contentView()->viewWithTag(NoviceTaskView::NameTag));
    }
    std::unique_ptr<ShareTaskFixture> f;
};

void tst_NoviceTaskView::stateTable_data()
{
    QTest::addColumn<int>("finished");
    QTest::addColumn<int>("closed");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QColor>("titleColor");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("touches");
    QTest::addColumn<bool>("hint");
    QTest::addColumn<bool>("claims");
    const QColor grey(170, 170, 170);
    QTest::newRow("not done") << 0 << 0 << true << "未完成" << QColor(Qt::black) << grey << false << false << false;
    QTest::newRow("done") << 1 << 0 << true << "领取奖励" << QColor(Qt::white) << QColor(0xFF, 0x3D, 0x00) << false << true
                          << true;
    QTest::newRow("collected") << 1 << 1 << true << "已领奖励" << QColor(0x74, 0x74, 0x74) << grey << true << false << false;
    QTest::newRow("closed, not done") << 0 << 1 << false << "" << QColor(Qt::black) << grey << false << false << false;
    QTest::newRow("unknown value") << 2 << 0 << false << "" << QColor(Qt::black) << grey << false << false << false;
}

void tst_NoviceTaskView::stateTable()
{
    QFETCH(int, finished);
    QFETCH(int, closed);
    QFETCH(bool, known);
    QFETCH(QString, title);
    QFETCH(QColor, titleColor);
    QFETCH(QColor, background);
    QFETCH(bool, touches);
    QFETCH(bool, hint);
    QFETCH(bool, claims);
    const auto state = NoviceTaskRules::rowState(finished, closed);
    QCOMPARE(state.known, known);
    QCOMPARE(state.title, title);
    QCOMPARE(state.titleColor, titleColor);
    QCOMPARE(state.background, background);
    QCOMPARE(state.buttonTakesTouches, touches);
    QCOMPARE(state.hintShown, hint);
    QCOMPARE(NoviceTaskRules::claims(finished, closed), claims);
}

void tst_NoviceTaskView::stepsShowTheirStates()
{
    NoviceTaskView *page = openNovice();
    QVERIFY(loaded(page));
    QCOMPARE(page->rwTV->tag(), NoviceTaskView::TableTag);
    QCOMPARE(stateTitle(page, 0), QStringLiteral("领取奖励"));
    QCOMPARE(stateTitle(page, 1), QStringLiteral("已领奖励"));
    QCOMPARE(stateTitle(page, 2), QStringLiteral("未完成"));
    Kit::TableViewCell *first = page->rwTV->cellForRowAtIndexPath({0, 0});
    QCOMPARE(qobject_cast<Kit::Label *>(first->contentView()->viewWithTag(NoviceTaskView::NameTag))->text(),
             QStringLiteral("上架第一件商品"));
    QCOMPARE(qobject_cast<Kit::Label *>(first->contentView()->viewWithTag(NoviceTaskView::RewardTag))->text(),
             QStringLiteral("奖励100积分"));
    QVERIFY(!first->contentView()->viewWithTag(NoviceTaskView::HintTag)->isHidden());
    QVERIFY(page->rwTV->cellForRowAtIndexPath({0, 2})->contentView()->viewWithTag(NoviceTaskView::HintTag)->isHidden());
    // The closed, unfinished step says so whenever it is drawn, and never shows another
    // step's look from a reused cell.
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("系统错误"));
    for (int round = 0; round < 2; ++round) {
        Kit::Toast::clearLastText();
        page->rwTV->reloadData();
        QCOMPARE(Kit::Toast::lastText(), QStringLiteral("系统错误"));
        QCOMPARE(stateTitle(page, 3), QString());
        QVERIFY(page->rwTV->cellForRowAtIndexPath({0, 3})->contentView()->viewWithTag(NoviceTaskView::HintTag)->isHidden());
        QVERIFY(!stateButton(page, 3)->isUserInteractionEnabled());
    }
    TestSupport::screenshot(page, QStringLiteral("novice-task"));
}

void tst_NoviceTaskView::claimShowsCollectedAndPaysOnce()
{
    const qint64 score = f->score();
    NoviceTaskView *page = openNovice();
    QVERIFY(loaded(page));
    tapRow(page, 0);
    QVERIFY(TestSupport::waitFor([&] { return stateTitle(page, 0) == u"已领奖励"; }));
    QCOMPARE(f->score(), score + 100);
    QCOMPARE(f->requestsOf(QStringLiteral("set_wealth_task_closed")), 1);
    // The collected row takes no second claim.
    tapRow(page, 0);
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(f->requestsOf(QStringLiteral("set_wealth_task_closed")), 1);
    QCOMPARE(f->score(), score + 100);
}

void tst_NoviceTaskView::doubleTapSendsTwoClaimsPaysOne()
{
    const qint64 score = f->score();
    NoviceTaskView *page = openNovice();
    QVERIFY(loaded(page));
    // Two taps in one moment, before the loading sheet of the first claim is up.
    Kit::View *name = page->rwTV->cellForRowAtIndexPath({0, 0})->contentView()->viewWithTag(NoviceTaskView::NameTag);
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::mouseClick(name, Qt::LeftButton);
    QVERIFY(TestSupport::waitFor([&] { return f->requestsOf(QStringLiteral("get_wealth_detail_task")) == 3; }));
    QCOMPARE(f->requestsOf(QStringLiteral("set_wealth_task_closed")), 2);
    QVERIFY(TestSupport::waitFor([&] { return stateTitle(page, 0) == u"已领奖励"; }));
    QCOMPARE(f->score(), score + 100);
}

void tst_NoviceTaskView::collectedRowTakesNoClaim()
{
    NoviceTaskView *page = openNovice();
    QVERIFY(loaded(page));
    TestSupport::click(stateButton(page, 1)); // the collected step's button does nothing
    tapRow(page, 1);
    tapRow(page, 2); // not done
    QVERIFY(TestSupport::runQueued());
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(f->requestsOf(QStringLiteral("set_wealth_task_closed")), 0);
    // The claimable row's button lets the tap through to its row.
    TestSupport::click(stateButton(page, 0));
    QVERIFY(TestSupport::waitFor([&] { return f->requestsOf(QStringLiteral("set_wealth_task_closed")) == 1; }));
}

void tst_NoviceTaskView::emptyStepsShowAnEmptyPage()
{
    NoviceTaskView *page = openNovice();
    QVERIFY(loaded(page));
    // The next load's list is empty: so is the page.
    f->store().exec(QStringLiteral("DELETE FROM wealth_task_details WHERE task_id = 2"));
    page->loadAndRefreshData();
    QVERIFY(loaded(page, 0));
    QCOMPARE(page->rwTV->numberOfRowsInSection(0), 0);
}

void tst_NoviceTaskView::loadSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    NoviceTaskView *page = nullptr;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.method = QStringLiteral("ActivityMain");
    step.action = QStringLiteral("get_wealth_detail_task");
    // The page shows no message of a reply: a failed load is an empty list.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChangeTables = {QStringLiteral("tb_userbehavior")};
    step.act = [&] {
        if (page)
            page->back();
        page = openNovice();
    };
    step.succeeded = [&] { return page && !page->steps.isEmpty(); };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

void tst_NoviceTaskView::claimSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    const qint64 score = f->score();
    NoviceTaskView *page = openNovice();
    QVERIFY(loaded(page));
    // The closed, unfinished step is left out: its toast is no answer to the claim.
    f->store().exec(QStringLiteral("DELETE FROM novice_progress WHERE detail_id = 740103"));
    page->loadAndRefreshData();
    QVERIFY(TestSupport::waitFor([&] { return page->steps.size() == 4 && page->steps.at(3)->is_closed == 0; }));
    QVERIFY(loaded(page));
    Kit::Toast::clearLastText();
    TestSupport::FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.method = QStringLiteral("ActivityMain");
    step.action = QStringLiteral("set_wealth_task_closed");
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.act = [&] { tapRow(page, 0); };
    // A refused connection left the reload empty too: the seller opens the steps again.
    step.retry = [&] {
        page->loadAndRefreshData();
        if (loaded(page))
            tapRow(page, 0);
    };
    step.succeeded = [&] { return stateTitle(page, 0) == u"已领奖励"; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    QCOMPARE(f->score(), score + 100);
}

MALL_TEST_MAIN(tst_NoviceTaskView)
#include "tst_NoviceTaskView.moc"
