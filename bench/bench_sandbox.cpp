// How many signed requests the sandbox mall service answers, and how fast. The server runs on a
// thread of its own (it is single-threaded, so it uses one core at most); the client sends from
// the main thread over loopback. Besides the latencies, the server thread's own CPU time per
// request is reported: it is what bounds the rate on one core, whatever else loads the machine.
//
//   build/bin/bench_sandbox            (figures are printed as they are measured)
#include "sandbox/RequestEnvelope.h"
#include "sandbox/SeedAccounts.h"
#include "sandbox/Server.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <functional>

#ifdef Q_OS_LINUX
#include <pthread.h>
#include <time.h>
#endif

namespace {

struct Request
{
    QString service;
    Sandbox::RequestEnvelope envelope;
};

// A mix of what start-up and the personal centre send.
QList<Request> requestMix()
{
    const QString phone(Sandbox::Seed::seller.mobile);
    const QString digest(Sandbox::Seed::seller.passwordMd5);
    auto asSeller = [&](const QString &method, const QJsonObject &params) {
        Sandbox::RequestEnvelope envelope(method, params);
        envelope.credentials(phone, digest);
        return envelope;
    };
    Sandbox::RequestEnvelope login(QStringLiteral("SellerLoginVHeader"),
                                   {{QStringLiteral("mobile"), phone}, {QStringLiteral("password"), digest},
                                    {QStringLiteral("gukey"), QStringLiteral("BENCH-DEVICE")}});
    login.credentials(QString(), QString());
    return {
        {QStringLiteral("LoginService"), login},
        {QStringLiteral("LoginService"), asSeller(QStringLiteral("SellerMain"), {{QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info")}, {QStringLiteral("mobile"), phone}})},
        {QStringLiteral("LoginService"), asSeller(QStringLiteral("GetConfigKey"), {{QStringLiteral("key"), QStringLiteral("produbasecturl")}})},
        {QStringLiteral("IcatMessage"), asSeller(QStringLiteral("IchatMain"), {{QStringLiteral("FAction"), QStringLiteral("GetMessageList")}, {QStringLiteral("uid"), 1001}})},
        {QStringLiteral("AddressService"), asSeller(QStringLiteral("MainAddress"), {{QStringLiteral("addressAction"), QStringLiteral("get_advertising")}, {QStringLiteral("seller_id"), 1001}, {QStringLiteral("is_home"), 1}})},
        {QStringLiteral("ActivityService"), asSeller(QStringLiteral("ActivityMain"), {{QStringLiteral("ActivityAction"), QStringLiteral("get_redall")}, {QStringLiteral("user_id"), 1001}, {QStringLiteral("user_type"), QStringLiteral("0")}})},
        {QStringLiteral("GoodsWebService"), asSeller(QStringLiteral("getMainShowGoods"), {{QStringLiteral("goodAction"), QStringLiteral("get_good_showmodel")}, {QStringLiteral("seller_id"), 1001}, {QStringLiteral("good_id"), QStringLiteral("100100")}})},
        {QStringLiteral("OrderService"), asSeller(QStringLiteral("OrderActionMain"), {{QStringLiteral("orderAction"), QStringLiteral("get_order_num")}, {QStringLiteral("seller_id"), 1001}})},
    };
}

// Hosts the server on its own thread (the server and its database live there).
class ServerThread : public QThread
{
public:
    quint16 port = 0;
    QString baseUrl;
    QSemaphore ready;
    std::atomic<qint64> answered{0};

    // CPU time the server thread has used so far, in milliseconds.
    double cpuMs() const
    {
#ifdef Q_OS_LINUX
        clockid_t clock;
        timespec now{};
        if (pthread_getcpuclockid(m_handle, &clock) == 0 && clock_gettime(clock, &now) == 0)
            return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
#endif
        return 0;
    }

protected:
    void run() override
    {
#ifdef Q_OS_LINUX
        m_handle = pthread_self();
#endif
        Sandbox::Server server;
        port = server.start(0);
        baseUrl = server.baseUrl();
        QTimer counter;
        QObject::connect(&counter, &QTimer::timeout, &counter, [this, &server] { answered = server.requestCount(); });
        counter.start(50);
        ready.release();
        exec();
    }

private:
#ifdef Q_OS_LINUX
    pthread_t m_handle{};
#endif
};

// Runs the event loop until the condition holds (QTest's waiting sleeps between rounds, which
// would add its own milliseconds to every answer).
bool runUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(1);
    loop.exec();
    return condition();
}

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype index = std::min<qsizetype>(values.size() - 1, qsizetype(p * double(values.size() - 1) + 0.5));
    return values.at(index);
}

} // namespace

class bench_sandbox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void paced200PerSecond();
    void backToBackThroughput();

private:
    QNetworkReply *send(const Request &request);

    ServerThread m_thread;
    QNetworkAccessManager *m_manager = nullptr;
    QList<Request> m_mix;
};

void bench_sandbox::initTestCase()
{
    m_thread.start();
    m_thread.ready.acquire();
    QVERIFY(m_thread.port != 0);
    m_manager = new QNetworkAccessManager(this);
    m_mix = requestMix();
}

void bench_sandbox::cleanupTestCase()
{
    m_thread.quit();
    m_thread.wait();
}

QNetworkReply *bench_sandbox::send(const Request &request)
{
    QNetworkRequest http(QUrl(m_thread.baseUrl + QStringLiteral("/") + request.service + QStringLiteral(".asmx")));
    http.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/xml;charset=utf-8"));
    http.setRawHeader("SOAPAction", "http://tempuri.org/" + request.envelope.method().toUtf8());
    return m_manager->post(http, request.envelope.toXml());
}

// 200 requests a second for five seconds, each timed from sending to its answer.
void bench_sandbox::paced200PerSecond()
{
    const int total = 1000;
    QList<double> latencies;
    int sent = 0;
    int failed = 0;
    QElapsedTimer clock;
    clock.start();
    QTimer pacer;
    pacer.setTimerType(Qt::PreciseTimer);
    pacer.setInterval(5);
    const double cpuBefore = m_thread.cpuMs();
    // Sends what is due by the clock, so that a late timer does not lower the rate.
    QObject::connect(&pacer, &QTimer::timeout, this, [&] {
        const qint64 due = std::min<qint64>(total, clock.elapsed() / 5 + 1);
        while (sent < due) {
            const qint64 startedNs = clock.nsecsElapsed();
            QNetworkReply *reply = send(m_mix.at(sent % m_mix.size()));
            ++sent;
            QObject::connect(reply, &QNetworkReply::finished, this, [&, reply, startedNs] {
                latencies << double(clock.nsecsElapsed() - startedNs) / 1.0e6;
                const QByteArray body = reply->readAll();
                if (reply->error() != QNetworkReply::NoError || !body.contains("Result>"))
                    ++failed;
                reply->deleteLater();
            });
        }
        if (sent >= total)
            pacer.stop();
    });
    pacer.start();
    QVERIFY(runUntil([&] { return latencies.size() == total; }, 30000));
    const double seconds = double(clock.elapsed()) / 1000.0;
    const double cpuPerRequest = (m_thread.cpuMs() - cpuBefore) / total;
    qInfo("paced: %d requests in %.2f s (%.0f/s), median %.2f ms, p95 %.2f ms, p99 %.2f ms, max %.2f ms, failed %d",
          total, seconds, total / seconds, percentile(latencies, 0.5), percentile(latencies, 0.95),
          percentile(latencies, 0.99), percentile(latencies, 1.0), failed);
    qInfo("paced: server CPU %.3f ms per request, %.0f%% of one core at this rate", cpuPerRequest,
          cpuPerRequest * total / (seconds * 10.0));
    QCOMPARE(failed, 0);
    QVERIFY(percentile(latencies, 0.5) < 10.0);
}

// As many as the server answers, eight in flight at a time.
void bench_sandbox::backToBackThroughput()
{
    const int total = 4000;
    int sent = 0;
    int done = 0;
    const double cpuBefore = m_thread.cpuMs();
    QElapsedTimer clock;
    clock.start();
    std::function<void()> next = [&] {
        if (sent >= total)
            return;
        QNetworkReply *reply = send(m_mix.at(sent % m_mix.size()));
        ++sent;
        QObject::connect(reply, &QNetworkReply::finished, this, [&, reply] {
            ++done;
            reply->deleteLater();
            next();
        });
    };
    for (int i = 0; i < 8; ++i)
        next();
    QVERIFY(runUntil([&] { return done == total; }, 60000));
    const double seconds = double(clock.elapsed()) / 1000.0;
    const double cpuPerRequest = (m_thread.cpuMs() - cpuBefore) / total;
    qInfo("throughput: %d requests in %.2f s: %.0f requests/s; server CPU %.3f ms per request, so one core "
          "answers about %.0f requests/s",
          total, seconds, total / seconds, cpuPerRequest, cpuPerRequest > 0 ? 1000.0 / cpuPerRequest : 0.0);
}

QTEST_GUILESS_MAIN(bench_sandbox)
#include "bench_sandbox.moc"
