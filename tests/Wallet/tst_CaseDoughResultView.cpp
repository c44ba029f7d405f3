// The grab result as a seller meets it: below the threshold nothing is asked; otherwise the
// server's outcome (won, empty-handed, refused, odd replies); the show-off picture to the
// timeline or, without WeChat, to the album; leaving in its order; and the fault matrix.
#include "TestMain.h"
#include "StatementFixture.h"

#include "FaultMatrix.h"
#include "Kit/Clock.h"
#include "Kit/Image.h"
#include "Kit/ImageView.h"
#include "Common/SharePicture.h"
#include "Kit/NotificationCenter.h"
#include "Kit/PhotoAlbum.h"
#include "Kit/QRCodeReader.h"
#include "Kit/Screen.h"
#include "Platform/TestWeChatClient.h"
#include "Wallet/CaseDoughResultView.h"

#include <QDir>
#include <QTimeZone>

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

namespace {

// The event is open: 20:05 Beijing time.
const QDateTime eventOpen(QDate(2026, 6, 1), QTime(12, 5), QTimeZone::utc());

} // namespace

class tst_CaseDoughResultView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The fixture goes first, then the screen size is put back, because showOff() changes it for
    // its rows and the next test expects 375 x 667.
    void cleanup()
    {
        f.reset();
        Kit::Screen::setSize(QSizeF(375, 667));
    }
    void threshold_data();
    void threshold();
    void outcomes_data();
    void outcomes();
    void leavingInOrder();
    void outcomeFaults_data();
    void outcomeFaults();
    void showOff_data();
    void showOff();
    void shareFaults_data();
    void shareFaults();

private:
    // Makes the fixture at the first call and keeps an existing one, so a test can prepare the
    // server beforehand or open several pages on the same server.
    CaseDoughResultView *openResult(qint64 count, qint64 num)
    {
        if (!f) {
            f = std::make_unique<StatementFixture>();
            // The server's clock has to be set before the page opens, since a page at or above the
            // threshold asks for the outcome without a tap.
            f->sandbox.server().setNow(eventOpen);
        }
        return ShareView::open<CaseDoughResultView>(Kit::Screen::bounds(), QString(), QStringLiteral("小店"), count, num);
    }
    qint64 outcomeRequests() const
    {
        qint64 n = 0;
        // Adds 1 for a log line that names the action and 0 for another, as a bool converts to a
        // number.
        for (const QString &line : f->sandbox.server().recentLog())
            n += line.contains(QStringLiteral("rob_virtual"));
        return n;
    }
    static bool showsPicture(Kit::ImageView *view, const QString &name)
    {
        // Compares cache keys and not pixels, which works because copies of one picture share a
        // key. The null check comes first: empty pictures share a key as well, so a missing file
        // would otherwise pass as a match.
        return !view->image().isNull() && view->image().cacheKey() == Kit::Image::named(name).cacheKey();
    }

    // A won result with its show-off label.
    CaseDoughResultView *openWon()
    {
        CaseDoughResultView *page = openResult(5, 5);
        // The label appears with the server's answer, and callers tap it, so the page is handed
        // back after this wait and the settling below.
        TestSupport::waitFor([page] { return page->showOffLabel != nullptr; });
        AccountPageFixture::settle();
        return page;
    }
    QString shareLink() const
    {
        // The expected link is built from the server's own template by filling in the seller and
        // the base address, so the test holds no fixed link that could grow stale.
        QString link = f->sandbox.server().store().value(QStringLiteral("SELECT template FROM share_links WHERE action = 'get_share_url'")).toString();
        return link.replace(QStringLiteral("{seller_id}"), QStringLiteral("1001"))
            .replace(QStringLiteral("{base}"), f->sandbox.server().baseUrl());
    }
    static QStringList album() { return QDir(Kit::PhotoAlbum::folder()).entryList(QDir::Files, QDir::Name); }
    static void setWeChat(bool installed)
    {
        // The cast is right only while the client in use is the test one, which the tests rely on.
        static_cast<Platform::TestWeChatClient &>(Platform::WeChatClient::api()).setInstalled(installed);
    }

    std::unique_ptr<StatementFixture> f;
};

