/*
 * Exercises the share panel from the outside: it builds one, taps its buttons or calls its share
 * methods, then looks at what reached the share client, the composer, the pasteboard, the album or
 * the sandbox store. Before each test init puts test clients in place of the real ones and keeps
 * raw pointers to them; cleanup takes them out again. Each test calls install first and builds its
 * panel afterwards, because the set of buttons depends on which apps are present. Two tests are
 * driven by tables, where a variant number selects the constructor to use.
 */
#include "Common/Models/MineInfo.h"
#include "TestMain.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Pasteboard.h"
#include "Kit/PhotoAlbum.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/SmsComposer.h"
#include "Network/ShareHeaderInfo.h"
#include "Platform/TestShareLoginClient.h"
#include "Platform/TestWeChatClient.h"
#include "SandboxFixture.h"
#include "sandbox/Server.h"
#include "sandbox/SeedAccounts.h"
#include "sandbox/Store.h"
#include "TestSupport.h"
#include "Waiting.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using Target = SharePanelRules::Target;

namespace {

// Keeps the panel's own order, so comparing the result checks the sequence of the buttons as well
// as which ones are there.
QStringList labels(const ShopAndGoodsShareView &panel)
{
    QStringList out;
    for (Target t : panel.targets())
        out << SharePanelRules::label(t);
    return out;
}

} // namespace

// The share panel as a page shows it: its buttons by variant and by the apps on the phone, what
// each button hands to the share client, SMS composer, pasteboard and album, and the reports the
// sandbox mall service receives after a share.
class tst_ShopAndGoodsShareView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void buttonsByVariantAndInstalledApps_data();
    void buttonsByVariantAndInstalledApps();
    void weiboMissingLeavesItsPlaceEmpty();
    void reportsOnlyAfterSuccessfulShare_data();
    void reportsOnlyAfterSuccessfulShare();
    void timelineJoinsTitleAndText();
    void copySmsAndQRCode();
    void screenshotOfPanel();

private:
    void install(bool weChat, bool qq, bool weibo);
    // Not owned: init moves the client into ShareLoginClient, so this pointer may be used only
    // until cleanup replaces the instance. The same holds for m_weChat and WeChatClient.
    Platform::TestShareLoginClient *m_share = nullptr;
    Platform::TestWeChatClient *m_weChat = nullptr;
};

// Qt Test runs this before each test function and before each row of a table, so a row starts with
// new clients that have recorded no shares.
void tst_ShopAndGoodsShareView::init()
{
    Kit::setAnimationsFinishAtOnce(true);
    auto share = std::make_unique<Platform::TestShareLoginClient>();
    // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
    m_share = share.get();
    Platform::ShareLoginClient::setInstance(std::move(share));
    auto weChat = std::make_unique<Platform::TestWeChatClient>();
    m_weChat = weChat.get();
    Platform::WeChatClient::setApi(std::move(weChat));
    // Drops the seller that a previous row may have left in sellerInfo.
    Singleton::shareInstance()->reset();
}

// The process-wide state is put back here and not at the end of the tests, because a failing
// QCOMPARE or QVERIFY returns from the test function at once, while Qt Test still calls cleanup.
void tst_ShopAndGoodsShareView::cleanup()
{
    Platform::ShareLoginClient::setInstance(nullptr);
    Platform::WeChatClient::setApi(nullptr);
    // copySmsAndQRCode sets a result and leaves it set; without this the next test would inherit a
    // phone that sends texts.
    Kit::SmsComposer::setTestResult(std::nullopt);
    Singleton::shareInstance()->reset();
    Kit::setAnimationsFinishAtOnce(false);
}

// WeChat's presence is set on its own client, that of QQ and Weibo on the share client. Call it
// before building a panel.
void tst_ShopAndGoodsShareView::install(bool weChat, bool qq, bool weibo)
{
    m_weChat->setInstalled(weChat);
    m_share->setQQInstalled(qq);
    m_share->setWeiboInstalled(weibo);
}

