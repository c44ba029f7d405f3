// The user's promoter as the user meets it: who the promoter is with rank, medal, badge and
// contact fields (a certified diamond promoter, an initial one without e-mail, nobody), a call
// button that calls nothing before the reply and asks once per tap after it, through one web
// view, and the request under every fault.
#include "PromotionFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "FaultMatrix.h"
#include "Kit/AlertView.h"
#include "Kit/Control.h"
#include "Kit/ImageView.h"
#include "Kit/PhoneCall.h"
#include "Kit/WebView.h"
#include "Promotion/ContactPromotionView.h"

// Opens the promoter page for seeded accounts and compares what it shows once the reply to
// get_expand_info is in. The page starts without a tap area for calling and gets one when the
// reply names a promoter who can be called, so callTapArea marks the point from which a tap works.
// A tap records an asked number and shows an alert; the call is recorded as placed once the
// alert's call button is tapped.
class tst_ContactPromotionView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The call record is static, so it is emptied before each row to keep one test's calls out of
    // the next.
    void init() { Kit::PhoneCall::clearRecord(); }
    void cleanup() { AccountPageFixture::settle(); }
    void promoterShown_data();
    void promoterShown();
    void callOnlyAfterTheReply();
    void requestSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void requestSurvivesFaults();
};

void tst_ContactPromotionView::promoterShown_data()
{
    QTest::addColumn<int>("who");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("rank");
    QTest::addColumn<bool>("medal");
    QTest::addColumn<bool>("armed");
    QTest::newRow("diamond promoter") << 0 << "小李优选" << "13800000001" << "xiaoli@mall.example" << "钻石推广" << true << true;
    QTest::newRow("initial, no e-mail") << 1 << "推广员老王" << "13800000003" << "未填写" << "初始认证推广" << false << true;
    // Without a promoter the name stays empty while phone and e-mail show the placeholder, the
    // medal view stays visible and no tap area is made.
    QTest::newRow("no promoter") << 2 << "" << "未填写" << "未填写" << "" << true << false;
}

void tst_ContactPromotionView::promoterShown()
{
    QFETCH(int, who);
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(QString, email);
    QFETCH(QString, rank);
    QFETCH(bool, medal);
    QFETCH(bool, armed);
    // The column who is an index into this array, so the order here must match the rows of
    // promoterShown_data.
    const Sandbox::SeedAccount accounts[] = { PromotionFixture::partner1025, PromotionFixture::downline, Sandbox::Seed::seller };
    PromotionFixture f(accounts[who]);
    auto *page = f.open<ContactPromotionView>(Kit::Screen::bounds(), qint64(1));
    QCOMPARE(page->titleLabel->text(), QStringLiteral("联系推广"));
    // Waits for the reply and not for the tap area, which never comes in the row without a
    // promoter.
    QVERIFY(TestSupport::waitFor([&] { return page->replied; }));
    QVERIFY(f.quiet());
    QCOMPARE(page->nameLabel->text(), name);
    QCOMPARE(page->phoneLabel->text(), phone);
    QCOMPARE(page->emailLabel->text(), email);
    QCOMPARE(page->rankLabel->text(), rank);
    QCOMPARE(!page->rankImageView->isHidden(), medal);
    QCOMPARE(page->callTapArea != nullptr, armed);
    if (rank == u"初始认证推广") {
        // Centred across the screen under the avatar.
        QCOMPARE(page->rankLabel->frame(), QRectF(0, page->imageView->frame().bottom() + 10, Kit::Screen::width(), 30));
    }
    f.screenshot(QStringLiteral("promoter-%1").arg(who));
}

void tst_ContactPromotionView::callOnlyAfterTheReply()
{
    PromotionFixture f(PromotionFixture::partner1025);
    // Set before the page is opened, because the page sends its request on opening and would
    // otherwise be answered without the delay.
    f.delayNext(QStringLiteral("get_expand_info"), 1500);
    auto *page = f.open<ContactPromotionView>(Kit::Screen::bounds(), qint64(1));
    // Before the reply the call button takes no call.
    TestSupport::click(page->phoneImageView);
    // Lets work queued by the tap run first, so that a call started a little later would still be
    // caught by the two checks below.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!page->phoneCallWebView);
    QVERIFY(Kit::PhoneCall::askedNumbers().isEmpty());
    QVERIFY(TestSupport::waitFor([&] { return page->callTapArea != nullptr; }));
    TestSupport::click(page->callTapArea);
    // The tap records the number as asked at once; it counts as placed after the alert is
    // answered.
    QCOMPARE(Kit::PhoneCall::askedNumbers(), QStringList { QStringLiteral("13800000001") });
    Kit::AlertView *ask = waitForAlert();
    QVERIFY(ask);
    QCOMPARE(ask->title(), QStringLiteral("13800000001"));
    QCOMPARE(ask->buttonTitleAtIndex(0), QStringLiteral("取消"));
    QCOMPARE(ask->buttonTitleAtIndex(1), QStringLiteral("呼叫"));
    TestSupport::click(ask->buttonAtIndex(1));
    QCOMPARE(Kit::PhoneCall::placedCalls(), QStringList { QStringLiteral("13800000001") });
    // A second tap asks again through the same web view; 取消 places nothing.
    QPointer<Kit::WebView> first = page->phoneCallWebView;
    QVERIFY(first);
    // The web view has no size, so it covers nothing on the page.
    QCOMPARE(first->frame().size(), QSizeF(0, 0));
    // The first alert has to be gone before the second tap, or waitForAlert could hand back the
    // old one.
    QVERIFY(TestSupport::waitFor([] { return Kit::AlertView::visibleAlerts().isEmpty(); }));
    TestSupport::click(page->callTapArea);
    QCOMPARE(page->phoneCallWebView, first);
    QCOMPARE(Kit::PhoneCall::askedNumbers().size(), 2);
    Kit::AlertView *again = waitForAlert();
    QVERIFY(again);
    TestSupport::click(again->buttonAtIndex(0));
    // Two taps asked, but cancelling the second leaves the one placed call.
    QCOMPARE(Kit::PhoneCall::placedCalls().size(), 1);
}

void tst_ContactPromotionView::requestSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    PromotionFixture f(PromotionFixture::partner1025);
    ContactPromotionView *page = nullptr;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.action = QStringLiteral("get_expand_info");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.act = [&] { page = f.open<ContactPromotionView>(Kit::Screen::bounds(), qint64(1)); };
    // Asks again on the same page instead of opening a new one, so a failed request must leave the
    // page able to load later.
    step.retry = [&] { page->getData(); };
    // The tap area shows that the reply was read and not merely received; the check of page covers
    // the time before act has run.
    step.succeeded = [&] { return page && page->callTapArea != nullptr; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    QCOMPARE(page->phoneLabel->text(), QStringLiteral("13800000001"));
}

MALL_TEST_MAIN(tst_ContactPromotionView)
#include "tst_ContactPromotionView.moc"
