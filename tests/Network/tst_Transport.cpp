// The request transport against the sandbox mall service: every outcome of an exchange, the
// loading indicator's count, the request object's lifetime, the types that call nothing, the
// signed envelope as the service checks it, and the synchronous form.
#include "Common/Singleton.h"
#include "TestMain.h"
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/Models/ScrollGoodsModel.h"
#include "Kit/UserDefaults.h"
#include "Kit/AlertView.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Device.h"
#include "Kit/ProgressHUD.h"
#include "Kit/Settings.h"
#include "Kit/Toast.h"
#include "Network/NetworkOperation.h"
#include "Network/ShareHeaderInfo.h"
#include "Network/X_Net.h"
#include "SandboxFixture.h"
#include "TestSupport.h"
#include "Waiting.h"
#include "sandbox/Fault.h"
#include "sandbox/SeedAccounts.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QTimer>

using namespace std::chrono_literals;
using Sandbox::Fault;
using TestSupport::waitFor;

namespace {

// Filled by the completion through a reference, so it has to outlive the request object that start
// returns.
struct Outcome
{
    // A counter and not a flag, so that a completion run twice fails as clearly as one never run.
    int calls = 0;
    bool sending = false; // while the sending call runs
    // Once true it stays true, so a later, proper call cannot cover up an early one.
    bool calledInsideSend = false;
    QVariant data;
    bool succ = false;
    bool networkError = false;
};

// A request of a type; the completion is set after the sending call, as many pages do. Returns
// the request object, which deletes itself once it has finished.
QPointer<X_Net> start(Outcome &out, qint64 type, const QVariantMap &params, bool showLoading = true)
{
    auto *net = new X_Net;
    net->showLoading = showLoading;
    // The flag lives in the outcome the test owns: the completion runs after this function returned.
    out.sending = true;
    // A reply delivered inside this call would find no completion set and be lost, so out.calls
    // would stay 0. The order depends on replies coming later, from the event loop.
    net->RequestData(type, params);
    net->completion = [&out](const QVariant &data, bool succ, bool networkError) {
        ++out.calls;
        out.calledInsideSend = out.calledInsideSend || out.sending;
        out.data = data;
        out.succ = succ;
        out.networkError = networkError;
    };
    out.sending = false;
    return net;
}

// A request to a server that holds it until the test lets it answer; later requests go to the
// sandbox again.
QPointer<X_Net> startHeld(const TestSupport::HeldServer &held, Outcome &out)
{
    Kit::Settings &settings = Kit::Settings::instance();
    // The address is a shared setting, so it is kept here and put back for the requests that
    // follow.
    const QVariant sandbox = settings.value(QStringLiteral("servicesUrl"));
    settings.setValue(QStringLiteral("servicesUrl"), held.url());
    QPointer<X_Net> net = start(out, 115, {});
    // Can be put back this early because the request takes its address during the sending call and
    // does not look it up again later.
    settings.setValue(QStringLiteral("servicesUrl"), sandbox);
    return net;
}

// Sends and waits until the request object has gone (it goes whether or not it called).
Outcome send(qint64 type, const QVariantMap &params, bool showLoading = true)
{
    Outcome out;
    QPointer<X_Net> net = start(out, type, params, showLoading);
    // Waits for the object to go and not for the completion, as some types never call it. When the
    // object has gone, out.calls is final.
    const bool gone = waitFor([&] { return net.isNull(); });
    if (!gone)
        qWarning("request of type %lld did not finish", type);
    return out;
}

// Data that is not a map gives an empty string, so a bare text or an invalid reply never passes
// for a code.
QString codeOf(const QVariant &data)
{
    return data.toMap().value(QStringLiteral("Code")).toString();
}

// Signs the requests that follow with a phone login. The header info is shared by the whole
// process and lasts until init or cleanup clears it.
void useCredentials(const Sandbox::SeedAccount &account)
{
    ShareHeaderInfo::StoredLogin stored;
    stored.mall_phone = QString(account.mobile);
    stored.mall_md5_password = QString(account.passwordMd5);
    ShareHeaderInfo::setCurrentHeaderInfo(
        ShareHeaderInfo::forLogin(ShareHeaderInfo::PhoneLogin, stored));
}

// With times left at -1 the fault is not used up by one request; the closed-page test needs this,
// as it wants every answer late.
Fault faultOn(const QString &method, Fault::Mode mode, int times = -1, int delayMs = 0)
{
    Fault fault;
    fault.method = method;
    fault.mode = mode;
    fault.times = times;
    fault.delayMs = delayMs;
    return fault;
}

const QString intranet = QStringLiteral("AppIsAnIntranet"); // type 115, passed through
// Expected along with code 404 when the answer held no usable result, as for an HTTP 500 or a
// missing result element.
const QString fallbackMessage = QStringLiteral("哟，姿势不对，再来一次！");

// The three shapes of completion data: an invalid QVariant, a decoded map with a Code, or the bare
// result string when it is not JSON.
enum class Kind { Nothing, Reply, Text };

} // namespace