// The button lists are in display order, since the test also derives each button's position from
// its index. There is no column for Weibo: the test installs it in each row, and its absence has a
// test of its own.
void tst_ShopAndGoodsShareView::buttonsByVariantAndInstalledApps_data()
{
    QTest::addColumn<int>("variant"); // 0 full, 1 share-only, 2 compact, 3 task, 4 QR
    QTest::addColumn<bool>("weChat");
    QTest::addColumn<bool>("qq");
    QTest::addColumn<QStringList>("buttons");
    // WeChat accounts for the first two entries and QQ for the next two, so a full panel has 8
    // buttons with both apps, 6 with one of them and 4 with neither.
    const QStringList all { "微信", "朋友圈", "QQ好友", "QQ空间", "新浪微博", "发短信", "复制链接", "保存二维码" };
    QTest::newRow("full, both") << 0 << true << true << all;
    QTest::newRow("full, QQ only") << 0 << false << true
                                   << QStringList { "QQ好友", "QQ空间", "新浪微博", "发短信", "复制链接", "保存二维码" };
    QTest::newRow("full, WeChat only") << 0 << true << false
                                       << QStringList { "微信", "朋友圈", "新浪微博", "发短信", "复制链接", "保存二维码" };
    QTest::newRow("full, neither") << 0 << false << false
                                   << QStringList { "新浪微博", "发短信", "复制链接", "保存二维码" };
    QTest::newRow("QR, both") << 4 << true << true << all;
    QTest::newRow("share-only, both") << 1 << true << true
                                      << QStringList { "微信", "朋友圈", "QQ好友", "QQ空间", "新浪微博" };
    QTest::newRow("share-only, neither") << 1 << false << false << QStringList { "新浪微博" };
    QTest::newRow("compact, both") << 2 << true << true << QStringList { "朋友圈", "QQ空间", "新浪微博" };
    QTest::newRow("compact, QQ only") << 2 << false << true << QStringList { "QQ空间", "新浪微博" };
    QTest::newRow("task, both") << 3 << true << true << QStringList { "朋友圈", "QQ空间" };
    QTest::newRow("task, WeChat only") << 3 << true << false << QStringList { "朋友圈" };
    // A task panel offers only the WeChat and QQ places, so with neither app the list is empty and
    // the position loop has nothing to check.
    QTest::newRow("task, neither") << 3 << false << false << QStringList();
}

// Builds the panel through the constructor that belongs to the variant, then compares the buttons,
// the QR picture and the position of each button with the row.
void tst_ShopAndGoodsShareView::buttonsByVariantAndInstalledApps()
{
    QFETCH(int, variant);
    QFETCH(bool, weChat);
    QFETCH(bool, qq);
    QFETCH(QStringList, buttons);
    TestSupport::RootWindow window;
    install(weChat, qq, true);
    // The QR variant is given a taller frame, 445 instead of 230, as its picture takes up the
    // space from 40 to 227.5.
    const QRectF frame(0, 0, 375, variant == 4 ? 445 : 230);
    std::unique_ptr<ShopAndGoodsShareView> panel;
    switch (variant) {
    case 0:
        panel = std::make_unique<ShopAndGoodsShareView>(frame);
        break;
    case 1:
        // A single int after the frame selects the share-only panel; the reports test passes the
        // share type in this place.
        panel = std::make_unique<ShopAndGoodsShareView>(frame, 3);
        break;
    case 2:
        // With a link, the last number separates two panels: 2 here gives the compact one, 0 in
        // the default branch gives the one with the QR picture. The reports test passes 1 and also
        // expects compact behaviour.
        panel = std::make_unique<ShopAndGoodsShareView>(frame, QStringLiteral("https://m.example/i"), 2);
        break;
    case 3:
        // The second QVariant carries the task's id, which comes back as "share:7" in the reports
        // test.
        panel = std::make_unique<ShopAndGoodsShareView>(frame, QVariant(), QVariant(7));
        break;
    default:
        panel = std::make_unique<ShopAndGoodsShareView>(frame, QStringLiteral("https://m.example/i"), 0);
        break;
    }
    QCOMPARE(labels(*panel), buttons);
    // dataArray runs parallel to targets(), one picture name for each button.
    QCOMPARE(panel->dataArray.size(), buttons.size());
    QCOMPARE(panel->ERIMGView != nullptr, variant == 4);
    if (variant == 4) {
        QVERIFY(!panel->ERIMGView->image().isNull());
        // The picture is half the panel's width and centred: 93.75 + 187.5 + 93.75 = 375.
        QCOMPARE(panel->ERIMGView->frame(), QRectF(93.75, 40, 187.5, 187.5));
    }
    // Four columns of 93 points (the quarter of 375 cut), 80 points a row.
    for (int i = 0; i < panel->targets().size(); ++i) {
        Kit::Button *button = panel->buttonForTarget(panel->targets().at(i));
        // Positions are relative to the button's parent. Index 5, for example, is column 1 of row
        // 1: x = 93 + 20 = 113, y = 80 + 20 = 100.
        QCOMPARE(button->frame().topLeft(), QPointF((i % 4) * 93 + 20, (i / 4) * 80 + 20));
        QCOMPARE(button->frame().size(), QSizeF(50, 50));
    }
}

