// The level-challenge stage page as a user meets it against the sandbox: a whole challenge from
// the start to the cash-out into the red-packet account, a refused state change that keeps the
// page, the task texts by stage, and every request through the fault matrix.
#include "BigPassFixture.h"
#include "FaultMatrix.h"
#include "TestMain.h"

#include "Activities/PlayEarn/BigPassListRules.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Kit/AlertView.h"
#include "Kit/NotificationCenter.h"
#include "Promotion/QDDView.h"
#include "Wallet/DepositView.h"

namespace {

// The newest alert of a tag on screen, if any.
Kit::AlertView *alertOf(int tag)
{
    // The list is held in a local so that rbegin() and rend() belong to the same container. It is
    // walked from the back because several alerts with one tag may be up at once.
    const QList<Kit::AlertView *> alerts = Kit::AlertView::visibleAlerts();
    for (auto it = alerts.rbegin(); it != alerts.rend(); ++it) {
        if ((*it)->tag() == tag)
            return *it;
    }
    return nullptr;
}

// Waits for the alert, then taps the button with the given title, so the order of the buttons does
// not matter. It returns false when the alert does not come in time or has no such button, and
// callers wrap it in QVERIFY where the tap must succeed.
bool tapInAlert(int tag, const QString &title)
{
    if (!TestSupport::waitFor([tag] { return alertOf(tag) != nullptr; }))
        return false;
    // The wait only reports that an alert exists, so the pointer is fetched again here.
    Kit::AlertView *alert = alertOf(tag);
    for (int i = 0; i < alert->numberOfButtons(); ++i) {
        if (alert->buttonTitleAtIndex(i) == title) {
            TestSupport::click(alert->buttonAtIndex(i));
            return true;
        }
    }
    return false;
}

} // namespace

class tst_BigPassView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test, and each row of a data-driven test, gets a fixture of its own, so state changed
    // in one run does not reach the next.
    void init() { f = std::make_unique<BigPassFixture>(); }
    void cleanup()
    {
        // Settling comes first, while the fixture still exists; only then is it destroyed.
        AccountPageFixture::settle();
        f.reset();
    }
    void aWholeChallenge();
    void refusedChangeKeepsThePage_data();
    void refusedChangeKeepsThePage();
    void leavingClosesEveryChallengePage();
    void stagePages_data();
    void stagePages();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();

private:
    // The list of the logged-in challenger and the stage page of a row.
    BigPassView *openStage(int row);
    std::unique_ptr<BigPassFixture> f;
    // A QPointer becomes null when the list page is destroyed. openStage() relies on that to know
    // when it has to open a new list.
    QPointer<BigPassList> list;
};

// Reuses the list while it lives and opens one otherwise. Returns null when the list does not
// load, the row opens no page or the page does not come to rest, so callers check the result
// before using it.
BigPassView *tst_BigPassView::openStage(int row)
{
    if (!list) {
        list = f->openList();
        if (!BigPassFixture::loaded(list))
            return nullptr;
    }
    BigPassView *page = f->openRow(list, row);
    return page && BigPassFixture::idle(page) ? page : nullptr;
}

