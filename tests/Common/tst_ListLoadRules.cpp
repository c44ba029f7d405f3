// How a list page tells a failed load from an answer, and what it says for a failure.
#include "TestMain.h"

#include "Common/ListLoadRules.h"

#include <QTest>

class tst_ListLoadRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void judge_data();
    void judge();
};

void tst_ListLoadRules::judge_data()
{
    QTest::addColumn<bool>("replied");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("networkError");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("notice"); // empty: nothing to say
    QTest::newRow("success code") << true << "0000" << "成功" << false << true << "";
    // The code is compared as a number, so "0" and "0000" both mean success, and an empty message
    // does not matter then.
    QTest::newRow("success code as a number") << true << "0" << "" << false << true << "";
    QTest::newRow("success code with blanks") << true << " 0000 " << "" << false << true << "";
    QTest::newRow("refusal with its message") << true << "9999" << "系统维护中，请稍后再试" << false << false
                                              << "系统维护中，请稍后再试";
    QTest::newRow("unreadable envelope") << true << "404" << "哟，姿势不对，再来一次！" << false << false
                                         << "哟，姿势不对，再来一次！";
    // A message of blanks alone counts as none, so the general notice takes its place.
    QTest::newRow("refusal without a message") << true << "1001" << "  " << false << false << "网络异常";
    // An empty code must not pass as zero. QString::toInt returns 0 for text it cannot convert, so
    // success depends on the conversion having worked, here and for "OK" below.
    QTest::newRow("reply without a code") << true << "" << "成功" << false << false << "网络异常";
    QTest::newRow("code that is no number") << true << "OK" << "" << false << false << "网络异常";
    QTest::newRow("no readable reply") << false << "" << "" << false << false << "网络异常";
    // The service client has said "网络异常" itself: not twice.
    QTest::newRow("host unreachable") << false << "" << "" << true << false << "";
}

void tst_ListLoadRules::judge()
{
    QFETCH(bool, replied);
    QFETCH(QString, code);
    QFETCH(QString, message);
    QFETCH(bool, networkError);
    QFETCH(bool, answered);
    QFETCH(QString, notice);
    const ListLoadRules::Verdict verdict = ListLoadRules::judge(replied, code, message, networkError);
    QCOMPARE(verdict.answered, answered);
    QCOMPARE(verdict.notice.value_or(QString()), notice);
    // The line above treats a missing notice and an empty one alike. This one tells them apart:
    // when there is nothing to say the optional must be empty, not hold an empty string.
    QCOMPARE(verdict.notice.has_value(), !notice.isEmpty());
}

MALL_TEST_GUILESS_MAIN(tst_ListLoadRules)
#include "tst_ListLoadRules.moc"