// A missing WeChat or QQ takes its buttons out and the rest move up, but a missing Weibo only
// hides its button, which stays first in the row here.
void tst_ShopAndGoodsShareView::weiboMissingLeavesItsPlaceEmpty()
{
    TestSupport::RootWindow window;
    install(false, false, false);
    ShopAndGoodsShareView panel(QRectF(0, 0, 375, 230));
    Kit::Button *weibo = panel.buttonForTarget(Target::Sina);
    QVERIFY(weibo->isHidden());
    // The others keep their places: SMS stays in the second place.
    QCOMPARE(panel.buttonForTarget(Target::SMS)->frame().topLeft(), QPointF(113, 20));
    // The targets left are Weibo, SMS, copy and save, so save has index 3: 3 * 93 + 20 = 299.
    QCOMPARE(panel.buttonForTarget(Target::SaveQR)->frame().topLeft(), QPointF(299, 20));
}

// Each row names the panel, the share type, the button to tap, the client's answer and the reports
// the store must hold afterwards. An empty list means that nothing may be stored.
void tst_ShopAndGoodsShareView::reportsOnlyAfterSuccessfulShare_data()
{
    QTest::addColumn<int>("variant"); // 0 full (type set), 1 share-only, 2 compact, 3 task
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("response");
    // Reports as "t_type/share_type" of task_reports and "share:<id>" of the share-task table.
    QTest::addColumn<QStringList>("reports");
    const int ok = Platform::ShareLoginClient::Success;
    const int cancel = Platform::ShareLoginClient::Cancel;
    const int failed = Platform::ShareLoginClient::Failed;
    // A trailing slash stands for an empty share_type: the row was stored with a t_type only.
    QTest::newRow("shop share on Qzone") << 0 << 1 << int(Target::QZone) << ok << QStringList { "3226/" };
    QTest::newRow("shop share cancelled") << 0 << 1 << int(Target::QZone) << cancel << QStringList();
    QTest::newRow("invitation on WeChat") << 0 << 2 << int(Target::WXSession) << ok << QStringList { "3227/" };
    QTest::newRow("shop share on Weibo") << 0 << 1 << int(Target::Sina) << ok << QStringList();
    QTest::newRow("share-only type 3") << 1 << 3 << int(Target::WXSession) << ok << QStringList();
    // This share leaves two rows, one with only a t_type and one with only a share_type. They are
    // read in id order, so the order in which they arrive matters.
    QTest::newRow("compact invitation, timeline")
        << 2 << 2 << int(Target::WXTimeLine) << ok << QStringList { "3227/", "/3" };
    QTest::newRow("compact, Qzone failed") << 2 << 0 << int(Target::QZone) << failed << QStringList();
    QTest::newRow("task done") << 3 << 0 << int(Target::WXTimeLine) << ok << QStringList { "share:7" };
    QTest::newRow("task cancelled") << 3 << 0 << int(Target::WXTimeLine) << cancel << QStringList();
}

