// The chat bubbles as drawn: the bubble pictures stretched with their corners and tails kept, a
// row's button bubble with the insets on the side of its tail, and the picture-and-label bubble
// view telling its delegate of taps and long presses.
#include "TestMain.h"
#include "TestSupport.h"

#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Image.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Messages/ChartCell.h"
#include "Messages/ChartContentView.h"
#include "Messages/ChartContentViewDelegate.h"
#include "Messages/ChatBubbleImage.h"

#include <QTest>

namespace {

// Takes points and multiplies them by the pixel ratio: at ratio 2, the point (3, 14) reads pixel
// (6, 28). The point must lie inside the picture.
int chatAlphaAt(const QPixmap &picture, double x, double y)
{
    const QImage image = picture.toImage();
    const qreal r = picture.devicePixelRatio();
    return qAlpha(image.pixel(int(x * r), int(y * r)));
}

// Keeps the texts in the order they arrive, so a test can check both what was told and how many
// times.
struct ChatBubbleListener : ChartContentViewDelegate
{
    void chartContentViewLongPress(ChartContentView *, const QString &content) override { longPresses << content; }
    void chartContentViewTapPress(ChartContentView *, const QString &content) override { taps << content; }
    QStringList longPresses;
    QStringList taps;
};

} // namespace

class tst_ChatBubbles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void stretchKeepsTheTailWhereItWas_data();
    void stretchKeepsTheTailWhereItWas();
    void rowBubbleInsetsFollowTheSide_data();
    void rowBubbleInsetsFollowTheSide();
    void contentViewLabelFrame_data();
    void contentViewLabelFrame();
    void contentViewTellsItsDelegate();
};

void tst_ChatBubbles::cleanup()
{
    // QtTest runs this after each row, also after a failed one, so a clock set by
    // contentViewTellsItsDelegate() does not leak into the next test.
    Kit::Clock::useSystemClock();
}

void tst_ChatBubbles::stretchKeepsTheTailWhereItWas_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("tailRight");
    QTest::newRow("own") << "chatto_bg_normal.png" << true;
    QTest::newRow("own, pressed") << "chatto_bg_focused.png" << true;
    QTest::newRow("partner") << "chatfrom_bg_normal.png" << false;
    QTest::newRow("partner, pressed") << "chatfrom_bg_focused.png" << false;
}

void tst_ChatBubbles::stretchKeepsTheTailWhereItWas()
{
    QFETCH(QString, picture);
    QFETCH(bool, tailRight);
    const QSizeF source = Kit::Image::size(Kit::Image::named(picture));
    QCOMPARE(source, QSizeF(50, 40));
    // The caps are shares of the source size: 50 * 0.5 = 25 across and 40 * 0.7 = 28 down. The
    // tail at 14 pt lies above 28, inside the part that must not be scaled.
    QCOMPARE(ChatBubbleImage::leftCap(source, 0.5), 25);
    QCOMPARE(ChatBubbleImage::topCap(source, 0.7), 28);
    const QSizeF size(220, 120);
    const QPixmap out = ChatBubbleImage::stretched(picture, 0.5, 0.7, size);
    // The row's tag becomes the file name: "own, pressed" gives "chat_bubble_own_pressed".
    TestSupport::screenshot(out.toImage(), QStringLiteral("chat_bubble_") + QString(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(',')));
    QCOMPARE(Kit::Image::size(out), size);
    // The tail, 3 pt from the edge and 14 pt down, stays there; a plain scale would move it
    // to 42 pt down. Below the top cap the edge holds no tail.
    const double edge = tailRight ? size.width() - 3 : 3;
    // The edge column is x = 217 for a tail on the right and x = 3 for one on the left. Only the
    // point at 14 may be painted there: 4 is above the tail, and 60 and 110 are below the cap,
    // where a smeared tail would show.
    QVERIFY(chatAlphaAt(out, edge, 14) > 0);
    QCOMPARE(chatAlphaAt(out, edge, 4), 0);
    QCOMPARE(chatAlphaAt(out, edge, 60), 0);
    QCOMPARE(chatAlphaAt(out, edge, 110), 0);
    // The body fills the middle.
    QVERIFY(chatAlphaAt(out, size.width() / 2, size.height() / 2) == 255);
    // An unknown picture name and an invalid size (QSizeF() is -1 by -1) both give a null pixmap.
    QVERIFY(ChatBubbleImage::stretched(QStringLiteral("no_such_picture"), 0.5, 0.7, size).isNull());
    QVERIFY(ChatBubbleImage::stretched(picture, 0.5, 0.7, QSizeF()).isNull());
}

void tst_ChatBubbles::rowBubbleInsetsFollowTheSide_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    // The side with the tail gets 10 more than the other, which keeps the text clear of it; both
    // rows add up to 40 across.
    QTest::newRow("own: the tail on the right") << int(ChartMessage::Own) << 15.0 << 25.0;
    QTest::newRow("partner: the tail on the left") << int(ChartMessage::Partner) << 25.0 << 15.0;
}

