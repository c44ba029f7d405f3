/*
 * Drives the picture cropping screen through its buttons and checks what reaches the delegate.
 * Most tests build the screen themselves, give it a picture, set a delegate where one is needed,
 * present it and click a button found by its title. They then wait for a QPointer to the screen to
 * clear, which proves that it was deleted and not merely hidden. The last test starts from the
 * picking functions instead, with an image file in place of the photo library.
 */
#include "Common/CaptureViewController.h"
#include "TestMain.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/ImageCropperView.h"
#include "Kit/PhotoPicker.h"
#include "Kit/Screen.h"
#include "TestSupport.h"

#include <QApplication>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

// Keeps every picture it is handed, so a test can tell no delivery, one delivery and a repeated
// one apart.
class Receiver : public QObject, public PassImageDelegate
{
public:
    QList<QPixmap> images;
    void passImage(const QPixmap &image) override { images << image; }
};

static QPixmap picture()
{
    // The picture is 2:1, so a square or 3:1 cut must change its proportions, and an uncropped one
    // can be recognised by its unchanged size.
    QPixmap pixmap(600, 300);
    pixmap.fill(Qt::darkCyan);
    return pixmap;
}

static Kit::Button *buttonTitled(QWidget *in, const QString &title)
{
    // Looks through all descendants, not just direct children, and the first button with exactly
    // this title wins.
    for (Kit::Button *b : in->findChildren<Kit::Button *>())
        if (b->title() == title)
            return b;
    return nullptr;
}

class tst_CaptureViewController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Kit::setAnimationsFinishAtOnce(true); }
    // Qt Test calls cleanup after a failed test as well, so the animation switch does not stay on.
    void cleanup() { Kit::setAnimationsFinishAtOnce(false); }
    void ratioZeroIsSquare();
    void saveHandsOverCroppedPictureAndCloses();
    void cancelClosesSilently();
    void saveWithoutDelegateCloses();
    void pickedPictureGoesThroughTheStep_data();
    void pickedPictureGoesThroughTheStep();
};

void tst_CaptureViewController::ratioZeroIsSquare()
{
    TestSupport::RootWindow window;
    auto *crop = new CaptureViewController(0);
    crop->setImage(picture());
    crop->present();
    // Zero is a request for a square, not a usable ratio: the screen reports 1.0 in its place.
    QCOMPARE(crop->ratio(), 1.0);
    const QRectF frame = crop->editorView->cropFrame();
    QCOMPARE(frame.width(), frame.height());
    // The editor spans the screen's width, centred; the bar keeps 320 points.
    QCOMPARE(crop->editorView->frame().width(), Kit::Screen::width());
    QCOMPARE(crop->editorView->center(), Kit::Screen::bounds().center());
    QCOMPARE(buttonTitled(crop, QStringLiteral("保存"))->superview()->frame(),
             QRectF(0, 20, 320, 44));
    TestSupport::screenshot(window.window(), QStringLiteral("CaptureViewController"));
}

void tst_CaptureViewController::saveHandsOverCroppedPictureAndCloses()
{
    TestSupport::RootWindow window;
    Receiver receiver;
    QPointer<CaptureViewController> crop = new CaptureViewController(2.0);
    crop->setImage(picture());
    crop->setDelegate(&receiver);
    crop->present();
    TestSupport::click(buttonTitled(crop, QStringLiteral("保存")));
    // There is no wait between the click and this check, so the picture has to be handed over
    // during the click. Only the closing may take longer.
    QCOMPARE(receiver.images.size(), 1);
    const QSize size = receiver.images.first().size();
    // Whole pixels cannot always give exactly 2:1, so one pixel is allowed: 401 by 200 passes, 402
    // by 200 does not.
    QVERIFY(qAbs(size.width() - 2 * size.height()) <= 1);
    QVERIFY(TestSupport::waitFor([&] { return !crop; }));
}

void tst_CaptureViewController::cancelClosesSilently()
{
    TestSupport::RootWindow window;
    Receiver receiver;
    QPointer<CaptureViewController> crop = new CaptureViewController(1.0);
    crop->setImage(picture());
    crop->setDelegate(&receiver);
    crop->present();
    TestSupport::click(buttonTitled(crop, QStringLiteral("取消")));
    QVERIFY(TestSupport::waitFor([&] { return !crop; }));
    // Looked at only after the screen is gone, so a picture handed over while closing would be
    // noticed too.
    QVERIFY(receiver.images.isEmpty());
}

void tst_CaptureViewController::saveWithoutDelegateCloses()
{
    TestSupport::RootWindow window;
    auto *receiver = new Receiver;
    QPointer<CaptureViewController> crop = new CaptureViewController(1.0);
    crop->setImage(picture());
    crop->setDelegate(receiver);
    crop->present();
    delete receiver; // the delegate went away: the picture is dropped
    TestSupport::click(buttonTitled(crop, QStringLiteral("保存")));
    QVERIFY(TestSupport::waitFor([&] { return !crop; }));
}

static CaptureViewController *shownCropScreen()
{
    // The picking functions build the screen themselves, so it has to be searched for in every
    // top-level window. A null result means "not shown yet" to the waiting test.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *crop = top->findChild<CaptureViewController *>())
            return crop;
    return nullptr;
}

// ratio 0 here: the uncropped step, which hands the whole picture over without a crop screen.
void tst_CaptureViewController::pickedPictureGoesThroughTheStep_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("logo, square") << 1.0;
    QTest::newRow("sign board, 3:1") << 3.0;
    QTest::newRow("uncropped") << 0.0;
}

void tst_CaptureViewController::pickedPictureGoesThroughTheStep()
{
    QFETCH(double, ratio);
    TestSupport::RootWindow window;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("album.png"));
    QVERIFY(picture().save(file));
    Kit::PhotoPicker::setTestLibraryFile(file);
    // A failing QVERIFY returns from the test early, and the guard resets the library then too.
    // Being declared after the temporary directory, it runs before the file is removed.
    const auto reset = qScopeGuard([] { Kit::PhotoPicker::setTestLibraryFile(std::nullopt); });
    Receiver receiver;
    if (ratio > 0)
        CaptureViewController::pickSquare(false, window.window(), &receiver, ratio);
    else
        CaptureViewController::pickUncropped(false, window.window(), &receiver);
    // Only the cropped route shows a screen that needs an answer; the uncropped one goes straight
    // to the receiver.
    if (ratio > 0) {
        QVERIFY(TestSupport::waitFor([] { return shownCropScreen() != nullptr; }));
        QPointer<CaptureViewController> crop = shownCropScreen();
        QCOMPARE(crop->ratio(), ratio);
        TestSupport::click(buttonTitled(crop, QStringLiteral("保存")));
        QVERIFY(TestSupport::waitFor([&] { return !crop; }));
    }
    QVERIFY(TestSupport::waitFor([&] { return !receiver.images.isEmpty(); }));
    QCOMPARE(receiver.images.size(), 1);
    const QSize size = receiver.images.first().size();
    // One pixel of rounding in the height shifts the expected width by the ratio, so the tolerance
    // grows with it. At 3:1, 600 by 199 is off by 3 and passes, while 600 by 198 is off by 6 and
    // fails.
    if (ratio > 0)
        QVERIFY2(qAbs(size.width() - ratio * size.height()) <= ratio, qPrintable(QString::number(size.width()) + "x" + QString::number(size.height())));
    else
        QCOMPARE(size, picture().size());
}

MALL_TEST_MAIN(tst_CaptureViewController)
#include "tst_CaptureViewController.moc"
