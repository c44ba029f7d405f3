// The hand-out records' rules: the state label by type, the row texts, the new-user badge and
// the page counter, whose failed page is asked again and whose stale replies are known.
#include "TestMain.h"

#include "Activities/PlayEarn/RedRecordRules.h"

#include <QTest>

class tst_RedRecordRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void states_data();
    void states();
    void texts();
    void newUser_data();
    void newUser();
    void paging();
};

void tst_RedRecordRules::states_data()
{
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("countInRed");
    QTest::newRow("being received") << QVariant(0) << "领\n取\n中" << QColor(240, 182, 10) << true;
    QTest::newRow("being received, as text") << QVariant("0") << "领\n取\n中" << QColor(240, 182, 10) << true;
    QTest::newRow("expired") << QVariant(1) << "已\n过\n期" << QColor(Qt::gray) << false;
    QTest::newRow("all received") << QVariant(2) << "已\n领\n完" << QColor(Qt::gray) << false;
    QTest::newRow("unknown type") << QVariant(7) << "" << QColor() << false;
    QTest::newRow("no type") << QVariant() << "" << QColor() << false;
}

void tst_RedRecordRules::states()
{
    QFETCH(QVariant, type);
    const RedRecordRules::State state = RedRecordRules::state(type);
    QTEST(state.text, "text");
    QTEST(state.background, "background");
    QTEST(state.countInRed, "countInRed");
}

void tst_RedRecordRules::texts()
{
    QCOMPARE(RedRecordRules::codeText(QStringLiteral("R950101")), QStringLiteral("红包编码:R950101"));
    QCOMPARE(RedRecordRules::amountText(12.5), QStringLiteral("金额:¥12.5"));
    QCOMPARE(RedRecordRules::phraseText(QStringLiteral("恭喜发财")), QStringLiteral("口令:恭喜发财"));
    QCOMPARE(RedRecordRules::deadlineText(QStringLiteral("2016-12-31")), QStringLiteral("截止:2016-12-31"));
    QCOMPARE(RedRecordRules::countText(3, 10), QStringLiteral("已领取3/10个"));
}

void tst_RedRecordRules::newUser_data()
{
    QTest::addColumn<QVariant>("isNew");
    QTest::addColumn<bool>("badge");
    QTest::newRow("\"0\"") << QVariant("0") << true;
    QTest::newRow("0") << QVariant(0) << true;
    QTest::newRow("missing") << QVariant() << true;
    QTest::newRow("\"1\"") << QVariant("1") << false;
    QTest::newRow("1") << QVariant(1) << false;
    QTest::newRow("junk reads 0") << QVariant("x") << true;
}

void tst_RedRecordRules::newUser()
{
    QFETCH(QVariant, isNew);
    QTEST(RedRecordRules::isNewUser(isNew), "badge");
}

void tst_RedRecordRules::paging()
{
    RedRecordRules::Paging paging;
    const auto first = paging.refresh();
    QCOMPARE(first.page, 1);
    const auto second = paging.more();
    QCOMPARE(second.page, 2);
    const auto third = paging.more();
    QCOMPARE(third.page, 3);
    // The third page failed: the next pull-up asks for it again instead of skipping it.
    paging.failed(third);
    QCOMPARE(paging.page(), 2);
    QCOMPARE(paging.more().page, 3);
    // A pull-down makes every earlier load stale; a stale failure moves nothing.
    const auto restart = paging.refresh();
    QVERIFY(!paging.isCurrent(second));
    QVERIFY(paging.isCurrent(restart));
    paging.failed(second);
    QCOMPARE(paging.page(), 1);
    // A failed first page stays page 1.
    paging.failed(restart);
    QCOMPARE(paging.page(), 1);
}

MALL_TEST_GUILESS_MAIN(tst_RedRecordRules)
#include "tst_RedRecordRules.moc"
