// The shop notice page as the seller types into it: the 50-unit limit with its counter, pastes
// cut to the room left (never half an emoji), the save against the sandbox, and a refused or
// failed save that keeps the page and its text (it is no saved notice).
#include "TestMain.h"
#include "tst_ShopSetupFixture.h"

#include "FaultMatrix.h"
#include "Kit/Label.h"
#include "Kit/Toast.h"
#include "Shop/Setup/ShopPageView.h"

#include <QPointer>

// Drives the notice page against the sandbox: open() shows it with a starting notice, the tests
// edit it through the text view's own input calls, and the results are read from the text, the
// counter and the stored shop row. The page's callback writes into handedBack, so a valid
// handedBack is the sign that a save went through. init() builds a new fixture and clears
// handedBack before every test and data row, so no earlier save can satisfy a later wait. The
// tests that expect something not to happen first let pending work finish and only then look.
class tst_ShopPageView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void limitAndCounter_data();
    void limitAndCounter();
    void returnEndsEditing();
    void saveHandsTheNoticeBack_data();
    void saveHandsTheNoticeBack();
    void refusedSaveKeepsThePage();
    void aSecondTapSavesOnce();
    void saveSurvivesFaults_data();
    void saveSurvivesFaults();

private:
    ShopPageView *open(const QString &notice);
    std::unique_ptr<ShopSetupFixture> f;
    // Invalid until the callback runs. An empty notice handed back still makes it valid, which is
    // how the emptied row is told apart from no save at all.
    QVariant handedBack;
};

void tst_ShopPageView::init()
{
    f = std::make_unique<ShopSetupFixture>();
    f->logInMerchant();
    handedBack = QVariant();
}

void tst_ShopPageView::cleanup()
{
    // Runs while the fixture still exists; the result is not checked here, unlike in
    // refusedSaveKeepsThePage().
    AccountPageFixture::settle();
    f.reset();
}

ShopPageView *tst_ShopPageView::open(const QString &notice)
{
    // As the settings page opens it.
    auto *page = new ShopPageView(Kit::Screen::bounds(), 1);
    page->setNotice(notice);
    // Set before the page is presented, so no save can finish without being recorded.
    page->callback = [this](const QVariant &text) { handedBack = text; };
    page->present(f->root());
    return page;
}

void tst_ShopPageView::limitAndCounter_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("typed"); // put in at the end, as typing or a paste does
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("counter");
    // One visible character but two UTF-16 units, and units are what the limit and the counter
    // count. After 48 characters it fits (48 + 2 = 50); after 49 it would make 51, so it is
    // refused whole and the counter stays at 49.
    const QString emoji = QStringLiteral("\U0001F600");
    QTest::newRow("opened with 20") << QString(20, u'好') << "" << QString(20, u'好') << "20/50";
    QTest::newRow("opened empty") << "" << "" << "" << "0/50";
    QTest::newRow("50th accepted") << QString(49, u'好') << "a" << QString(49, u'好') + "a" << "50/50";
    QTest::newRow("51st refused") << QString(50, u'好') << "a" << QString(50, u'好') << "50/50";
    QTest::newRow("10 pasted into 45 gives 5") << QString(45, u'好') << "0123456789"
                                               << QString(45, u'好') + "01234" << "50/50";
    QTest::newRow("emoji at the boundary kept whole") << QString(49, u'好') << emoji << QString(49, u'好') << "49/50";
    // 45 + 4 letters make 49 and the emoji would need 51, so the paste is cut there. The "e"
    // behind it is dropped too, although one unit is still free: a cut keeps a prefix and never
    // skips ahead.
    QTest::newRow("paste cut before an emoji") << QString(45, u'好') << QString("abcd" + emoji + "e")
                                               << QString(45, u'好') + "abcd" << "49/50";
    QTest::newRow("emoji that fits") << QString(48, u'好') << emoji << QString(48, u'好') + emoji << "50/50";
}

void tst_ShopPageView::limitAndCounter()
{
    QFETCH(QString, opened);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QFETCH(QString, counter);
    ShopPageView *page = open(opened);
    QCOMPARE(page->titleName, QStringLiteral("修改店铺公告"));
    QCOMPARE(page->saveButton->title(), QStringLiteral("保存 "));
    // Rows without typed text check the page as opened, before it gets focus.
    if (!typed.isEmpty()) {
        page->shopPageView->becomeFirstResponder();
        // An empty selection after the last unit, so the text goes in at the end and replaces
        // nothing.
        page->shopPageView->setSelectedRange(int(opened.size()), 0);
        page->shopPageView->insertText(typed);
    }
    QCOMPARE(page->shopPageView->text(), result);
    QCOMPARE(page->lbNums->text(), counter);
    if (QTest::currentDataTag() == QByteArray("10 pasted into 45 gives 5"))
        TestSupport::screenshot(f->window->window(), QStringLiteral("shop-notice-page"));
}

void tst_ShopPageView::returnEndsEditing()
{
    ShopPageView *page = open(QStringLiteral("正品保障"));
    page->shopPageView->becomeFirstResponder();
    QVERIFY(page->shopPageView->isEditing());
    // Return reaches the view as a lone line break. It must end editing without entering the
    // notice, so the text stays the same four characters.
    page->shopPageView->insertText(QStringLiteral("\n"));
    QCOMPARE(page->shopPageView->text(), QStringLiteral("正品保障"));
    QVERIFY(!page->shopPageView->isEditing());
}

