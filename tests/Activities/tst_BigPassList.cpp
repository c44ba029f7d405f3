// The level-challenge list as a user meets it against the sandbox's challenges: where the user
// stands, starting a challenge, going on from the current cleared stage, the rules, and every
// request through the fault matrix.
#include "BigPassFixture.h"
#include "FaultMatrix.h"
#include "TestMain.h"

#include "Activities/PlayEarn/BigPassListRules.h"
#include "Kit/CustomAlertView.h"
#include "Kit/NotificationCenter.h"
#include "sandbox/Fault.h"

// Three sellers stand for the three states of the list: 1125 has not joined, 1126 is in stage 2,
// and 1127 ended at stage 3. Each test logs one in, opens the list and waits for loaded() before
// it reads a cell, because the rows come from a request.
class tst_BigPassList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { f = std::make_unique<BigPassFixture>(); }
    void cleanup()
    {
        // settle() has to come first, while the pages and the sandbox still exist; the reset takes
        // them away.
        AccountPageFixture::settle();
        f.reset();
    }
    void whereTheUserStands_data();
    void whereTheUserStands();
    void startingAChallenge();
    void startRefusedWhileOneRuns();
    void goingOnFromTheCurrentStage();
    void reloadsWhenAStagePageCloses();
    void rulesDialog();
    void replyWithoutSummaryEndsThePull_data();
    void replyWithoutSummaryEndsThePull();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();

private:
    std::unique_ptr<BigPassFixture> f;
};

// The titles show the fill-up at work: 1126 has two stages, a mystery row, the locked preview in
// fourth place and two more mystery rows. 1127 has three stages with the preview right after them.
// The newcomer gets six mystery rows.
void tst_BigPassList::whereTheUserStands_data()
{
    QTest::addColumn<qint64>("seller");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("shot");
    QTest::newRow("not joined") << qint64(1125) << "您还未参加任务大闯关\n赶快来挑战一下吧！" << "挑战一下" << true
                                << QStringList { "神秘任务", "神秘任务", "神秘任务", "提现一次", "神秘任务", "神秘任务" }
                                << "challenge-list-not-joined";
    QTest::newRow("running") << qint64(1126) << "恭喜您，已晋升第2关\n累计将获得 1元 现金" << "挑战中" << false
                             << QStringList { "提现一次", "邀请好友", "神秘任务", "分享好物", "神秘任务", "神秘任务" }
                             << "challenge-list-running";
    QTest::newRow("over") << qint64(1127) << "您上次，挑战到第3关\n累计获得 3元现金" << "再次挑战" << true
                          << QStringList { "提现一次", "邀请好友", "分享好物", "分享闯关", "神秘任务", "神秘任务" }
                          << "challenge-list-over";
}

void tst_BigPassList::whereTheUserStands()
{
    QFETCH(qint64, seller);
    QFETCH(QString, message);
    QFETCH(QString, button);
    QFETCH(bool, enabled);
    QFETCH(QStringList, titles);
    QFETCH(QString, shot);
    const Sandbox::SeedAccount account = seller == 1125 ? BigPassFixture::newcomer
        : seller == 1126                                ? BigPassFixture::challenger
                                                        : BigPassFixture::veteran;
    f->storeLogin(account, 0);
    BigPassList *list = f->openList();
    QVERIFY(BigPassFixture::loaded(list));
    QCOMPARE(list->messagelab->attributedText().string(), message);
    QCOMPARE(list->messageBtn->currentTitle(), button);
    QCOMPARE(list->messageBtn->isEnabled(), enabled);
    // Titles are read from the cells and not from DataSource, so a cell that shows the wrong row
    // is noticed.
    QStringList shown;
    for (int row = 0; row < list->DataSource.size(); ++row)
        shown << BigPassFixture::rowOf(list, row)->TitleLab->text();
    QCOMPARE(shown, titles);
    QVERIFY(!TestSupport::screenshot(f->root(), shot).isEmpty());
    // Locked rows open nothing; a stage opens its page.
    QVERIFY(!f->openRow(list, 5));
    QVERIFY(f->pages<BigPassView>().isEmpty());
    // The newcomer's row 1 is a mystery row too, so only the other two sellers have a stage to
    // open there.
    if (seller != 1125) {
        BigPassView *stage = f->openRow(list, 1);
        QVERIFY(stage);
        QCOMPARE(stage->info->detal_name, titles.at(1));
    }
}

