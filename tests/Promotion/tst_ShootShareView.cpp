// The image share panel as its owner uses it: laid on a page, tapped, hidden on "HideShareView"
// and told of the end through "ShootShareView".
#include "TestMain.h"

#include "AccountPageFixture.h"
#include "Kit/Button.h"
#include "Kit/NotificationCenter.h"
#include "Kit/PhotoAlbum.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Promotion/ShootShareView.h"
#include "TestSupport.h"
#include "Waiting.h"

#include <QDir>
#include <QPainter>
#include <QTest>

namespace {

// Drives the panel through real taps and judges it by what leaves it: notifications, shares
// recorded by the test client, files in the album and the toast text. Each test sets the installed
// clients first, then lays the panel with a picture; where a tap follows, a log is started before
// it. A tap should give two notifications, and the log notes how many shares had been made when
// each came, which fixes the order hide, act, finish. This helper draws the picture the tests hand
// over.
QImage shootShareImage()
{
    QImage image(120, 80, QImage::Format_RGB32);
    // A QImage made from a size starts with undefined pixels, so it is filled before anything is
    // drawn on it.
    image.fill(QColor(30, 140, 90));
    // The painter is a temporary: it ends with this statement, so the image is no longer being
    // painted on when it is returned.
    QPainter(&image).fillRect(10, 10, 40, 40, Qt::yellow);
    return image;
}

// The two notifications in the order they came, with the share or save that ran between.
struct ShootShareLog : QObject
{
    QStringList events;
    Platform::TestShareLoginClient *social = nullptr;
    explicit ShootShareLog(Platform::TestShareLoginClient *client)
        : social(client)
    {
        auto &center = Kit::NotificationCenter::defaultCenter();
        for (const QString &name : {QStringLiteral("HideShareView"), QStringLiteral("ShootShareView")})
            center.addObserver(this, name, [this, name](const Kit::Notification &) {
                // The count is read when the notification arrives. "HideShareView shares=0"
                // followed by "ShootShareView shares=1" therefore proves that the share ran
                // between the two.
                events << name + QStringLiteral(" shares=%1").arg(social->shares().size());
            });
    }
    // The observers capture this log, so they must go when it does.
    ~ShootShareLog() override { Kit::NotificationCenter::defaultCenter().removeObserver(this); }
};

} // namespace

class tst_ShootShareView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The panel's frame below is written in numbers for a 375 by 667 screen, so the size is set
    // before each test.
    void init() { Kit::Screen::setSize(QSizeF(375, 667)); }
    void buttonsByInstalledClients_data();
    void buttonsByInstalledClients();
    void eachTapHidesThenActsThenFinishes_data();
    void eachTapHidesThenActsThenFinishes();
    void failedShareOnlyFinishes();
    void saveTexts_data();
    void saveTexts();
};

static ShootShareView *layShootShare(AccountPageFixture &f, const QImage &image)
{
    // The panel takes the bottom 230 points, from 437 to 667.
    auto *panel = new ShootShareView(QRectF(0, 667 - 230, 375, 230), image);
    f.root()->addSubview(panel);
    panel->show();
    return panel;
}

static void setShootShareClients(AccountPageFixture &f, bool weChat, bool qq)
{
    // The client is set up before it is handed over, because the local pointer is empty after the
    // move.
    auto wechat = std::make_unique<Platform::TestWeChatClient>();
    wechat->setInstalled(weChat);
    Platform::WeChatClient::setApi(std::move(wechat));
    f.social->setQQInstalled(qq);
}

void tst_ShootShareView::buttonsByInstalledClients_data()
{
    QTest::addColumn<bool>("weChat");
    QTest::addColumn<bool>("qq");
    QTest::addColumn<QStringList>("icons");
    QTest::newRow("both") << true << true
                          << QStringList{"xx_mine_py", "xx_mine_kj", "xx_mine_xl", "xx_mine_2w"};
    QTest::newRow("QQ only") << false << true << QStringList{"xx_mine_kj", "xx_mine_xl", "xx_mine_2w"};
    QTest::newRow("WeChat only") << true << false << QStringList{"xx_mine_py", "xx_mine_xl", "xx_mine_2w"};
    QTest::newRow("neither") << false << false << QStringList{"xx_mine_xl", "xx_mine_2w"};
}

void tst_ShootShareView::buttonsByInstalledClients()
{
    QFETCH(bool, weChat);
    QFETCH(bool, qq);
    QFETCH(QStringList, icons);
    AccountPageFixture f;
    setShootShareClients(f, weChat, qq);
    auto *panel = layShootShare(f, shootShareImage());
    QCOMPARE(panel->dataArray, icons);
    for (int i = 0; i < icons.size(); ++i) {
        auto *button = qobject_cast<Kit::Button *>(panel->viewWithTag(6000 + i));
        QVERIFY2(button, qPrintable(QString::number(6000 + i)));
        // Four columns 93 points apart, starting at 20: the lefts are 20, 113, 206 and 299. No row
        // has more than four buttons, so all of them sit at the same height.
        QCOMPARE(button->frame().topLeft(), QPointF((i % 4) * 93 + 20, 20));
    }
    // The tag after the last button must be free, or the panel shows more than the expected
    // targets.
    QVERIFY(!panel->viewWithTag(6000 + int(icons.size())));
    if (weChat && qq)
        TestSupport::screenshot(f.window->window(), QStringLiteral("ShootShareView"));
}