Q_DECLARE_METATYPE(Kind)

class tst_Transport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs init and cleanup around each data row, not once per function, so every row has
    // its own window and sandbox and starts from cleared shared state.
    void init();
    void cleanup();

    void outcomes_data();
    void outcomes();
    void signedForTheEdition_data();
    void signedForTheEdition();
    void credentialsReachTheService();
    void parametersXmlCannotCarryReachTheService_data();
    void parametersXmlCannotCarryReachTheService();

    void twoRequestsShareOneIndicator();
    void requestWithoutLoadingNeverHidesAnother();
    void unreachableNetworkWarnsAndKeepsTheCount();
    void indicatorMovesAndNeverCountsBelowZero();

    void closedPageHearsNothing();
    void busyAskerDoesNotTimeOut();
    void typesThatCallNothing_data();
    void typesThatCallNothing();
    void redPacketsWithoutReply();

    void goodsDecodeByTheKindWhenSent_data();
    void goodsDecodeByTheKindWhenSent();

    void synchronousCount();
    void synchronousGivesUpAndKeepsPainting_data();
    void synchronousGivesUpAndKeepsPainting();

private:
    std::unique_ptr<TestSupport::RootWindow> m_window;
    std::unique_ptr<TestSupport::SandboxFixture> m_sandbox;
};

void tst_Transport::init()
{
    m_window = std::make_unique<TestSupport::RootWindow>();
    m_sandbox = std::make_unique<TestSupport::SandboxFixture>();
    // A failure here makes QtTest skip the test body, so no row runs against a service that did
    // not start.
    QVERIFY(m_sandbox->isRunning());
    // Comes after the sandbox has been made, since its address is asked from the running fixture.
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), m_sandbox->servicesUrl());
    ShareHeaderInfo::setCurrentHeaderInfo(nullptr);
    // The loading count belongs to the shared instance, and the tests compare it with exact
    // numbers, so it has to start from zero.
    Singleton::shareInstance()->reset();
    // The last toast text outlives a row; without this an expected empty text could fail on an
    // earlier row's toast.
    Kit::Toast::clearLastText();
    // Short limits keep the time-out rows quick. busyAskerDoesNotTimeOut blocks for 1700 ms and
    // relies on that being longer than the 1500 ms set here.
    NetworkOperation::setTimeoutsForTesting(1500ms, 1500ms);
}

