/*
 * Checks how an image cropper lays a picture behind its crop frame and which source pixels it cuts
 * out. The tests share one 400 x 200 two-colour picture, so the colour near an output edge tells
 * which part was taken. With a square frame of 355 points the picture is scaled by 355 / 200 =
 * 1.775 to 710 x 355 points, which leaves 177.5 spare points on the left and right and none above
 * or below. Panning and zooming are driven by direct calls first, then by mouse events in a
 * window.
 */
#include "Kit/ImageCropperView.h"
#include "TestMain.h"
#include "TestSupport.h"

#include <QPainter>
#include <QtTest>

using Kit::ImageCropperView;

// A 400 x 200 picture: red on the left half, blue on the right half.
static QPixmap twoColourPicture()
{
    QPixmap pixmap(400, 200);
    QPainter p(&pixmap);
    p.fillRect(0, 0, 200, 200, Qt::red);
    p.fillRect(200, 0, 200, 200, Qt::blue);
    return pixmap;
}

class tst_ImageCropperView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cropFrameKeepsRatio_data();
    void cropFrameKeepsRatio();
    void startsCentredAndCovering();
    void dragStopsAtPictureEdge();
    void zoomIsBoundedAndShrinksOutput();
    void userDragMovesPicture();
};

void tst_ImageCropperView::cropFrameKeepsRatio_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSizeF>("size");
    // A 375-point square editor leaves 355 points inside its margin.
    QTest::newRow("zero is square") << 0.0 << QSizeF(355, 355);
    QTest::newRow("square") << 1.0 << QSizeF(355, 355);
    // The ratio is width over height and the longer side takes the 355 points: 355 / 2.0 = 177.5.
    QTest::newRow("wide") << 2.0 << QSizeF(355, 177.5);
    QTest::newRow("tall") << 0.5 << QSizeF(177.5, 355);
}

void tst_ImageCropperView::cropFrameKeepsRatio()
{
    QFETCH(double, ratio);
    QFETCH(QSizeF, size);
    ImageCropperView view(twoColourPicture(), QRectF(0, 0, 375, 375));
    view.setRatio(ratio);
    QCOMPARE(view.cropFrame().size(), size);
    QCOMPARE(view.cropFrame().center(), QPointF(187.5, 187.5));
    QVERIFY(view.imageFrame().contains(view.cropFrame()));
}

void tst_ImageCropperView::startsCentredAndCovering()
{
    ImageCropperView view(twoColourPicture(), QRectF(0, 0, 375, 375));
    const QPixmap out = view.croppedImage();
    // The 200-pixel-high picture is scaled to cover the square; the middle square is cut.
    QCOMPARE(out.size(), QSize(200, 200));
    const QImage img = out.toImage();
    // The cut spans source columns 100 to 299, so the colours meet at output column 100.
    QCOMPARE(img.pixelColor(10, 100), QColor(Qt::red));
    QCOMPARE(img.pixelColor(190, 100), QColor(Qt::blue));
}

void tst_ImageCropperView::dragStopsAtPictureEdge()
{
    ImageCropperView view(twoColourPicture(), QRectF(0, 0, 375, 375));
    // Far more than the 177.5 points of spare picture on the left, so the move must be cut short.
    view.moveImageBy(QPointF(5000, 5000));
    QCOMPARE(view.imageFrame().topLeft(), view.cropFrame().topLeft());
    QImage img = view.croppedImage().toImage();
    QCOMPARE(img.pixelColor(190, 100), QColor(Qt::red)); // the left square only
    view.moveImageBy(QPointF(-5000, 0));
    img = view.croppedImage().toImage();
    QCOMPARE(img.pixelColor(10, 100), QColor(Qt::blue));
}

void tst_ImageCropperView::zoomIsBoundedAndShrinksOutput()
{
    ImageCropperView view(twoColourPicture(), QRectF(0, 0, 375, 375));
    const double start = view.zoomScale();
    view.zoomBy(0.1, QPointF(187.5, 187.5));
    QCOMPARE(view.zoomScale(), start); // never smaller than covering
    view.zoomBy(2.0, QPointF(187.5, 187.5));
    // The output keeps source pixels: at twice the zoom the frame covers 200 / 2 = 100 of them.
    QCOMPARE(view.croppedImage().size(), QSize(100, 100));
    view.zoomBy(1000, QPointF(187.5, 187.5));
    // Factors multiply, 2 x 1000 here, until the cap of eight times the starting zoom.
    QCOMPARE(view.zoomScale(), start * 8);
    QVERIFY(view.imageFrame().contains(view.cropFrame()));
}

void tst_ImageCropperView::userDragMovesPicture()
{
    TestSupport::RootWindow window;
    auto *view = new ImageCropperView(twoColourPicture(), QRectF(0, 0, 375, 375));
    window.root()->addSubview(view);
    const QPointF before = view->imageFrame().topLeft();
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseMove(view, QPoint(230, 200));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(230, 200));
    // 30 points lie within the 177.5 spare, so the picture follows the pointer one for one.
    QCOMPARE(view->imageFrame().topLeft(), before + QPointF(30, 0));
}

MALL_TEST_MAIN(tst_ImageCropperView)
#include "tst_ImageCropperView.moc"
