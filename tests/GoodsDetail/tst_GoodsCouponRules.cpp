/*
 * Hands raw coupon fields to the functions of GoodsDetailCouponRules and compares the finished
 * labels. Each data function lists the cases, and the test of the same name runs once per row,
 * without a window, a login or a sandbox.
 */
#include "TestMain.h"

#include "GoodsDetail/GoodsDetailCouponRules.h"

#include <QDateTime>
#include <QTimeZone>
#include <QtTest>

// The coupon ticket's texts: amounts in whole yuan, the code and the validity dates.
class tst_GoodsCouponRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ticketTexts_data();
    void ticketTexts();
    void validity_data();
    void validity();
};

void tst_GoodsCouponRules::ticketTexts_data()
{
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("condition");
    QTest::newRow("whole") << QVariant("10.00") << "￥10" << "满10元可用";
    // An exact half goes to the even yuan: 10.5 falls to 10 while 9.50 rises to 10. Rounding
    // halves up would turn the first into 11.
    QTest::newRow("half to even, down") << QVariant(10.5) << "￥10" << "满10元可用";
    QTest::newRow("half to even, up") << QVariant("9.50") << "￥10" << "满10元可用";
    QTest::newRow("above half") << QVariant("99.51") << "￥100" << "满100元可用";
    // A missing or unreadable amount still yields a complete label with 0.
    QTest::newRow("no amount") << QVariant() << "￥0" << "满0元可用";
    QTest::newRow("unreadable") << QVariant("abc") << "￥0" << "满0元可用";
    QTest::newRow("large") << QVariant("123456789.49") << "￥123456789" << "满123456789元可用";
}

void tst_GoodsCouponRules::ticketTexts()
{
    QFETCH(QVariant, amount);
    QTEST(GoodsDetailCouponRules::priceText(amount), "price");
    QTEST(GoodsDetailCouponRules::conditionText(amount), "condition");
}

void tst_GoodsCouponRules::validity_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("text");
    // Beijing's days, whatever the machine's zone (midnight of New Year's Day in Beijing is
    // still the old year west of it).
    const qint64 ms = QDateTime(QDate(2027, 1, 1), QTime(0, 0), QTimeZone(8 * 3600)).toMSecsSinceEpoch() + 999;
    const QString from = QStringLiteral("/Date(%1)/").arg(ms);
    const QString to = QStringLiteral("/Date(%1+0800)/").arg(ms + 86400000LL * 30);
    QTest::newRow("both dates") << from << to << QStringLiteral("有效期：2027-01-01至2027-01-31");
    QTest::newRow("no end") << from << "" << QStringLiteral("有效期：2027-01-01至");
    // Unreadable dates leave their places empty and the frame of the label stays.
    QTest::newRow("unreadable") << "abc" << "%1" << "有效期：至";
}

void tst_GoodsCouponRules::validity()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QTEST(GoodsDetailCouponRules::GetTimeFromBeginTimeStr(begin, end), "text");
    QCOMPARE(GoodsDetailCouponRules::BackTimeStr(QString()), QString());
    // A code may itself contain %1. It must come out unchanged, which a further arg() on the
    // finished text would spoil.
    QCOMPARE(GoodsDetailCouponRules::codeText(QStringLiteral("A%1B")), QStringLiteral("优惠码：A%1B"));
}

MALL_TEST_GUILESS_MAIN(tst_GoodsCouponRules)
#include "tst_GoodsCouponRules.moc"
