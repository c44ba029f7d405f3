// The wealth-task web page as a seller meets it, opened with its task as the activities would:
// the task's page with "#" read as "&", the share panel with the shop's link raised once and
// lowered by a tap above it, refusals and an empty detail without a panel, a panel that goes
// with its page, and the fault matrix on the detail request.
#include "TestMain.h"
#include "ShareTaskFixture.h"

#include "Common/ShopAndGoodsShareView.h"
#include "FaultMatrix.h"
#include "Kit/Screen.h"
#include "Kit/WebView.h"
#include "Platform/ShareLoginClient.h"
#include "Promotion/PartnerInvitationPlanView.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

namespace {

// The ids of the tasks that init() seeds. This one has two "#" in its link and an empty share
// address, so its shared link must be built from the link itself.
constexpr int planWithHashes = 1080001;
constexpr int planWithShareUrl = 1080002;
// The task exists but gets no detail row, which makes its reply empty instead of refused.
constexpr int planWithoutDetail = 1080003;

} // namespace

// Qt Test runs init() and cleanup() around every data row, so each row has its own sandbox and its
// counts of shares, reports and requests start anew. A test opens a page with openPlan(), waits in
// answered(), and then compares the page's fields with what the sandbox has recorded.
class tst_PartnerInvitationPlanView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The page's bounds and the panel's expected centres both rest on this size, so it is set
        // before any page opens.
        Kit::Screen::setSize(QSizeF(375, 667));
        f = std::make_unique<ShareTaskFixture>();
        const QString base = f->sandbox.server().baseUrl();
        auto &store = f->store();
        store.exec(QStringLiteral("INSERT INTO wealth_tasks (Id, type_id, name, state, sort_order) VALUES"
                                  " (?, 3, '合伙人邀请计划', 1, 90), (?, 3, '合伙人招募', 1, 91), (?, 3, '空计划', 1, 92)"),
                   { planWithHashes, planWithShareUrl, planWithoutDetail });
        // The bound values fill the two rows in turn: task, link and image for the first, then
        // task, link and share address for the second. A column added to one row shifts all the
        // values after it.
        store.exec(QStringLiteral("INSERT INTO wealth_task_details (Id, task_id, name, is_activity, linkurl, imgurl, descrip, share_url)"
                                  " VALUES (1080011, ?, '邀请伙伴开店', 1, ?, ?, '一起开店赚钱', ''),"
                                  " (1080012, ?, '招募合伙人', 1, ?, '', '招募说明', ?)"),
                   { planWithHashes, QString(base + QStringLiteral("/rules.html?plan=1#ref=2#x=3")),
                     QString(base + QStringLiteral("/images/task-plan.png")), planWithShareUrl,
                     QString(base + QStringLiteral("/rules.html#plan")), QString(base + QStringLiteral("/share.html")) });
    }
    void cleanup() { f.reset(); }
    void detailLoadsAndPanelCarriesTheShopLink_data();
    void detailLoadsAndPanelCarriesTheShopLink();
    void refusedAndEmptyDetailGiveNoPanel_data();
    void refusedAndEmptyDetailGiveNoPanel();
    void weChatShareReportsOnce_data();
    void weChatShareReportsOnce();
    void panelGoesWithThePage();
    void detailFaults_data();
    void detailFaults();

private:
    // The task is built by hand with one fixed name whatever the id. The page's title therefore
    // comes from this object and not from the store, where planWithShareUrl has another name.
    PartnerInvitationPlanView *openPlan(int taskId)
    {
        auto task = std::make_shared<WealthTask>();
        task->Id = taskId;
        task->type_id = 3;
        task->state = 1;
        task->task_name = QStringLiteral("合伙人邀请计划");
        return ShareView::open<PartnerInvitationPlanView>(Kit::Screen::bounds(), task);
    }
    // A reply is counted for a refusal and an empty detail too, so true means only that the
    // request was answered and the page has settled. Callers must still check for the detail or
    // the panel.
    static bool answered(PartnerInvitationPlanView *page)
    {
        return TestSupport::waitFor([page] { return page->replies > 0; }) && AccountPageFixture::settle();
    }
    // Searches the whole root and not one page, so a panel that stayed in the window after its
    // page left is counted as well.
    int panelsInWindow() const { return int(f->root()->findChildren<ShopAndGoodsShareView *>().size()); }

    std::unique_ptr<ShareTaskFixture> f;
};