// Follows one share from the tap to the store. The client's answer is held back, which lets the
// test look at the store while the share is pending, delete the panel, and only then answer.
void tst_ShopAndGoodsShareView::reportsOnlyAfterSuccessfulShare()
{
    QFETCH(int, variant);
    QFETCH(int, type);
    QFETCH(int, target);
    QFETCH(int, response);
    QFETCH(QStringList, reports);
    TestSupport::RootWindow window;
    TestSupport::SandboxFixture sandbox;
    install(true, true, true);
    // A logged-in seller.
    ShareHeaderInfo::setCurrentHeaderInfo(ShareHeaderInfo::forLogin(
        QStringLiteral("0"), { QString(Sandbox::Seed::seller.mobile),
                               QString(Sandbox::Seed::seller.passwordMd5), {}, {} }));
    // The store is later queried for seller_id 1001, so a report filed under another seller would
    // count as missing.
    auto seller = std::make_shared<MineInfo>();
    seller->seller_id = Sandbox::Seed::seller.sellerId;
    Singleton::shareInstance()->sellerInfo = seller;
    m_share->setShareResponse(response);
    // Without this the client could answer by itself, and there would be no pending state to
    // check.
    m_share->setAnswersAutomatically(false);

    const QRectF frame(0, 0, 375, 230);
    // Created with new because the test deletes the panel itself before the answer arrives.
    auto *panel = variant == 0 ? new ShopAndGoodsShareView(frame)
        : variant == 1         ? new ShopAndGoodsShareView(frame, type)
        : variant == 2 ? new ShopAndGoodsShareView(frame, QStringLiteral("https://m.example/i"), 1)
                       : new ShopAndGoodsShareView(frame, QVariant(), QVariant(7));
    panel->type = type;
    panel->url = QStringLiteral("https://m.example/shop/1001");
    panel->title = QStringLiteral("小店");
    panel->Name = QStringLiteral("好物");
    int hides = 0;
    // Captures a local by reference, which is fine as the panel is deleted before the function
    // ends. The block must have run once by the time the tap returns, long before the answer.
    panel->HideShareViewBlock = [&](Kit::Button *) { ++hides; };
    window.root()->addSubview(panel);

    TestSupport::click(panel->buttonForTarget(Target(target)));
    QCOMPARE(hides, 1);
    QCOMPARE(m_share->shares().size(), 1);
    // Nothing is reported while the client's screen is up, a task included.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(TestSupport::roundTrip()); // a report sent by now would be stored
    // Reads both tables into one list, the task_reports rows first and the share-task rows after
    // them, so the list does not show the order between the two tables.
    auto stored = [&] {
        QStringList out;
        for (const QVariantMap &row : sandbox.server().store().all(QStringLiteral(
                 "SELECT t_type, share_type FROM task_reports WHERE seller_id = 1001 ORDER BY id")))
            out << row.value("t_type").toString() + "/" + row.value("share_type").toString();
        for (const QVariantMap &row : sandbox.server().store().all(QStringLiteral(
                 "SELECT share_id FROM share_task_reports WHERE seller_id = 1001 ORDER BY id")))
            out << "share:" + row.value("share_id").toString();
        return out;
    };
    QVERIFY(stored().isEmpty());

    // The page closes while the client is up: a share that succeeds is still reported.
    delete panel;
    m_share->answer(response);
    // An empty expectation needs its own branch: waitFor would be satisfied at the first look,
    // before a wrong report had time to arrive.
    if (reports.isEmpty()) {
        QVERIFY(TestSupport::runQueued()); // the answer has been handed over
        QVERIFY(TestSupport::roundTrip());
        QVERIFY(stored().isEmpty());
    } else {
        QVERIFY2(TestSupport::waitFor([&] { return stored() == reports; }),
                 qPrintable(stored().join(',')));
    }
}