void tst_CaseDoughResultView::threshold_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("num");
    QTest::addColumn<bool>("asks");
    QTest::newRow("2 of 3") << qint64(2) << qint64(3) << false;
    QTest::newRow("3 of 3") << qint64(3) << qint64(3) << true;
    // A count equal to the threshold is enough, so even no coin at all asks the server when the
    // threshold is 0.
    QTest::newRow("threshold 0") << qint64(0) << qint64(0) << true;
}

void tst_CaseDoughResultView::threshold()
{
    QFETCH(qint64, count);
    QFETCH(qint64, num);
    QFETCH(bool, asks);
    CaseDoughResultView *page = openResult(count, num);
    QCOMPARE(page->titleName, QStringLiteral("私房钱结果"));
    QCOMPARE(page->nameLabel->text(), QStringLiteral("小店"));
    // Has to come before the requests are counted: the row that expects none proves nothing while
    // one could still be on its way.
    QVERIFY(f->quiet());
    QCOMPARE(outcomeRequests(), qint64(asks ? 1 : 0));
    // Below the threshold the page shows the same background as an empty-handed answer but leaves
    // both texts empty.
    if (!asks) {
        QVERIFY(showsPicture(page->bgImageView, QStringLiteral("show_money_bg2.jpg")));
        QVERIFY(page->messageLabel->text().isEmpty());
        QVERIFY(page->moneyLabel->text().isEmpty());
        return;
    }
    QVERIFY(page->isGet);
    QVERIFY(page->showOffLabel);
}

void tst_CaseDoughResultView::outcomes_data()
{
    QTest::addColumn<QVariantMap>("reply");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("showOff");
    const auto reply = [](const QString &code, const QVariant &data, const QString &message = QString()) {
        return QVariantMap { { QStringLiteral("Code"), code }, { QStringLiteral("Message"), message },
                             { QStringLiteral("Data"), data } };
    };
    // Leaves the result key out when the value is invalid, so won({}) makes a winning answer that
    // names no sum.
    const auto won = [](const QVariant &result) {
        QVariantMap data { { QStringLiteral("isGet"), true } };
        if (result.isValid())
            data.insert(QStringLiteral("result"), result);
        return data;
    };
    // The space at the start belongs to the picture's name as this row looks it up, so it must not
    // be trimmed. The sum is shown with two decimals: 12.5 becomes ￥12.50.
    QTest::newRow("won 12.5") << reply("0000", won(12.5), "恭喜") << " show_money_bg.jpg" << "恭喜" << "￥12.50" << "" << true;
    QTest::newRow("won in text") << reply("0000", won("0.07"), "恭喜") << " show_money_bg.jpg" << "恭喜" << "￥0.07" << "" << true;
    // A win without a sum is still a win: it reads ￥0.00 and keeps the show-off label.
    QTest::newRow("won without result") << reply("0000", won({}), "恭喜") << " show_money_bg.jpg" << "恭喜" << "￥0.00" << "" << true;
    QTest::newRow("empty-handed") << reply("0000", QVariantMap { { QStringLiteral("isGet"), false } })
                                  << "show_money_bg2.jpg" << "今天什么都没抢到" << "" << "" << false;
    // Text where an object is expected is taken as empty-handed, not as an error, and leaves no
    // toast.
    QTest::newRow("Data not an object") << reply("0000", QStringLiteral("x")) << "show_money_bg2.jpg" << "今天什么都没抢到" << ""
                                        << "" << false;
    // A refusal leaves the page as it is and puts the server's message in a toast; the empty reply
    // below has no message, so not even a toast appears.
    QTest::newRow("refused") << reply("3001", QVariant(), "活动未开始") << "" << "" << "" << "活动未开始" << false;
    QTest::newRow("empty reply") << QVariantMap() << "" << "" << "" << "" << false;
}