// Qt Test calls this before init(), when there is no fixture to ask for the server's address. The
// rows hold only the part after it, and the test puts the address in front.
void tst_PartnerInvitationPlanView::detailLoadsAndPanelCarriesTheShopLink_data()
{
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("loaded");  // after the sandbox's address
    QTest::addColumn<QString>("shared");
    // Both "#" of the stored link become "&". The result already has a "?", so the shop's id joins
    // with "&".
    QTest::newRow("hashes, no share address") << planWithHashes << "/rules.html?plan=1&ref=2&x=3"
                                              << "/rules.html?plan=1&ref=2&x=3&shopid=1001";
    QTest::newRow("share address without ?") << planWithShareUrl << "/rules.html&plan" << "/share.html?shopid=1001";
}

void tst_PartnerInvitationPlanView::detailLoadsAndPanelCarriesTheShopLink()
{
    QFETCH(int, task);
    QFETCH(QString, loaded);
    QFETCH(QString, shared);
    const QString base = f->sandbox.server().baseUrl();
    PartnerInvitationPlanView *page = openPlan(task);
    QCOMPARE(page->titleName, QStringLiteral("合伙人邀请计划"));
    QVERIFY(answered(page));
    QVERIFY(page->wealthTaskDetail);
    // The detail's own linkurl holds the rewritten address, no longer the stored one with "#".
    QCOMPARE(page->wealthTaskDetail->linkurl, base + loaded);
    QVERIFY(TestSupport::waitFor([&] { return page->webView->url().toString().startsWith(base); }));
    QVERIFY(page->ShareView);
    QCOMPARE(page->ShareView->url, base + shared);
    QCOMPARE(page->ShareView->type, 1);
    QCOMPARE(page->ShareView->parentWidget(), page);
    QCOMPARE(page->disclaimerLabel->text(),
             QStringLiteral("声明:本活动由“Tovima”主办，苹果公司与本应用相关的任何活动无关，不对抽奖或活动承担任何法律责任。"));

    // Two taps raise it once; a tap above it lowers it.
    TestSupport::click(page->shareButton);
    // Nothing settles between the two taps, so the second arrives before the first has been waited
    // for.
    TestSupport::click(page->shareButton);
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(page->ShareViewShow);
    // Raised, the panel's centre is 115 above the bottom edge, at 667 - 115 = 552. Lowered, it is
    // as far below the edge, at 782.
    QCOMPARE(page->ShareView->center(), QPointF(375 / 2.0, 667 - 115));
    // The count is 0 if submitView is null or has left the page, so this checks that the view
    // taking the tap above the panel is in place.
    QCOMPARE(page->findChildren<Kit::View *>().count(page->submitView.data()), 1);
    if (task == planWithHashes)
        TestSupport::screenshot(f->window->window(), QStringLiteral("PartnerInvitationPlanView-panel"));
    TestSupport::click(page->submitView);
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(!page->ShareViewShow);
    QVERIFY(page->submitView.isNull());
    QCOMPARE(page->ShareView->center(), QPointF(375 / 2.0, 667 + 115));
}

// The first id is not among the seeded tasks and brings the service's message. The second task
// exists without a detail, and the page must stay silent.
void tst_PartnerInvitationPlanView::refusedAndEmptyDetailGiveNoPanel_data()
{
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("toast");
    QTest::newRow("refused") << 1089999 << "任务不存在";
    QTest::newRow("empty Data") << planWithoutDetail << "";
}

void tst_PartnerInvitationPlanView::refusedAndEmptyDetailGiveNoPanel()
{
    QFETCH(int, task);
    QFETCH(QString, toast);
    // Cleared before the page opens, so that the text compared below can only come from this load.
    Kit::Toast::clearLastText();
    PartnerInvitationPlanView *page = openPlan(task);
    QVERIFY(answered(page));
    QCOMPARE(Kit::Toast::lastText(), toast);
    QVERIFY(!page->wealthTaskDetail);
    QVERIFY(!page->ShareView);
    // With no panel to raise, the tap must leave no trace: no raised flag and no submitView.
    TestSupport::click(page->shareButton);
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(!page->ShareViewShow);
    QVERIFY(page->submitView.isNull());
    QCOMPARE(panelsInWindow(), 0);
}