void tst_BigPassView::aWholeChallenge()
{
    f->storeLogin(BigPassFixture::newcomer, 0);
    // Counts how often "mineView" is posted; leaving the challenge for the withdrawal page must
    // post it exactly once. The lambda writes to this local, so it has to outlive the pages that
    // post.
    int mineTabs = 0;
    QObject observer;
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("mineView"),
                                                         [&](const Kit::Notification &) { ++mineTabs; });
    list = f->openList();
    QVERIFY(BigPassFixture::loaded(list));
    TestSupport::click(list->messageBtn);
    // The start is answered asynchronously, and the new button title is the sign that it was
    // accepted.
    QVERIFY(TestSupport::waitFor([&] { return list->messageBtn->currentTitle() == u"挑战中"; }));
    QVERIFY(BigPassFixture::idle(list));

    // Stage 1: its texts come in, "前往" leaves the challenge for the withdrawal page.
    BigPassView *stage = openStage(0);
    QVERIFY(stage);
    QCOMPARE(stage->TaskInfoLab->text(), QStringLiteral("第1关：完成一次余额提现即可过关。"));
    QCOMPARE(stage->TimeRemain->attributedText().string(), QStringLiteral("剩余 30 天"));
    QCOMPARE(stage->NextBtn->currentTitle(), QStringLiteral("前往"));
    QCOMPARE(stage->GiveUpBtn->currentTitle(), QStringLiteral("放弃"));
    QVERIFY(!TestSupport::screenshot(f->root(), QStringLiteral("challenge-stage-open")).isEmpty());
    TestSupport::click(stage->NextBtn);
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<DepositView>().isEmpty(); }));
    QVERIFY(f->pages<BigPassView>().isEmpty() && f->pages<BigPassList>().isEmpty());
    QCOMPARE(mineTabs, 1);
    f->closePagesBut(nullptr);

    // The withdrawal done, the cleared current stage goes on.
    QVERIFY(f->advance(1125, 1));
    stage = openStage(0);
    QVERIFY(stage);
    QCOMPARE(stage->StatusLab->text(), QStringLiteral("任务完成"));
    QCOMPARE(stage->NextBtn->currentTitle(), QStringLiteral("继续下一关GO"));
    // A hidden left button beside the "go on" title is the layout for a cleared stage at which the
    // user may not stop yet.
    QVERIFY(stage->GiveUpBtn->isHidden());
    QVERIFY(!TestSupport::screenshot(f->root(), QStringLiteral("challenge-stage-cleared")).isEmpty());
    TestSupport::click(stage->NextBtn);
    QVERIFY(TestSupport::waitFor([&] { return f->pages<BigPassView>().isEmpty(); }));
    // value(1) gives a null entry while the list is still short, which makes the check harmless
    // during a reload; at(1) is reached only once the row exists.
    QVERIFY(TestSupport::waitFor([&] { return list->DataSource.value(1) && list->DataSource.at(1)->IsShow; }));
    // The count grows by one with each stage begun: 1 after the start, 2 after going on, 3 and 4
    // further down.
    QCOMPARE(f->runsOf(1125), 2);

    // Stage 2 done, stage 3 skipped with the multiplier card.
    QVERIFY(BigPassFixture::idle(list));
    QVERIFY(f->advance(1125, 3));
    // The list is still open this time and does not know of the progress made in the sandbox, so
    // it is refreshed by hand. Only when the row has become tappable can openStage(1) succeed.
    list->ListTableView->refreshHeader()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return BigPassListRules::rowState(*list->DataSource.at(1)).tappable; }));
    QVERIFY(BigPassFixture::idle(list));
    stage = openStage(1);
    QVERIFY(stage);
    TestSupport::click(stage->NextBtn);
    QVERIFY(TestSupport::waitFor([&] { return f->runsOf(1125) == 3 && f->pages<BigPassView>().isEmpty(); }));
    QVERIFY(TestSupport::waitFor([&] { return list->DataSource.value(2) && list->DataSource.at(2)->IsShow; }));
    QVERIFY(BigPassFixture::idle(list));
    stage = openStage(2);
    QVERIFY(stage);
    QCOMPARE(stage->GiveUpBtn->currentTitle(), QStringLiteral("跳过"));
    // Skipping takes three taps: this one puts up the face-down card at once, the next draws it
    // and brings CardLab, and the last closes the page and begins stage 4.
    TestSupport::click(stage->GiveUpBtn);
    QVERIFY(stage->ShowIMG);
    TestSupport::click(stage->ShowIMG);
    QVERIFY(TestSupport::waitFor([&] { return stage->CardLab != nullptr; }));
    QCOMPARE(stage->CardLab->attributedText().string(), QStringLiteral("恭喜你！\n获得倍数卡，奖金 1.50 倍"));
    QVERIFY(!TestSupport::screenshot(f->root(), QStringLiteral("challenge-card-turned")).isEmpty());
    TestSupport::click(stage->ShowIMG);
    QVERIFY(TestSupport::waitFor([&] { return f->runsOf(1125) == 4 && f->pages<BigPassView>().isEmpty(); }));
    QVERIFY(TestSupport::waitFor([&] { return list->DataSource.value(3) && list->DataSource.at(3)->IsShow; }));
    QVERIFY(BigPassFixture::idle(list));

    // Giving up stage 4: (0.50 + 1.00) × 1.5 = 2.25 gathered, half of it (1.13) paid once.
    stage = openStage(3);
    QVERIFY(stage);
    // Amount keeps the cents, while the messages show whole yuan: 2.25 reads as 2 and 1.13 as 1.
    QCOMPARE(stage->Amount, QStringLiteral("2.25"));
    TestSupport::click(stage->GiveUpBtn);
    QVERIFY(TestSupport::waitFor([] { return alertOf(BigPassView::GiveUpTag) != nullptr; }));
    QCOMPARE(alertOf(BigPassView::GiveUpTag)->message(),
             QStringLiteral("您已获得了2元奖金，\n很遗憾，放弃就只能获得1元。\n您确认要放弃“任务大闯关”吗？"));
    QVERIFY(tapInAlert(BigPassView::GiveUpTag, QStringLiteral("确定")));
    QVERIFY(TestSupport::waitFor([] { return alertOf(BigPassView::CashOutTag) != nullptr; }));
    QCOMPARE(alertOf(BigPassView::CashOutTag)->message(),
             QStringLiteral("恭喜您，您已获得了1元奖金！\n稍后将会发放到您的红包账户，请注意查看，谢谢！"));
    // Nothing is in the account yet while the cash-out notice is up.
    QCOMPARE(f->redFen(1125), 0);
    QVERIFY(tapInAlert(BigPassView::CashOutTag, QStringLiteral("确定")));
    QVERIFY(TestSupport::waitFor([&] { return f->pages<BigPassView>().isEmpty(); }));
    QVERIFY(TestSupport::waitFor([&] { return list->messageBtn->currentTitle() == u"再次挑战"; }));
    // The payment is exact and not the rounded 1 yuan of the message: 113 fen are 1.13 yuan. It
    // arrives as an unopened red packet, so the opened balance checked next stays at 0.
    QCOMPARE(f->unopenedRedFen(1125), 113);
    QCOMPARE(f->redFen(1125), 0);
    QVERIFY(BigPassFixture::idle(list));
}

