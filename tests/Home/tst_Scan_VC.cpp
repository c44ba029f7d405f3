/*
 * Drives the real scanner page and home page against a sandbox server, feeding QR codes in as
 * camera frames, as still pictures or directly as text. ScanRules sorts a read text into mall
 * goods, whose number goes back through a callback, or into a text that raises an alert, and the
 * tests check both outcomes. The camera source, the URL opener and the animation mode are shared
 * by the whole process, so init and cleanup set and restore them around every data row. A test
 * picks its camera before it opens the scanner, then waits for the session, an alert or a page to
 * change.
 */
#include "HomeFixture.h"
#include "TestMain.h"

#include "Common/Models/PMInfo.h"
#include "Kit/ImageView.h"

#include "App/ViewController.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Home/ScanRules.h"
#include "Home/Scan_VC.h"
#include "Kit/AlertView.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/NotificationCenter.h"
#include "Kit/QRCodeEncoder.h"
#include "Kit/QRCodeReader.h"
#include "Kit/Settings.h"
#include "Kit/Toast.h"
#include "Points/ScoreGoodsInfo.h"
#include "sandbox/Store.h"

#include <QPainter>
#include <QVariantAnimation>

// The scanner on the test camera: what a code's text leads to, the numbers cut from a mall
// link, the scan window, the torch, a machine without camera, the sweep, and the home tab's
// opening of the scanned goods.
class tst_Scan_VC : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void numbersFromText_data();
    void numbersFromText();
    void classification_data();
    void classification();
    void codeOutsideTheWindowIsNotRead();
    void torch();
    void noCamera();
    void pictureHeldBeforeTheCamera_data();
    void pictureHeldBeforeTheCamera();
    void oneSweepAfterEnterForeground();
    void hugeAndBinaryTexts_data();
    void hugeAndBinaryTexts();
    void scannedGoodsOpen_data();
    void scannedGoodsOpen();

private:
    // A camera frame of the screen's size with a QR code of `text` at `top` (inside the scan
    // window at 140).
    static QImage scanFrame(const QString &text, double top = 140);
    Scan_VC *openScanner();
    std::unique_ptr<HomeFixture> f;
    // Filled by the opener that init installs, so a test can see which links would have left the
    // program without a browser starting.
    QList<QUrl> opened;
    // The opener that was in place before the row; cleanup puts it back, because the replacement
    // captures this test object.
    std::function<bool(const QUrl &)> savedOpener;
};

void tst_Scan_VC::init()
{
    f = std::make_unique<HomeFixture>();
    Kit::defaults().setObject(1, QStringLiteral("FirstLogin"));
    Kit::setAnimationsFinishAtOnce(true);
    // Qt Test runs all rows on one object, so links recorded by an earlier row would otherwise be
    // counted in this one.
    opened.clear();
    savedOpener = ViewController::systemURLOpener();
    ViewController::systemURLOpener() = [this](const QUrl &url) {
        opened << url;
        return true;
    };
}

// Qt Test calls this after a failed check as well, so the process-wide settings are restored
// whatever the row did. Pending work is settled while the fixture still exists, and only then is
// the fixture destroyed.
void tst_Scan_VC::cleanup()
{
    AccountPageFixture::settle();
    f.reset();
    Kit::QRCodeReader::useSystemCamera();
    Kit::setAnimationsFinishAtOnce(false);
    ViewController::systemURLOpener() = savedOpener;
}

// The code is centred by the width it really has, which may differ from the 220 asked for. A code
// 220 high at the default top of 140 ends at 360, inside the scan window's 100 to 415; at 430 it
// ends at 650, below the window but still within the 667-high frame.
QImage tst_Scan_VC::scanFrame(const QString &text, double top)
{
    QImage frame(375, 667, QImage::Format_RGB32);
    frame.fill(Qt::white);
    QPainter painter(&frame);
    const QImage code = Kit::QRCodeEncoder::imageForText(text, 220);
    painter.drawImage(QPointF((375 - code.width()) / 2.0, top), code);
    return frame;
}

Scan_VC *tst_Scan_VC::openScanner()
{
    auto *scan = new Scan_VC();
    scan->present(f->root(), true);
    return scan;
}