// Calls the share methods directly, without a tap or a parent view. The timeline gets title and
// Name joined by a line break in both fields, while the QQ chat gets them apart.
void tst_ShopAndGoodsShareView::timelineJoinsTitleAndText()
{
    TestSupport::RootWindow window;
    install(true, true, true);
    ShopAndGoodsShareView panel(QRectF(0, 0, 375, 230));
    panel.title = QStringLiteral("A");
    panel.Name = QStringLiteral("B");
    panel.url = QStringLiteral("https://m.example/g/1");
    panel.IMGUrl = QStringLiteral("https://img.example/1.jpg");
    panel.ShareToWXTimeLine();
    panel.ShareToQQChat();
    // Asks for at least one share, not exactly one, since the second may already be recorded when
    // the condition is checked.
    QVERIFY(TestSupport::waitFor([&] { return m_share->shares().size() >= 1; }));
    const auto first = m_share->shares().first();
    QCOMPARE(first.platform, Platform::SharePlatform::WechatTimeLine);
    QCOMPARE(first.content.title, QStringLiteral("A\nB"));
    QCOMPARE(first.content.text, QStringLiteral("A\nB"));
    QCOMPARE(first.content.url, QStringLiteral("https://m.example/g/1"));
    QCOMPARE(first.content.imageUrl, QStringLiteral("https://img.example/1.jpg"));
    QVERIFY(TestSupport::waitFor([&] { return m_share->shares().size() == 2; }));
    QCOMPARE(m_share->shares().at(1).content.title, QStringLiteral("A"));
    QCOMPARE(m_share->shares().at(1).content.text, QStringLiteral("B"));
}

// Uses a panel without WeChat, QQ or Weibo, as none of these three actions goes through the share
// client. The pasteboard and the SMS body both hold Name, a space and the url.
void tst_ShopAndGoodsShareView::copySmsAndQRCode()
{
    TestSupport::RootWindow window;
    install(false, false, false);
    auto *panel = new ShopAndGoodsShareView(QRectF(0, 437, 375, 230));
    panel->Name = QStringLiteral("abc");
    panel->url = QStringLiteral("def");
    window.root()->addSubview(panel);

    TestSupport::click(panel->buttonForTarget(Target::CopyLink));
    QCOMPARE(Kit::Pasteboard::string(), QStringLiteral("abc def"));

    // This machine sends no texts: the notice.
    TestSupport::click(panel->buttonForTarget(Target::SMS));
    QCOMPARE(Kit::AlertView::visibleAlerts().size(), 1);
    QCOMPARE(Kit::AlertView::visibleAlerts().first()->message(), QStringLiteral("设备不支持短信功能"));
    // Removes the notice by hand so that it is no longer up when the next button is tapped.
    delete Kit::AlertView::visibleAlerts().first();
    // A phone that sends gets the composer with text and link.
    Kit::SmsComposer::setTestResult(Kit::SmsComposer::Result::Sent);
    TestSupport::click(panel->buttonForTarget(Target::SMS));
    QCOMPARE(Kit::SmsComposer::lastBody(), QStringLiteral("abc def"));
    QVERIFY(Kit::SmsComposer::lastRecipients().isEmpty());

    // The folder may already hold pictures, so only the change in the number of files is checked.
    const int before = QDir(Kit::PhotoAlbum::folder()).entryList(QDir::Files).size();
    TestSupport::click(panel->buttonForTarget(Target::SaveQR));
    QVERIFY(TestSupport::waitFor([&] {
        return QDir(Kit::PhotoAlbum::folder()).entryList(QDir::Files).size() == before + 1;
    }));
    // An empty link makes no QR code: the failure notice, nothing saved.
    panel->url.clear();
    TestSupport::click(panel->buttonForTarget(Target::SaveQR));
    // Gives a queued save the chance to show up before the files are counted; the count must stay
    // at the one picture saved above.
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(QDir(Kit::PhotoAlbum::folder()).entryList(QDir::Files).size(), before + 1);
}