void tst_BigPassView::refusedChangeKeepsThePage_data()
{
    // The text only picks the branch of the test; both branches end in the same checks on the page
    // left behind.
    QTest::addColumn<QString>("act");
    QTest::newRow("give up after the challenge ended elsewhere") << "giveUp";
    QTest::newRow("a skip card on a stage that is not open") << "skip";
}

void tst_BigPassView::refusedChangeKeepsThePage()
{
    QFETCH(QString, act);
    f->storeLogin(BigPassFixture::challenger, 0);
    BigPassView *stage = nullptr;
    if (act == u"giveUp") {
        stage = openStage(1);
        QVERIFY(stage);
        // Given up on another phone meanwhile.
        f->store().exec(QStringLiteral("UPDATE challenges SET state = 9 WHERE Id = 890001"));
        TestSupport::click(stage->GiveUpBtn);
        QVERIFY(tapInAlert(BigPassView::GiveUpTag, QStringLiteral("确定")));
        QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"当前没有进行中的挑战"; }));
    } else {
        // A stage-3 page for a challenge whose open stage is 2.
        auto model = std::make_shared<BigPassListModel>();
        // Type 3 in state 0 is what gives the left button its skip action. The model is built by
        // hand because the list would open the stage the challenge is really at.
        model->type_id = 3;
        model->state = 0;
        model->IsShow = true;
        stage = new BigPassView(Kit::Screen::bounds(), model, QString(), QStringLiteral("0.5"), QStringLiteral("0.25"), 0,
                                QStringLiteral("0.5"));
        stage->present(f->root());
        QVERIFY(BigPassFixture::idle(stage));
        TestSupport::click(stage->GiveUpBtn);
        // No wait is needed in between, since the card appears with the tap on the button. This
        // tap sends the draw that the server refuses.
        TestSupport::click(stage->ShowIMG);
        QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"当前关卡不能抽取倍数卡"; }));
    }
    QVERIFY(BigPassFixture::idle(stage));
    // The page stays, usable, and promises nothing.
    QCOMPARE(f->pages<BigPassView>().size(), 1);
    // Neither the card's overlay nor a cash-out notice may remain, and the balance must be
    // untouched. The visible right button shows that the bottom bar is still there to try again.
    QVERIFY(!stage->MaskView);
    QVERIFY(!alertOf(BigPassView::CashOutTag));
    QCOMPARE(f->redFen(1126), 0);
    QVERIFY(!stage->NextBtn->isHidden());
}

