// The coin-grab result as a seller meets it: too few coins asks nothing; enough asks the server
// once (won, lost, refused); the show-off picture per screen class with its QR code; without
// WeChat the album question per edition; leaving in its order; the fault matrix on both requests.
#include "TestMain.h"
#include "SpringPartyFixture.h"

#include "Activities/Lottery/SpringCaseResultView.h"
#include "Common/SharePicture.h"
#include "FaultMatrix.h"
#include "Kit/AlertView.h"
#include "Kit/Bundle.h"
#include "Kit/Image.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/PhotoAlbum.h"
#include "Kit/QRCodeReader.h"
#include "Kit/Screen.h"
#include "Platform/TestWeChatClient.h"

#include <QDir>

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

namespace {

// The outcome rows expect ￥1.50 from the first meeting and nothing from the second. makeFixture
// gives both of them a rain window.
constexpr qint64 coinWinMeeting = 1080001;
constexpr qint64 coinLossMeeting = 1080002;

} // namespace

// Each row starts without a fixture. openResult builds one on first use and later calls share it,
// so a second page meets the server state that the first one left behind. The tests then read the
// page's labels, the server's log and the recorded shares.
class tst_SpringCaseResultView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        // The fixture goes first, then the screen size and bundle identifier return to their
        // defaults. Both are global settings that showOffPicture and withoutWeChat change, and
        // they would otherwise leak into the next row.
        f.reset();
        Kit::Screen::setSize(QSizeF(375, 667));
        Kit::Bundle::setBundleIdentifier(Kit::Bundle::editionIdentifiers().first().identifier);
    }
    void threshold_data();
    void threshold();
    void outcomes_data();
    void outcomes();
    void showOffPicture_data();
    void showOffPicture();
    void withoutWeChat_data();
    void withoutWeChat();
    void leaving_data();
    void leaving();
    void grabFaults_data();
    void grabFaults();
    void shareFaults_data();
    void shareFaults();

private:
    // The page sends its grab by itself on opening when count reaches num, so a test has to
    // prepare the server and the screen size before calling this.
    SpringCaseResultView *openResult(qint64 count, qint64 num, qint64 meeting = coinWinMeeting)
    {
        if (!f)
            makeFixture();
        return ShareView::open<SpringCaseResultView>(Kit::Screen::bounds(), QString(), QStringLiteral("小店"), count,
                                                     num, meeting);
    }
    // The coin-grab meetings' rain windows, open through December.
    void makeFixture()
    {
        f = std::make_unique<SpringPartyFixture>();
        for (const qint64 meeting : { coinWinMeeting, coinLossMeeting })
            f->setWindow(meeting, QStringLiteral("hb"), QStringLiteral("2026-12-01 00:00:00"),
                         QStringLiteral("2026-12-31 23:59:59"));
    }
    // Five of five meets the threshold and the default meeting wins. The show-off label exists
    // only after a win, so its appearance is the sign that the answer has been handled.
    SpringCaseResultView *openWon()
    {
        SpringCaseResultView *page = openResult(5, 5);
        TestSupport::waitFor([page] { return page->showOffLabel != nullptr; });
        AccountPageFixture::settle();
        return page;
    }
    qint64 grabRequests() const
    {
        qint64 n = 0;
        // The match is a bool and adds 0 or 1, so n ends as the number of log lines that name the
        // grab action.
        for (const QString &line : f->sandbox.server().recentLog())
            n += line.contains(QStringLiteral("rob_annualmeeting"));
        return n;
    }
    static bool showsPicture(Kit::ImageView *view, const QString &name)
    {
        // Cache keys are compared, not pixels, which relies on named() handing out the same shared
        // image for the same name. The null check keeps an empty view from counting as showing a
        // picture.
        return !view->image().isNull() && view->image().cacheKey() == Kit::Image::named(name).cacheKey();
    }
    QString shareLink() const
    {
        // Builds the expected link from the server's own template, filling in the seller and the
        // running server's address, which is known only at run time.
        QString link = f->sandbox.server().store().value(QStringLiteral("SELECT template FROM share_links WHERE action = 'get_share_url'")).toString();
        return link.replace(QStringLiteral("{seller_id}"), QStringLiteral("1001"))
            .replace(QStringLiteral("{base}"), f->sandbox.server().baseUrl());
    }
    // Sorted by name, so two listings are equal when nothing was saved in between.
    static QStringList album() { return QDir(Kit::PhotoAlbum::folder()).entryList(QDir::Files, QDir::Name); }
    static void setWeChat(bool installed)
    {
        // The cast is unchecked: it holds only while the test client is the one registered as the
        // WeChat API.
        static_cast<Platform::TestWeChatClient &>(Platform::WeChatClient::api()).setInstalled(installed);
    }
    static Kit::AlertView *visibleAlert(int tag)
    {
        for (Kit::AlertView *alert : Kit::AlertView::visibleAlerts())
            if (alert->tag() == tag)
                return alert;
        return nullptr;
    }

    // Null until openResult or makeFixture runs, so code that can come before them has to test it
    // first.
    std::unique_ptr<SpringPartyFixture> f;
};