void tst_Scan_VC::numbersFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("goods");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("shop");
    QTest::newRow("digits then letters") << "/g.html?goodno=12ab" << "12" << "" << "";
    // A goodno key without digits still makes the text a goods link: the kind stays MallGoods and
    // the number is empty.
    QTest::newRow("key at the end") << "/g.html?goodno=" << "" << "" << "";
    QTest::newRow("no prono") << "/g.html?goodno=5&shopno=7" << "5" << "" << "7";
    QTest::newRow("all three") << "/g.html?shopno=3&prono=22&goodno=100100" << "100100" << "22" << "3";
    QTest::newRow("first occurrence") << "/g.html?goodno=1&goodno=2" << "1" << "" << "";
    // These are full-width digits, which Unicode also classes as digits. The row fixes that only
    // ASCII digits count, so a general Unicode digit test would break it.
    QTest::newRow("wide digits are no digits") << "/g.html?goodno=１２" << "" << "" << "";
}

void tst_Scan_VC::numbersFromText()
{
    QFETCH(QString, text);
    QFETCH(QString, goods);
    QFETCH(QString, product);
    QFETCH(QString, shop);
    // The site is passed in by hand, so these rows do not depend on the configured mall address
    // that the classification test uses.
    const QString site = QStringLiteral("http://mall.example");
    const ScanRules::Reading reading = ScanRules::classify(site + text, site);
    QCOMPARE(reading.kind, ScanRules::Kind::MallGoods);
    QCOMPARE(reading.goodsNo, goods);
    QCOMPARE(reading.productNo, product);
    QCOMPARE(reading.shopNo, shop);
}

// The goods column needs "-" as well as the empty string, because a goods link without digits does
// hand back an empty number. The answer is the index of the alert button to press, and -1 marks
// rows where no alert is expected.
void tst_Scan_VC::classification_data()
{
    QTest::addColumn<QString>("text"); // "{site}" stands for the mall's site address
    QTest::addColumn<QString>("goods"); // the number handed back; "-": nothing handed back
    QTest::addColumn<QString>("alert");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opensOutside");
    QTest::newRow("mall goods") << "{site}/goods.html?goodno=100100&prono=2" << "100100" << "" << -1 << false;
    QTest::newRow("mall goods without digits") << "{site}/goods.html?goodno=" << "" << "" << -1 << false;
    QTest::newRow("mall page, go") << "{site}/shop.html?shopno=3" << "-" << "这是个外部链接，是否打开?" << 1 << true;
    QTest::newRow("mall page, cancel") << "{site}/shop.html?shopno=3" << "-" << "这是个外部链接，是否打开?" << 0 << false;
    QTest::newRow("foreign link, go") << "https://example.org/a?b=1" << "-" << "可能存在风险，是否打开此链接?" << 1 << true;
    // Containing "http" is enough to get the link question, but agreeing to it opens nothing,
    // since the text as a whole is not a web link. The javascript row expects the same.
    QTest::newRow("http inside text, go") << "see http here" << "-" << "可能存在风险，是否打开此链接?" << 1 << false;
    QTest::newRow("javascript, go") << "javascript:alert('http')" << "-" << "可能存在风险，是否打开此链接?" << 1 << false;
    QTest::newRow("plain text") << "只是一段文字" << "-" << "文本" << 0 << false;
}

void tst_Scan_VC::classification()
{
    QFETCH(QString, text);
    QFETCH(QString, goods);
    QFETCH(QString, alert);
    QFETCH(int, answer);
    QFETCH(bool, opensOutside);
    text.replace(QStringLiteral("{site}"), ScanRules::mallSiteAddress());
    QVERIFY(!ScanRules::mallSiteAddress().isEmpty());
    Kit::QRCodeReader::useTestCamera({ scanFrame(text) });
    QPointer<Scan_VC> scan = openScanner();
    QStringList handed;
    // The callback is set after the page is presented, so the goods rows rely on no code being
    // handed over before this point.
    scan->setErWeiMaBlcok([&handed](const QString &g, const QString &, const QString &) { handed << g; });
    if (goods != u"-") {
        QVERIFY(TestSupport::waitFor([&] { return !handed.isEmpty(); }));
        // Comparing the whole list also proves that the number was handed over just once, although
        // the camera keeps showing the same code.
        QCOMPARE(handed, QStringList { goods });
        QVERIFY(TestSupport::waitFor([&] { return !scan || !scan->superview(); }));
        return;
    }
    Kit::AlertView *shown = nullptr;
    // The lambda stores the alert in shown and returns it as the condition, so the wait ends with
    // the pointer already set.
    QVERIFY(TestSupport::waitFor([&] { return (shown = TestSupport::alertWithTag(Scan_VC::AlertTag)); }));
    QCOMPARE(shown->title(), alert);
    QCOMPARE(shown->message(), text);
    QCOMPARE(scan->Url, text);
    // The session rests while the question is open; otherwise the same code could be read again
    // behind the alert.
    QVERIFY(!scan->session()->isRunning());
    if (alert == u"文本")
        QCOMPARE(shown->numberOfButtons(), 1);
    // The camera still shows the same code, so a new alert may be up before the restarted session
    // is noticed. The wait below therefore accepts either sign.
    TestSupport::click(shown->buttonAtIndex(answer));
    // Every answer scans again.
    QVERIFY(TestSupport::waitFor([&] { return scan->session()->isRunning() || TestSupport::alertWithTag(Scan_VC::AlertTag); }));
    QCOMPARE(opened.size(), opensOutside ? 1 : 0);
    if (opensOutside)
        QCOMPARE(opened.first(), QUrl(text));
    QVERIFY(handed.isEmpty());
    TestSupport::screenshot(f->root(), QStringLiteral("scanner-375x667"));
}

