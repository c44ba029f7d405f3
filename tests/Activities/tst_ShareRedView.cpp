// The red-packet hand-out as a seller meets it: a running hand-out with its receivers, a closed
// one showing only its picture, one not started closing the page, the phrase checks before
// anything is sent, the guest sent to log in after them, handing out with the confirmation and
// the share panel, a set phrase sent again without it, and both requests failing every way.
#include "TestMain.h"
#include "RedPacketFixture.h"
#include "LoggedInSeller.h"

#include "Account/LoginView.h"
#include "Activities/PlayEarn/RedRecordView.h"
#include "Activities/PlayEarn/RedTableViewCell.h"
#include "Activities/PlayEarn/ShareRedView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "FaultMatrix.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/UserDefaults.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

// Drives the hand-out page against a sandbox whose signed-in account decides the state it meets:
// the seed seller has a running hand-out, the merchant a closed one, the promoter one not yet
// started. A test opens the page through openHandOut, waits in running until its requests are
// done, then types and clicks as a seller would. Results are read from the page's views, from
// toasts and alerts, and from the sandbox's tables. The fixture in f must exist before the page
// opens and is dropped after each test.
class tst_ShareRedView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every test function and data row, also when a check has failed, so
    // no fixture reaches the next test.
    void cleanup() { f.reset(); }
    void runningHandOut();
    void closedHandOut();
    void notStartedClosesThePage();
    void phraseChecks_data();
    void phraseChecks();
    void guestLogsInAfterTheChecks();
    void handOutWithConfirmation();
    void theCoverLeavesWithThePage();
    void requestFaults_data();
    void requestFaults();

private:
    // Replaces the fixture with one signed in as the given account, then opens the page on it. The
    // account is the whole difference between the running, closed and not-started tests.
    ShareRedView *openHandOut(const Sandbox::SeedAccount &account = Sandbox::Seed::seller)
    {
        f = std::make_unique<RedPacketFixture>(account);
        return ShareView::open<ShareRedView>(Kit::Screen::bounds(), qint64(1));
    }
    // Ready means that the text field is built and no X_Net child is left under the page. It can't
    // serve for a closed hand-out, where the text field stays null and the wait would run out.
    static bool running(ShareRedView *page)
    {
        return TestSupport::waitFor([page] { return page->textField && page->findChildren<X_Net *>().isEmpty(); })
            && RedPacketFixture::settle();
    }
    // Giving up focus is part of typing here: the cut to ten characters happens when the field is
    // left, not while text goes in.
    static void typePhrase(ShareRedView *page, const QString &text)
    {
        AccountPageFixture::typeInto(page->textField, text);
        page->textField->resignFirstResponder();
    }
    std::unique_ptr<RedPacketFixture> f;
};

void tst_ShareRedView::runningHandOut()
{
    ShareRedView *page = openHandOut();
    QCOMPARE(page->titleName, QStringLiteral("我要发红包"));
    QVERIFY(running(page));
    QCOMPARE(page->totalLabel->text(), QStringLiteral("您有5个红包哦！"));
    QCOMPARE(page->LQLabel->text(), QStringLiteral("(已领取2/5个)"));
    QVERIFY(page->textField->isEnabled());
    QCOMPARE(page->textField->text(), QString());
    // The two rows agree with the label above, which says two of five are received.
    QCOMPARE(page->tableView->numberOfRowsInSection(0), 2);
    auto *first = static_cast<RedTableViewCell *>(page->tableView->cellForRowAtIndexPath({ 0, 0 }));
    QCOMPARE(first->moneyLabel->text(), QStringLiteral("1.5元"));
    QCOMPARE(first->nameLabel->text(), QStringLiteral("138****0001"));
    f->settle();
    TestSupport::screenshot(f->window->window(), QStringLiteral("red-hand-out-running"));
    // 发放记录 opens the records.
    TestSupport::click(page->recordLabel);
    QVERIFY(TestSupport::waitFor([this] { return !f->pages<RedRecordView>().isEmpty(); }));
}

void tst_ShareRedView::closedHandOut()
{
    ShareRedView *page = openHandOut(Sandbox::Seed::merchant);
    // The wait is for closedView, because a closed page never gets the text field that running
    // looks for.
    QVERIFY(TestSupport::waitFor([page] { return page->closedView != nullptr; }));
    QVERIFY(RedPacketFixture::settle());
    QVERIFY(!page->tableView);
    QVERIFY(!page->textField);
    f->settle();
    TestSupport::screenshot(f->window->window(), QStringLiteral("red-hand-out-closed"));
}

