// The agreement and the FAQ as a merchant meets them: the pages they load from the mall's web
// root, "同意并继续" in place of the agreement, and the way back.
#include "PublishFixture.h"
#include "TestMain.h"

#include "Bounty/Publish/MoneyRewardFAndQ.h"
#include "Bounty/Publish/MoneyRewardServiceProtocolView.h"
#include "Bounty/Publish/MoneyRewardSubmitStepOne.h"
#include "Common/WebHosts.h"
#include "Kit/Settings.h"
#include "Kit/WebView.h"

#include <QSignalSpy>

#include <QPointer>

// Drives the agreement page and the FAQ page against the sandbox, with a fresh PublishFixture in
// each slot. A page that is expected to close is held in a QPointer, since a plain pointer would
// dangle and could not show that the page is gone.
class tst_MoneyRewardServiceProtocolView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void agreementLoadsAndLeadsToTheForm();
    void backLeavesTheDraftAlone();
    void failedLoadLeavesItEmptyAndUsable();
    void faqFromTheForm();
};

void tst_MoneyRewardServiceProtocolView::agreementLoadsAndLeadsToTheForm()
{
    PublishFixture f;
    auto draft = f.storeDraftOf(860006);
    PublishDraft::prepareRepublish(*draft);
    auto *page = ShareView::open<MoneyRewardServiceProtocolView>(Kit::Screen::bounds(), 1);
    const QString address = WebHosts::webHost() + QStringLiteral("/agreement/shangjin_service_agreement.html");
    QCOMPARE(MoneyRewardServiceProtocolView::address(), address);
    // The comparison above builds both sides from the same webHost(), so it would still pass if
    // the host ended in a slash. This check catches the double slash that would result.
    QVERIFY(!address.contains(QStringLiteral("//agreement")));
    // The title comes from the loaded document, so it shows that the content arrived and not just
    // that a load began.
    QVERIFY(TestSupport::waitFor([page] { return page->webView->title() == u"赏金任务服务使用协议"; }));
    // The button sits flush with the bottom edge: on a screen 667 high its top is at 617.
    QCOMPARE(page->agreeButton->frame(), QRectF(0, Kit::Screen::height() - 50, Kit::Screen::width(), 50));
    TestSupport::screenshot(f.window->window(), QStringLiteral("publish-agreement"));

    QPointer<MoneyRewardServiceProtocolView> agreement(page);
    TestSupport::click(page->agreeButton);
    PublishFixture::flush();
    QVERIFY(!agreement);
    // The form starts from the task published again: its texts, no id, no state.
    auto *form = f.topOf<MoneyRewardSubmitStepOne>();
    QVERIFY(form);
    QCOMPARE(form->TitleTextFiled->text(), QStringLiteral("双十一晒单有礼"));
    QVERIFY(form->TelTextFiled && form->TelTextFiled->text().isEmpty());
    QVERIFY(!form->cancelButton);
    QVERIFY(PublishDraft::current()->t_id.isEmpty());
}

void tst_MoneyRewardServiceProtocolView::backLeavesTheDraftAlone()
{
    PublishFixture f;
    const auto draft = f.storeDraftOf(860006);
    PublishDraft::prepareRepublish(*draft);
    QPointer<MoneyRewardServiceProtocolView> page(ShareView::open<MoneyRewardServiceProtocolView>(Kit::Screen::bounds(), 1));
    page->back();
    // The page may be deleted after back() has returned, so each poll flushes first and then looks
    // at the pointer.
    QVERIFY(TestSupport::waitFor([&] { PublishFixture::flush(); return !page; }));
    QVERIFY(!f.topOf<MoneyRewardSubmitStepOne>());
    // This compares pointers, so the draft must be the same object; its content is checked
    // separately below.
    QCOMPARE(PublishDraft::current(), draft);
    QCOMPARE(draft->title, QStringLiteral("双十一晒单有礼"));
}

void tst_MoneyRewardServiceProtocolView::failedLoadLeavesItEmptyAndUsable()
{
    PublishFixture f;
    TestSupport::ClosedPort closed;
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), closed.url());
    // Built with new and not through ShareView::open, so that the spy is attached before present()
    // and cannot miss an early loadFinished.
    auto *page = new MoneyRewardServiceProtocolView(Kit::Screen::bounds(), 1);
    QSignalSpy finished(page->webView, &Kit::WebView::loadFinished);
    page->present();
    // wait() returns false when the signal came before it was called; the second condition accepts
    // that case.
    QVERIFY(finished.wait(TestSupport::waitLimitMs) || !finished.isEmpty());
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(Kit::AlertView::visibleAlerts().isEmpty());
    // Agreeing still leads on.
    TestSupport::click(page->agreeButton);
    QVERIFY(f.topOf<MoneyRewardSubmitStepOne>());
}

void tst_MoneyRewardServiceProtocolView::faqFromTheForm()
{
    PublishFixture f;
    auto *form = ShareView::open<MoneyRewardSubmitStepOne>(Kit::Screen::bounds(), 1);
    form->GOFAQ();
    auto *faq = f.topOf<MoneyRewardFAndQ>();
    QVERIFY(faq);
    QCOMPARE(faq->titleName, QStringLiteral("赏金任务FAQ"));
    QVERIFY(TestSupport::waitFor([faq] { return faq->webView->title() == u"赏金任务FAQ"; }));
    QPointer<MoneyRewardFAndQ> gone(faq);
    faq->back();
    QVERIFY(TestSupport::waitFor([&] { PublishFixture::flush(); return !gone; }));
    // The same form object is on top again, not a rebuilt one, so the merchant's input would still
    // be there.
    QCOMPARE(f.topOf<MoneyRewardSubmitStepOne>(), form);
}

MALL_TEST_MAIN(tst_MoneyRewardServiceProtocolView)
#include "tst_MoneyRewardServiceProtocolView.moc"
