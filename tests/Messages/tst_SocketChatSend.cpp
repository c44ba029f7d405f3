// The chat client's two form posts against the sandbox's chat routes: a send stored there and
// answered with its id and time, the report of a received message recorded, and every failure of
// the send giving either no reply or a reply that is not a stored message.
#include "TestMain.h"
#include "Clocks.h"
#include "TestSupport.h"
#include "Waiting.h"

#include "Kit/Clock.h"
#include "Kit/Settings.h"
#include "Messages/SingleSocketInstance.h"
#include "SandboxFixture.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimer>
#include <QUrl>

using Sandbox::Fault;
Q_DECLARE_METATYPE(Sandbox::Fault::Mode)

class tst_SocketChatSend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void sendIsStoredAndAnswered();
    void receivedReportIsRecorded();
    void sendFailures_data();
    void sendFailures();

private:
    std::unique_ptr<TestSupport::SandboxFixture> sandbox;
};

void tst_SocketChatSend::init()
{
    TestSupport::freshStores();
    sandbox = std::make_unique<TestSupport::SandboxFixture>();
    QVERIFY(sandbox->isRunning());
    const QUrl services(sandbox->servicesUrl());
    Kit::Settings::instance().setValue(QStringLiteral("chatHost"), QString());
    Kit::Settings::instance().setValue(QStringLiteral("chatHttpPort"), services.port());
}

void tst_SocketChatSend::cleanup()
{
    sandbox.reset();
    Kit::Clock::useSystemClock();
}

void tst_SocketChatSend::sendIsStoredAndAnswered()
{
    // The sandbox alone: the send's own wait runs on the system clock here.
    sandbox->server().setNow(QDateTime(QDate(2016, 3, 24), QTime(2, 0), QTimeZone::utc()));
    const std::optional<QString> reply = SingleSocketInstance::sharedInstance().sendMessage(
        QStringLiteral("你好 a&b=c+d"), QStringLiteral("1200"), QStringLiteral("1201"), 0);
    QVERIFY(reply);
    const QJsonObject answer = QJsonDocument::fromJson(reply->toUtf8()).object();
    QCOMPARE(answer.value(QStringLiteral("code")).toInt(), 200);
    const QJsonObject data = answer.value(QStringLiteral("data")).toObject();
    QCOMPARE(data.value(QStringLiteral("createTime")).toString(), QStringLiteral("1458784800000"));
    const QVariantMap row = sandbox->server().store().one(
        QStringLiteral("SELECT * FROM chat_messages WHERE id = ?"),
        {data.value(QStringLiteral("id")).toString().toLongLong()});
    QCOMPARE(row.value(QStringLiteral("content")).toString(), QStringLiteral("你好 a&b=c+d"));
    QCOMPARE(row.value(QStringLiteral("sender")).toString(), QStringLiteral("1200"));
    QCOMPARE(row.value(QStringLiteral("receiver")).toString(), QStringLiteral("1201"));
    QVERIFY(row.value(QStringLiteral("id")).toLongLong() >= 1050000);
    const QString body = QStringLiteral(
        "receiver=1201&sender=1200&content=%E4%BD%A0%E5%A5%BD%20a%26b%3Dc%2Bd&type=0");
    QCOMPARE(row.value(QStringLiteral("content_lenght")).toString(), QString::number(body.size()));
}

void tst_SocketChatSend::receivedReportIsRecorded()
{
    SingleSocketInstance::sharedInstance().setOfflineMessage(QStringLiteral("1050007"));
    QVERIFY(TestSupport::waitFor([&] {
        return sandbox->server().store().value(
                   QStringLiteral("SELECT COUNT(*) FROM chat_received WHERE gid = '1050007'")).toInt()
            == 1;
    }));
}

void tst_SocketChatSend::sendFailures_data()
{
    QTest::addColumn<Fault::Mode>("mode");
    QTest::addColumn<bool>("replies"); // a body comes back, which is no stored message
    QTest::addColumn<int>("stored");   // messages the service kept
    QTest::newRow("refused code") << Fault::Mode::Code << true << 0;
    QTest::newRow("not JSON") << Fault::Mode::NotJson << true << 0;
    QTest::newRow("HTTP 500") << Fault::Mode::Http500 << true << 0;
    QTest::newRow("closed") << Fault::Mode::Close << false << 0;
    QTest::newRow("time-out") << Fault::Mode::Timeout << false << 0;
    // The service keeps it, but its answer comes after the send gave up.
    QTest::newRow("answer past the time-out") << Fault::Mode::Delay << false << 1;
}

void tst_SocketChatSend::sendFailures()
{
    QFETCH(Fault::Mode, mode);
    QFETCH(bool, replies);
    QFETCH(int, stored);
    Fault fault;
    fault.service = QStringLiteral("ichat");
    fault.method = QStringLiteral("message_send.api");
    fault.mode = mode;
    fault.code = QStringLiteral("500");
    fault.delayMs = 2000;
    sandbox->server().addFault(fault);
    TestSupport::setClocks(QDateTime(QDate(2016, 3, 24), QTime(2, 0), QTimeZone::utc()));
    // A held send ends when the clock passes its 5 s, the window served meanwhile.
    QTimer step;
    int turns = 0;
    connect(&step, &QTimer::timeout, this, [&] {
        if ((mode == Fault::Mode::Timeout || mode == Fault::Mode::Delay) && ++turns == 20)
            Kit::Clock::advance(SingleSocketInstance::httpTimeoutMs);
    });
    step.start(10);
    const std::optional<QString> reply = SingleSocketInstance::sharedInstance().sendMessage(
        QStringLiteral("x"), QStringLiteral("1200"), QStringLiteral("1201"), 0);
    QCOMPARE(bool(reply), replies);
    if (reply)
        QVERIFY(QJsonDocument::fromJson(reply->toUtf8()).object().value(QStringLiteral("code")).toInt() != 200);
    auto kept = [this] {
        return sandbox->server().store().value(QStringLiteral("SELECT COUNT(*) FROM chat_messages")).toInt();
    };
    if (stored > 0)
        QVERIFY(TestSupport::waitFor([&] { return kept() == stored; }));
    QCOMPARE(kept(), stored);
}

MALL_TEST_MAIN(tst_SocketChatSend)
#include "tst_SocketChatSend.moc"
