// 摇一摇 as a user meets it: shakes posted through Kit::ShakeEvent, sounds through the test
// backend, draws against the sandbox until today's shakes are used up, and both of the page's
// requests under the fault matrix. The page holds a WebView, so this test takes the web lock.
#include "TestMain.h"

#include "Activities/Lottery/ShakeActivity.h"
#include "Activities/Lottery/ShakeRules.h"
#include "FaultMatrix.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/ShakeEvent.h"
#include "Kit/SoundPlayer.h"
#include "MineFixture.h"
#include "Network/X_Net.h"
#include "Waiting.h"
#include "sandbox/Store.h"

#include <QTimeZone>

using Phase = Kit::ShakeEvent::Phase;

// Named, not anonymous: the test class below holds one of these.
namespace ShakeActivityTest {

struct ShakeFixture : MineFixture
{
    ShakeFixture()
    {
        Kit::SoundPlayer::useTestBackend(true, 200);
        Kit::SoundPlayer::clearPlayedSounds();
        sandbox.server().setNow(QDateTime(QDate(2026, 12, 17), QTime(4, 0), QTimeZone::utc()));
        storeLogin(Sandbox::Seed::seller, 0);
    }
    ~ShakeFixture() { Kit::SoundPlayer::useTestBackend(false); }

    Sandbox::Store &store() { return sandbox.server().store(); }

    ShakeActivity *openShake()
    {
        auto *page = SuperVC::open<ShakeActivity>(sandbox.server().baseUrl() + QStringLiteral("/shake.html"), 5555,
                                                  sandbox.server().baseUrl() + QStringLiteral("/images/shake-over.png"));
        if (!TestSupport::waitFor([page] { return Kit::ShakeEvent::firstResponder() == page; }))
            return nullptr;
        return page;
    }

    qint64 shakesToday()
    {
        return store().value(QStringLiteral("SELECT COUNT(*) FROM shake_draws WHERE seller_id = 1001")).toLongLong();
    }

    // Every request the page sent has handed its reply over.
    bool settled(ShakeActivity *page)
    {
        return TestSupport::waitFor([page] { return page->findChildren<X_Net *>().isEmpty(); }) && TestSupport::runQueued()
            && TestSupport::waitFor([page] { return page->findChildren<X_Net *>().isEmpty(); }) && TestSupport::runQueued();
    }

    // The next shake wins cash (kind 2), whose result offers the share.
    void nextShakeWinsCash()
    {
        quint64 seed = 1;
        while ((((seed * 1103515245ULL + 12345ULL) & 0x7fffffffULL) % 4) != 2)
            ++seed;
        store().exec(QStringLiteral("UPDATE sandbox_settings SET value = ? WHERE key = 'shake_rng'"), { QString::number(seed) });
    }

    static void shakeOnce()
    {
        Kit::ShakeEvent::post(Phase::Began);
        Kit::ShakeEvent::post(Phase::Ended);
    }
};

} // namespace ShakeActivityTest
using namespace ShakeActivityTest;

class tst_ShakeActivity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { f = std::make_unique<ShakeFixture>(); }
    void cleanup() { f.reset(); }
    void pageShowsTheActivity();
    void shakesUntilUsedUp();
    void phases_data();
    void phases();
    void tapOnTheResultReloadsThePage();
    void onlyAWebAddressLoads();
    void backClosesAndRefreshesTheCentre();
    void drawWithoutData();
    void cashResultSharesItsPicture();
    void shareSurvivesFaults_data();
    void shareSurvivesFaults();
    void checkSurvivesFaults_data();
    void checkSurvivesFaults();
    void drawSurvivesFaults_data();
    void drawSurvivesFaults();

private:
    std::unique_ptr<ShakeFixture> f;
};

void tst_ShakeActivity::pageShowsTheActivity()
{
    ShakeActivity *page = f->openShake();
    QVERIFY(page);
    QCOMPARE(page->shaketype, 5555);
    QVERIFY(page->shakeOverUrl.endsWith(QStringLiteral("/images/shake-over.png")));
    QCOMPARE(page->disclaimerLab->text(), ShakeRules::disclaimer(Kit::Bundle::Edition::Tovima));
    // The web view joins the page once its page has loaded.
    QVERIFY(TestSupport::waitFor([page] { return page->webView->isVisible(); }, 60000));
    QVERIFY(page->webView->url().toString().endsWith(QStringLiteral("/shake.html")));
    QVERIFY(page->IsCanShake);
    TestSupport::screenshot(Kit::View::rootView(), QStringLiteral("shake-page"));
}

