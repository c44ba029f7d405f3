#include "TestMain.h"

#include "MineFixture.h"
#include "Kit/Settings.h"
#include "Network/SynchronousRequest.h"
#include "Waiting.h"

#include <QTimer>
#include <QtTest>

// The waited-for request that the purchase-limit checks use: one asker waits at a time, an
// asker closed while waiting stops the wait and never hears the late reply.
class tst_SynchronousRequest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void secondAskWhileWaitingSendsNothing();
    void askerClosedWhileWaitingStopsTheWait();
    void askerGoneBeforeSendsNothing();
    void answerAndNoAnswer();

private:
    std::unique_ptr<MineFixture> f;
};

namespace {

QVariantMap quotaParams()
{
    return { { QStringLiteral("goodAction"), QStringLiteral("get_quota_num") },
             { QStringLiteral("goods_id"), 150001 },
             { QStringLiteral("user_id"), Sandbox::Seed::seller.sellerId },
             { QStringLiteral("products_id"), 150001 },
             { QStringLiteral("user_type"), 0 } };
}

} // namespace

void tst_SynchronousRequest::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
}

void tst_SynchronousRequest::cleanup()
{
    f.reset();
}

void tst_SynchronousRequest::secondAskWhileWaitingSendsNothing()
{
    TestSupport::HeldServer held;
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), held.url());
    QObject asker;
    QObject keeper;
    std::optional<SynchronousRequest::Status> second;
    int heldAtAnswer = -1;
    held.whenHeld(1, &keeper, [&] {
        // A second tap of the same page while the first waits.
        second = SynchronousRequest::run(&asker, 46, quotaParams()).status;
        QVERIFY(TestSupport::runQueued());
        heldAtAnswer = held.held();
        held.answerAll();
    });
    const auto first = SynchronousRequest::run(&asker, 46, quotaParams());
    QCOMPARE(second, SynchronousRequest::Status::Busy);
    QCOMPARE(heldAtAnswer, 1);
    QVERIFY(first.forAsker());
    // The guard is released with the answer: the next tap asks again.
    held.whenHeld(1, &keeper, [&] { held.answerAll(); });
    QVERIFY(SynchronousRequest::run(&asker, 46, quotaParams()).forAsker());
}

void tst_SynchronousRequest::askerClosedWhileWaitingStopsTheWait()
{
    TestSupport::HeldServer held;
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), held.url());
    auto *asker = new QObject;
    QObject keeper;
    held.whenHeld(1, &keeper, [asker] { delete asker; });
    const auto answer = SynchronousRequest::run(asker, 46, quotaParams());
    QCOMPARE(answer.status, SynchronousRequest::Status::Gone);
    QCOMPARE(answer.reply(), std::nullopt);
    // The wait ended with the asker, not with the reply: the request is still unanswered.
    QCOMPARE(held.held(), 1);
    // The late reply reaches nobody.
    held.answerAll();
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(Kit::Toast::lastText(), QString());
}

void tst_SynchronousRequest::askerGoneBeforeSendsNothing()
{
    QCOMPARE(SynchronousRequest::run(nullptr, 46, quotaParams()).status, SynchronousRequest::Status::Gone);
}

void tst_SynchronousRequest::answerAndNoAnswer()
{
    // The real service: a count for the seeded goods.
    QObject asker;
    const auto counted = SynchronousRequest::run(&asker, 46, quotaParams());
    QCOMPARE(counted.status, SynchronousRequest::Status::Answered);
    QVERIFY2(!counted.text.trimmed().isEmpty() && counted.text.trimmed().at(0).isDigit(), qPrintable(counted.text));
    // A refused connection: no answer, and the network notice to show.
    TestSupport::ClosedPort closed;
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), closed.url());
    const auto refused = SynchronousRequest::run(&asker, 46, quotaParams());
    QCOMPARE(refused.status, SynchronousRequest::Status::NoAnswer);
    QCOMPARE(SynchronousRequest::failureText(refused.reply()), QStringLiteral("请求异常，请检查网络是否正常"));
}

MALL_TEST_MAIN(tst_SynchronousRequest)
#include "tst_SynchronousRequest.moc"
