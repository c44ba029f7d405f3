// The task form's costs that a merchant feels: opening the form (it must show within a 60 Hz
// frame, 16 ms), redrawing the picture area with six pictures after a pick or a delete, and
// encoding a picked photo and the icon as the draft carries them.
//
//   build/bin/bench_publish
#include "Bounty/Publish/MoneyRewardSubmitStepOne.h"
#include "Bounty/Publish/PublishDraft.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <algorithm>

namespace {

// Times three separate jobs of the task form with a QElapsedTimer and reduces the nanosecond
// samples to a median in milliseconds. Each test collects its own samples, and input such as the
// generated photos is prepared before the clock starts. The two form tests also clear the draft
// held by the shared Singleton, so a page does not start from what an earlier one left there. This
// helper sorts its own copy of the list and takes the upper middle value, index 15 of 30; the list
// must not be empty.
double median(QList<qint64> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.at(samples.size() / 2) / 1e6;
}

// Paints 40-pixel bands whose hue moves on by 40 degrees each, so seed 1 starts at 40, 80, 120 and
// repeats after nine bands. The seed shifts the start, which makes the six pictures for seeds 0 to
// 5 all different.
QImage photo(int seed)
{
    QImage image(1242, 1660, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int y = 0; y < image.height(); y += 40)
        painter.fillRect(0, y, image.width(), 40, QColor::fromHsv((seed * 40 + y) % 360, 160, 220));
    return image;
}

} // namespace

class bench_publish : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openTheForm();
    void redrawSixPictures();
    void encodeAPhotoAndTheIcon();
};

void bench_publish::openTheForm()
{
    TestSupport::RootWindow window;
    Kit::setAnimationsFinishAtOnce(true);
    QList<qint64> samples;
    QElapsedTimer timer;
    for (int i = 0; i < 30; ++i) {
        Singleton::shareInstance()->MoneyRewardAddModel.reset();
        // The sample spans construction, show and one full render into an image. Deleting the page
        // comes after the reading and is not counted.
        timer.start();
        auto *page = new MoneyRewardSubmitStepOne(Kit::Screen::bounds(), 1);
        page->setParent(window.root());
        page->show();
        QImage frame(page->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&frame);
        page->render(&painter);
        samples.append(timer.nsecsElapsed());
        delete page;
    }
    const double ms = median(samples);
    qInfo("form built and drawn: median %.2f ms", ms);
    QVERIFY2(ms < 16.0, qPrintable(QStringLiteral("%1 ms over a 16 ms frame").arg(ms)));
}

void bench_publish::redrawSixPictures()
{
    TestSupport::RootWindow window;
    Kit::setAnimationsFinishAtOnce(true);
    Singleton::shareInstance()->MoneyRewardAddModel.reset();
    auto *page = new MoneyRewardSubmitStepOne(Kit::Screen::bounds(), 1);
    page->setParent(window.root());
    page->show();
    for (int i = 0; i < 6; ++i) {
        auto record = std::make_shared<MoneyRewardIMGModel>();
        record->imgname = QStringLiteral("NewImgName%1").arg(i);
        // Encoding happens here, ahead of the timer, so the first redraw below is charged for
        // showing the pictures and not for making them.
        record->imgstr = PublishDraft::jpegBase64(photo(i), PublishDraft::newPictureQuality);
        page->DescribeIMGArr.append(record);
    }
    QElapsedTimer timer;
    timer.start();
    page->UpdateIMG(page->DescribeIMGArr);
    const double first = timer.nsecsElapsed() / 1e6;
    // A delete redraws the rest: nothing new to decode.
    QList<qint64> samples;
    for (int i = 0; i < 30; ++i) {
        timer.start();
        page->UpdateIMG(page->DescribeIMGArr);
        samples.append(timer.nsecsElapsed());
    }
    qInfo("picture area with six new pictures: first redraw %.2f ms, later redraws median %.2f ms", first,
          median(samples));
    // Only the later redraws are held to the limit; the first one is just reported.
    QVERIFY2(median(samples) < 16.0, qPrintable(QStringLiteral("%1 ms over a 16 ms frame").arg(median(samples))));
}

void bench_publish::encodeAPhotoAndTheIcon()
{
    const QImage picture = photo(1);
    QList<qint64> pictures;
    QList<qint64> icons;
    QElapsedTimer timer;
    for (int i = 0; i < 10; ++i) {
        timer.start();
        const QString text = PublishDraft::jpegBase64(picture, PublishDraft::newPictureQuality);
        pictures.append(timer.nsecsElapsed());
        QVERIFY(!text.isEmpty());
        // The timer restarts so that the icon's figure leaves out the photo's encoding, but it
        // does include scaling the picture down to 128 x 128.
        timer.start();
        const QString icon = PublishDraft::iconJson(picture.scaled(128, 128));
        icons.append(timer.nsecsElapsed());
        QVERIFY(!icon.isEmpty());
    }
    // These medians are printed without a time limit; the test fails only if an encoding comes
    // back empty.
    qInfo("a 1242 x 1660 photo encoded: median %.2f ms; the icon: median %.2f ms", median(pictures), median(icons));
}

QTEST_MAIN(bench_publish)
#include "bench_publish.moc"
