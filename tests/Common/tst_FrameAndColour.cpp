/*
 * Checks two sets of static helpers: FrameSet, which reads or changes one part of a view's frame,
 * and HexColor, which converts between QColor and hex text, packed integers or single components.
 * The setter rows all start from the same frame and compare the whole result, so a setter that
 * disturbs another part fails. The colour rows compare all four channels, opacity included.
 */
#include "Common/FrameSet.h"
#include "TestMain.h"
#include "Common/HexColor.h"
#include "Kit/View.h"

#include <QtTest>

class tst_FrameAndColour : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setterKeepsTheRest_data();
    void setterKeepsTheRest();
    void readsFrameAndCentre();
    void colorWithHexString_data();
    void colorWithHexString();
    void packedAndIntegerColours();
    void hexStringCutsComponents();
};

void tst_FrameAndColour::setterKeepsTheRest_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QRectF>("expected");
    // Start: (10, 20, 30, 40), centre (25, 40).
    QTest::newRow("x") << "x" << QRectF(5, 20, 30, 40);
    QTest::newRow("y") << "y" << QRectF(10, 5, 30, 40);
    // The left edge stays at 10, so the centre moves from 25 to 12.5; resizing is not done around
    // the centre.
    QTest::newRow("width") << "width" << QRectF(10, 20, 5, 40);
    QTest::newRow("height") << "height" << QRectF(10, 20, 30, 5);
    QTest::newRow("size") << "size" << QRectF(10, 20, 5, 5);
    // Moving the centre keeps the size: 5 - 30 / 2 gives x = -10, and negative positions are not
    // clamped.
    QTest::newRow("centerX") << "centerX" << QRectF(-10, 20, 30, 40);
    // Likewise 5 - 40 / 2 gives y = -15.
    QTest::newRow("centerY") << "centerY" << QRectF(10, -15, 30, 40);
    QTest::newRow("point") << "point" << QRectF(5, 5, 30, 40);
}

void tst_FrameAndColour::setterKeepsTheRest()
{
    QFETCH(QString, which);
    QFETCH(QRectF, expected);
    Kit::View v(QRectF(10, 20, 30, 40));
    if (which == "x")
        FrameSet::setX(&v, 5);
    else if (which == "y")
        FrameSet::setY(&v, 5);
    else if (which == "width")
        FrameSet::setWidth(&v, 5);
    else if (which == "height")
        FrameSet::setHeight(&v, 5);
    else if (which == "size")
        FrameSet::setSize(&v, QSizeF(5, 5));
    else if (which == "centerX")
        FrameSet::setCenterX(&v, 5);
    else if (which == "centerY")
        FrameSet::setCenterY(&v, 5);
    else if (which == "point")
        FrameSet::setPoint(&v, QPointF(5, 5));
    // A name that no branch knows leaves the frame at its start value, which no row expects, so a
    // mistyped row fails here.
    QCOMPARE(v.frame(), expected);
}

void tst_FrameAndColour::readsFrameAndCentre()
{
    Kit::View v(QRectF(10, 20, 30, 40));
    QCOMPARE(FrameSet::x(&v), 10.0);
    QCOMPARE(FrameSet::y(&v), 20.0);
    QCOMPARE(FrameSet::width(&v), 30.0);
    QCOMPARE(FrameSet::height(&v), 40.0);
    QCOMPARE(FrameSet::size(&v), QSizeF(30, 40));
    QCOMPARE(FrameSet::centerX(&v), 25.0);
    QCOMPARE(FrameSet::centerY(&v), 40.0);
    QCOMPARE(FrameSet::point(&v), QPointF(10, 20));
}

void tst_FrameAndColour::colorWithHexString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("a");
    QTest::newRow("#FFF") << "#FFF" << 255 << 255 << 255 << 255;
    QTest::newRow("FFFFFF") << "FFFFFF" << 255 << 255 << 255 << 255;
    QTest::newRow("FFFFFFFF") << "FFFFFFFF" << 255 << 255 << 255 << 255;
    // Each of three digits is doubled, not padded with zero: F80 reads as FF 88 00, and 0x88 is
    // 136.
    QTest::newRow("F80 doubles") << "F80" << 255 << 136 << 0 << 255;
    // The fourth pair is the opacity.
    QTest::newRow("80FF0000") << "80FF0000" << 128 << 255 << 0 << 0;
    // After the # the pairs 10, 20, 30 and 40 give 16, 32, 48 and 64; the trailing 7F is dropped.
    QTest::newRow("beyond eight ignored") << "#102030407F" << 16 << 32 << 48 << 64;
    // A bad digit does not reject the text. The pair "1G" is read up to the G and gives 1, and the
    // following pairs keep their places.
    QTest::newRow("stops at non-hex") << "1G2030FF" << 1 << 32 << 48 << 255;
}

void tst_FrameAndColour::colorWithHexString()
{
    QFETCH(QString, text);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QFETCH(int, a);
    const QColor c = HexColor::colorWithHexString(text);
    QCOMPARE(c.red(), r);
    QCOMPARE(c.green(), g);
    QCOMPARE(c.blue(), b);
    QCOMPARE(c.alpha(), a);
}

void tst_FrameAndColour::packedAndIntegerColours()
{
    // The highest byte is red and the lowest is opacity, unlike Qt's own QRgb, which keeps opacity
    // in the highest byte.
    QCOMPARE(HexColor::colorWithHex(0x11223344).rgba(), qRgba(0x11, 0x22, 0x33, 0x44));
    QCOMPARE(HexColor::colorWithHexRed(1, 2, 3, 4).rgba(), qRgba(1, 2, 3, 4));
    // Opacity at most 1 is taken as a fraction, above 1 as a byte.
    QCOMPARE(HexColor::colorWithIntegerRed(255, 0, 0, 1).alpha(), 255);
    // 0.5 * 255 is 127.5, which is rounded up to 128 and not cut to 127.
    QCOMPARE(HexColor::colorWithIntegerRed(255, 0, 0, 0.5).alpha(), 128);
    QCOMPARE(HexColor::colorWithIntegerRed(255, 0, 0, 51).alpha(), 51);
    // Five digits fit none of the accepted lengths, and the answer is an invalid colour, not
    // black.
    QVERIFY(!HexColor::colorWithHexString("12345").isValid());
}

void tst_FrameAndColour::hexStringCutsComponents()
{
    QCOMPARE(HexColor::hexString(QColor(128, 255, 0)), QStringLiteral("#80FF00"));
    // Each component keeps two digits. Without the leading zeros this colour would come back as
    // "#ABC", which reads as a different one.
    QCOMPARE(HexColor::hexString(HexColor::colorWithHexString("#0A0B0C")),
             QStringLiteral("#0A0B0C"));
}

MALL_TEST_MAIN(tst_FrameAndColour)
#include "tst_FrameAndColour.moc"