void tst_BigPassList::startingAChallenge()
{
    f->storeLogin(BigPassFixture::newcomer, 0);
    BigPassList *list = f->openList();
    QVERIFY(BigPassFixture::loaded(list));
    TestSupport::click(list->messageBtn);
    QVERIFY(TestSupport::waitFor([&] { return list->messageBtn->currentTitle() == u"挑战中"; }));
    QVERIFY(BigPassFixture::idle(list));
    QVERIFY(!list->messageBtn->isEnabled());
    // runsOf follows the stages opened, not the challenges: it is 1 after a start, 2 for the
    // challenger in stage 2, and 3 once that seller goes on.
    QCOMPARE(f->runsOf(1125), 1);
    // The first stage is open and the next one shows through, locked, in fourth place.
    BIgPassListCell *first = BigPassFixture::rowOf(list, 0);
    QCOMPARE(first->TitleLab->text(), QStringLiteral("提现一次"));
    QCOMPARE(first->StatsLab->text(), QStringLiteral("查看任务"));
    QCOMPARE(first->MoneyLab->attributedText().string(), QStringLiteral("￥1现金"));
    QCOMPARE(BigPassFixture::rowOf(list, 3)->TitleLab->text(), QStringLiteral("邀请好友"));
    // A disabled button sends nothing.
    const int starts = f->sent(QStringLiteral("seller_launch_largeentries"));
    TestSupport::click(list->messageBtn);
    // The wait gives a request sent by mistake time to turn up; without it the count would be
    // compared too soon.
    QVERIFY(f->quiet());
    QCOMPARE(f->sent(QStringLiteral("seller_launch_largeentries")), starts);
}

// The button is disabled while a challenge runs, so the test calls BigPassSet itself to reach the
// refusal. The toast gives the reason, and neither the rows nor the stored runs may change.
void tst_BigPassList::startRefusedWhileOneRuns()
{
    f->storeLogin(BigPassFixture::challenger, 0);
    BigPassList *list = f->openList();
    QVERIFY(BigPassFixture::loaded(list));
    const BigPassListModelList before = list->DataSource;
    list->BigPassSet();
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"您正在闯关中，请先完成当前挑战"; }));
    QVERIFY(BigPassFixture::idle(list));
    // The list holds pointers, so equal means that the same row objects were kept, not that
    // similar ones were loaded again.
    QCOMPARE(list->DataSource, before);
    QCOMPARE(f->runsOf(1126), 2);
}

void tst_BigPassList::goingOnFromTheCurrentStage()
{
    f->storeLogin(BigPassFixture::challenger, 0);
    BigPassList *list = f->openList();
    QVERIFY(BigPassFixture::loaded(list));
    BIgPassListCell *current = BigPassFixture::rowOf(list, 1);
    QCOMPARE(current->StatsLab->text(), QStringLiteral("查看任务"));
    QVERIFY(current->StatsTap->isHidden());
    // The tasks get done; a pull shows the stage cleared, and it alone offers to go on.
    QVERIFY(f->advance(1126, 2));
    // advance changes the sandbox only; the page learns of it through this pull.
    list->ListTableView->refreshHeader()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return BigPassFixture::rowOf(list, 1)->StatsLab->text() == u"继续下一关"; }));
    QVERIFY(BigPassFixture::idle(list));
    QVERIFY(!list->ListTableView->refreshHeader()->isRefreshing());
    // Stage 1 is cleared as well but is no longer the last one, so it gets the stamp in place of
    // the button.
    QVERIFY(!BigPassFixture::rowOf(list, 0)->OverIMG->isHidden());
    QVERIFY(BigPassFixture::rowOf(list, 0)->StatsTap->isHidden());
    // Cells are looked up anew after a load, since the row may by then be shown by another cell
    // than the one held in current.
    TestSupport::click(BigPassFixture::rowOf(list, 1)->StatsTap);
    QVERIFY(TestSupport::waitFor([&] { return BigPassFixture::rowOf(list, 2)->TitleLab->text() == u"分享好物"; }));
    QVERIFY(BigPassFixture::idle(list));
    QCOMPARE(f->runsOf(1126), 3);
    QCOMPARE(BigPassFixture::rowOf(list, 2)->StatsLab->text(), QStringLiteral("查看任务"));
}

void tst_BigPassList::reloadsWhenAStagePageCloses()
{
    f->storeLogin(BigPassFixture::challenger, 0);
    BigPassList *list = f->openList();
    QVERIFY(BigPassFixture::loaded(list));
    // Counted once the first load is done, so the notification has to account for exactly one more
    // request.
    const int loads = f->sent(QStringLiteral("seller_get_largeentries"));
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshBigPassView"));
    QVERIFY(TestSupport::waitFor([&] { return f->sent(QStringLiteral("seller_get_largeentries")) == loads + 1; }));
    QVERIFY(BigPassFixture::loaded(list));
}

void tst_BigPassList::rulesDialog()
{
    f->storeLogin(BigPassFixture::challenger, 0);
    BigPassList *list = f->openList();
    QVERIFY(BigPassFixture::loaded(list));
    TestSupport::click(list->RuleBtn);
    QVERIFY(TestSupport::waitFor([&] { return !Kit::CustomAlertView::visibleDialogs().isEmpty(); }));
    Kit::CustomAlertView *dialog = Kit::CustomAlertView::visibleDialogs().first();
    QString text;
    for (Kit::Label *label : dialog->findChildren<Kit::Label *>())
        text += label->attributedText().string();
    QVERIFY2(text.contains(QStringLiteral("每位用户同一时间只能参加一次任务大闯关")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("声明:本活动由“Tovima”主办")), qPrintable(text));
    QVERIFY(!TestSupport::screenshot(f->root()->window(), QStringLiteral("challenge-rules")).isEmpty());
}

