/*
 * Checks Kit::SmsComposer through its test backend. setTestResult() fixes the answer, and
 * present() passes that answer to a callback some time after it has returned, so the tests wait
 * for it with TestSupport::waitFor(). With std::nullopt as the test result the composer behaves
 * like a device that cannot send text. The fixed answer and the record of the last message are
 * static and so shared by the whole run; cleanup() resets the answer after each test.
 */
#include "Kit/SmsComposer.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "Waiting.h"

#include <QtTest>

using Kit::SmsComposer;

class tst_SmsComposer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { SmsComposer::setTestResult(std::nullopt); }
    void aPhoneWithoutSmsReportsFailure();
    void testBackendAnswers_data();
    void testBackendAnswers();
    void goneContextGetsNothing();
};

void tst_SmsComposer::aPhoneWithoutSmsReportsFailure()
{
    // The composer may be available while text cannot be sent; present() still has to answer then,
    // with Failed.
    QVERIFY(SmsComposer::isAvailable());
    QVERIFY(!SmsComposer::canSendText());
    QObject page;
    std::optional<SmsComposer::Result> result;
    SmsComposer::present(QStringLiteral("abc def"), {}, &page, [&](SmsComposer::Result r) { result = r; });
    QVERIFY(!result); // never from inside the call
    QVERIFY(TestSupport::waitFor([&] { return result.has_value(); }));
    QCOMPARE(*result, SmsComposer::Result::Failed);
}

void tst_SmsComposer::testBackendAnswers_data()
{
    QTest::addColumn<SmsComposer::Result>("answer");
    QTest::newRow("sent") << SmsComposer::Result::Sent;
    QTest::newRow("cancelled") << SmsComposer::Result::Cancelled;
    QTest::newRow("failed") << SmsComposer::Result::Failed;
}

void tst_SmsComposer::testBackendAnswers()
{
    QFETCH(SmsComposer::Result, answer);
    SmsComposer::setTestResult(answer);
    QVERIFY(SmsComposer::canSendText());
    QObject page;
    std::optional<SmsComposer::Result> result;
    // The count runs on across the data rows, so only its growth by one can be checked.
    const int before = SmsComposer::presentedCount();
    SmsComposer::present(QStringLiteral("好货 http://x.y/?pid=1"), { QStringLiteral("10086") }, &page,
                         [&](SmsComposer::Result r) { result = r; });
    QVERIFY(TestSupport::waitFor([&] { return result.has_value(); }));
    QCOMPARE(*result, answer);
    QCOMPARE(SmsComposer::presentedCount(), before + 1);
    QCOMPARE(SmsComposer::lastBody(), QStringLiteral("好货 http://x.y/?pid=1"));
    QCOMPARE(SmsComposer::lastRecipients(), QStringList { QStringLiteral("10086") });
}

void tst_SmsComposer::goneContextGetsNothing()
{
    SmsComposer::setTestResult(SmsComposer::Result::Sent);
    // An answer is ready, but the page it belongs to closes first, so the callback must not run.
    QCOMPARE(TestSupport::callsAfterClose([](QObject *page, std::function<void()> heard) {
                 SmsComposer::present(QStringLiteral("x"), {}, page,
                                      [heard](SmsComposer::Result) { heard(); });
             }),
             0);
}

MALL_TEST_MAIN(tst_SmsComposer)
#include "tst_SmsComposer.moc"
