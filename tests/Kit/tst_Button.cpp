/*
 * Drives a push button with simulated mouse events and checks when its actions run, which title
 * and colour each state shows, and how image and title share the frame. The touch tests put the
 * button in a real root window and count calls through lambdas registered with addTarget, while
 * the look and layout tests work on a bare button without a window. The object passed to addTarget
 * bounds the life of its action, which two of the tests prove by deleting that object or the page
 * that holds the button.
 */
#include "Kit/Button.h"
#include "TestMain.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "TestSupport.h"

#include <QtTest>

using Kit::Button;
using Kit::ControlState;

class tst_Button : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void actionOnlyOnReleaseInside_data();
    void actionOnlyOnReleaseInside();
    void actionEndsWithItsContext();
    void actionMayCloseThePage();
    void stateLooksFallBack();
    void imageLeftOfTitleAndInsetsMoveThem();
    void imageViewDoesNotPassTouchesToItsButtons();
};

void tst_Button::actionOnlyOnReleaseInside_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QPoint>("release"); // relative to the button's top left
    QTest::addColumn<int>("actions");
    QTest::newRow("inside") << true << QPoint(50, 20) << 1;
    // The button is 100 wide, so x 150 lies 50 points past its right edge and still counts as a
    // release inside.
    QTest::newRow("just outside, within the touch margin") << true << QPoint(150, 20) << 1;
    // In window terms this release lands at (270, 400), on top of the large button below, which
    // must not take it for a tap of its own.
    QTest::newRow("dragged far away") << true << QPoint(250, 300) << 0;
    QTest::newRow("disabled") << false << QPoint(50, 20) << 0;
}

void tst_Button::actionOnlyOnReleaseInside()
{
    QFETCH(bool, enabled);
    QFETCH(QPoint, release);
    QFETCH(int, actions);
    TestSupport::RootWindow w;
    // Fills the window beneath the tested button, so a press that falls through would show up in
    // belowCount.
    auto *below = new Button(QRectF(0, 0, 375, 667));
    w.root()->addSubview(below);
    auto *button = new Button(QRectF(20, 100, 100, 40));
    w.root()->addSubview(button);
    int count = 0, belowCount = 0;
    button->addTarget(w.root(), [&] { ++count; });
    below->addTarget(w.root(), [&] { ++belowCount; });
    button->setEnabled(enabled);

    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    // The highlight follows the press at once, but a disabled button must not light up.
    QCOMPARE(button->isHighlighted(), enabled);
    QTest::mouseMove(button, release);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, release);
    QCOMPARE(count, actions);
    QVERIFY(!button->isHighlighted());
    if (enabled) {
        // A full tap after the first gesture shows that a cancelled press leaves no state behind
        // that would block the next one.
        TestSupport::click(button);
        QCOMPARE(count, actions + 1);
    }
    QCOMPARE(belowCount, 0); // a disabled button does not pass the tap to its neighbour
}

void tst_Button::actionEndsWithItsContext()
{
    TestSupport::RootWindow w;
    auto *button = new Button(QRectF(0, 0, 100, 40));
    w.root()->addSubview(button);
    auto *page = new QObject;
    int count = 0;
    button->addTarget(page, [&] { ++count; });
    TestSupport::click(button);
    QCOMPARE(count, 1);
    // The action belongs to its context object, so the second click must find nothing to call; the
    // lambda would otherwise run for a page that is gone.
    delete page;
    TestSupport::click(button);
    QCOMPARE(count, 1);
}

void tst_Button::actionMayCloseThePage()
{
    TestSupport::RootWindow w;
    QPointer<Kit::View> page = new Kit::View(QRectF(0, 0, 375, 667));
    w.root()->addSubview(page);
    auto *back = new Button(QRectF(5, 5, 30, 30), page);
    int later = 0;
    // Deletes the page, and with it the button, while the button is still delivering this very
    // click. The delivery must notice that and stop before the next target.
    back->addTarget(page, [&] { delete page.data(); });
    back->addTarget(w.root(), [&] { ++later; });
    TestSupport::click(back);
    QVERIFY(!page);
    QCOMPARE(later, 0); // the button went with its page
}

void tst_Button::stateLooksFallBack()
{
    Button b(QRectF(0, 0, 80, 30));
    b.setTitle(QStringLiteral("关注"));
    b.setTitle(QStringLiteral("已关注"), ControlState::Selected);
    b.setTitleColor(Qt::black);
    b.setTitleColor(Qt::red, ControlState::Highlighted);
    QCOMPARE(b.titleLabel()->text(), QStringLiteral("关注"));
    b.setHighlighted(true);
    QCOMPARE(b.currentTitleColor(), QColor(Qt::red));
    b.setHighlighted(false);
    b.setSelected(true);
    QCOMPARE(b.titleLabel()->text(), QStringLiteral("已关注"));
    // No look is set for the combined state. The red of Highlighted must not leak in, so the
    // colour falls back to the normal black.
    b.setHighlighted(true); // selected and highlighted: the selected look
    QCOMPARE(b.currentTitle(), QStringLiteral("已关注"));
    QCOMPARE(b.currentTitleColor(), QColor(Qt::black));
    b.setEnabled(false);
    // The highlight set earlier is not cleared here, yet the state must read as plain Disabled.
    b.setSelected(false);
    QCOMPARE(b.currentTitle(), QStringLiteral("关注"));
    QCOMPARE(b.state(), ControlState::Disabled);
}

void tst_Button::imageLeftOfTitleAndInsetsMoveThem()
{
    Button b(QRectF(0, 0, 200, 44));
    QPixmap icon(20, 20);
    icon.fill(Qt::blue);
    b.setImage(icon);
    b.setTitle(QStringLiteral("返回"));
    const QRectF image = b.imageView()->frame();
    const QRectF title = b.titleLabel()->frame();
    QCOMPARE(image.size(), QSizeF(20, 20));
    QCOMPARE(image.right(), title.left());
    // The button is 200 wide and 44 high, so the pair is centred on x 100 and the image on y 22.
    QCOMPARE((image.left() + title.right()) / 2, 100.0); // centred together
    QCOMPARE(image.center().y(), 22.0);
    // Image to the right of the title, the usual way.
    b.setImageEdgeInsets(Kit::EdgeInsetsMake(0, title.width(), 0, -title.width()));
    // Opposite left and right insets shift a part without resizing it. The image moves right by
    // the title's width and the title moves left by 20, the image's width, so the two swap places
    // within the same span.
    b.setTitleEdgeInsets(Kit::EdgeInsetsMake(0, -image.width(), 0, image.width()));
    QCOMPARE(b.titleLabel()->frame().left(), image.left());
    QCOMPARE(b.imageView()->frame().right(), title.right());
}

void tst_Button::imageViewDoesNotPassTouchesToItsButtons()
{
    TestSupport::RootWindow w;
    auto *bar = new Kit::ImageView(QRectF(0, 20, 375, 40));
    w.root()->addSubview(bar);
    auto *button = new Button(QRectF(5, 5, 30, 30), bar);
    int count = 0;
    button->addTarget(w.root(), [&] { ++count; });
    TestSupport::click(button);
    QCOMPARE(count, 0); // as on the phone, until the image view takes touches
    // The same tap on the same button now arrives, so the bar's flag alone decided the first
    // result.
    bar->setUserInteractionEnabled(true);
    TestSupport::click(button);
    QCOMPARE(count, 1);
}

MALL_TEST_MAIN(tst_Button)
#include "tst_Button.moc"
