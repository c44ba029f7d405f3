// The partner invitation as a seller meets it: the poster and its button, no, one and three share
// records (the choice sheet in reply order with subtitles, the first marked; a dismissed sheet
// shares nothing), "#" made "&" on the way to the panel, the two panel geometries with the poster
// tap that hides them, a timeline share reported once and a cancelled one not at all, a poster that
// does not load, and the request under every fault.
#include "PromotionFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Common/ShopAndGoodsShareView.h"
#include "FaultMatrix.h"
#include "Kit/ActionSheet.h"
#include "Kit/Control.h"
#include "Kit/ImageView.h"
#include "Kit/ScrollView.h"
#include "Platform/TestShareLoginClient.h"
#include "Promotion/QDDView.h"

namespace {

// posterDone also becomes true when the picture fails to load, so settled does not mean loaded;
// posterLoaded tells that. Without MainScorll there is no poster to wait for, and the reply alone
// is enough.
bool posterSettled(const QDDView *page)
{
    return page->replied && (page->posterDone || !page->MainScorll);
}

// Gives null when no sheet is up, since last() must not be called on an empty list.
Kit::ActionSheet *shownSheet()
{
    const auto sheets = Kit::ActionSheet::visibleSheets();
    return sheets.isEmpty() ? nullptr : sheets.last();
}

} // namespace

class tst_QDDView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { AccountPageFixture::settle(); }
    void shareRecords_data();
    void shareRecords();
    void panelGeometry_data();
    void panelGeometry();
    void timelineShareReportsOnce_data();
    void timelineShareReportsOnce();
    void noPosterNoButton();
    // Without action names, the fault is the one column that the test needs to fetch.
    void requestSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void requestSurvivesFaults();
};

// who is an index into the accounts array of the test, so the two orders must stay in step. The
// accounts have three, one and no share records, which take the three ways the button can go.
void tst_QDDView::shareRecords_data()
{
    QTest::addColumn<int>("who");
    QTest::addColumn<QStringList>("rows"); // the choice sheet's rows; empty: no sheet
    QTest::addColumn<int>("choose"); // the row chosen; -1 the cancel button
    QTest::addColumn<QString>("link"); // after the base address; empty: no panel
    QTest::addColumn<QString>("title");
    const QStringList three { "微信好友邀请", "海报邀请", "店铺邀请" };
    QTest::newRow("three: the second") << 0 << three << 1 << "/share.html?poster=1001" << "伙伴专属海报";
    QTest::newRow("three: the first, # made &") << 0 << three << 0 << "/share.html?seller_id=1001&from=invite" << "邀请你成为我的伙伴";
    QTest::newRow("three: dismissed") << 0 << three << -1 << "" << "";
    QTest::newRow("one: at once") << 1 << QStringList() << 0 << "/share.html?seller_id=1002" << "邀请你成为我的伙伴";
    QTest::newRow("none: nothing") << 2 << QStringList() << 0 << "" << "";
}

// The button is tapped, then either the sheet is read and answered or its absence is checked, and
// last the panel is compared with the record that the choice should have picked.
void tst_QDDView::shareRecords()
{
    QFETCH(int, who);
    QFETCH(QStringList, rows);
    QFETCH(int, choose);
    QFETCH(QString, link);
    QFETCH(QString, title);
    // Index 0 is the account with three records, 1 the one with a single record, 2 the one
    // without.
    const Sandbox::SeedAccount accounts[] = { Sandbox::Seed::seller, Sandbox::Seed::merchant, Sandbox::Seed::promoter };
    PromotionFixture f(accounts[who]);
    auto *page = f.open<QDDView>(Kit::Screen::bounds(), qint64(1));
    QCOMPARE(page->titleLabel->text(), QStringLiteral("推荐伙伴 拿私房钱"));
    QVERIFY(TestSupport::waitFor([&] { return posterSettled(page); }));
    QVERIFY(page->posterLoaded);
    QVERIFY(page->shareButton);
    // The poster at its scaled height: 750 × 1100 at the screen's width.
    QCOMPARE(page->BackIMG->frame().height(), Kit::Screen::width() / 750 * 1100);
    TestSupport::click(page->shareButton);
    if (!rows.isEmpty()) {
        Kit::ActionSheet *sheet = shownSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->title(), QString());
        QStringList shown;
        // Asks for just the expected rows; the cancel button is reached through its own index
        // below.
        for (int i = 0; i < rows.size(); ++i)
            shown << sheet->buttonTitleAtIndex(i);
        QCOMPARE(shown, rows);
        QCOMPARE(sheet->subtitleAtIndex(1), QStringLiteral("朋友圈里更醒目"));
        QCOMPARE(sheet->markedButtonIndex(), 0);
        f.screenshot(QStringLiteral("invitation-choice"));
        // A choice of -1 is no row and is turned into the index of the cancel button.
        TestSupport::click(sheet->buttonAtIndex(choose < 0 ? sheet->cancelButtonIndex() : choose));
    } else {
        // A sheet opened by queued work would be missed by a check made straight after the tap.
        QVERIFY(TestSupport::runQueued());
        QVERIFY(!shownSheet());
    }
    QVERIFY(TestSupport::runQueued());
    // No panel is created in these cases, so the checks below would have no object to read.
    if (link.isEmpty()) {
        QVERIFY(!page->ShareView);
        return;
    }
    QVERIFY(page->ShareView);
    // The base address is taken from the running server, so the data rows hold just the part after
    // it.
    QCOMPARE(page->ShareView->url, f.sandbox.server().baseUrl() + link);
    QCOMPARE(page->ShareView->title, title);
    QCOMPARE(page->ShareView->type, 2);
    QVERIFY(!page->ShareView->url.contains('#'));
}