void tst_Scan_VC::codeOutsideTheWindowIsNotRead()
{
    // Centred on the screen's middle but below the window (100 to 415): a centred region of
    // the window's size would see it.
    Kit::QRCodeReader::useTestCamera({ scanFrame(QStringLiteral("只是一段文字"), 430) });
    Scan_VC *scan = openScanner();
    // Three searched frames show that the reader did look, so the missing alert means the code was
    // ignored and not merely that nothing had been read yet.
    QVERIFY(TestSupport::waitFor([&] { return scan->session()->framesSearched() >= 3; }));
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!TestSupport::alertWithTag(Scan_VC::AlertTag));
    // The region is given as fractions of the 375 by 667 screen: the window starts at 30, 100 and
    // is 315 on each side, so x is 0.08 and the width 0.84.
    const QRectF region = scan->session()->regionOfInterest();
    QCOMPARE(region.x(), 30 / 375.0);
    QCOMPARE(region.y(), 100 / 667.0);
    QCOMPARE(region.width(), 315 / 375.0);
    QCOMPARE(region.height(), 315 / 667.0);
}

void tst_Scan_VC::torch()
{
    // At 500 the code lies below the scan window, so no alert interrupts the torch checks.
    Kit::QRCodeReader::useTestCamera({ scanFrame(QStringLiteral("x"), 500) });
    Scan_VC *scan = openScanner();
    QVERIFY(!scan->noCameraLabel->isVisible());
    TestSupport::click(scan->flashButton);
    QVERIFY(scan->flashButton->isSelected());
    // The button shows as selected either way, while the light itself can only be on where the
    // session has a torch, so the check holds for both kinds of camera.
    QCOMPARE(scan->session()->isTorchOn(), scan->session()->hasTorch());
    TestSupport::click(scan->flashButton);
    QVERIFY(!scan->flashButton->isSelected());
    QVERIFY(!scan->session()->isTorchOn());
}

void tst_Scan_VC::noCamera()
{
    Kit::QRCodeReader::useNoCamera();
    QPointer<Scan_VC> scan = openScanner();
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!scan->session()->isRunning());
    QVERIFY(Kit::AlertView::visibleAlerts().isEmpty());
    // The screen says why it shows no picture.
    QVERIFY(scan->noCameraLabel->isVisible());
    QVERIFY(scan->noCameraLabel->text().startsWith(QStringLiteral("本机没有摄像头")));
    TestSupport::screenshot(f->window->window(), QStringLiteral("scan-without-camera"));
    TestSupport::click(scan->backButton);
    QVERIFY(TestSupport::waitFor([&] { return !scan || !scan->superview(); }));
}

void tst_Scan_VC::pictureHeldBeforeTheCamera_data()
{
    QTest::addColumn<QString>("picture"); // "qr:TEXT", "qr-turned:TEXT", "blank" or "none"
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::newRow("QR text") << "qr:只是一段文字" << "文本" << "只是一段文字";
    QTest::newRow("QR turned and small") << "qr-turned:https://example.org/x" << "可能存在风险，是否打开此链接?" << "https://example.org/x";
    QTest::newRow("no code") << "blank" << "提示" << "该图片没有包含一个二维码！";
    QTest::newRow("no picture") << "none" << "提示" << "该图片没有包含一个二维码！";
}