// Checks the panel as drawn: view properties show that a picture or caption is set, and the
// sampled pixels show that something is painted.
void tst_ShopAndGoodsShareView::screenshotOfPanel()
{
    TestSupport::RootWindow window;
    install(true, true, true);
    auto *panel = new ShopAndGoodsShareView(QRectF(0, 667 - 230, 375, 230));
    window.root()->addSubview(panel);
    const QString path
        = TestSupport::screenshot(window.window(), QStringLiteral("ShopAndGoodsShareView_full"));
    QVERIFY(QFileInfo::exists(path));

    const QImage shot = panel->grab().toImage();
    QVERIFY(!shot.isNull());
    // grab() returns device pixels. On a screen with two pixels a point the image is 750 wide for
    // a panel of 375, so the scale is 2 and the point (5, 225) is read at (10, 450).
    const double scale = double(shot.width()) / panel->width();
    auto pixel = [&](const QPointF &p) {
        return QColor(shot.pixel(qRound(p.x() * scale), qRound(p.y() * scale)));
    };
    const QColor sheet(238, 238, 238);
    // The grey sheet shows below the two rows of buttons.
    QCOMPARE(panel->backgroundColor(), sheet);
    // Both sample points avoid the contents: the captions of the second row end at 30 + 150 + 20 =
    // 200, and the last column's caption ends at x = 354.
    QCOMPARE(pixel(QPointF(5, 225)), sheet);
    QCOMPARE(pixel(QPointF(370, 5)), sheet);

    // "分享到" at the top left, then the eight buttons, four a row, each with its picture and
    // its caption below it.
    QStringList shown;
    // The heading is recognised by its top of 10; captions start at 70 or 150 in their own parent,
    // so they cannot be taken for it.
    for (auto *label : panel->findChildren<Kit::Label *>())
        if (label->isVisibleTo(panel) && !label->text().isEmpty() && label->frame().top() == 10)
            shown << label->text();
    QCOMPARE(shown, QStringList { QStringLiteral("分享到") });
    const QStringList captions { "微信", "朋友圈", "QQ好友", "QQ空间", "新浪微博", "发短信", "复制链接", "保存二维码" };
    const QStringList images { "xx_mine_wx", "xx_mine_py", "xx_mine_hy", "xx_mine_kj",
                               "xx_mine_xl", "xx_mine_dx", "xx_mine_lj", "xx_mine_2w" };
    QCOMPARE(panel->dataArray, images);
    QCOMPARE(panel->targets().size(), captions.size());
    for (int i = 0; i < captions.size(); ++i) {
        Kit::Button *button = panel->buttonForTarget(panel->targets().at(i));
        QVERIFY(button->isVisibleTo(panel));
        QVERIFY2(!button->image().isNull(), qPrintable(images.at(i)));
        // Its place in the panel: the button area starts 30 points down.
        const QRectF place(button->mapTo(panel, QPoint(0, 0)), button->frame().size());
        // For index 4, the first of the second row, this gives x = 20 and y = 30 + 80 + 20 = 130.
        QCOMPARE(place, QRectF((i % 4) * 93 + 20, 30 + (i / 4) * 80 + 20, 50, 50));
        // Its picture is drawn: the button's square is not all sheet grey.
        int drawn = 0;
        // Samples a 9 by 9 grid inside the 50-point square, 81 points in all. More than 5 must
        // differ from the sheet, which leaves room for pictures that are largely transparent.
        for (int y = 5; y < 50; y += 5)
            for (int x = 5; x < 50; x += 5)
                drawn += pixel(place.topLeft() + QPointF(x, y)) != sheet ? 1 : 0;
        QVERIFY2(drawn > 5, qPrintable(captions.at(i)));
        // Its caption right under it.
        Kit::Label *caption = nullptr;
        // Captions are siblings of their button, not its children, so the search covers the direct
        // children of the button's parent.
        for (auto *label : button->parentWidget()->findChildren<Kit::Label *>(
                 QString(), Qt::FindDirectChildrenOnly))
            if (label->text() == captions.at(i))
                caption = label;
        QVERIFY2(caption, qPrintable(captions.at(i)));
        QVERIFY(caption->isVisibleTo(panel));
        // The caption is 10 points wider than the button and centred on it: a button from 20 to 70
        // has its caption from 15 to 75.
        QCOMPARE(caption->frame(),
                 QRectF(button->frame().left() - 5, button->frame().bottom(), 60, 20));
        QCOMPARE(caption->textColor(), QColor(Qt::black));
        QCOMPARE(caption->textAlignment(), Qt::Alignment(Qt::AlignCenter));
    }
}

MALL_TEST_MAIN(tst_ShopAndGoodsShareView)
#include "tst_ShopAndGoodsShareView.moc"