void tst_SpringCaseResultView::threshold_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("num");
    QTest::addColumn<bool>("asks");
    QTest::newRow("4 of 5") << qint64(4) << qint64(5) << false;
    QTest::newRow("5 of 5") << qint64(5) << qint64(5) << true;
}

void tst_SpringCaseResultView::threshold()
{
    QFETCH(qint64, count);
    QFETCH(qint64, num);
    QFETCH(bool, asks);
    SpringCaseResultView *page = openResult(count, num);
    QCOMPARE(page->titleName, QStringLiteral("抢金币结果"));
    // Waiting for quiet comes before the count. Without it, zero requests could merely mean that
    // the page had not sent its request yet.
    QVERIFY(f->quiet());
    QCOMPARE(grabRequests(), qint64(asks ? 1 : 0));
    if (!asks) {
        QVERIFY(showsPicture(page->bgImageView, QStringLiteral("show_money_bg2.jpg")));
        QVERIFY(page->messageLabel->text().isEmpty());
        QVERIFY(page->moneyLabel->text().isEmpty());
        TestSupport::screenshot(f->window->window(), QStringLiteral("SpringCaseResultView-too-few"));
    }
}

void tst_SpringCaseResultView::outcomes_data()
{
    QTest::addColumn<qint64>("meeting");
    QTest::addColumn<bool>("grabbedBefore");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("toast");
    // The blank before the picture's name is part of the name and has to match what the page
    // loads.
    QTest::newRow("won") << coinWinMeeting << false << " show_money_bg.jpg" << "恭喜您抢到红包" << "￥1.50" << "";
    QTest::newRow("lost") << coinLossMeeting << false << "show_money_bg2.jpg" << "今天什么都没抢到" << "" << "";
    // An empty picture means that the background stays unset: a refusal shows its toast and leaves
    // the page bare.
    QTest::newRow("refused: grabbed before") << coinWinMeeting << true << "" << "" << "" << "您的次数已用完";
}

void tst_SpringCaseResultView::outcomes()
{
    QFETCH(qint64, meeting);
    QFETCH(bool, grabbedBefore);
    QFETCH(QString, picture);
    QFETCH(QString, message);
    QFETCH(QString, money);
    QFETCH(QString, toast);
    // The first page uses up the seller's try on the same server, so the page opened below is the
    // one that gets refused.
    if (grabbedBefore) {
        SpringCaseResultView *first = openResult(5, 5, meeting);
        QVERIFY(f->quiet());
        first->removeFromSuperview();
    }
    // The last toast outlives the page that showed it. Clearing it makes an empty text below mean
    // that this page showed none.
    Kit::Toast::clearLastText();
    // In the rows without an earlier page the fixture does not exist yet, and the count starts at
    // 0. In the refused row it starts at the first page's grab.
    const qint64 grabsBefore = f ? f->grabs(2) : 0;
    SpringCaseResultView *page = openResult(5, 5, meeting);
    QVERIFY(f->quiet());
    if (picture.isEmpty())
        QVERIFY(page->bgImageView->image().isNull());
    else
        QVERIFY(showsPicture(page->bgImageView, picture));
    QCOMPARE(page->messageLabel->text(), message);
    QCOMPARE(page->messageLabel->textColor(), QColor(Qt::red));
    QCOMPARE(page->moneyLabel->text(), money);
    QCOMPARE(Kit::Toast::lastText(), toast);
    // The show-off label and the amount go together: a page without money offers nothing to show
    // off.
    QCOMPARE(page->showOffLabel != nullptr, !money.isEmpty());
    // An empty toast stands for an accepted grab, won or lost, and adds one. The refused row has
    // to leave the number where it was.
    QCOMPARE(f->grabs(2), grabsBefore + (toast.isEmpty() ? 1 : 0));
    // The file name takes the tag up to the colon, so "refused: grabbed before" is saved as
    // "refused".
    const QString shot = QStringLiteral("SpringCaseResultView-%1").arg(QString::fromLatin1(QTest::currentDataTag()).section(':', 0, 0));
    TestSupport::screenshot(f->window->window(), shot);
}

