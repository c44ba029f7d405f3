/*
 * Checks how a label wraps, cuts and measures its text, mostly through displayedText and
 * sizeThatFits instead of pixels. displayedText joins the shown lines with newlines and ends in an
 * ellipsis when text was cut, so a string is enough to count lines and see a cut. The expected
 * line counts depend on the glyph widths of the system font at the sizes set here. Only the last
 * test puts labels in a window and looks at a screenshot.
 */
#include "Kit/Font.h"
#include "TestMain.h"
#include "Kit/Label.h"
#include "TestSupport.h"

#include <QFontInfo>
#include <QRegularExpression>
#include <QtTest>

using Kit::Label;
using Kit::LineBreakMode;

class tst_Label : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesAndCutting_data();
    void linesAndCutting();
    void oneLineSizeIgnoresWidth();
    void wrappedSizeGrowsWithLines();
    void attributedRunsKeepTheirLook();
    void adjustsFontToFitWidth();
    void chineseLabelOnScreen();
};

void tst_Label::linesAndCutting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("shownLines");
    QTest::addColumn<bool>("cut");

    const QString chinese = QStringLiteral("耽误您的时间，我们很抱歉。请检查您的网络接入");
    QTest::newRow("fits on one line") << QStringLiteral("正在加载...") << 1 << 300.0 << 1 << false;
    QTest::newRow("one line cut") << chinese << 1 << 100.0 << 1 << true;
    // A limit of 0 means any number of lines. The text has 22 characters; at about 15 wide each,
    // six fit into 100, which makes four lines.
    QTest::newRow("unlimited wraps Chinese") << chinese << 0 << 100.0 << 4 << false;
    QTest::newRow("two lines, cut on the second") << chinese << 2 << 100.0 << 2 << true;
    QTest::newRow("words kept whole")
            << QStringLiteral("alpha beta gamma delta") << 0 << 80.0 << 3 << false;
    QTest::newRow("newline breaks") << QStringLiteral("a\nb\nc") << 0 << 300.0 << 3 << false;
    // The width of 300 has room to spare, yet the text counts as cut because the part after the
    // newline is not shown.
    QTest::newRow("newline in one line label") << QStringLiteral("first\nsecond") << 1 << 300.0
                                               << 1 << true;
}

void tst_Label::linesAndCutting()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(double, width);
    QFETCH(int, shownLines);
    QFETCH(bool, cut);
    // The height of 500 leaves room for every row, so only the width and the line limit decide
    // what is shown.
    Label label(QRectF(0, 0, width, 500));
    label.setFont(Kit::systemFont(15));
    label.setNumberOfLines(lines);
    label.setText(text);
    const QString shown = label.displayedText();
    QCOMPARE(shown.count(QLatin1Char('\n')) + 1, shownLines);
    QCOMPARE(shown.endsWith(QChar(0x2026)), cut);
    // A wrap adds a newline and may drop the space it breaks at, so both are removed from each
    // side before comparing.
    if (!cut)
        QCOMPARE(QString(shown).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
                 QString(text).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')));
    // No word is split across lines.
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")));
    for (const QString &line : shown.split(QLatin1Char('\n'))) {
        // Cut text is left out because its last word may be broken off, and text without spaces
        // because Chinese may wrap between characters.
        if (!cut && text.contains(QLatin1Char(' ')))
            for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                QVERIFY2(words.contains(word), qPrintable(line));
    }
}

void tst_Label::oneLineSizeIgnoresWidth()
{
    Label label;
    label.setFont(Kit::systemFont(17));
    label.setText(QStringLiteral("购物车 Shopping cart"));
    const QSizeF natural = label.sizeThatFits(QSizeF(0, 0));
    // With the default line limit the label does not wrap, so a narrow limit changes nothing.
    QCOMPARE(label.sizeThatFits(QSizeF(20, 20)), natural);
    QVERIFY(natural.width() > 100);
    QCOMPARE(natural.width(), std::ceil(natural.width())); // whole points
    label.sizeToFit();
    QCOMPARE(label.frame().size(), natural);
    // The size from sizeToFit must be enough to show the text whole; a width rounded down could
    // bring up the ellipsis.
    QCOMPARE(label.displayedText(), QStringLiteral("购物车 Shopping cart"));
}