void tst_Transport::cleanup()
{
    NetworkOperation::setTimeoutsForTesting(0ms, 0ms);
    // An alert left open would be counted by a later visibleAlerts, where exactly one is expected.
    for (Kit::AlertView *alert : Kit::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
    // Done while the window still exists, because the indicator is shown inside that window's
    // views.
    Singleton::shareInstance()->reset();
    ShareHeaderInfo::setCurrentHeaderInfo(nullptr);
    m_sandbox.reset();
    m_window.reset();
}

void tst_Transport::outcomes_data()
{
    QTest::addColumn<qint64>("type");
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<int>("fault"); // a Fault::Mode; -1 none, -2 a port where nothing listens
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("code");
    // Does not say that the service agreed: the 9999 and 404 replies are true, while a bare text
    // is false although its data arrives.
    QTest::addColumn<bool>("succ");
    // True only where the connection is refused. A time-out and a connection closed by the server
    // fail without it, and without a toast.
    QTest::addColumn<bool>("networkError");
    QTest::addColumn<QString>("toast");

    const QVariantMap none;
    const QVariantMap shopUrl{ { "key", "shopurl" } };
    const QVariantMap noSuchKey{ { "key", "no_such_key" } };
    QTest::newRow("reply") << qint64(115) << none << -1 << Kind::Reply << "0000" << true << false << "";
    QTest::newRow("failure code") << qint64(115) << none << int(Fault::Mode::Code) << Kind::Reply
                                  << "9999" << true << false << "";
    QTest::newRow("HTTP 500 with a SOAP fault")
        << qint64(115) << none << int(Fault::Mode::Http500) << Kind::Reply << "404" << true
        << false << "";
    QTest::newRow("no result element") << qint64(115) << none << int(Fault::Mode::NoResult)
                                       << Kind::Reply << "404" << true << false << "";
    // Bytes that cannot be decoded give no data but still count as success, the same outcome as an
    // empty result below.
    QTest::newRow("body not UTF-8") << qint64(115) << none << int(Fault::Mode::NotUtf8)
                                    << Kind::Nothing << "" << true << false << "";
    QTest::newRow("result not JSON") << qint64(115) << none << int(Fault::Mode::NotJson)
                                     << Kind::Text << "" << false << false << "";
    // A bare string is not JSON, so it takes the same way as the broken JSON above: the text is
    // handed over with succ false.
    QTest::newRow("plain configuration value")
        << qint64(146) << shopUrl << -1 << Kind::Text << "" << false << false << "";
    QTest::newRow("empty result") << qint64(146) << noSuchKey << -1 << Kind::Nothing << "" << true
                                  << false << "";
    QTest::newRow("time-out") << qint64(115) << none << int(Fault::Mode::Timeout) << Kind::Nothing
                              << "" << false << false << "";
    QTest::newRow("connection closed") << qint64(115) << none << int(Fault::Mode::Close)
                                       << Kind::Nothing << "" << false << false << "";
    QTest::newRow("host refuses the connection")
        << qint64(115) << none << -2 << Kind::Nothing << "" << false << true << "网络异常";
}

void tst_Transport::outcomes()
{
    QFETCH(qint64, type);
    QFETCH(QVariantMap, params);
    QFETCH(int, fault);
    QFETCH(Kind, kind);
    QFETCH(QString, code);
    QFETCH(bool, succ);
    QFETCH(bool, networkError);
    QFETCH(QString, toast);

    TestSupport::ClosedPort closed;
    // -2 is no Fault::Mode and has to be sorted out before the cast. -1 passes both branches, so
    // the sandbox answers normally.
    if (fault == -2)
        Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), closed.url());
    else if (fault >= 0)
        m_sandbox->server().addFault(faultOn(QString(), Fault::Mode(fault)));

    const Outcome out = send(type, params);
    QCOMPARE(out.calls, 1);
    // Checks that the completion never ran while start was still at work, since a page may not be
    // ready for an answer by then.
    QVERIFY(!out.calledInsideSend);
    QCOMPARE(out.succ, succ);
    QCOMPARE(out.networkError, networkError);
    switch (kind) {
    case Kind::Nothing:
        QVERIFY(!out.data.isValid());
        break;
    case Kind::Text:
        // The exact type is compared, because toString would also turn a number or another value
        // into text.
        QCOMPARE(out.data.typeId(), QMetaType::QString);
        QVERIFY(!out.data.toString().isEmpty());
        break;
    case Kind::Reply:
        QCOMPARE(codeOf(out.data), code);
        if (code == u"404")
            QCOMPARE(out.data.toMap().value("Message").toString(), fallbackMessage);
        break;
    }
    // init cleared the last text, so an empty value here means that this request showed no toast.
    QCOMPARE(Kit::Toast::lastText(), toast);
    // Every request that showed the indicator let it go again.
    QCOMPARE(Singleton::shareInstance()->loadingCount(), quint64(0));
    QVERIFY(!Singleton::shareInstance()->loadingView());
}

void tst_Transport::signedForTheEdition_data()
{
    QTest::addColumn<QString>("bundleId");
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<QString>("code");

    // Holds characters that XML escapes and text outside ASCII, so a Sign taken over another form
    // than the service reads back would be refused.
    const QVariantMap markup{ { "note", "a<b & c>d" }, { "name", "中文" } };
    // Without parameters the Sign covers an empty text, a case of its own beside the markup rows.
    QTest::newRow("Tovima") << "com.tvmmall.b2bappios" << QVariantMap() << "0000";
    QTest::newRow("Tovima, second identifier") << "com.tvmmall.b2biapp" << markup << "0000";
    QTest::newRow("Lunebra") << "com.corvanti.lunebra" << markup << "0000";
    QTest::newRow("Q7R2") << "com.q7r2.b2bapp" << markup << "0000";
    QTest::newRow("Velhar") << "com.velharbaby.b2bappios" << markup << "0000";
    // No edition: the key is empty and the service refuses the signature.
    QTest::newRow("no edition") << "com.example.other" << markup << "404";
}