void tst_ShakeActivity::shakesUntilUsedUp()
{
    ShakeActivity *page = f->openShake();
    QVERIFY(page);
    for (int shake = 1; shake <= 4; ++shake) {
        ShakeFixture::shakeOnce();
        QVERIFY(TestSupport::waitFor([page] { return page->countLab; }));
        QVERIFY(f->settled(page));
        const QVariantMap row = f->store().one(
            QStringLiteral("SELECT reward_type, msg FROM shake_draws WHERE seller_id = 1001 ORDER BY id DESC LIMIT 1"));
        if (shake <= 3) {
            QCOMPARE(f->shakesToday(), shake);
            QCOMPARE(page->countLab->text(), QStringLiteral("当日摇一摇还剩%1次").arg(3 - shake));
            const int kind = row.value(QStringLiteral("reward_type")).toInt();
            const auto look = ShakeRules::rewardLook(kind, row.value(QStringLiteral("msg")).toString(), Kit::Bundle::edition());
            QCOMPARE(page->prizeLab ? page->prizeLab->text() : QString(), look.prizeText ? look.text : QString());
            QCOMPARE(!page->shareBtn.isNull(), kind == 2);
            QVERIFY(!page->resultImage->image().isNull());
            TestSupport::screenshot(Kit::View::rootView(), QStringLiteral("shake-result-%1").arg(shake));
        } else {
            // Used up: the server still hears every shake and says so.
            QCOMPARE(f->shakesToday(), 3);
            QCOMPARE(page->countLab->text(), QStringLiteral("当日摇一摇次数已用完"));
            QVERIFY(!page->prizeLab);
            TestSupport::screenshot(Kit::View::rootView(), QStringLiteral("shake-result-used-up"));
        }
    }
    QCOMPARE(Kit::SoundPlayer::playedSounds().count(QStringLiteral("shake.mp3")), 4);
    QCOMPARE(Kit::SoundPlayer::playedSounds().count(QStringLiteral("accountalert.mp3")), 4);
}

void tst_ShakeActivity::phases_data()
{
    QTest::addColumn<QString>("phases"); // b began, e ended, c cancelled
    QTest::addColumn<int>("shakeSounds");
    QTest::addColumn<int>("draws");
    QTest::newRow("began, ended") << "be" << 1 << 1;
    QTest::newRow("began, cancelled") << "bc" << 1 << 1;
    // After a cancel the next shake is silent but still draws.
    QTest::newRow("cancelled, then a silent shake") << "bcbe" << 1 << 2;
    QTest::newRow("began twice") << "bbe" << 1 << 1;
}

void tst_ShakeActivity::phases()
{
    QFETCH(QString, phases);
    ShakeActivity *page = f->openShake();
    QVERIFY(page);
    for (QChar phase : phases) {
        Kit::ShakeEvent::post(phase == u'b' ? Phase::Began : phase == u'e' ? Phase::Ended : Phase::Cancelled);
        QVERIFY(f->settled(page));
    }
    QTEST(int(Kit::SoundPlayer::playedSounds().count(QStringLiteral("shake.mp3"))), "shakeSounds");
    QTEST(int(f->shakesToday()), "draws");
    QTEST(int(Kit::SoundPlayer::playedSounds().count(QStringLiteral("accountalert.mp3"))), "draws");
}

void tst_ShakeActivity::tapOnTheResultReloadsThePage()
{
    ShakeActivity *page = f->openShake();
    QVERIFY(page);
    QVERIFY(TestSupport::waitFor([page] { return page->webView->isVisible(); }, 60000));
    ShakeFixture::shakeOnce();
    QVERIFY(TestSupport::waitFor([page] { return page->countLab; }));
    QVERIFY(f->settled(page));
    // The overlay covers the back button: a tap there removes the overlay, nothing more.
    QPointer<Kit::View> overlay = page->maskView.data();
    bool reloaded = false;
    connect(page->webView, &Kit::WebView::loadStarted, this, [&] { reloaded = true; });
    TestSupport::click(page->backBtn);
    QVERIFY(TestSupport::waitFor([&] { return overlay.isNull(); }));
    QVERIFY(TestSupport::waitFor([&] { return reloaded; }, 60000));
    QVERIFY(!page->isBeingDismissed());
}

// An activity link that is no web address (here a page in the link itself) is loaded neither
// when the page opens nor by a tap on a result.
void tst_ShakeActivity::onlyAWebAddressLoads()
{
    auto *page = SuperVC::open<ShakeActivity>(QStringLiteral("data:text/html,x"), 5555, QString());
    QVERIFY(TestSupport::waitFor([page] { return Kit::ShakeEvent::firstResponder() == page; }));
    QVERIFY(page->webView->request().isEmpty());
    ShakeFixture::shakeOnce();
    QVERIFY(TestSupport::waitFor([page] { return page->countLab; }));
    QVERIFY(f->settled(page));
    QPointer<Kit::View> overlay = page->maskView.data();
    TestSupport::click(page->backBtn);
    QVERIFY(TestSupport::waitFor([&] { return overlay.isNull(); }));
    QVERIFY(page->webView->request().isEmpty());
    QVERIFY(!page->webView->isVisible());
}

void tst_ShakeActivity::backClosesAndRefreshesTheCentre()
{
    ShakeActivity *page = f->openShake();
    QVERIFY(page);
    int refreshes = 0;
    QObject observer;
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("RefreshMineView"),
                                                         [&](const Kit::Notification &) { ++refreshes; });
    QPointer<ShakeActivity> alive(page);
    TestSupport::click(page->backBtn);
    QCOMPARE(refreshes, 1);
    QVERIFY(TestSupport::waitFor([&] { return alive.isNull(); }));
    // A shake after closing reaches nothing.
    ShakeFixture::shakeOnce();
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(f->shakesToday(), 0);
}

