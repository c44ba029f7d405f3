// The coupon ticket's texts and look: whole-yuan face values and thresholds, the validity of
// both date forms, and which coupons look usable.
#include "TestMain.h"

#include "Cart/CouponsCellRules.h"

#include <QDateTime>


class tst_CouponsCellRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texts_data();
    void texts();
    void dates_data();
    void dates();
    void looks_data();
    void looks();
};

// Price and condition are rounded to whole yuan with halves going to the even number, while the
// row text keeps two decimals.
void tst_CouponsCellRules::texts_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("meet");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("row");
    QTest::newRow("9.9 rounds up, no threshold") << 9.9 << 0.0 << "￥10" << "满0元可用" << "¥:9.90";
    QTest::newRow("whole") << 20.0 << 199.0 << "￥20" << "满199元可用" << "¥:20.00";
    // Both halves fall to the even neighbour: 2.5 gives 2 and 100.5 gives 100.
    QTest::newRow("half to even down") << 2.5 << 100.5 << "￥2" << "满100元可用" << "¥:2.50";
    // Here the even neighbour is above, so 3.5 gives 4. A threshold of 0.49 rounds to 0 and reads
    // like no threshold.
    QTest::newRow("half to even up") << 3.5 << 0.49 << "￥4" << "满0元可用" << "¥:3.50";
    // The sum is slightly more than 0.3 in binary and must still print as 0.30.
    QTest::newRow("no floating noise") << 0.1 + 0.2 << 0.0 << "￥0" << "满0元可用" << "¥:0.30";
}

void tst_CouponsCellRules::texts()
{
    QFETCH(double, amount);
    QFETCH(double, meet);
    QFETCH(QString, price);
    QFETCH(QString, condition);
    QFETCH(QString, row);
    QCOMPARE(CouponsCellRules::priceText(amount), price);
    QCOMPARE(CouponsCellRules::conditionText(meet), condition);
    QCOMPARE(CouponsCellRules::rowAmountText(amount), row);
}

void tst_CouponsCellRules::dates_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("validity");
    // Noon in local time keeps the date at 1 December whatever zone the test machine uses. The end
    // date adds 86400000 ms, one day, and gives 2 December.
    const qint64 ms = QDateTime(QDate(2026, 12, 1), QTime(12, 0)).toMSecsSinceEpoch();
    QTest::newRow("decoded dates as they stand") << "2026/12/01" << "2026/12/31" << "有效期：2026/12/01至2026/12/31";
    QTest::newRow("server form, zone after the number") << QStringLiteral("/Date(%1)/").arg(ms)
                                                        << QStringLiteral("/Date(%1+0800)/").arg(ms + 86400000)
                                                        << "有效期：2026-12-01至2026-12-02";
    // Missing dates leave the label and the joining word in place, with nothing between them.
    QTest::newRow("no dates") << "" << "" << "有效期：至";
}

void tst_CouponsCellRules::dates()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QString, validity);
    QCOMPARE(CouponsCellRules::validityText(begin, end), validity);
    // Does not depend on the data row, so it simply runs again with each one.
    QCOMPARE(CouponsCellRules::codeText(QStringLiteral("AB12")), QStringLiteral("优惠码：AB12"));
}

// Only a coupon that is neither used nor overdue looks usable; either flag alone turns it gray.
void tst_CouponsCellRules::looks_data()
{
    QTest::addColumn<int>("isUse");
    QTest::addColumn<int>("overdue");
    QTest::addColumn<bool>("red");
    QTest::newRow("usable") << 0 << 0 << true;
    QTest::newRow("used") << 1 << 0 << false;
    QTest::newRow("expired") << 0 << 1 << false;
    QTest::newRow("used and expired") << 1 << 1 << false;
}

void tst_CouponsCellRules::looks()
{
    QFETCH(int, isUse);
    QFETCH(int, overdue);
    QFETCH(bool, red);
    QCOMPARE(CouponsCellRules::usable(isUse, overdue), red);
    // The look is built from the result of usable(), so the flags are followed all the way to the
    // images and colour.
    const CouponsCellRules::Look l = CouponsCellRules::look(CouponsCellRules::usable(isUse, overdue));
    QCOMPARE(l.leftImage, red ? QStringLiteral("pic_coupon_normal_red") : QStringLiteral("pic_coupon_pressed_gray"));
    QCOMPARE(l.rightImage,
             red ? QStringLiteral("pic_coupon_normal_red_white") : QStringLiteral("pic_coupon_pressed_gray_white"));
    QCOMPARE(l.codeColor, red ? QColor(Qt::red) : QColor(116, 116, 116));
}

MALL_TEST_MAIN(tst_CouponsCellRules)
#include "tst_CouponsCellRules.moc"