void tst_ShopPageView::saveHandsTheNoticeBack_data()
{
    QTest::addColumn<QString>("notice");
    QTest::newRow("new notice") << QStringLiteral("七天无理由退换");
    QTest::newRow("emptied") << QString();
    QTest::newRow("fifty units with an emoji") << QString(QString(48, u'好') + QStringLiteral("\U0001F600"));
}

void tst_ShopPageView::saveHandsTheNoticeBack()
{
    QFETCH(QString, notice);
    // A QPointer, because a successful save destroys the page and the test has to notice that.
    QPointer<ShopPageView> page = open(QStringLiteral("正品保障"));
    page->shopPageView->becomeFirstResponder();
    page->shopPageView->replaceRange(0, int(page->shopPageView->text().size()), notice);
    QCOMPARE(page->shopPageView->text(), notice);
    TestSupport::click(page->saveButton);
    // Waiting for validity matters for the emptied row: an invalid QVariant also converts to an
    // empty string, so the comparison alone would pass without a save.
    QVERIFY(TestSupport::waitFor([&] { return handedBack.isValid(); }));
    QCOMPARE(handedBack.toString(), notice);
    // The wait ends as soon as the callback has run; flush() comes before the check that the page
    // object is really gone.
    AccountPageFixture::flush();
    QVERIFY(page.isNull());
    QCOMPARE(f->shop().value(QStringLiteral("zannouncement")).toString(), notice);
    // The save must change the notice only, so another column of the same row is compared as well.
    QCOMPARE(f->shop().value(QStringLiteral("zshop_name")).toString(), QStringLiteral("王记商行旗舰店"));
}

void tst_ShopPageView::refusedSaveKeepsThePage()
{
    // The server refuses the notice: the page stays with the text, and the settings page hears
    // of no new notice.
    f->sandbox.server().addFault({ QStringLiteral("GoodsWebService"), QString(), QStringLiteral("set_seller"),
                                   Sandbox::Fault::Mode::Code, 0, QStringLiteral("1001"),
                                   QStringLiteral("公告含有敏感词"), 1 });
    QPointer<ShopPageView> page = open(QStringLiteral("正品保障"));
    page->shopPageView->becomeFirstResponder();
    // Caret at the very start, so the mark lands in front of the old notice and the edited text
    // differs from the stored one.
    page->shopPageView->setSelectedRange(0, 0);
    page->shopPageView->insertText(QStringLiteral("！"));
    TestSupport::click(page->saveButton);
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"公告含有敏感词"; }));
    // The toast alone does not prove that nothing follows. Pending work is run to its end first,
    // so a late callback or a late close of the page would show up in the checks below.
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(TestSupport::runQueued());
    AccountPageFixture::flush();
    QVERIFY(page);
    QVERIFY(!handedBack.isValid());
    QCOMPARE(page->shopPageView->text(), QStringLiteral("！正品保障"));
    QCOMPARE(f->shop().value(QStringLiteral("zannouncement")).toString(), QStringLiteral("正品保障"));
    // A second save goes through.
    TestSupport::click(page->saveButton);
    QVERIFY(TestSupport::waitFor([&] { return handedBack.isValid(); }));
    QCOMPARE(f->shop().value(QStringLiteral("zannouncement")).toString(), QStringLiteral("！正品保障"));
}

void tst_ShopPageView::saveSurvivesFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

void tst_ShopPageView::aSecondTapSavesOnce()
{
    QPointer<ShopPageView> page = open(QStringLiteral("正品保障"));
    page->shopPageView->becomeFirstResponder();
    page->shopPageView->replaceRange(0, int(page->shopPageView->text().size()), QStringLiteral("全场包邮"));
    // Counts the log lines that mention the action; only the difference from the count taken
    // before the taps is used.
    const auto saves = [this] { return f->sandbox.server().recentLog().filter(QStringLiteral("set_seller")).size(); };
    const int before = saves();
    // Two taps in the same moment, before the loading indicator covers the page.
    TestSupport::tapThrough(page->saveButton);
    TestSupport::tapThrough(page->saveButton);
    QVERIFY(TestSupport::waitFor([&] { return handedBack.isValid(); }));
    // Must come before counting, so that a second request still on its way is not missed.
    QVERIFY(f->quiet());
    QCOMPARE(saves() - before, 1);
    QCOMPARE(f->shop().value(QStringLiteral("zannouncement")).toString(), QStringLiteral("全场包邮"));
}

void tst_ShopPageView::saveSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    QPointer<ShopPageView> page = open(QStringLiteral("正品保障"));
    page->shopPageView->becomeFirstResponder();
    page->shopPageView->insertText(QStringLiteral("新"));
    TestSupport::FaultStep step;
    step.service = QStringLiteral("GoodsWebService");
    step.action = QStringLiteral("set_seller");
    // Taps on the page opened above and never opens another, so the page has to survive a failed
    // save for a further attempt to work.
    step.act = [&] { TestSupport::click(page->saveButton); };
    step.succeeded = [&] { return handedBack.isValid(); };
    step.noReplyNotice = QStringLiteral("网络异常");
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

// The class with Q_OBJECT is defined in this .cpp, so the .moc include below is needed to supply
// its meta-object code.
MALL_TEST_MAIN(tst_ShopPageView)
#include "tst_ShopPageView.moc"