void tst_ShareRedView::notStartedClosesThePage()
{
    // The page destroys itself in this test, so a QPointer is needed: it turns null, where a plain
    // pointer would dangle.
    QPointer<ShareRedView> page = openHandOut(Sandbox::Seed::promoter);
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->message(), QStringLiteral("活动即将开始，敬请期待!"));
    // The tag equals the reply code that ShareRedRules reads as not started.
    QCOMPARE(alert->tag(), 2222);
    TestSupport::click(alert->buttonAtIndex(0));
    f->flush();
    QVERIFY(TestSupport::waitFor([&page] { return page.isNull(); }));
}

void tst_ShareRedView::phraseChecks_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("toast");
    QTest::newRow("three") << QStringLiteral("恭喜发") << QStringLiteral("红包口令长度小于4");
    QTest::newRow("a Latin letter") << QStringLiteral("恭喜发财a") << QStringLiteral("请输入中文");
    QTest::newRow("a full-width comma") << QStringLiteral("恭喜，发财") << QStringLiteral("请输入中文");
}

void tst_ShareRedView::phraseChecks()
{
    QFETCH(QString, phrase);
    ShareRedView *page = openHandOut();
    QVERIFY(running(page));
    typePhrase(page, phrase);
    // The requests of opening the page must be over before the count is taken, or a late one would
    // look as if the button had sent it.
    QVERIFY(f->quiet());
    const qint64 before = f->pageRequests();
    TestSupport::click(page->redButton);
    QVERIFY(TestSupport::waitFor([] { return !Kit::Toast::lastText().isEmpty(); }));
    QTEST(Kit::Toast::lastText(), "toast");
    QVERIFY(Kit::AlertView::visibleAlerts().isEmpty());
    // Nothing is sent.
    QVERIFY(f->quiet());
    // An equal count after a quiet spell shows that the refused phrase never reached the server.
    QCOMPARE(f->pageRequests(), before);
    QVERIFY(page->textField->isEnabled());
}

void tst_ShareRedView::guestLogsInAfterTheChecks()
{
    ShareRedView *page = openHandOut();
    QVERIFY(running(page));
    // The stored id is swapped after the page has loaded, so the page opens as the seller's and
    // the button then meets a guest.
    Kit::UserDefaults::standardUserDefaults().setObject(10, QStringLiteral("Sellerid"));
    // The phrase is checked first…
    typePhrase(page, QStringLiteral("恭喜发"));
    TestSupport::click(page->redButton);
    // Read without waiting: the check answers within the click itself.
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("红包口令长度小于4"));
    QVERIFY(f->pages<LoginView>().isEmpty());
    // …then the guest goes to log in, and nothing is sent.
    page->textField->setText(QString());
    typePhrase(page, QStringLiteral("恭喜发财"));
    TestSupport::click(page->redButton);
    QVERIFY(TestSupport::waitFor([this] { return !f->pages<LoginView>().isEmpty(); }));
    QVERIFY(Kit::AlertView::visibleAlerts().isEmpty());
    // The phrase column is still null, so the valid phrase was not stored on the way to the login
    // page.
    QVERIFY(f->store().value(QStringLiteral("SELECT contents FROM red_handouts WHERE seller_id = 1001")).isNull());
}

void tst_ShareRedView::handOutWithConfirmation()
{
    ShareRedView *page = openHandOut();
    QVERIFY(running(page));
    // Twelve pasted: leaving the field keeps ten.
    typePhrase(page, QStringLiteral("恭喜发财万事如意心想事成"));
    // Twelve characters went in and the last two are gone; the alert, the table and the later
    // resend all use this shortened text.
    QCOMPARE(page->textField->text(), QStringLiteral("恭喜发财万事如意心想"));
    TestSupport::click(page->redButton);
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->tag(), 11111);
    QCOMPARE(alert->message(), QStringLiteral("当前红包口令：恭喜发财万事如意心想"));
    // "我还要改改" changes nothing.
    TestSupport::click(alert->buttonAtIndex(0));
    // The field stays editable after the first button, so the phrase is locked by sending and not
    // by asking.
    QVERIFY(page->textField->isEnabled());
    TestSupport::click(page->redButton);
    alert = waitForAlert();
    TestSupport::click(alert->buttonAtIndex(1));
    // The cover appears once the request has been answered, which makes it the sign that the
    // checks below may start.
    QVERIFY(TestSupport::waitFor([page] { return !page->submitView.isNull(); }));
    QVERIFY(!page->textField->isEnabled());
    QCOMPARE(page->textField->textColor(), QColor(Qt::red));
    // The table holds the ten characters shown in the field, not the twelve that were typed.
    QCOMPARE(f->store().value(QStringLiteral("SELECT contents FROM red_handouts WHERE seller_id = 1001")).toString(),
             QStringLiteral("恭喜发财万事如意心想"));
    QVERIFY(page->sharePanel->url.contains(QStringLiteral("share_id=")));
    // Kept so that the second hand-out can be compared with it.
    const QString link = page->sharePanel->url;
    QCOMPARE(page->sharePanel->center(), SharePanelSlide::shownCentre());
    // A tap on the cover lowers the panel.
    TestSupport::click(page->submitView);
    // No wait here: the cover must be gone by the time the click returns.
    QVERIFY(page->submitView.isNull());
    // The set phrase goes again at once, without the confirmation, and answers the same share.
    const qint64 records = f->store().value(QStringLiteral("SELECT COUNT(*) FROM red_share_records")).toLongLong();
    TestSupport::click(page->redButton);
    QVERIFY(TestSupport::waitFor([page] { return !page->submitView.isNull(); }));
    QVERIFY(Kit::AlertView::visibleAlerts().isEmpty());
    QCOMPARE(page->sharePanel->url, link);
    // An unchanged count shows that sending the set phrase again added no share record.
    QCOMPARE(f->store().value(QStringLiteral("SELECT COUNT(*) FROM red_share_records")).toLongLong(), records);
}