void tst_ShootShareView::eachTapHidesThenActsThenFinishes_data()
{
    QTest::addColumn<bool>("weChat");
    QTest::addColumn<bool>("qq");
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("platform"); // -1: the album
    QTest::newRow("neither 6000 Weibo") << false << false << 6000 << int(Platform::SharePlatform::Sina);
    QTest::newRow("neither 6001 save") << false << false << 6001 << -1;
    QTest::newRow("QQ 6000 Qzone") << false << true << 6000 << int(Platform::SharePlatform::Qzone);
    QTest::newRow("QQ 6002 save") << false << true << 6002 << -1;
    QTest::newRow("both 6000 Moments") << true << true << 6000 << int(Platform::SharePlatform::WechatTimeLine);
    QTest::newRow("WeChat 6001 Weibo") << true << false << 6001 << int(Platform::SharePlatform::Sina);
}

void tst_ShootShareView::eachTapHidesThenActsThenFinishes()
{
    QFETCH(bool, weChat);
    QFETCH(bool, qq);
    QFETCH(int, tag);
    QFETCH(int, platform);
    AccountPageFixture f;
    setShootShareClients(f, weChat, qq);
    const QImage image = shootShareImage();
    auto *panel = layShootShare(f, image);
    // Declared after the fixture, so it is destroyed first; it keeps a pointer to the fixture's
    // social client.
    ShootShareLog log(f.social);
    // The folder may already hold pictures from earlier rows, so the save is judged by one file
    // more and not by a total.
    const int albumBefore = int(QDir(Kit::PhotoAlbum::folder()).entryList(QDir::Files).size());

    TestSupport::click(panel->viewWithTag(tag));
    QVERIFY(TestSupport::waitFor([&] { return log.events.size() == 2; }));
    QCOMPARE(log.events.first(), QStringLiteral("HideShareView shares=0"));
    if (platform >= 0) {
        QCOMPARE(log.events.last(), QStringLiteral("ShootShareView shares=1"));
        const auto shared = f.social->shares().first();
        QCOMPARE(int(shared.platform), platform);
        QCOMPARE(shared.content.image, image);
        // Only the picture is shared: the panel must not add a text or an address of its own.
        QVERIFY(shared.content.text.isEmpty());
        QVERIFY(shared.content.url.isEmpty());
    } else {
        QCOMPARE(log.events.last(), QStringLiteral("ShootShareView shares=0"));
        QCOMPARE(Kit::Toast::lastText(), QStringLiteral("保存图片成功"));
        QCOMPARE(int(QDir(Kit::PhotoAlbum::folder()).entryList(QDir::Files).size()), albumBefore + 1);
    }
}

void tst_ShootShareView::failedShareOnlyFinishes()
{
    AccountPageFixture f;
    setShootShareClients(f, true, true);
    // The client still records a share it then fails, which is why the log below expects shares=1.
    f.social->setShareResponse(Platform::ShareLoginClient::Failed);
    auto *panel = layShootShare(f, shootShareImage());
    ShootShareLog log(f.social);
    // With both clients installed 6001 is the second button, Qzone.
    TestSupport::click(panel->viewWithTag(6001));
    QVERIFY(TestSupport::waitFor([&] { return log.events.size() == 2; }));
    QCOMPARE(log.events.last(), QStringLiteral("ShootShareView shares=1"));
    // A message queued behind the second notification would come late, so the queue is run before
    // checking that none appeared.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(Kit::Toast::lastText().isEmpty());
}

void tst_ShootShareView::saveTexts_data()
{
    QTest::addColumn<bool>("imageOk");
    QTest::addColumn<QString>("text");
    QTest::newRow("saved") << true << "保存图片成功";
    // The album refuses an empty picture.
    QTest::newRow("album fails") << false << "保存图片失败";
}

void tst_ShootShareView::saveTexts()
{
    QFETCH(bool, imageOk);
    QFETCH(QString, text);
    AccountPageFixture f;
    setShootShareClients(f, false, false);
    auto *panel = layShootShare(f, imageOk ? shootShareImage() : QImage());
    ShootShareLog log(f.social);
    // With neither client the second button, 6001, saves. Both rows expect the finishing
    // notification, so a refused save must end the panel as well.
    TestSupport::click(panel->viewWithTag(6001));
    QVERIFY(TestSupport::waitFor([&] { return log.events.size() == 2; }));
    QCOMPARE(log.events.last(), QStringLiteral("ShootShareView shares=0"));
    QCOMPARE(Kit::Toast::lastText(), text);
}

MALL_TEST_MAIN(tst_ShootShareView)
#include "tst_ShootShareView.moc"
