// The lottery wheel turning while an 11-row winner list scrolls: one frame (the wheel's new
// angle, the list's tick and the page drawn) must fit a 60 Hz frame (16.7 ms).
#include "Activities/Lottery/RotaryView.h"
#include "Kit/Animation.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/Timer.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

RotaryInfoModel benchWheel()
{
    RotaryInfoModel info;
    for (int i = 0; i < 8; ++i) {
        auto prize = std::make_shared<RotaryPrizeModel>();
        prize->Id = 870001 + i;
        prize->name = QStringLiteral("奖品%1").arg(i);
        prize->type = i % 5;
        info.prize.append(prize);
    }
    info.size = 8;
    info.residue = 5;
    info.integral = 560;
    info.msg = QStringLiteral("每次抽奖消耗20积分");
    return info;
}

QPixmap wheelPicture(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 8; ++i) {
        p.setBrush(i % 2 ? QColor(255, 214, 102) : QColor(235, 84, 64));
        p.drawPie(QRectF(0, 0, side, side), (90 - 45 * i) * 16, -45 * 16);
    }
    return pixmap;
}

} // namespace

class bench_lottery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Kit::setAnimationsFinishAtOnce(true); }
    void turningWheelFrame();
};

void bench_lottery::turningWheelFrame()
{
    TestSupport::RootWindow w;
    auto *page = new RotaryView(Kit::Screen::bounds(), qint64(1));
    w.root()->addSubview(page);
    page->show();
    page->setUpArrived(benchWheel());
    page->BackIMG->setImage(wheelPicture(600));
    for (int i = 0; i < 11; ++i)
        page->DataSource.append(QVariantMap { { QStringLiteral("uname"), QStringLiteral("王**") },
                                              { QStringLiteral("pname"), QStringLiteral("现金红包%1").arg(i) } });
    page->ListTableView->reloadData();
    // The list sits in view, as while the user watches the wheel turn.
    QImage frame(int(Kit::Screen::width()), int(Kit::Screen::height()), QImage::Format_ARGB32_Premultiplied);
    {
        // The first frame loads fonts and scales pictures once; the frames after it are the turn.
        QPainter warm(&frame);
        page->render(&warm);
    }
    double angle = 0;
    QElapsedTimer timer;
    qint64 total = 0;
    int frames = 0;
    QBENCHMARK
    {
        timer.start();
        angle += 7.3;
        page->BackIMG->setRotation(angle);
        page->Timer->fire();
        QPainter p(&frame);
        page->render(&p);
        total += timer.nsecsElapsed();
        ++frames;
    }
    qInfo("turning wheel frame: mean %.3f ms over %d frames (list offset %.0f)", total / 1e6 / frames, frames,
          page->high);
    QVERIFY(total / frames < 16.7e6);
}

QTEST_MAIN(bench_lottery)
#include "bench_lottery.moc"