void tst_BigPassView::leavingClosesEveryChallengePage()
{
    f->storeLogin(BigPassFixture::challenger, 0);
    list = f->openList();
    QVERIFY(BigPassFixture::loaded(list));
    // Two stage pages over the list, as two quick taps on its rows leave them.
    QList<QPointer<BigPassView>> stages;
    for (int i = 0; i < 2; ++i) {
        auto model = std::make_shared<BigPassListModel>();
        model->type_id = 1;
        model->no = 601;
        model->state = 0;
        model->IsShow = true;
        model->amount = 12.5;
        model->imgurl = QStringLiteral("dcg_1");
        model->detal_name = QStringLiteral("第1关");
        auto *stage = new BigPassView(Kit::Screen::bounds(), model, QStringLiteral("/Date(1799999999000)/"),
                                      QStringLiteral("12.5"), QStringLiteral("6.25"), 1, QStringLiteral("12.5"));
        stage->present(f->root());
        // The button title shows that the bar has been laid out for an open stage; only then is
        // the page given time to come to rest.
        QVERIFY(TestSupport::waitFor([stage] { return stage->NextBtn->currentTitle() == u"前往"; }));
        QVERIFY(BigPassFixture::idle(stage));
        stages.append(stage);
    }
    QCOMPARE(f->pages<BigPassView>().size(), 2);
    // "前往" on the top one leaves the whole challenge for the withdrawal page.
    TestSupport::click(stages.last()->NextBtn);
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<DepositView>().isEmpty(); }));
    // There is no second wait: by the time the withdrawal page is up, the challenge pages must
    // already be gone.
    QVERIFY(f->pages<BigPassView>().isEmpty());
    QVERIFY(f->pages<BigPassList>().isEmpty());
}

void tst_BigPassView::stagePages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<QString>("desc");
    // Name of the screenshot to take; empty means none.
    QTest::addColumn<QString>("shot");
    QTest::newRow("stage 6 asks by its number") << 6 << QVariant(0) << "第6关：选购商品1件即可过关。" << "";
    QTest::newRow("stage 11 cleared") << 11 << QVariant(1) << "第11关：选购商品3件即可过关。" << "challenge-stage-11-cleared";
    QTest::newRow("stage 5 given up") << 5 << QVariant(9) << "第5关：邀请1位商户入驻即可过关。" << "";
    // A stage without texts must leave the label empty and the page usable.
    QTest::newRow("unknown stage 12: texts null") << 12 << QVariant(0) << "" << "";
}

void tst_BigPassView::stagePages()
{
    QFETCH(int, type);
    QFETCH(QVariant, state);
    QFETCH(QString, desc);
    QFETCH(QString, shot);
    f->storeLogin(BigPassFixture::challenger, 0);
    auto model = std::make_shared<BigPassListModel>();
    model->type_id = type;
    // Type and number differ, so stage 6 finds its text only when it asks with 606, while the
    // others ask with their type.
    model->no = 600 + type;
    model->state = state;
    model->IsShow = true;
    model->amount = 12.5;
    model->imgurl = QStringLiteral("dcg_%1").arg(type);
    model->detal_name = QStringLiteral("第%1关").arg(type);
    auto *stage = new BigPassView(Kit::Screen::bounds(), model, QStringLiteral("/Date(1799999999000)/"), QStringLiteral("12.5"),
                                  QStringLiteral("6.25"), 1, QStringLiteral("12.5"));
    stage->present(f->root());
    QVERIFY(TestSupport::waitFor([&] { return stage->TaskInfoLab->text() == desc; }));
    QVERIFY(BigPassFixture::idle(stage));
    // Compared again once the page is at rest. For stage 12 the expected text is empty, so the
    // wait above can pass before the reply has come in, and this check is the one that counts.
    QCOMPARE(stage->TaskInfoLab->text(), desc);
    if (!shot.isEmpty())
        QVERIFY(!TestSupport::screenshot(f->root(), shot).isEmpty());
    // The last stage ends in a notice instead of a next stage. Its amount of 12.5 is shown rounded
    // as 13.
    if (type == 11) {
        QCOMPARE(stage->NextBtn->currentTitle(), QStringLiteral("闯关成功"));
        QVERIFY(stage->GiveUpBtn->isHidden());
        TestSupport::click(stage->NextBtn);
        QVERIFY(TestSupport::waitFor([] { return alertOf(BigPassView::AllSuccessTag) != nullptr; }));
        QCOMPARE(alertOf(BigPassView::AllSuccessTag)->message(),
                 QStringLiteral("闯通关，您已获得13元终极奖！\n稍后将会发放到您的红包账户，请注意查看，谢谢！"));
    }
    // A stage that was given up has no bottom bar, no days left and no badge.
    if (state == 9) {
        QVERIFY(stage->NextBtn->isHidden() && stage->GiveUpBtn->isHidden());
        QVERIFY(stage->TimeRemain->isHidden());
        QVERIFY(stage->StatusLab->isHidden());
    }
}