void tst_SpringCaseResultView::showOffPicture_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<QSize>("canvas");
    // The canvas is the screen in pixels: twice the points on the first three screens, 320 x 480
    // giving 640 x 960, and three times on the last, 414 x 736 giving 1242 x 2208.
    QTest::newRow("480") << QSizeF(320, 480) << QSize(640, 960);
    QTest::newRow("568") << QSizeF(320, 568) << QSize(640, 1136);
    QTest::newRow("667") << QSizeF(375, 667) << QSize(750, 1334);
    QTest::newRow("736") << QSizeF(414, 736) << QSize(1242, 2208);
}

void tst_SpringCaseResultView::showOffPicture()
{
    QFETCH(QSizeF, screen);
    QFETCH(QSize, canvas);
    // The size has to be set before openWon, because the page takes its frame from the screen's
    // bounds when it opens.
    Kit::Screen::setSize(screen);
    SpringCaseResultView *page = openWon();
    QVERIFY(page->showOffLabel);
    setWeChat(true);
    const QStringList before = album();
    TestSupport::click(page->showOffLabel);
    QVERIFY(TestSupport::waitFor([this] { return !f->social->shares().isEmpty(); }));
    const auto shared = f->social->shares().last();
    QCOMPARE(shared.platform, Platform::SharePlatform::WechatTimeLine);
    // The picture is shared alone. The link travels only inside it as the QR code, which is why
    // the code is read back from the image below.
    QVERIFY(shared.content.url.isEmpty());
    QVERIFY(shared.content.text.isEmpty());
    QCOMPARE(shared.content.image.size(), canvas);
    QCOMPARE(Kit::QRCodeReader::qrTextInImage(shared.content.image).value_or(QString()), shareLink());
    // With WeChat installed the picture goes to the share and no copy is left in the album.
    QCOMPARE(album(), before);
}

void tst_SpringCaseResultView::withoutWeChat_data()
{
    QTest::addColumn<QString>("bundleId");
    QTest::addColumn<QString>("title"); // empty: no question, nothing saved
    // The rows come from the edition list itself, so an added edition is tested without a change
    // here.
    for (const auto &entry : Kit::Bundle::editionIdentifiers()) {
        const QString name = Kit::Bundle::nameForEdition(entry.edition);
        QTest::newRow(qPrintable(entry.identifier)) << entry.identifier << name;
    }
    QTest::newRow("unknown") << "com.example.other" << "";
}

void tst_SpringCaseResultView::withoutWeChat()
{
    QFETCH(QString, bundleId);
    QFETCH(QString, title);
    SpringCaseResultView *page = openWon();
    // The identifier changes after the page has opened, so the question's title has to come from
    // the edition current at the tap.
    Kit::Bundle::setBundleIdentifier(bundleId);
    setWeChat(false);
    const QStringList before = album();
    TestSupport::click(page->showOffLabel);
    if (title.isEmpty()) {
        // Nothing is expected to happen here, so requests and queued work are given time to finish
        // before the absence of an alert, a file and a share means anything.
        QVERIFY(f->quiet());
        QVERIFY(TestSupport::runQueued());
        QVERIFY(!visibleAlert(SharePicture::AlertTag));
        QCOMPARE(album(), before);
        QVERIFY(f->social->shares().isEmpty());
        return;
    }
    QVERIFY(TestSupport::waitFor([] { return visibleAlert(SharePicture::AlertTag) != nullptr; }));
    Kit::AlertView *alert = visibleAlert(SharePicture::AlertTag);
    QCOMPARE(alert->title(), title);
    QCOMPARE(alert->message(), QStringLiteral("您当前设备未安装“微信”，图片将保存相册，供您后续使用"));
    Kit::Toast::clearLastText();
    TestSupport::click(alert->buttonAtIndex(1)); // "确定"
    QVERIFY(TestSupport::waitFor([&] { return album().size() == before.size() + 1; }));
    QVERIFY(TestSupport::runQueued());
    // Saved without a word.
    QVERIFY(Kit::Toast::lastText().isEmpty());
    QVERIFY(f->social->shares().isEmpty());
}