// The Device menu's photo, without a camera: the whole picture is read, wherever the code lies.
void tst_Scan_VC::pictureHeldBeforeTheCamera()
{
    QFETCH(QString, picture);
    QFETCH(QString, title);
    QFETCH(QString, message);
    Kit::QRCodeReader::useNoCamera();
    Scan_VC *scan = openScanner();
    QImage image;
    const QString text = picture.section(QLatin1Char(':'), 1);
    if (picture.startsWith(u"qr:")) {
        image = scanFrame(text, 430); // below the scan window: a photo has no window
    } else if (picture.startsWith(u"qr-turned:")) {
        image = QImage(1200, 900, QImage::Format_RGB32);
        image.fill(QColor(230, 230, 225));
        QPainter painter(&image);
        // After the quarter turn a code 160 wide runs down from 600 to 760 and left from 300 to
        // 140, so it lies wholly inside the 1200 by 900 picture.
        painter.translate(300, 600);
        painter.rotate(90);
        painter.drawImage(QPointF(0, 0), Kit::QRCodeEncoder::imageForText(text, 160));
    } else if (picture == u"blank") {
        image = QImage(375, 667, QImage::Format_RGB32);
        image.fill(Qt::white);
    }
    // For "none" the image is still null here, and it must lead to the same notice as a picture
    // without a code. The alert is looked up without waiting, so readPicture has to raise it
    // before it returns.
    scan->readPicture(image);
    Kit::AlertView *shown = TestSupport::alertWithTag(Scan_VC::AlertTag);
    QVERIFY(shown);
    QCOMPARE(shown->title(), title);
    QCOMPARE(shown->message(), message);
    QVERIFY(!scan->isScanning());
    // While the answer is awaited another picture is not read.
    scan->readPicture(scanFrame(QStringLiteral("second")));
    QCOMPARE(Kit::AlertView::visibleAlerts().size(), 1);
    TestSupport::click(shown->buttonAtIndex(0));
    // Scanning counts as resumed even though there is no camera, so this state is separate from
    // whether the session is running.
    QVERIFY(scan->isScanning());
    QVERIFY(opened.isEmpty());
}

void tst_Scan_VC::oneSweepAfterEnterForeground()
{
    Kit::QRCodeReader::useNoCamera();
    Scan_VC *scan = openScanner();
    QVERIFY(TestSupport::waitFor([&] { return scan->sweepAnimation() != nullptr; }));
    QVariantAnimation *first = scan->sweepAnimation();
    QCOMPARE(scan->sweepSpeed(), 1.0);
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("EnterForeground"));
    // Returning to the foreground must keep the sweep that is already running and change its speed
    // from 1 to 2. A second animation would show up here as a different pointer or in the child
    // count below.
    QCOMPARE(scan->sweepAnimation(), first);
    QCOMPARE(scan->findChildren<QVariantAnimation *>().size(), 1);
    QCOMPARE(scan->sweepSpeed(), 2.0);
    QCOMPARE(scan->scanNetImageView->superview(), scan->scanWindow);
}

void tst_Scan_VC::hugeAndBinaryTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("megabytes") << QString(2 * 1024 * 1024, QLatin1Char('a'));
    // Every 32nd character is NUL and the others are i * 7919 modulo 0xD7FF, for example 7919 for
    // i = 1 and 138 for i = 7. The result stays below 0xD800, so no surrogates occur.
    QString binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(QChar(ushort(i % 32 == 0 ? 0 : (i * 7919) % 0xD7FF)));
    QTest::newRow("binary") << binary;
}

void tst_Scan_VC::hugeAndBinaryTexts()
{
    QFETCH(QString, text);
    Kit::QRCodeReader::useNoCamera();
    Scan_VC *scan = openScanner();
    // Two million characters do not fit in any QR code, so the text is passed straight to the
    // handler that takes read codes.
    scan->codeRead(text);
    Kit::AlertView *shown = TestSupport::alertWithTag(Scan_VC::AlertTag);
    QVERIFY(shown);
    // The alert must shorten what it shows; the classification rows, whose texts are short, expect
    // the message unchanged.
    QVERIFY(shown->message().size() <= 2001);
    TestSupport::click(shown->buttonAtIndex(0));
    QVERIFY(opened.isEmpty());
}