void tst_Transport::signedForTheEdition()
{
    QFETCH(QString, bundleId);
    QFETCH(QVariantMap, params);
    QFETCH(QString, code);
    Kit::Bundle::setBundleIdentifier(bundleId);
    // Ties the key to the expected code: rows with "0000" need a key that is not empty, and the
    // "404" row needs an empty one.
    QCOMPARE(NetworkOperation::signingKey().isEmpty(), code != u"0000");
    const Outcome out = send(115, params);
    QCOMPARE(out.calls, 1);
    QCOMPARE(codeOf(out.data), code);
}

void tst_Transport::credentialsReachTheService()
{
    // The seller summary (type 52) is decoded into the seller's MineInfo.
    useCredentials(Sandbox::Seed::seller);
    const QVariantMap params{ { "sellerAction", "seller_basic_info" },
                              { "seller_id", QString::number(Sandbox::Seed::seller.sellerId) } };
    Outcome out = send(52, params);
    QCOMPARE(out.calls, 1);
    QVERIFY(out.succ);
    const auto info = out.data.value<std::shared_ptr<MineInfo>>();
    // value() gives a null pointer when the data holds another type, so this has to pass before
    // info is used.
    QVERIFY(info);
    QCOMPARE(info->seller_id.toLongLong(), Sandbox::Seed::seller.sellerId);

    // A wrong password: the service refuses, the page gets an empty record and NO.
    Sandbox::SeedAccount wrong = Sandbox::Seed::seller;
    wrong.passwordMd5 = QLatin1StringView("00000000000000000000000000000000");
    useCredentials(wrong);
    out = send(52, params);
    QCOMPARE(out.calls, 1);
    // Only succ tells the page of the refusal here, since this type hands over a decoded record
    // and not the map with its Code.
    QVERIFY(!out.succ);
}

void tst_Transport::parametersXmlCannotCarryReachTheService_data()
{
    // What is typed and what is stored are separate columns because the database replaces some
    // characters. The other characters have to match one for one.
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("stored");
    const QString typed = QString::fromUtf16(u"好用\u0001再来\u001b!");
    QTest::newRow("control characters") << typed << typed;
    // The service's database keeps U+FFFE and U+FFFF as U+FFFD; they still arrive, in place.
    QTest::newRow("U+FFFF and U+FFFE")
        << QString(QString::fromUtf16(u"好用") + QChar(0xFFFF) + QChar(0xFFFE) + u'!')
        << QString(QString::fromUtf16(u"好用") + QChar(0xFFFD) + QChar(0xFFFD) + u'!');
    // Of the two odd characters only U+FFFF is replaced: U+0007 comes back unchanged and the c
    // after them keeps its place.
    QTest::newRow("both, and markup")
        << QString(QString::fromUtf16(u"a<b\u0007&") + QChar(0xFFFF) + u'c')
        << QString(QString::fromUtf16(u"a<b\u0007&") + QChar(0xFFFD) + u'c');
}

void tst_Transport::parametersXmlCannotCarryReachTheService()
{
    // The service accepts the Sign and stores the text that was typed.
    QFETCH(QString, content);
    QFETCH(QString, stored);
    useCredentials(Sandbox::Seed::seller);
    // Carries a control character in every row, so a second field is checked beside the one that
    // varies.
    const QString contact = QString::fromUtf16(u"13800000000\u0002");
    const Outcome out = send(114, { { "sellerAction", "seller_set_suggestion" },
                                    { "user_id", QString::number(Sandbox::Seed::seller.sellerId) },
                                    { "content", content },
                                    { "contact", contact } });
    QCOMPARE(out.calls, 1);
    // An accepted request shows that the Sign was taken over the escaped text, which is what the
    // service gets from the envelope.
    QCOMPARE(codeOf(out.data), QStringLiteral("0000"));
    // The reply does not show what was kept, so the newest row of this seller is read straight
    // from the store.
    const QVariantMap row = m_sandbox->server().store().one(
        QStringLiteral("SELECT content, contact FROM suggestions WHERE seller_id = ?"
                       " ORDER BY rowid DESC LIMIT 1"),
        { Sandbox::Seed::seller.sellerId });
    QCOMPARE(row.value("content").toString(), stored);
    QCOMPARE(row.value("contact").toString(), contact);
}

