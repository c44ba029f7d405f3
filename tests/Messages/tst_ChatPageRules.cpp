// The socket chat page's plain rules: which bubbles carry a time label, and the layout of a row.
#include "TestMain.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Font.h"
#include "Messages/ChartCellFrame.h"
#include "Messages/ChatTimeLabelRules.h"

#include <QTest>

// Checks two computations behind the chat page as plain values, with no page built. Each slot
// ending in _data fills a table, and Qt Test runs the slot of the matching name once per row, so a
// new case needs just a new row. The time label slots hand isShowTime a message time and the one
// before it. The layout slot gives a ChartCellFrame one message and compares its rectangles with
// text sizes measured separately through ShareMethod.
class tst_ChatPageRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void timeLabel_data();
    void timeLabel();
    void passOfThreeMessages();
    void rowLayout_data();
    void rowLayout();
};

void tst_ChatPageRules::timeLabel_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("shown");
    QTest::newRow("first of a pass") << "" << "2016-03-24 10:00:00" << true;
    QTest::newRow("five minutes on") << "2016-03-24 10:00:00" << "2016-03-24 10:05:00" << false;
    // The limit is exclusive: a gap of 600 s shows no label and 601 s shows one.
    QTest::newRow("exactly 600 s") << "2016-03-24 10:00:00" << "2016-03-24 10:10:00" << false;
    QTest::newRow("601 s") << "2016-03-24 10:00:00" << "2016-03-24 10:10:01" << true;
    // 300 s up to midnight and 301 s after it make 601 s, so the date has to count as well as the
    // time of day.
    QTest::newRow("over midnight") << "2016-03-24 23:55:00" << "2016-03-25 00:05:01" << true;
    QTest::newRow("older than the previous") << "2016-03-24 10:00:00" << "2016-03-24 09:00:00"
                                             << false;
    QTest::newRow("unreadable time") << "2016-03-24 10:00:00" << "yesterday" << false;
}

void tst_ChatPageRules::timeLabel()
{
    QFETCH(QString, previous);
    QFETCH(QString, time);
    QTEST(ChatTimeLabelRules::isShowTime(time, previous), "shown");
}

void tst_ChatPageRules::passOfThreeMessages()
{
    // The page keeps the time of the bubble built last, so the gap is to the one before.
    QString previous;
    QList<bool> shown;
    for (const char *t : {"2016-03-24 10:00:00", "2016-03-24 10:05:00", "2016-03-24 10:20:00"}) {
        shown << ChatTimeLabelRules::isShowTime(QString::fromLatin1(t), previous);
        // Moves on for unlabelled messages too: 10:05 is 300 s after 10:00 and hidden, then 10:20
        // is measured from 10:05, 900 s, and shown.
        previous = QString::fromLatin1(t);
    }
    QCOMPARE(shown, (QList<bool>{true, false, true}));
}

void tst_ChatPageRules::rowLayout_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("showTime");
    QTest::addColumn<QString>("content");
    QTest::newRow("own, short, with time") << 0 << true << "好的";
    QTest::newRow("partner, short") << 1 << false << "在吗？";
    QTest::newRow("own, long wraps")
        << 0 << false << QString("这件商品什么时候可以发货？我昨天已经付款了，麻烦尽快安排一下，谢谢！").repeated(3);
    QTest::newRow("partner, long with time")
        << 1 << true << QString("The parcel left the warehouse this morning and should arrive soon. ").repeated(3);
}

void tst_ChatPageRules::rowLayout()
{
    QFETCH(int, side);
    QFETCH(bool, showTime);
    QFETCH(QString, content);
    const double w = 375;
    ChartCellFrame frame(w);
    frame.showTime = showTime;
    ChartMessage m;
    m.messageType = side;
    m.content = content;
    m.time = QStringLiteral("今天 10:00");
    frame.setMessage(m);

    const QSizeF t = ShareMethod::sizeWithString(content, Kit::systemFont(16), 180, 1e6);
    const QSizeF oneLine = ShareMethod::sizeWithString(QStringLiteral("好"), Kit::systemFont(16), 180, 1e6);
    QVERIFY(t.width() <= 180);
    // Separates the two long rows from the two short ones, which hold two and three characters and
    // cannot show wrapping.
    if (content.size() > 40)
        QVERIFY(t.height() > 2 * oneLine.height()); // wrapped
    QCOMPARE(frame.contentF().width(), t.width() + 40);
    QCOMPARE(frame.contentF().height(), t.height() + 25);

    if (showTime) {
        const QSizeF s = ShareMethod::sizeWithString(m.time, Kit::systemFont(12), w, 1e6);
        QCOMPARE(frame.timeF(), QRectF((w - s.width()) / 2, 10, s.width() + 15, s.height() + 10));
    } else {
        QVERIFY(frame.timeF().isNull());
    }
    QCOMPARE(frame.iconF().size(), QSizeF(40, 40));
    // Without a label timeF is a null rectangle whose bottom is 0, so the avatar starts at y = 10;
    // with one it starts 10 below the label.
    QCOMPARE(frame.iconF().y(), frame.timeF().bottom() + 10);
    QCOMPARE(frame.contentF().y(), frame.iconF().y());
    if (side == 1) {
        QCOMPARE(frame.iconF().x(), 10.0);
        QCOMPARE(frame.contentF().x(), 60.0);
    } else {
        // With w = 375 the avatar spans 325 to 365 and the bubble ends at 315, so a wider text
        // moves the bubble's left edge.
        QCOMPARE(frame.iconF().x(), w - 50);
        QCOMPARE(frame.contentF().right(), w - 60); // 10 pt from the avatar
    }
    QCOMPARE(frame.cellHeight(), qMax(frame.contentF().bottom(), frame.iconF().bottom()) + 10);
}

MALL_TEST_MAIN(tst_ChatPageRules)
#include "tst_ChatPageRules.moc"