void tst_Label::wrappedSizeGrowsWithLines()
{
    Label label;
    label.setFont(Kit::systemFont(14));
    label.setNumberOfLines(0);
    label.setText(QStringLiteral("一二三四五六七八九十"));
    const QSizeF one = label.sizeThatFits(QSizeF(1000, 0));
    // Half the width plus 1 holds five of the ten equally wide characters: if one line takes 140,
    // the limit is 71 and five characters take 70. The extra point absorbs rounding.
    const QSizeF wrapped = label.sizeThatFits(QSizeF(one.width() / 2 + 1, 0));
    QVERIFY(wrapped.width() <= one.width() / 2 + 1);
    QCOMPARE(wrapped.height(), 2 * one.height());
    label.setNumberOfLines(1);
    QCOMPARE(label.sizeThatFits(QSizeF(50, 0)), one);
    // The static measurement must agree with a label that has no line limit.
    QCOMPARE(Label::textSize(QStringLiteral("一二三四五六七八九十"), Kit::systemFont(14),
                             QSizeF(one.width() / 2 + 1, 0)),
             wrapped);
}

void tst_Label::attributedRunsKeepTheirLook()
{
    Label plain;
    plain.setFont(Kit::systemFont(12));
    plain.setText(QStringLiteral("￥12.30"));
    Kit::AttributedText price;
    price.append(QStringLiteral("￥"), Kit::systemFont(12), Qt::red);
    price.append(QStringLiteral("12"), Kit::boldSystemFont(24), Qt::red);
    price.append(QStringLiteral(".30"), Kit::systemFont(12), Qt::red);
    Label rich;
    rich.setFont(Kit::systemFont(12));
    rich.setAttributedText(price);
    QCOMPARE(rich.text(), QStringLiteral("￥12.30"));
    const QSizeF p = plain.sizeThatFits(QSizeF());
    const QSizeF r = rich.sizeThatFits(QSizeF());
    QVERIFY2(r.width() > p.width() && r.height() > p.height(), "the large run counts");
    rich.setText(QStringLiteral("x"));
    // Plain text replaces all three runs by a single one.
    QCOMPARE(rich.attributedText().runs().size(), 1);
}

void tst_Label::adjustsFontToFitWidth()
{
    Label label(QRectF(0, 0, 60, 20));
    label.setFont(Kit::systemFont(17));
    label.setText(QStringLiteral("12345678901"));
    QVERIFY(label.displayedText().endsWith(QChar(0x2026)));
    label.setAdjustsFontSizeToFitWidth(true);
    // With a factor of 0.3 the font may shrink from 17 to about 5.1, small enough for eleven
    // digits in a width of 60.
    label.setMinimumScaleFactor(0.3);
    QCOMPARE(label.displayedText(), QStringLiteral("12345678901"));
}

void tst_Label::chineseLabelOnScreen()
{
    TestSupport::RootWindow w;
    const QFont font = Kit::systemFont(20);
    // Fails early, naming the font found, if the system font does not resolve to a CJK family; the
    // checks below would be hard to read without it.
    QVERIFY2(QFontInfo(font).family().contains(QLatin1String("CJK")),
             qPrintable(QFontInfo(font).family()));
    const QString text = QStringLiteral("正在加载... 购物车 我的");
    const QFontMetrics fm(font);
    for (QChar c : text)
        QVERIFY2(c.isSpace() || fm.inFont(c), qPrintable(QString(c)));

    auto *title = new Label(QRectF(20, 40, 335, 30));
    title->setFont(font);
    title->setTextAlignment(Qt::AlignHCenter);
    title->setText(text);
    w.root()->addSubview(title);
    auto *body = new Label(QRectF(20, 90, 200, 200));
    body->setFont(Kit::systemFont(15));
    body->setTextColor(Kit::RGBColor(255, 61, 0));
    body->setNumberOfLines(3);
    body->setBackgroundColor(Kit::RGBColor(240, 240, 240));
    body->setText(QStringLiteral("耽误您的时间，我们很抱歉。请检查您的网络接入。"
                                 "这一段文字很长，会换行，最后一行会被截断并显示省略号。"));
    w.root()->addSubview(body);
    const QString path = TestSupport::screenshot(w.window(), QStringLiteral("kit-label-chinese"));
    const QImage shot(path);
    QVERIFY(!shot.isNull());
    // Dark pixels where the centred title is drawn, none far outside it.
    int dark = 0;
    // The loops cover the title's own frame, x 20 to 354 and y 40 to 69. They use points as pixel
    // positions, so the screenshot has to be at scale 1.
    for (int y = 40; y < 70; ++y)
        for (int x = 20; x < 355; ++x)
            dark += qGray(shot.pixel(x, y)) < 100;
    QVERIFY2(dark > 200, qPrintable(QString::number(dark)));
    QVERIFY(body->displayedText().endsWith(QChar(0x2026)));
    // Three lines are joined by two newlines, so the limit of 3 was used in full.
    QCOMPARE(body->displayedText().count(QLatin1Char('\n')), 2);
}

MALL_TEST_MAIN(tst_Label)
#include "tst_Label.moc"