void tst_Transport::twoRequestsShareOneIndicator()
{
    Singleton *singleton = Singleton::shareInstance();
    Outcome slow, fast;
    TestSupport::HeldServer held; // the slow one is answered when the test says
    QPointer<X_Net> first = startHeld(held, slow);
    // Goes to the sandbox and is answered at once, because startHeld has already put the address
    // back.
    QPointer<X_Net> second = start(fast, 115, {});
    // No event has been processed yet, so both requests were counted during their sending calls.
    QCOMPARE(singleton->loadingCount(), quint64(2));
    QVERIFY(singleton->loadingView());
    QCOMPARE(singleton->loadingView()->labelText(), QStringLiteral("正在加载..."));

    QVERIFY(waitFor([&] { return fast.calls == 1; }));
    // The later request finishes first, so the count must not depend on the order in which
    // requests end: it goes 2, 1, 0.
    QCOMPARE(slow.calls, 0);
    QCOMPARE(singleton->loadingCount(), quint64(1));
    QVERIFY(singleton->loadingView());
    TestSupport::screenshot(m_window->window(), QStringLiteral("transport-loading"));

    // The held request may not have reached the server yet, and answerAll needs one to answer.
    QVERIFY(waitFor([&] { return held.held() == 1; }));
    held.answerAll();
    QVERIFY(waitFor([&] { return slow.calls == 1; }));
    QCOMPARE(singleton->loadingCount(), quint64(0));
    QVERIFY(!singleton->loadingView());
}

void tst_Transport::requestWithoutLoadingNeverHidesAnother()
{
    Singleton *singleton = Singleton::shareInstance();
    Outcome shown, quiet;
    TestSupport::HeldServer held;
    startHeld(held, shown);
    // A guarded pointer, since the indicator is deleted on its own some time after it is let go.
    QPointer<Kit::ProgressHUD> hud = singleton->loadingView();
    QVERIFY(hud);
    start(quiet, 115, {}, false);
    // Still 1: a request with showLoading off is not counted when it starts, and so must not be
    // taken off when it ends.
    QCOMPARE(singleton->loadingCount(), quint64(1));
    QVERIFY(waitFor([&] { return quiet.calls == 1; }));
    // The pointer alone is not enough, as the indicator can still exist while it is on its way
    // out.
    QVERIFY(hud && !hud->isHiding());
    QCOMPARE(singleton->loadingCount(), quint64(1));
    QCOMPARE(shown.calls, 0);
    QVERIFY(waitFor([&] { return held.held() == 1; }));
    held.answerAll();
    QVERIFY(waitFor([&] { return shown.calls == 1; }));
    QCOMPARE(singleton->loadingCount(), quint64(0));
    // The count drops at once but the object goes later, hence a wait and not a direct check.
    QVERIFY(waitFor([&] { return hud.isNull(); }));
}