void tst_ShakeActivity::drawWithoutData()
{
    f->store().exec(QStringLiteral("UPDATE sandbox_settings SET value = '1001' WHERE key = 'shake_no_data_sellers'"));
    ShakeActivity *page = f->openShake();
    QVERIFY(page);
    ShakeFixture::shakeOnce();
    QVERIFY(TestSupport::waitFor([page] { return page->messageLab; }));
    QCOMPARE(page->messageLab->text(), QStringLiteral("请求出错"));
    QVERIFY(!page->countLab);
    QVERIFY(f->settled(page));
    QCOMPARE(Kit::SoundPlayer::playedSounds().count(QStringLiteral("accountalert.mp3")), 1);
}

void tst_ShakeActivity::cashResultSharesItsPicture()
{
    f->nextShakeWinsCash();
    ShakeActivity *page = f->openShake();
    QVERIFY(page);
    ShakeFixture::shakeOnce();
    QVERIFY(TestSupport::waitFor([page] { return page->shareBtn; }));
    QCOMPARE(page->prizeLab->text(), QStringLiteral("¥0.88"));
    TestSupport::click(page->shareBtn);
    QVERIFY(TestSupport::waitFor([&] { return !f->social->shares().isEmpty(); }));
    const auto item = f->social->shares().constLast();
    QCOMPARE(item.platform, Platform::SharePlatform::WechatTimeLine);
    // The band lies over the foot of the screen shot on the shake page.
    QCOMPARE(item.content.image.size(), QSize(750, 1334));
    TestSupport::screenshot(item.content.image, QStringLiteral("shake-share-picture"));
    QVERIFY(page->maskView);
}

void tst_ShakeActivity::shareSurvivesFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

void tst_ShakeActivity::shareSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    f->nextShakeWinsCash();
    ShakeActivity *page = f->openShake();
    QVERIFY(page);
    ShakeFixture::shakeOnce();
    QVERIFY(TestSupport::waitFor([page] { return page->shareBtn; }));
    QVERIFY(f->settled(page));
    TestSupport::FaultStep step;
    step.service = QStringLiteral("AddressService");
    step.action = QStringLiteral("get_share_url");
    step.act = [&] { TestSupport::click(page->shareBtn); };
    step.succeeded = [&] { return !f->social->shares().isEmpty(); };
    // A link that did not come does nothing and the result stays.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    QVERIFY(page->shareBtn);
}

void tst_ShakeActivity::checkSurvivesFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

void tst_ShakeActivity::checkSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    ShakeActivity *page = f->openShake();
    QVERIFY(page);
    const QString unreachable = QStringLiteral("耽误您的时间，我们很抱歉。请检查您的网络接入");
    TestSupport::FaultStep step;
    step.service = QStringLiteral("UploadService");
    step.method = QStringLiteral("AppIsAnIntranet");
    // A failed check never draws; every failure gets the alert (tag 18888), which only closes.
    step.act = [&] { Kit::ShakeEvent::post(Phase::Ended); };
    step.succeeded = [&] { return !page->countLab.isNull(); };
    step.refusal = TestSupport::RefusalNotice::Fixed;
    step.refusalText = unreachable;
    step.noReplyNotice = unreachable;
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    QCOMPARE(f->shakesToday(), 1);
    for (Kit::AlertView *alert : Kit::AlertView::visibleAlerts())
        QCOMPARE(alert->tag(), 18888);
}

void tst_ShakeActivity::drawSurvivesFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

void tst_ShakeActivity::drawSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    ShakeActivity *page = f->openShake();
    QVERIFY(page);
    TestSupport::FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.method = QStringLiteral("ActivityMain");
    step.action = QStringLiteral("set_seller_rocktask");
    step.act = [&] { Kit::ShakeEvent::post(Phase::Ended); };
    // The failed try is looked at once, right after it: its line on the overlay.
    QString failedLine;
    bool looked = false;
    step.succeeded = [&] {
        if (!looked) {
            looked = true;
            failedLine = page->messageLab ? page->messageLab->text() : QString();
        }
        return !page->countLab.isNull();
    };
    // The draw's failure is told on the overlay, never in a toast or alert (when nothing
    // listens, the check before it fails first).
    step.refusal = TestSupport::RefusalNotice::Nothing;
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // "请求出错，请确认网络是否正常。" for a failed draw; "请求出错" where the client read a
    // reply without a result record in it (a body that is not UTF-8).
    if (fault != TestSupport::FaultKind::ConnectionRefused)
        QVERIFY2(failedLine.startsWith(QStringLiteral("请求出错")), qPrintable(failedLine));
    QCOMPARE(f->shakesToday(), 1);
}

MALL_TEST_MAIN(tst_ShakeActivity)
#include "tst_ShakeActivity.moc"