void tst_ChatBubbles::rowBubbleInsetsFollowTheSide()
{
    QFETCH(int, side);
    QFETCH(double, left);
    QFETCH(double, right);
    ChartCell cell;
    ChartCellFrame frame(375);
    frame.showTime = true;
    ChartMessage message;
    message.messageType = side;
    message.time = QStringLiteral("今天 10:00");
    message.content = QStringLiteral("明天能到吗？");
    frame.setMessage(message);
    cell.setMessageFrame(frame);
    QCOMPARE(cell.reuseIdentifier(), QStringLiteral("CSChart"));
    // The first and third insets, 10 and 15, are the same for both sides of the chat; just the
    // left and right ones swap.
    QCOMPARE(cell.contentBtn->contentEdgeInsets(), (Kit::EdgeInsets{10, left, 15, right}));
    QCOMPARE(cell.contentBtn->frame(), frame.contentF());
    QCOMPARE(cell.contentBtn->currentTitle(), message.content);
    // Both states' pictures must already have the bubble's size, or the bubble would change its
    // shape when pressed.
    QCOMPARE(Kit::Image::size(cell.contentBtn->backgroundImage(Kit::ControlState::Normal)), frame.contentF().size());
    QCOMPARE(Kit::Image::size(cell.contentBtn->backgroundImage(Kit::ControlState::Highlighted)),
             frame.contentF().size());
    QCOMPARE(cell.timeBtn->currentTitle(), message.time);
    QCOMPARE(cell.timeBtn->frame(), frame.timeF());
    QVERIFY(!cell.timeBtn->isHidden());
    QVERIFY(!cell.timeBtn->isEnabled());
    QCOMPARE(cell.iconView->frame(), frame.iconF());
    // Without an avatar address the placeholder shows.
    QVERIFY(!cell.iconView->image().isNull());

    // A reused cell without a time hides the label it had.
    ChartCellFrame plain(375);
    // The same message with its time text still set, and showTime left at its default: the hiding
    // must follow the flag, not an empty time.
    plain.setMessage(message);
    cell.setMessageFrame(plain);
    QVERIFY(cell.timeBtn->isHidden());
}

void tst_ChatBubbles::contentViewLabelFrame_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("x");
    QTest::newRow("own") << 0 << 20.0;
    QTest::newRow("partner") << 1 << 12.5;
    // A value that is neither side gets no offset, so x is 0, while the label's other measures
    // stay the same.
    QTest::newRow("another value") << 7 << 0.0;
}

void tst_ChatBubbles::contentViewLabelFrame()
{
    QFETCH(int, side);
    QFETCH(double, x);
    ChartContentView view;
    // The side is set before the frame, so that the layout for the new frame can already use it.
    view.chartMessage.messageType = side;
    view.setFrame(QRectF(5, 6, 150, 60));
    QCOMPARE(view.backImageView->frame(), QRectF(0, 0, 150, 60));
    // The label is 30 narrower than the view (150 - 30 = 120) and sits 3 higher. Both frames are
    // in the view's own coordinates, so its origin (5, 6) does not appear in them.
    QCOMPARE(view.contentLabel->frame(), QRectF(x, -3, 120, 60));
}

void tst_ChatBubbles::contentViewTellsItsDelegate()
{
    // A fixed clock lets the test decide how long the press lasts, with no real waiting.
    Kit::Clock::setNow(QDateTime(QDate(2016, 3, 24), QTime(2, 0), QTimeZone::utc()));
    TestSupport::RootWindow window;
    auto *view = new ChartContentView(QRectF(20, 20, 150, 60));
    window.root()->addSubview(view);
    view->contentLabel->setText(QStringLiteral("订单已发货"));
    // Without a delegate a press tells no one and nothing breaks.
    TestSupport::click(view);
    ChatBubbleListener listener;
    view->delegate = &listener;
    TestSupport::click(view);
    QCOMPARE(listener.taps, QStringList{QStringLiteral("订单已发货")});
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(40, 30));
    // Moves the test clock on by 600 between press and release, which is enough for the press to
    // count as a long one.
    Kit::Clock::advance(600);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(40, 30));
    QCOMPARE(listener.longPresses, QStringList{QStringLiteral("订单已发货")});
    // The long press must not be told as a tap as well: the count is still 1 from the click
    // before.
    QCOMPARE(listener.taps.size(), 1);
    // The listener is declared after the window, so it is destroyed first; clearing the pointer
    // keeps the view from holding a dead delegate while the window is torn down.
    view->delegate = nullptr;
}

MALL_TEST_MAIN(tst_ChatBubbles)
#include "tst_ChatBubbles.moc"