void tst_Transport::unreachableNetworkWarnsAndKeepsTheCount()
{
    Singleton *singleton = Singleton::shareInstance();
    // A slow request shows the indicator while the network is still there.
    Outcome slow, offline;
    TestSupport::HeldServer held;
    // Sent before the network kind is overridden, so this request is counted and shows the
    // indicator.
    startHeld(held, slow);
    QPointer<Kit::ProgressHUD> hud = singleton->loadingView();
    QVERIFY(hud);

    // Then the network goes: the next request warns instead, and still goes out.
    Kit::Device::setNetworkKindOverride(Kit::Device::None);
    start(offline, 115, {});
    // Read without waiting, so the alert has to appear within the sending call itself.
    const QList<Kit::AlertView *> alerts = Kit::AlertView::visibleAlerts();
    QCOMPARE(alerts.size(), 1);
    QCOMPARE(alerts.first()->title(), QStringLiteral("提示"));
    QCOMPARE(alerts.first()->message(),
             QStringLiteral("耽误您的时间，我们很抱歉。请检查您的网络接入"));
    QCOMPARE(alerts.first()->buttonTitleAtIndex(0), QStringLiteral("重试"));
    QCOMPARE(alerts.first()->tag(), Singleton::NetworkAlertTag);
    // The same object as before: the warned request neither replaced the indicator nor made a
    // second one.
    QCOMPARE(singleton->loadingView(), hud.data());

    // Its end does not take the first request's indicator away.
    QVERIFY(waitFor([&] { return offline.calls == 1; }));
    // The override changes only what the device reports. The sandbox can still be reached, so a
    // normal reply shows that the request was really sent.
    QCOMPARE(codeOf(offline.data), QStringLiteral("0000"));
    QVERIFY(hud && !hud->isHiding());
    QCOMPARE(slow.calls, 0);
    QVERIFY(waitFor([&] { return held.held() == 1; }));
    held.answerAll();
    QVERIFY(waitFor([&] { return slow.calls == 1; }));
    // The offline request was never counted, so the first one's end takes the count from 1 to 0.
    QCOMPARE(singleton->loadingCount(), quint64(0));

    // "重试" only closes the alert: nothing is sent again. A request sent after the tap is
    // the marker: once it is answered, a request sent by the tap would have been counted.
    Kit::Device::setNetworkKindOverride(Kit::Device::Wifi);
    // Taken after both earlier requests have ended, so that only what the tap and the marker send
    // can add to it.
    const qint64 before = m_sandbox->server().requestCount();
    TestSupport::click(alerts.first()->buttonAtIndex(0));
    QCOMPARE(send(115, {}).calls, 1);
    // One more is the marker alone; a request repeated by the tap would make it two.
    QCOMPARE(m_sandbox->server().requestCount(), before + 1);
}

void tst_Transport::indicatorMovesAndNeverCountsBelowZero()
{
    Singleton *singleton = Singleton::shareInstance();
    Kit::View *root = m_window->root();
    auto *page = new Kit::View(root->bounds(), root);
    singleton->startLoadingInView(root);
    QPointer<Kit::ProgressHUD> hud = singleton->loadingView();
    QCOMPARE(hud->parentWidget(), root);
    // A second start raises the count to 2 but moves the one indicator to the new view instead of
    // making another.
    singleton->startLoadingInView(page);
    QCOMPARE(singleton->loadingView(), hud.data());
    QCOMPARE(hud->parentWidget(), page);

    // A page restarting the indicator ends with exactly one shown.
    singleton->stopLoading();
    singleton->startLoadingInView(page);
    // One stop and one start lead from 2 to 1 and back to 2.
    QCOMPARE(singleton->loadingCount(), quint64(2));
    // Looks at direct children only, so it counts the indicators placed on the page itself.
    QCOMPARE(page->findChildren<Kit::ProgressHUD *>(Qt::FindDirectChildrenOnly).size(), 1);

    // Three stops meet a count of 2, so the last one finds zero. The count is unsigned, and taking
    // one more off would wrap it to a huge number.
    singleton->stopLoading();
    singleton->stopLoading();
    singleton->stopLoading();
    QCOMPARE(singleton->loadingCount(), quint64(0));
    QVERIFY(!singleton->loadingView());
    singleton->startLoadingInView(root);
    // Exactly 1 after a fresh start shows that the surplus stop left no debt behind.
    QCOMPARE(singleton->loadingCount(), quint64(1));
    QVERIFY(singleton->loadingView());
}

void tst_Transport::closedPageHearsNothing()
{
    // Every answer comes late, so the page closes while its request runs; the marker's
    // request, sent after it, is answered after it.
    m_sandbox->server().addFault(faultOn(intranet, Fault::Mode::Delay, -1, 200));
    QCOMPARE(TestSupport::callsAfterClose([](QObject *page, std::function<void()> heard) {
                 // The page is the parent, so closing it destroys the request together with its
                 // completion.
                 auto *net = new X_Net(page);
                 net->completion = [heard](const QVariant &, bool, bool) { heard(); };
                 net->RequestData(115, {});
             }),
             0);
    // The request was counted when it was sent, so its end with the page must lower the count even
    // though no completion ran.
    QCOMPARE(Singleton::shareInstance()->loadingCount(), quint64(0));
}

void tst_Transport::busyAskerDoesNotTimeOut()
{
    // The page that asked goes on building itself for longer than the time-out in the same turn:
    // the server has not even seen the request yet, so that is no time-out.
    Outcome out;
    QPointer<X_Net> net = start(out, 115, {});
    QElapsedTimer busy;
    busy.start();
    // Spins without returning to the event loop, so no socket or timer is served. After 1700 ms a
    // 1500 ms limit counted from the sending call would already have passed.
    while (!busy.hasExpired(1700))
        ;
    // Events run again only from here on, so the request gets its chance to reach the server now.
    QVERIFY(waitFor([&] { return net.isNull(); }));
    QCOMPARE(out.calls, 1);
    QVERIFY(out.succ);
    QCOMPARE(codeOf(out.data), QStringLiteral("0000"));
}