void tst_Scan_VC::scannedGoodsOpen_data()
{
    QTest::addColumn<QString>("goodno");
    QTest::addColumn<bool>("emptyTemplate");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<bool>("reported"); // the analytics event with the scanned number
    QTest::newRow("goods") << "100100" << false << "GoodsDetailView" << true;
    QTest::newRow("points goods") << "100200" << false << "ScoreGoodsInfo" << true;
    QTest::newRow("unknown goods") << "999999" << false << "toast" << true;
    QTest::newRow("no digits") << "" << false << "toast" << true;
    QTest::newRow("empty template") << "100100" << true << "" << false;
}

void tst_Scan_VC::scannedGoodsOpen()
{
    QFETCH(QString, goodno);
    QFETCH(bool, emptyTemplate);
    QFETCH(QString, opens);
    QFETCH(bool, reported);
    f->storeLogin(Sandbox::Seed::seller, 0);
    // The stored value is emptied before the home page opens, so nothing can have picked up the
    // filled one.
    if (emptyTemplate)
        f->sandbox.server().store().exec(QStringLiteral("UPDATE config SET value = '' WHERE key = 'produbasecturl'"));
    const QString link = ScanRules::mallSiteAddress() + QStringLiteral("/goods.html?goodno=") + goodno;
    Kit::QRCodeReader::useTestCamera({ scanFrame(link) });
    FirstPagerVC *home = f->openHome();
    QVERIFY(HomeFixture::waitFilled(home));
    // The toast rows wait for any non-empty text, so one left from earlier would end that wait too
    // soon.
    Kit::Toast::clearLastText();
    TestSupport::click(home->Editbtn);
    // The scanner hands the goods number back and closes; the address is asked for first.
    QVERIFY(TestSupport::waitFor([&] {
        return f->sandbox.server().recentLog().filter(QStringLiteral("GetConfigKey")).size() >= 1;
    }));
    QVERIFY(TestSupport::waitFor([&] {
        // The scanner counts as closed when it is gone, is off its parent view or is on its way
        // out, whichever the poll happens to catch.
        const auto scanners = f->pages<Scan_VC>();
        return scanners.isEmpty() || !scanners.first()->superview() || scanners.first()->isBeingDismissed();
    }));
    if (opens == u"GoodsDetailView") {
        QVERIFY(TestSupport::waitFor([&] { return !f->pages<GoodsDetailView>().isEmpty(); }));
        QCOMPARE(f->pages<GoodsDetailView>().first()->info->good_id, 100100);
    } else if (opens == u"ScoreGoodsInfo") {
        QVERIFY(TestSupport::waitFor([&] { return !f->pages<ScoreGoodsInfo>().isEmpty(); }));
        // The trailing "&" pins the whole number; without it a longer one such as 1002001 would
        // match too.
        QVERIFY(f->pages<ScoreGoodsInfo>().first()->url.contains(QStringLiteral("pid=100200&")));
    } else if (opens == u"toast") {
        QVERIFY(TestSupport::waitFor([] { return !Kit::Toast::lastText().isEmpty(); }));
        QVERIFY(f->pages<GoodsDetailView>().isEmpty());
    } else {
        // Here nothing is supposed to happen, so there is no event to wait for. A full server
        // round trip, settling and the queued calls come first, to give a wrong request the time
        // to show up before the zero is checked.
        QVERIFY(TestSupport::roundTrip());
        QVERIFY(AccountPageFixture::settle());
        QVERIFY(TestSupport::runQueued());
        QCOMPARE(f->sent(QStringLiteral("get_good_showmodel")), 0);
        QVERIFY(f->pages<GoodsDetailView>().isEmpty());
    }
    // Once, for whatever the number turns out to be, to both analytics clients.
    QCOMPARE(f->first->events().size(), reported ? 1 : 0);
    QCOMPARE(f->second->events().size(), reported ? 1 : 0);
    if (reported) {
        // The number is reported as the scanned text, before it is known to exist, so the "no
        // digits" row expects an empty string here.
        QCOMPARE(f->first->events().first().value("attributes").toMap(), (QVariantMap { { "good_id", goodno } }));
        QCOMPARE(f->second->events().first().value("label").toString(), QStringLiteral("PickShopping"));
    }
}

MALL_TEST_MAIN(tst_Scan_VC)
#include "tst_Scan_VC.moc"