void tst_CaseDoughResultView::outcomes()
{
    QFETCH(QVariantMap, reply);
    QFETCH(QString, picture);
    QFETCH(QString, message);
    QFETCH(QString, money);
    QFETCH(QString, toast);
    QFETCH(bool, showOff);
    // Below the threshold the page stays waiting: the reply alone decides what it shows.
    CaseDoughResultView *page = openResult(0, 1);
    // The page already has a background, so it is cleared first; otherwise a row that expects no
    // picture could not tell an untouched page from a changed one.
    page->bgImageView->setImage(QPixmap());
    // The last toast is kept outside the page, so an earlier row's text could be mistaken for this
    // one's.
    Kit::Toast::clearLastText();
    page->applyOutcome(reply);
    if (picture.isEmpty())
        QVERIFY(page->bgImageView->image().isNull());
    else
        QVERIFY(showsPicture(page->bgImageView, picture));
    QCOMPARE(page->messageLabel->text(), message);
    QCOMPARE(page->moneyLabel->text(), money);
    QCOMPARE(Kit::Toast::lastText(), toast);
    QCOMPARE(page->showOffLabel != nullptr, showOff);
}

void tst_CaseDoughResultView::leavingInOrder()
{
    CaseDoughResultView *page = openResult(0, 1);
    QStringList order;
    // Both callbacks write into one list, which makes their order visible as well as the fact that
    // they ran.
    page->BackBlock = [&order](int value) { order << QStringLiteral("block %1").arg(value); };
    QObject observer;
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("tableTimerStop"),
                                                         [&order](const Kit::Notification &) { order << QStringLiteral("tableTimerStop"); });
    // Turns null by itself when the page is deleted, so the last check can look at it without
    // touching freed memory.
    QPointer<CaseDoughResultView> leaving(page);
    const double x = page->frame().x();
    page->backClicked();
    // The second tap comes while the page is already leaving and must add nothing; the list
    // compared next still has one entry.
    page->backClicked();
    QCOMPARE(order, QStringList { QStringLiteral("block 1") });
    // The frame is moved right by its full width straight away, while the notification is sent
    // later and has to be waited for.
    QCOMPARE(page->frame().x(), x + page->frame().width());
    QVERIFY(TestSupport::waitFor([&] { return order.size() == 2; }));
    QCOMPARE(order.last(), QStringLiteral("tableTimerStop"));
    // The page counts as gone when it is deleted or when it has been taken out of its parent,
    // whichever is seen first.
    QVERIFY(TestSupport::waitFor([&] { return leaving.isNull() || !leaving->parentWidget(); }));
}

void tst_CaseDoughResultView::outcomeFaults_data()
{
    FaultMatrix::addRows();
}

void tst_CaseDoughResultView::outcomeFaults()
{
    QFETCH(FaultKind, fault);
    // Made here and not left to openResult(), because the wallet is read and the fault run is set
    // up before a page is opened.
    f = std::make_unique<StatementFixture>();
    f->sandbox.server().setNow(eventOpen);
    CaseDoughResultView *page = nullptr;
    // The sum before the run; the last check needs it to see that money arrived.
    const qint64 pocket = f->walletFen(QStringLiteral("virtual_amount"));
    FaultStep step;
    step.service = QStringLiteral("VirtualService");
    step.action = QStringLiteral("rob_virtual");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // May run again after a fault. The old page is closed first, and since page is captured by
    // reference, the success check looks at the newest one.
    step.act = [&] {
        if (page)
            page->back();
        page = openResult(5, 5);
    };
    step.succeeded = [&] { return page && !page->messageLabel->text().isEmpty(); };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // Paid once, by the try after the fault.
    QVERIFY(f->walletFen(QStringLiteral("virtual_amount")) > pocket);
}

void tst_CaseDoughResultView::showOff_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<bool>("weChat");
    QTest::addColumn<int>("answer"); // to the album question: 1 "确定", 0 "取消"
    // The picture's size is the screen's size times its scale: 414 x 736 times 3 gives 1242 x
    // 2208, and the other rows double theirs. The answer -1 marks rows in which the album question
    // is not asked.
    QTest::newRow("736 timeline") << QSizeF(414, 736) << QSize(1242, 2208) << true << -1;
    QTest::newRow("667 timeline") << QSizeF(375, 667) << QSize(750, 1334) << true << -1;
    QTest::newRow("568 album") << QSizeF(320, 568) << QSize(640, 1136) << false << 1;
    QTest::newRow("480 album declined") << QSizeF(320, 480) << QSize(640, 960) << false << 0;
}