void tst_Transport::goodsDecodeByTheKindWhenSent_data()
{
    // Both columns are values of the IsFromScore default, which pages share and may change while a
    // request is on its way.
    QTest::addColumn<QVariant>("whenSent");
    QTest::addColumn<QVariant>("whenAnswered");
    QTest::addColumn<bool>("mallGoods");

    QTest::newRow("mall goods, a points page opens meanwhile") << QVariant(0) << QVariant(1) << true;
    QTest::newRow("points goods, a mall list opens meanwhile") << QVariant(1) << QVariant(0) << false;
    // A missing value is not read as 0: the goods decode as points goods, although 0 is set before
    // the answer arrives.
    QTest::newRow("absent when sent") << QVariant() << QVariant(0) << false;
}

void tst_Transport::goodsDecodeByTheKindWhenSent()
{
    QFETCH(QVariant, whenSent);
    QFETCH(QVariant, whenAnswered);
    QFETCH(bool, mallGoods);

    auto &defaults = Kit::UserDefaults::standardUserDefaults();
    const QString key = QStringLiteral("IsFromScore");
    defaults.setObject(whenSent, key);
    QVariant data;
    bool done = false;
    auto *net = new X_Net(m_window->root());
    // Captures the locals by reference, which holds because the test waits for done before it
    // returns.
    net->completion = [&](const QVariant &d, bool, bool) {
        data = d;
        done = true;
    };
    // Asks for 10 rows, which is the list size expected below for both kinds.
    net->RequestData(44, { { QStringLiteral("goodAction"), QStringLiteral("get_goods_list_all") },
                           { QStringLiteral("offset"), 1 },
                           { QStringLiteral("rows"), QStringLiteral("10") },
                           { QStringLiteral("keyword"), QString() } });
    defaults.setObject(whenAnswered, key); // before the reply can arrive
    QVERIFY(waitFor([&] { return done; }));
    if (mallGoods) {
        // The type is compared first, because value() on data of another type would quietly give
        // an empty list.
        QCOMPARE(data.metaType(), QMetaType::fromType<PMInfoList>());
        QCOMPARE(data.value<PMInfoList>().size(), 10);
    } else {
        QCOMPARE(data.metaType(), QMetaType::fromType<ScrollGoodsModelList>());
        QCOMPARE(data.value<ScrollGoodsModelList>().size(), 10);
    }
}

void tst_Transport::typesThatCallNothing_data()
{
    QTest::addColumn<qint64>("type");
    QTest::addColumn<QVariantMap>("params");
    // When true the service address is a port where nothing listens, so no reply can come.
    QTest::addColumn<bool>("unreachable");

    // Never called, whatever the reply.
    QTest::newRow("27") << qint64(27) << QVariantMap{ { "goodAction", "get_good_showmodel" } }
                        << false;
    // No service belongs to this type, yet the request object must still end by itself, because
    // send waits for it to go.
    QTest::newRow("102, no service") << qint64(102) << QVariantMap() << false;
    QTest::newRow("116") << qint64(116) << QVariantMap{ { "ActivityAction", "x" } } << false;
    QTest::newRow("118") << qint64(118) << QVariantMap() << false;
    QTest::newRow("178, no service") << qint64(178) << QVariantMap() << false;
    QTest::newRow("191, out of range") << qint64(191) << QVariantMap() << false;
    QTest::newRow("-1, out of range") << qint64(-1) << QVariantMap() << false;
    // Unlike type 146, which answers the same unknown key with a call that has no data, this type
    // makes no call at all.
    QTest::newRow("48, empty result") << qint64(48) << QVariantMap{ { "key", "no_such_key" } }
                                      << false;
    // Not called when no reply came (red packets, 97, are: see redPacketsWithoutReply).
    for (qint64 type : { 48, 98, 123, 128, 133, 134, 156 })
        QTest::addRow("%lld without a reply", type) << type << QVariantMap() << true;
}