void tst_BigPassList::replyWithoutSummaryEndsThePull_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("a result that is not JSON (no completion)") << int(Sandbox::Fault::Mode::NotJson);
    QTest::newRow("a refusal") << int(Sandbox::Fault::Mode::Code);
}

void tst_BigPassList::replyWithoutSummaryEndsThePull()
{
    QFETCH(int, mode);
    f->storeLogin(BigPassFixture::challenger, 0);
    BigPassList *list = f->openList();
    QVERIFY(BigPassFixture::loaded(list));
    const BigPassListModelList before = list->DataSource;
    Sandbox::Fault fault;
    fault.service = QStringLiteral("ActivityService");
    fault.action = QStringLiteral("seller_get_largeentries");
    fault.mode = Sandbox::Fault::Mode(mode);
    // The fault is added only after the first load, so there are rows that could be lost. It names
    // one service and one action, the ones the pull uses.
    f->sandbox.server().addFault(fault);
    list->ListTableView->refreshHeader()->beginRefreshing();
    // Makes sure that the pull began; otherwise the later check that it ended would hold without
    // any pull at all.
    QVERIFY(list->ListTableView->refreshHeader()->isRefreshing());
    QVERIFY(BigPassFixture::idle(list));
    // The pull ends though no summary came, and the rows stay as they were.
    QVERIFY(!list->ListTableView->refreshHeader()->isRefreshing());
    QCOMPARE(list->DataSource, before);
    QCOMPARE(list->messageBtn->currentTitle(), QStringLiteral("挑战中"));
}

void tst_BigPassList::requestsSurviveFaults_data()
{
    TestSupport::FaultMatrix::addRows({ QStringLiteral("seller_get_largeentries"), QStringLiteral("seller_launch_largeentries"),
                                        QStringLiteral("seller_dostate_largeentries"),
                                        QStringLiteral("seller_getrule_largeentries") });
}

// Runs one request through one kind of fault. step.act sets the request off as a user would, and
// step.succeeded tells whether its effect has arrived. Each branch therefore picks a sign that is
// not there yet when the list has just opened.
void tst_BigPassList::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    const bool start = request == u"seller_launch_largeentries";
    const bool goOn = request == u"seller_dostate_largeentries";
    // A start needs a seller without a running challenge, as the button is disabled during one.
    // The other requests are tried on the running challenge.
    f->storeLogin(start ? BigPassFixture::newcomer : BigPassFixture::challenger, 0);
    // Cleared before the list opens, so row 1 has its button from the first load. The reload case
    // below clears the stage after the load for the opposite reason: the rows on show have to be
    // out of date.
    if (goOn)
        QVERIFY(f->advance(1126, 2));
    BigPassList *list = f->openList();
    QVERIFY(BigPassFixture::loaded(list));
    const int runs = f->runsOf(start ? 1125 : 1126);
    TestSupport::FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.method = QStringLiteral("ActivityMain");
    step.action = request;
    if (request == u"seller_get_largeentries") {
        // The stage got cleared meanwhile: a reload that fails keeps the old rows, one that
        // comes through offers to go on.
        QVERIFY(f->advance(1126, 2));
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.act = [&] { list->ListTableView->refreshHeader()->beginRefreshing(); };
        // value(1) gives a null pointer when there are fewer than two rows, where at(1) would
        // assert. A row is tappable only when it is cleared and current, so the old rows say no.
        step.succeeded = [&] {
            return list->DataSource.value(1) && BigPassListRules::rowState(*list->DataSource.at(1)).tappable;
        };
    } else if (start) {
        step.act = [&] { TestSupport::click(list->messageBtn); };
        step.succeeded = [&] { return list->messageBtn->currentTitle() == u"挑战中"; };
    } else if (goOn) {
        // Going on reloads the list whatever the answer: success is the next stage in it.
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.act = [&] { TestSupport::click(BigPassFixture::rowOf(list, 1)->StatsTap); };
        // The list reloads even after a failure, so a reload proves nothing; the count of runs in
        // the sandbox does.
        step.succeeded = [&] { return f->runsOf(1126) == runs + 1; };
    } else {
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.act = [&] { TestSupport::click(list->RuleBtn); };
        step.succeeded = [&] { return !Kit::CustomAlertView::visibleDialogs().isEmpty(); };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // Whatever the fault did, the page must come to rest with rows on it: a failed reload may not
    // empty the list.
    QVERIFY(BigPassFixture::idle(list));
    QVERIFY(!list->DataSource.isEmpty());
}

MALL_TEST_MAIN(tst_BigPassList)
#include "tst_BigPassList.moc"