void tst_SpringCaseResultView::leaving_data()
{
    QTest::addColumn<bool>("withBlock");
    QTest::newRow("with a block") << true;
    QTest::newRow("without") << false;
}

void tst_SpringCaseResultView::leaving()
{
    QFETCH(bool, withBlock);
    // Zero of one stays below the threshold, so no grab request or answer mixes with the steps of
    // leaving.
    SpringCaseResultView *page = openResult(0, 1);
    QStringList order;
    if (withBlock)
        page->BackBlock = [&order](int value) { order << QStringLiteral("block %1").arg(value); };
    QObject observer;
    auto &center = Kit::NotificationCenter::defaultCenter();
    // The page may be deleted while leaving. The guarded pointer lets the observer record -1 in
    // that case instead of reading a dead object.
    QPointer<SpringCaseResultView> leaving(page);
    const double x = page->frame().x();
    center.addObserver(&observer, QStringLiteral("tableTimerStop"), [&](const Kit::Notification &) {
        // Only once the page has slid out by its width.
        order << QStringLiteral("tableTimerStop at %1").arg(leaving ? leaving->frame().x() - x : -1);
    });
    center.addObserver(&observer, QStringLiteral("HomePageViewRefresh"),
                       [&](const Kit::Notification &) { order << QStringLiteral("refresh"); });
    page->backClicked();
    // Either deletion or removal from the parent counts as having left.
    QVERIFY(TestSupport::waitFor([&] { return leaving.isNull() || !leaving->parentWidget(); }));
    QVERIFY(TestSupport::runQueued());
    QStringList expected;
    if (withBlock)
        expected << QStringLiteral("block 1");
    // The stop notice has to find the page moved by a full screen width. The refresh notice is
    // observed but not expected, so its arrival would add an entry and fail the comparison.
    expected << QStringLiteral("tableTimerStop at %1").arg(Kit::Screen::width());
    QCOMPARE(order, expected);
    center.removeObserver(&observer);
}

void tst_SpringCaseResultView::grabFaults_data()
{
    FaultMatrix::addRows();
}

void tst_SpringCaseResultView::grabFaults()
{
    QFETCH(FaultKind, fault);
    // The fault matrix needs the sandbox before the first page opens, so the fixture cannot wait
    // for openResult here.
    makeFixture();
    SpringCaseResultView *page = nullptr;
    FaultStep step;
    step.service = QStringLiteral("AnnualMeetingService");
    step.action = QStringLiteral("rob_annualmeeting");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // The request belongs to opening the page, so another try means removing the old page and
    // opening a new one.
    step.act = [&] {
        if (page)
            page->removeFromSuperview();
        page = openResult(5, 5);
    };
    step.succeeded = [&] { return page && !page->moneyLabel->text().isEmpty(); };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // One grab, by the try after the fault.
    QCOMPARE(f->grabs(2), qint64(1));
}

void tst_SpringCaseResultView::shareFaults_data()
{
    FaultMatrix::addRows();
}

void tst_SpringCaseResultView::shareFaults()
{
    QFETCH(FaultKind, fault);
    // The win is fetched before any fault is set, so the fault can only meet the share request.
    // The same page stays open and a new try is just another tap.
    SpringCaseResultView *page = openWon();
    setWeChat(true);
    FaultStep step;
    step.action = QStringLiteral("get_share_url");
    step.act = [&] { TestSupport::click(page->showOffLabel); };
    step.succeeded = [&] { return !f->social->shares().isEmpty(); };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // Exactly one share, so a try that failed must not deliver its picture later as a second one.
    QCOMPARE(f->social->shares().size(), 1);
}

MALL_TEST_MAIN(tst_SpringCaseResultView)
#include "tst_SpringCaseResultView.moc"