// Target and response travel as plain ints, which need no meta type of their own, and the target
// is cast back at the tap. The cancelled row still hands one share to the client, but must report
// nothing.
void tst_PartnerInvitationPlanView::weChatShareReportsOnce_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("response");
    QTest::addColumn<int>("reports");
    using Target = ShopAndGoodsShareView::Target;
    const int ok = Platform::ShareLoginClient::Success;
    QTest::newRow("WeChat friends") << int(Target::WXSession) << ok << 1;
    QTest::newRow("WeChat timeline") << int(Target::WXTimeLine) << ok << 1;
    QTest::newRow("WeChat cancelled")
        << int(Target::WXSession) << int(Platform::ShareLoginClient::Cancel) << 0;
}

void tst_PartnerInvitationPlanView::weChatShareReportsOnce()
{
    QFETCH(int, target);
    QFETCH(int, response);
    QFETCH(int, reports);
    const QString base = f->sandbox.server().baseUrl();
    // The answer is set before the panel is tapped, because the share asks for it then.
    f->social->setShareResponse(response);
    PartnerInvitationPlanView *page = openPlan(planWithHashes);
    QVERIFY(answered(page));
    QVERIFY(page->ShareView);
    TestSupport::click(page->shareButton);
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(page->ShareViewShow);
    TestSupport::click(page->ShareView->buttonForTarget(ShopAndGoodsShareView::Target(target)));

    // The shop's link went out once, and the panel went down with the tap.
    QCOMPARE(f->social->shares().size(), 1);
    QCOMPARE(f->social->shares().first().content.url,
             base + QStringLiteral("/rules.html?plan=1&ref=2&x=3&shopid=1001"));
    const auto shareReports = [&] {
        return f->number(QStringLiteral(
            "SELECT COUNT(*) FROM task_reports WHERE seller_id = 1001 AND t_type = 3226"));
    };
    // The wait accepts more reports than expected, so that a surplus fails in the exact comparison
    // after quiet(). A cancelled share has no report to wait for.
    if (reports > 0)
        QVERIFY(TestSupport::waitFor([&] { return shareReports() >= reports; }));
    // Whatever the page would send more has reached the services by then.
    QVERIFY(f->quiet());
    QCOMPARE(shareReports(), qint64(reports));
    // Rows and requests are counted apart: a repeated request that added no row would show only
    // here.
    QCOMPARE(f->requestsOf(QStringLiteral("set_total_task_finished")), reports);
    QVERIFY(!page->ShareViewShow);
    QVERIFY(page->submitView.isNull());
}

// In odd rounds the page closes right after the tap that raises its panel, with no settling
// between, and in even rounds with the panel still down.
void tst_PartnerInvitationPlanView::panelGoesWithThePage()
{
    for (int i = 0; i < 10; ++i) {
        PartnerInvitationPlanView *page = openPlan(planWithHashes);
        QVERIFY(answered(page));
        QVERIFY(page->ShareView);
        if (i % 2)
            TestSupport::click(page->shareButton);
        QPointer<PartnerInvitationPlanView> closing(page);
        page->back();
        // A closed page may be deleted or merely detached, and either will do. The QPointer turns
        // null on deletion, so the parent is never read from a dead page.
        QVERIFY(TestSupport::waitFor([&] { return closing.isNull() || !closing->parentWidget(); }));
    }
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(panelsInWindow(), 0);
}

void tst_PartnerInvitationPlanView::detailFaults_data()
{
    FaultMatrix::addRows();
}

void tst_PartnerInvitationPlanView::detailFaults()
{
    QFETCH(FaultKind, fault);
    PartnerInvitationPlanView *page = nullptr;
    FaultStep step;
    step.action = QStringLiteral("get_wealth_detail_task");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // The matrix may run this again, so the page of the earlier attempt is taken down before a new
    // one opens.
    step.act = [&] {
        if (page)
            page->removeFromSuperview();
        page = openPlan(planWithHashes);
    };
    step.succeeded = [&] { return page && page->ShareView; };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // One panel in the window means that the pages of earlier attempts took theirs with them.
    QCOMPARE(panelsInWindow(), 1);
}

MALL_TEST_MAIN(tst_PartnerInvitationPlanView)
#include "tst_PartnerInvitationPlanView.moc"