void tst_ShareRedView::theCoverLeavesWithThePage()
{
    ShareRedView *page = openHandOut();
    QVERIFY(running(page));
    typePhrase(page, QStringLiteral("恭喜发财"));
    TestSupport::click(page->redButton);
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    TestSupport::click(alert->buttonAtIndex(1));
    QVERIFY(TestSupport::waitFor([page] { return !page->submitView.isNull(); }));
    // The cover is watched through its own pointer because the page, and its submitView with it,
    // may be gone after the removal below.
    QPointer<Kit::View> cover(page->submitView);
    // The cover sits on the root view and not on the page, so removing the page does not take it
    // along as a child would be; the page has to remove it itself.
    QCOMPARE(cover->parentWidget(), static_cast<QWidget *>(ShareMethod::getRootView()));
    // A push jump closes the pages on the root view while the panel is up: the cover goes too,
    // so that the tab under it takes taps again.
    const QPoint middle(int(Kit::Screen::width() / 2), 200);
    page->removeFromSuperview();
    // Checked before queued work runs: the cover may still exist at this moment, but it must
    // already be hidden.
    QVERIFY(!cover || !cover->isVisible());
    QVERIFY(TestSupport::runQueued());
    // childAt passes over hidden widgets, so it returns what a tap at this point would hit.
    QWidget *under = ShareMethod::getRootView()->childAt(middle);
    QVERIFY(!cover || (under != cover.data() && !cover->isVisible()));
}

void tst_ShareRedView::requestFaults_data()
{
    FaultMatrix::addRows({ QStringLiteral("get_receive_list"), QStringLiteral("add_red") });
}

void tst_ShareRedView::requestFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    // The act below closes the page and opens another. The lambdas hold this variable by reference
    // and so see the new page, or null if it is gone.
    QPointer<ShareRedView> page = openHandOut();
    FaultStep step;
    step.service = QStringLiteral("RedCompetitionService");
    step.action = request;
    // Names the table that is allowed to change while a fault is played.
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (request == u"get_receive_list") {
        QVERIFY(running(page));
        step.refusal = TestSupport::RefusalNotice::Fixed;
        step.refusalText = QStringLiteral("哟，姿势不对，再来一次！");
        // A refusal and a missing reply are both expected to show the same fixed text.
        step.noReplyNotice = step.refusalText;
        step.act = [&] {
            // This request goes out when the page opens, so repeating it means closing the page
            // and opening a fresh one.
            page->back();
            page = ShareView::open<ShareRedView>(Kit::Screen::bounds(), qint64(1));
        };
        step.succeeded = [&] { return page && page->textField != nullptr; };
    } else {
        QVERIFY(running(page));
        typePhrase(page, QStringLiteral("恭喜发财"));
        step.act = [&] {
            TestSupport::click(page->redButton);
            // The alert may fail to appear; then nothing is clicked and the step's success check
            // decides the result.
            if (Kit::AlertView *alert = waitForAlert())
                TestSupport::click(alert->buttonAtIndex(1));
        };
        // The phrase is locked after any reply: the second try goes without the confirmation.
        step.retry = [&] { TestSupport::click(page->redButton); };
        // The page is tested first because the QPointer may have turned null.
        step.succeeded = [&] { return page && !page->submitView.isNull(); };
    }
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_ShareRedView)
#include "tst_ShareRedView.moc"