void tst_BigPassView::requestsSurviveFaults_data()
{
    TestSupport::FaultMatrix::addRows({ QStringLiteral("seller_dostate_largeentries"),
                                        QStringLiteral("seller_getrule_largeentries"), QStringLiteral("get_share_url") });
}

void tst_BigPassView::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    f->storeLogin(BigPassFixture::challenger, 0);
    TestSupport::FaultStep step;
    // The share address is asked from a different service than the two challenge requests, and the
    // step must name the matching one.
    step.service = request == u"get_share_url" ? QStringLiteral("AddressService") : QStringLiteral("ActivityService");
    step.action = request;
    // The lambdas below capture this by reference, and one of them reassigns it. It is a QPointer
    // because the page may be destroyed during the run, which the success checks must notice.
    QPointer<BigPassView> stage;
    if (request == u"seller_dostate_largeentries") {
        // Give up the open stage: 0.25 kept has no whole yuan, so once the server took the give-up
        // the challenge ends at once and the page goes; until then it stays.
        stage = openStage(1);
        QVERIFY(stage);
        QCOMPARE(stage->Give_amount, QStringLiteral("0.25"));
        step.act = [&] {
            TestSupport::click(stage->GiveUpBtn);
            tapInAlert(BigPassView::GiveUpTag, QStringLiteral("确定"));
        };
        // Either outcome means the give-up was taken: the page is gone, or the cash-out notice is
        // up.
        step.succeeded = [&] { return !stage || alertOf(BigPassView::CashOutTag) != nullptr; };
    } else if (request == u"seller_getrule_largeentries") {
        list = f->openList();
        QVERIFY(BigPassFixture::loaded(list));
        // The texts are loaded without a tap of the user, so a refusal is expected to show no
        // notice. This request may also write to the table named next, which the matrix has to
        // allow.
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
        // The request goes out when a stage page opens, so each attempt closes the old page and
        // opens a new one. openRow() is used alone because openStage() would also wait for the
        // page to come to rest.
        step.act = [&] {
            f->closePagesBut(list);
            stage = f->openRow(list, 1);
        };
        step.succeeded = [&] { return stage && !stage->TaskInfoLab->text().isEmpty(); };
    } else {
        // Stage 4 shares: a refusal shows its code.
        auto model = std::make_shared<BigPassListModel>();
        // An open stage 4 is enough to get the share button: the bar of an open stage does not
        // depend on IsShow, and the amounts play no part in sharing.
        model->type_id = 4;
        model->state = 0;
        stage = new BigPassView(Kit::Screen::bounds(), model, QString(), QString(), QString(), 0, QString());
        stage->present(f->root());
        QVERIFY(BigPassFixture::idle(stage));
        // The code shows: the server's, or the client's own for a reply without a result.
        const bool noResult = fault == TestSupport::FaultKind::Http500 || fault == TestSupport::FaultKind::NoResult;
        step.refusal = TestSupport::RefusalNotice::Fixed;
        step.refusalText = noResult ? QStringLiteral("404") : QStringLiteral("9999");
        step.act = [&] { TestSupport::click(stage->NextBtn); };
        // The share sheet's mask comes up only when the address has arrived.
        step.succeeded = [&] { return stage && stage->ShareMaskView; };
    }
    // By now each branch has set the act, the success check and any expected notice; the matrix
    // runs them under the fault of this row.
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_BigPassView)
#include "tst_BigPassView.moc"