void tst_CaseDoughResultView::showOff()
{
    QFETCH(QSizeF, screen);
    QFETCH(QSize, canvas);
    QFETCH(bool, weChat);
    QFETCH(int, answer);
    // Set before the page is opened, because openResult() takes the page's frame from the screen's
    // bounds.
    Kit::Screen::setSize(screen);
    CaseDoughResultView *page = openWon();
    // Stated for every row, before the tap, so no row depends on what the one before it left
    // behind.
    setWeChat(weChat);
    // The folder may already hold pictures, so later checks compare with this list and do not
    // expect an empty album.
    const QStringList before = album();
    TestSupport::click(page->showOffLabel);
    QImage picture;
    if (weChat) {
        QVERIFY(TestSupport::waitFor([this] { return !f->social->shares().isEmpty(); }));
        const auto shared = f->social->shares().last();
        QCOMPARE(shared.platform, Platform::SharePlatform::WechatTimeLine);
        // A picture is shared without a link of its own; the link is inside it as a QR code, which
        // is read back at the end.
        QVERIFY(shared.content.url.isEmpty());
        picture = shared.content.image;
        QCOMPARE(album(), before);
    } else {
        Kit::AlertView *alert = WalletFixture::alertTagged(SharePicture::AlertTag);
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("提示"));
        QCOMPARE(alert->message(), QStringLiteral("您当前设备未安装“微信”，图片将保存相册，供您后续使用"));
        TestSupport::click(alert->buttonAtIndex(answer));
        if (answer == 0) {
            // Requests and queued work have to finish before the album is compared, or a picture
            // saved late would go unseen.
            QVERIFY(f->quiet());
            QVERIFY(TestSupport::runQueued());
            QCOMPARE(album(), before);
            QVERIFY(f->social->shares().isEmpty());
            return;
        }
        QVERIFY(TestSupport::waitFor([&] { return album().size() == before.size() + 1; }));
        // Taking out the earlier names leaves the new file, whatever it is called; value(0) gives
        // an empty name and not a crash if there is none.
        QStringList added = album();
        for (const QString &name : before)
            added.removeAll(name);
        picture = QImage(QDir(Kit::PhotoAlbum::folder()).filePath(added.value(0)));
        QVERIFY(f->social->shares().isEmpty());
    }
    QCOMPARE(picture.size(), canvas);
    // An unreadable code becomes an empty text, so the comparison fails and shows the expected
    // link instead of stopping at a missing value.
    QCOMPARE(Kit::QRCodeReader::qrTextInImage(picture).value_or(QString()), shareLink());
    // The screenshot call supplies the path, and the shared picture is then written over that
    // file, so what is kept is the picture and not the page.
    if (screen.height() == 667)
        picture.save(QFileInfo(TestSupport::screenshot(page, QStringLiteral("grab-share-picture"))).filePath());
}

void tst_CaseDoughResultView::shareFaults_data()
{
    FaultMatrix::addRows();
}

void tst_CaseDoughResultView::shareFaults()
{
    QFETCH(FaultKind, fault);
    // The page is won before the fault run starts, so the step under test is just the request for
    // the link after the tap.
    CaseDoughResultView *page = openWon();
    FaultStep step;
    step.action = QStringLiteral("get_share_url");
    step.act = [&] { TestSupport::click(page->showOffLabel); };
    // Success is judged by a share that arrived, not by the server's reply, so the whole way from
    // the link to the finished picture is covered.
    step.succeeded = [&] { return !f->social->shares().isEmpty(); };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // One tap, one picture.
    QCOMPARE(f->social->shares().size(), 1);
}

MALL_TEST_MAIN(tst_CaseDoughResultView)
#include "tst_CaseDoughResultView.moc"