void tst_QDDView::panelGeometry_data()
{
    QTest::addColumn<bool>("compact");
    QTest::newRow("full") << false;
    QTest::newRow("compact") << true;
}

// Shown, the panel's lower edge lies on the screen's; hidden, its upper edge does. With a screen
// height H of 600 the full panel is 400 high and runs from 200 to 600 around its centre at 400,
// then from 600 to 1000 around 800. The compact one is 230 high, so its centre lies 115 above or
// below the lower edge.
void tst_QDDView::panelGeometry()
{
    QFETCH(bool, compact);
    const double H = Kit::Screen::height();
    // This account has one share record, so the tap leads to the panel with no sheet in between.
    PromotionFixture f(Sandbox::Seed::merchant);
    auto *page = f.open<QDDView>(Kit::Screen::bounds(), qint64(1));
    // Set before the share button is tapped, as the panel is created by that tap and takes the
    // flag over then.
    page->setIsfromDaChuangGuan(compact);
    QVERIFY(TestSupport::waitFor([&] { return posterSettled(page); }));
    TestSupport::click(page->shareButton);
    QVERIFY(TestSupport::waitFor([&] { return page->ShareView != nullptr; }));
    ShopAndGoodsShareView *panel = page->ShareView;
    QCOMPARE(panel->IsFromDaChuangGuan, compact);
    QCOMPARE(panel->frame().height(), compact ? 230.0 : H * 2 / 3);
    QCOMPARE(panel->center().y(), compact ? H - 115 : H * 2 / 3);
    f.screenshot(compact ? QStringLiteral("invitation-compact-panel") : QStringLiteral("invitation-full-panel"));
    // A tap on the poster takes it away; the next share shows the same panel again.
    TestSupport::clickAt(page->BackIMG, QPoint(20, 20));
    QCOMPARE(panel->center().y(), compact ? H + 115 : H * 4 / 3);
    TestSupport::click(page->shareButton);
    // The pointer is compared because hiding must only move the panel, not destroy it. The page
    // keeps using the same one.
    QCOMPARE(page->ShareView, panel);
    QCOMPARE(panel->center().y(), compact ? H - 115 : H * 2 / 3);
    // The direct call has to end at the same place as the tap on the poster.
    page->HideShareView();
    QCOMPARE(panel->center().y(), compact ? H + 115 : H * 4 / 3);
}

// The social client's answer decides the report: a success is reported once, a cancel gives no
// report.
void tst_QDDView::timelineShareReportsOnce_data()
{
    QTest::addColumn<int>("response");
    QTest::addColumn<int>("reports");
    QTest::newRow("shared") << int(Platform::ShareLoginClient::Success) << 1;
    QTest::newRow("cancelled") << int(Platform::ShareLoginClient::Cancel) << 0;
}

void tst_QDDView::timelineShareReportsOnce()
{
    QFETCH(int, response);
    QFETCH(int, reports);
    PromotionFixture f(Sandbox::Seed::merchant);
    // Set before the tap, so the client already has its answer when the share reaches it.
    f.social->setShareResponse(response);
    auto *page = f.open<QDDView>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(TestSupport::waitFor([&] { return posterSettled(page); }));
    TestSupport::click(page->shareButton);
    QVERIFY(TestSupport::waitFor([&] { return page->ShareView != nullptr; }));
    Kit::Button *timeline = page->ShareView->buttonForTarget(ShopAndGoodsShareView::Target::WXTimeLine);
    QVERIFY(timeline);
    TestSupport::click(timeline);
    // Lets a second report arrive, if there is one, before the reports are counted.
    QVERIFY(f.quiet());
    // The share reaches the client in the cancelled case too, so a count of 0 reports below comes
    // from the answer and not from a share that was never started.
    QCOMPARE(f.social->shares().size(), 1);
    QCOMPARE(f.sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM task_reports WHERE seller_id = 1002 AND t_type = 3227")).toInt(),
             reports);
    // The panel went down as the target was tapped.
    QCOMPARE(page->ShareView->center().y(), Kit::Screen::height() * 4 / 3);
}

// A missing picture still ends the wait, through posterDone, but leaves the page without a share
// button.
void tst_QDDView::noPosterNoButton()
{
    PromotionFixture f(Sandbox::Seed::merchant);
    // The poster's picture is gone from the mall.
    f.sandbox.server().store().exec(QStringLiteral("DELETE FROM sandbox_settings WHERE key = 'invitation_poster'"));
    auto *page = f.open<QDDView>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(TestSupport::waitFor([&] { return posterSettled(page); }));
    QVERIFY(!page->posterLoaded);
    QVERIFY(!page->shareButton);
    // The scroll view is there, so the wait ended because the poster was done and not because the
    // page was never built.
    QVERIFY(page->MainScorll);
}

void tst_QDDView::requestSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    PromotionFixture f(Sandbox::Seed::merchant);
    QDDView *page = nullptr;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("AddressService");
    step.action = QStringLiteral("get_sharemitl_url");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.act = [&] { page = f.open<QDDView>(Kit::Screen::bounds(), qint64(1)); };
    // Asks again on the page that is already open instead of opening another.
    step.retry = [&] { page->GetDataFromNet(); };
    // MainScorll is the sign of a reply that was used. posterSettled would not do here, as it also
    // accepts a reply that built nothing.
    step.succeeded = [&] { return page && page->MainScorll != nullptr; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    // The matrix is satisfied once the scroll view exists, while the poster loads after that and
    // brings the button with it.
    QVERIFY(TestSupport::waitFor([&] { return posterSettled(page) && page->shareButton; }));
}

MALL_TEST_MAIN(tst_QDDView)
#include "tst_QDDView.moc"