void tst_Transport::typesThatCallNothing()
{
    QFETCH(qint64, type);
    QFETCH(QVariantMap, params);
    QFETCH(bool, unreachable);
    TestSupport::ClosedPort closed;
    if (unreachable)
        Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), closed.url());
    const Outcome out = send(type, params);
    // Zero is final and not merely early, since send returns after the request object has gone.
    QCOMPARE(out.calls, 0);
    // A request that never calls its completion still has to give back its place in the count.
    QCOMPARE(Singleton::shareInstance()->loadingCount(), quint64(0));
}

// A red-packet request without a reply ends once, as a failure with the network flag: an
// opening waiting for it never turns its card for good.
void tst_Transport::redPacketsWithoutReply()
{
    TestSupport::ClosedPort closed;
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), closed.url());
    const Outcome out = send(97, QVariantMap{ { "ActivityAction", "open_red" }, { "rid", "1" } });
    QCOMPARE(out.calls, 1);
    QVERIFY(!out.succ);
    // The refused connection is reported just as for type 115 in outcomes: no data, no success and
    // the network flag set.
    QVERIFY(out.networkError);
    QVERIFY(!out.data.isValid());
    QCOMPARE(Singleton::shareInstance()->loadingCount(), quint64(0));
}

void tst_Transport::synchronousCount()
{
    useCredentials(Sandbox::Seed::seller);
    const qint64 seller = Sandbox::Seed::seller.sellerId;
    Sandbox::Store &store = m_sandbox->server().store();
    // Two records of the same goods, 2 of P1 and 1 of P2, so a count for one specification differs
    // from the sum.
    store.insert(QStringLiteral("INSERT INTO bought_pieces (user_id, goods_id, products_id, nums)"
                                " VALUES (?, ?, ?, ?)"),
                 { seller, "G1", "P1", 2 });
    store.insert(QStringLiteral("INSERT INTO bought_pieces (user_id, goods_id, products_id, nums)"
                                " VALUES (?, ?, ?, ?)"),
                 { seller, "G1", "P2", 1 });
    const QVariantMap params{ { "goodAction", "get_quota_num" },
                              { "goods_id", "G1" },
                              { "user_id", QString::number(seller) },
                              { "products_id", "P1" },
                              { "user_type", 0 } };
    X_Net net;
    // The result is the service's text and not a number, so "2" for P1 is compared as a string.
    QCOMPARE(net.RequestSynData(46, params), std::optional<QString>(QStringLiteral("2")));
    // The sending call fills in both names from the type; they can be read afterwards because this
    // object lives on the stack.
    QCOMPARE(net.actionName, QStringLiteral("UploadService"));
    QCOMPARE(net.methodName, QStringLiteral("UploadSellerFile"));
    QCOMPARE(Singleton::shareInstance()->loadingCount(), quint64(0));

    QVariantMap allSpecs = params;
    allSpecs.insert("products_id", "");
    // Without a specification both records are added: 2 + 1 = 3.
    QCOMPARE(X_Net().RequestSynData(46, allSpecs), std::optional<QString>(QStringLiteral("3")));
}

void tst_Transport::synchronousGivesUpAndKeepsPainting_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("no answer") << false;
    QTest::newRow("connection refused") << true;
}

void tst_Transport::synchronousGivesUpAndKeepsPainting()
{
    QFETCH(bool, refused);
    TestSupport::ClosedPort closed;
    if (refused)
        Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), closed.url());
    else
        m_sandbox->server().addFault(faultOn(QStringLiteral("UploadSellerFile"), Fault::Mode::Timeout));
    // The window goes on living while the call waits: timers run (and so does painting).
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    // At 20 ms a wait of about 1500 ms has room for some 75 ticks, so the 5 asked for below leave
    // plenty for a slow machine.
    ticker.start(20);
    X_Net net;
    const auto text = net.RequestSynData(46, { { "goodAction", "get_quota_num" } });
    // An empty optional is kept apart from an empty text, so a caller can tell giving up from an
    // empty answer.
    QVERIFY(!text.has_value()); // it returned: it gave up
    // The synchronous form stays quiet even when the connection is refused, where a request of
    // type 115 shows a toast.
    QVERIFY(Kit::Toast::lastText().isEmpty());
    // A refused connection may end before five ticks have passed, so only the unanswered call is
    // measured.
    if (!refused)
        QVERIFY(ticks >= 5);
}

MALL_TEST_MAIN(tst_Transport)
#include "tst_Transport.moc"
