// The system's phone call: a "tel:" address asks with the number, 取消 and 呼叫, and only 呼叫
// places (records) the call; a web view hands a typed "tel:" load and a clicked "tel:" link to it
// and stays on its page.
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/PhoneCall.h"
#include "Kit/WebView.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "Waiting.h"

#include <QtTest>

using namespace Kit;

namespace {

// Waits for an alert to appear, since it need not be there as soon as the call is asked for. Gives
// the last one in the list, or null when the wait runs out.
AlertView *shownCallQuestion()
{
    if (!TestSupport::waitFor([] { return !AlertView::visibleAlerts().isEmpty(); }))
        return nullptr;
    return AlertView::visibleAlerts().last();
}

} // namespace

class tst_PhoneCall : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Asked and placed numbers are kept in static records, and the tests compare whole lists and
    // sizes, so each test and data row has to start from empty ones.
    void init() { PhoneCall::clearRecord(); }
    void numbers_data();
    void numbers();
    void onlyCallPlaces_data();
    void onlyCallPlaces();
    void webViewHandsTelOn();
};

void tst_PhoneCall::numbers_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("number");
    QTest::newRow("tel") << "tel:13800000001" << "13800000001";
    // %2B decodes to a plus and %20 to a space, and the space inside the number is kept.
    QTest::newRow("percent-encoded") << "tel:%2B86%20138" << "+86 138";
    // The scheme is optional: text without it is taken as the number itself.
    QTest::newRow("bare number") << "10086" << "10086";
    QTest::newRow("empty") << "tel:" << "";
}

void tst_PhoneCall::numbers()
{
    QFETCH(QString, address);
    QFETCH(QString, number);
    QCOMPARE(PhoneCall::numberOf(address), number);
}

void tst_PhoneCall::onlyCallPlaces_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("placed");
    // The first value is the index of the button to click, the second the number of calls recorded
    // afterwards.
    QTest::newRow("取消") << 0 << 0;
    QTest::newRow("呼叫") << 1 << 1;
}

void tst_PhoneCall::onlyCallPlaces()
{
    QFETCH(int, button);
    QFETCH(int, placed);
    TestSupport::RootWindow w;
    PhoneCall::ask(QStringLiteral("tel:13800000001"));
    AlertView *question = shownCallQuestion();
    QVERIFY(question);
    QCOMPARE(question->title(), QStringLiteral("13800000001"));
    QCOMPARE(question->buttonTitleAtIndex(0), QStringLiteral("取消"));
    QCOMPARE(question->buttonTitleAtIndex(1), QStringLiteral("呼叫"));
    QCOMPARE(PhoneCall::askedNumbers(), QStringList { QStringLiteral("13800000001") });
    // Checked before any click: asking alone records the number as asked but places nothing.
    QVERIFY(PhoneCall::placedCalls().isEmpty());
    TestSupport::click(question->buttonAtIndex(button));
    QCOMPARE(PhoneCall::placedCalls().size(), placed);
}

void tst_PhoneCall::webViewHandsTelOn()
{
    TestSupport::RootWindow w;
    auto *web = new WebView(QRectF(0, 60, 375, 607));
    w.root()->addSubview(web);
    web->show();
    bool loaded = false;
    // Connected before the load starts, so the signal cannot be missed. Its bool is ignored, as
    // only the end of loading matters here.
    QObject::connect(web, &WebView::loadFinished, web, [&](bool) { loaded = true; });
    // The link is a block of 300 by 60 pixels, which gives the click a target of known size, and
    // its id lets the script find it. The second argument becomes the page's address, which is
    // compared after the typed load.
    web->loadHTMLString(QStringLiteral("<html><head><title>call</title></head><body>"
                                       "<a id=\"t\" href=\"tel:10086\" style=\"display:block;width:300px;height:60px\">call</a>"
                                       "</body></html>"),
                        QUrl(QStringLiteral("http://call.test/")));
    QVERIFY(TestSupport::waitFor([&] { return loaded; }));
    // A typed load asks at once and leaves the page.
    web->loadRequest(QUrl(QStringLiteral("tel:13800000001")));
    // No wait is needed: the number is recorded before loadRequest() returns.
    QCOMPARE(PhoneCall::askedNumbers(), QStringList { QStringLiteral("13800000001") });
    QCOMPARE(web->url(), QUrl(QStringLiteral("http://call.test/")));
    // Answers 取消 so that the question is gone before the link is clicked; otherwise it would still
    // be showing over the page.
    TestSupport::click(shownCallQuestion()->buttonAtIndex(0));
    QVERIFY(TestSupport::waitFor([] { return AlertView::visibleAlerts().isEmpty(); }));
    // A link clicked with a finger asks too.
    QVariantList centre;
    // Asks the page itself where the link lies, so the test does not depend on margins or fonts.
    // The answer comes through a callback, hence the wait for both coordinates before they are
    // used.
    web->evaluateJavaScript(QStringLiteral("(function(){var r=document.getElementById('t').getBoundingClientRect();"
                                           "return [r.left + r.width/2, r.top + r.height/2];})()"),
                            [&](const QVariant &value) { centre = value.toList(); });
    QVERIFY(TestSupport::waitFor([&] { return centre.size() == 2; }));
    QTest::mouseClick(web->contentWidget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(int(centre.at(0).toDouble()), int(centre.at(1).toDouble())));
    // The click passes through the web engine and takes effect later, so the record is polled. Two
    // entries are expected: the typed number from before and the link's.
    QVERIFY(TestSupport::waitFor([] { return PhoneCall::askedNumbers().size() == 2; }));
    QCOMPARE(PhoneCall::askedNumbers().last(), QStringLiteral("10086"));
    // The title is still that of the test page, so the clicked link has not navigated away from
    // it.
    QCOMPARE(web->title(), QStringLiteral("call"));
}

MALL_TEST_MAIN(tst_PhoneCall)
#include "tst_PhoneCall.moc"
