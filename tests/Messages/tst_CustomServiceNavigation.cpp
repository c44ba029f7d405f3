/*
 * Opens the customer-service page against the sandbox server, taps its rows and checks what
 * reaches the pasteboard, the toast, the URL opener and the chat. Each test builds a
 * MessagesFixture first, as openPage() needs its window, and openPage() then puts a recorder in
 * place of the system URL opener. Taps go through tapRowPart(), which finds rows by position:
 * chat, telephone, WeChat, QQ. Edition, URL opener and chat client are global, so cleanup()
 * restores the first two, and the tests that replace the chat client reset it themselves.
 */
#include "App/ViewController.h"
#include "FaultMatrix.h"
#include "Kit/AlertView.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Image.h"
#include "Kit/ImageView.h"
#include "Kit/Pasteboard.h"
#include "Kit/Screen.h"
#include "Common/Models/MineInfo.h"
#include "Messages/BaiChuanKeFu.h"
#include "Messages/BaiChuanViewController.h"
#include "Network/X_Net.h"
#include "Platform/IMConversationView.h"
#include "Messages/CustomServiceNavigation.h"
#include "Messages/CustomServiceRules.h"
#include "LoggedInSeller.h"
#include "MessagesFixture.h"
#include "Platform/IMClient.h"
#include "Platform/TestIMClient.h"
#include "TestMain.h"
#include "sandbox/Store.h"

#include <QUrl>
#include <QtTest>

// The customer-service entry as a user meets it: the edition's page, the four rows (a tap on a
// row's icon does nothing), copies, a call only after the confirmation, the chat row through
// the service's contacts.
class tst_CustomServiceNavigation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void theEditionsPage_data();
    void theEditionsPage();
    void whereATapCounts_data();
    void whereATapCounts();
    void copiesSayWhatWasCopied();
    void aCallOnlyAfterTheConfirmation_data();
    void aCallOnlyAfterTheConfirmation();
    void theChatRow_data();
    void theChatRow();
    void theConversationOfTheSellersAccount_data();
    void theConversationOfTheSellersAccount();
    void theChatRowThroughFaults_data();
    void theChatRowThroughFaults();
};

namespace {

// Looks the identifier up from the edition, the reverse of what the bundle is given. An edition
// that is not listed gives an empty string.
QString identifierOf(Kit::Bundle::Edition edition)
{
    for (const auto &e : Kit::Bundle::editionIdentifiers())
        if (e.edition == edition)
            return e.identifier;
    return QString();
}

// A static list, because the opener that writes to it stays installed after openPage() has
// returned.
QList<QUrl> &opened()
{
    static QList<QUrl> urls;
    return urls;
}

CustomServiceNavigation *openPage()
{
    // Emptied for each page, so a test sees only the addresses its own taps opened.
    opened().clear();
    ViewController::systemURLOpener() = [](const QUrl &url) {
        opened().append(url);
        // Reports success, so the page carries on as if the system had taken the address.
        return true;
    };
    return ShareView::open<CustomServiceNavigation>(Kit::Screen::bounds(), qint64(1));
}

// Taps the part of a row: 0 the row's background, 1 the icon, 2 the title, 3 the subtitle,
// 4 the button label.
void tapRowPart(CustomServiceNavigation *page, int row, int part)
{
    Kit::Label *r = page->rows().at(row);
    if (part == 0) {
        // A row is 80 high, so 72 is near its bottom edge; with 40 from the right, the point hits
        // the row itself and not one of its parts.
        TestSupport::clickAt(r, QPoint(int(r->width()) - 40, 72));
        return;
    }
    // Labels are taken in the order findChildren() gives: part 2 is index 0, the title, and part 4
    // is index 2, the button label. A label added ahead of these in a row would shift them.
    QWidget *target = part == 1 ? static_cast<QWidget *>(r->findChild<Kit::ImageView *>())
                                : r->findChildren<Kit::Label *>().at(part - 2);
    TestSupport::click(target);
}

} // namespace

void tst_CustomServiceNavigation::cleanup()
{
    // The tests that set no edition count on this one, for instance when they expect tvm_kefu.
    Kit::Bundle::setBundleIdentifier(identifierOf(Kit::Bundle::Edition::Tovima));
    // Replaces the recorder with an opener that does nothing, so an address opened late is neither
    // recorded nor passed to the system.
    ViewController::systemURLOpener() = [](const QUrl &) { return true; };
    // A test that stops halfway may leave its alert up, and the next waitForAlert() could then
    // find the wrong one.
    for (auto *alert : Kit::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
}

void tst_CustomServiceNavigation::theEditionsPage_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("banner");
    QTest::addColumn<QString>("chatTitle");
    QTest::addColumn<QString>("wx");
    QTest::newRow("Tovima") << int(Kit::Bundle::Edition::Tovima) << "Tovima客服" << "banner_callcenter" << "Tovima在线客服" << "tvm_kefu";
    QTest::newRow("Lunebra") << int(Kit::Bundle::Edition::Lunebra) << "Lunebra客服" << "banner_callcenter_lnb" << "Lunebra在线客服" << "lnb_kefu";
    // Two banner names carry an extension and two do not; the test requires an image to be found
    // for either form.
    QTest::newRow("Q7R2") << int(Kit::Bundle::Edition::Q7R2) << "Q7R2客服" << "banner_callcenter_Q7R2.jpg" << "Q7R2在线客服" << "q7r2_kefu";
    QTest::newRow("Velhar") << int(Kit::Bundle::Edition::Velhar) << "Velhar客服" << "banner_callcenter_Velhar.jpg" << "Velhar在线客服" << "velhar_kefu";
}

void tst_CustomServiceNavigation::theEditionsPage()
{
    QFETCH(int, edition);
    QFETCH(QString, title);
    QFETCH(QString, banner);
    QFETCH(QString, chatTitle);
    QFETCH(QString, wx);
    MessagesFixture f;
    // Set before the page opens, so that its texts and numbers are those of this edition.
    Kit::Bundle::setBundleIdentifier(identifierOf(Kit::Bundle::Edition(edition)));
    auto *page = openPage();
    QCOMPARE(CustomServiceRules::bannerName(), banner);
    QCOMPARE(page->wxNumber, wx);
    QVERIFY(!Kit::Image::named(banner).isNull());
    // Collects the text of every label, so the checks do not depend on where a text stands, and a
    // failure can print the whole list.
    QStringList texts;
    for (auto *label : page->findChildren<Kit::Label *>())
        texts << label->text();
    QVERIFY2(texts.contains(title), qPrintable(texts.join('|')));
    QVERIFY(texts.contains(chatTitle));
    QVERIFY(texts.contains(QStringLiteral("官方微信:") + wx));
    QVERIFY(texts.contains(QStringLiteral("官方QQ群:") + page->qqNumber));
    // Every seller type sees the four rows, one under the other.
    QCOMPARE(page->rows().size(), 4);
    const double W = Kit::Screen::bounds().width();
    // The banner is W / 2.5 high. On a width of 375 that is 150, so the first row starts at 155
    // and is 365 wide.
    QCOMPARE(page->rows().first()->frame(), QRectF(5, W / 2.5 + 5, W - 10, 80));
    // 90 further down than the first: the row's 80 and a gap of 10.
    QCOMPARE(page->rows().at(1)->frame().top(), W / 2.5 + 95);
    for (auto *row : page->rows())
        QVERIFY(!row->findChild<Kit::ImageView *>()->image().isNull());
    // Pending work is finished before the picture is taken.
    QVERIFY(AccountPageFixture::settle());
    TestSupport::screenshot(f.window->window(), QStringLiteral("kefu-entry-%1").arg(QTest::currentDataTag()));
}

void tst_CustomServiceNavigation::whereATapCounts_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<bool>("acts");
    QTest::newRow("background") << 0 << true;
    QTest::newRow("icon") << 1 << false;
    QTest::newRow("title") << 2 << true;
    QTest::newRow("subtitle") << 3 << true;
    QTest::newRow("button label") << 4 << true;
}

void tst_CustomServiceNavigation::whereATapCounts()
{
    QFETCH(int, part);
    QFETCH(bool, acts);
    MessagesFixture f;
    auto *page = openPage();
    // Pasteboard and toast outlive a test, so both are emptied; otherwise the icon case could find
    // text from an earlier copy.
    Kit::Pasteboard::setString(QString());
    Kit::Toast::clearLastText();
    tapRowPart(page, 2, part); // the WeChat row
    QVERIFY(TestSupport::runQueued());
    // The icon case expects both to stay empty, so the tap must have no effect and not just a
    // different one.
    QCOMPARE(Kit::Pasteboard::string(), acts ? page->wxNumber : QString());
    QCOMPARE(Kit::Toast::lastText(), acts ? QStringLiteral("复制微信号成功") : QString());
}

void tst_CustomServiceNavigation::copiesSayWhatWasCopied()
{
    MessagesFixture f;
    auto *page = openPage();
    // The second round has its toast cleared first, so a repeated copy must announce itself again.
    for (int i = 0; i < 2; ++i) {
        Kit::Toast::clearLastText();
        tapRowPart(page, 2, 4);
        QCOMPARE(Kit::Toast::lastText(), QStringLiteral("复制微信号成功"));
        QCOMPARE(Kit::Pasteboard::string(), QStringLiteral("tvm_kefu"));
    }
    tapRowPart(page, 3, 4);
    // The toast was not cleared before this tap, but the text differs from the WeChat one, so an
    // old toast cannot pass.
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("复制QQ号成功"));
    QCOMPARE(Kit::Pasteboard::string(), QStringLiteral("800000001"));
}

void tst_CustomServiceNavigation::aCallOnlyAfterTheConfirmation_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("calls");
    QTest::newRow("呼叫") << "呼叫" << true;
    QTest::newRow("取消") << "取消" << false;
}

void tst_CustomServiceNavigation::aCallOnlyAfterTheConfirmation()
{
    QFETCH(QString, button);
    QFETCH(bool, calls);
    MessagesFixture f;
    auto *page = openPage();
    // The rule gives a telprompt address, while the address opened after the confirmation is a
    // plain tel one, as the last check shows.
    QCOMPARE(CustomServiceRules::promptAddress(page->csTelephone), QStringLiteral("telprompt://400-800-0001"));
    tapRowPart(page, 1, 4);
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    QVERIFY(alert->message().contains(QStringLiteral("400-800-0001")));
    QVERIFY(opened().isEmpty()); // nothing before the answer
    // The button is found by its title, so the test does not depend on the order of the buttons.
    for (int i = 0; i < alert->numberOfButtons(); ++i)
        if (alert->buttonTitleAtIndex(i) == button)
            TestSupport::click(alert->buttonAtIndex(i));
    QVERIFY(TestSupport::waitFor([] { return Kit::AlertView::visibleAlerts().isEmpty(); }));
    // Compares the whole list: one address after 呼叫, none after 取消. A second opening would fail
    // too.
    QCOMPARE(opened(), calls ? QList<QUrl> { QUrl("tel:400-800-0001") } : QList<QUrl>());
}

void tst_CustomServiceNavigation::theChatRow_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("opens");
    // Both conditions must hold for the chat to open; each of the other rows takes one away.
    QTest::newRow("logged in to the chat, contacts offered") << true << true << true;
    QTest::newRow("not logged in to the chat") << false << true << false;
    QTest::newRow("no contacts") << true << false << false;
}

void tst_CustomServiceNavigation::theChatRow()
{
    QFETCH(bool, loggedIn);
    QFETCH(bool, offered);
    QFETCH(bool, opens);
    MessagesFixture f;
    // Replaces the process-wide chat client for this test; it is taken out again at the end, once
    // the page has settled.
    Platform::IMClient::setSharedInstance(std::make_unique<Platform::TestIMClient>());
    // The page takes the chat login from this stored value: 1 for logged in, 0 for not.
    Kit::defaults().setObject(loggedIn ? 1 : 0, QStringLiteral("KeFuStats"));
    // With the value emptied on the server, no contacts are offered. This is done before the page
    // opens, so it cannot have seen the old value.
    if (!offered)
        f.sandbox.server().store().exec(QStringLiteral("UPDATE config SET value = '' WHERE key = 'ServiceCall'"));
    auto *page = openPage();
    Kit::Toast::clearLastText();
    tapRowPart(page, 0, 2);
    if (opens) {
        // The contacts come from the server, so the chat page appears some time after the tap.
        QVERIFY(TestSupport::waitFor([&] { return !f.root()->findChildren<BaiChuanViewController *>().isEmpty(); }));
    } else {
        QVERIFY(waitForToast(QStringLiteral("客服忙，请稍候再试")));
        // Looked at only after the toast, when the outcome has been decided.
        QVERIFY(f.root()->findChildren<BaiChuanViewController *>().isEmpty());
    }
    QVERIFY(AccountPageFixture::settle());
    Platform::IMClient::setSharedInstance(nullptr);
}

void tst_CustomServiceNavigation::theConversationOfTheSellersAccount_data()
{
    QTest::addColumn<int>("account"); // 0 seller 1001, 1 seller 1014 without a service account
    QTest::addColumn<QString>("person");
    QTest::newRow("a service account") << 0 << "kf-service-1";
    QTest::newRow("no service account") << 1 << QString();
}

void tst_CustomServiceNavigation::theConversationOfTheSellersAccount()
{
    QFETCH(int, account);
    QFETCH(QString, person);
    // The seed account decides whether the seller's summary names a service account.
    MessagesFixture f(account == 0 ? Sandbox::Seed::seller : Sandbox::Seed::noServiceSeller);
    Platform::IMClient::setSharedInstance(std::make_unique<Platform::TestIMClient>());
    QVERIFY(BaiChuanKeFu::sharedInstance().exampleInit());
    // The seller's summary as the login stores it.
    auto *summary = new X_Net(f.root());
    bool stored = false;
    // Set before the request is sent, so the answer finds its handler.
    summary->completion = [&](const QVariant &data, bool succ, bool) {
        if (succ)
            Singleton::shareInstance()->sellerInfo = data.value<std::shared_ptr<MineInfo>>();
        stored = succ;
    };
    summary->RequestData(52, { { "sellerAction", "seller_basic_info" },
                               { "seller_id", Singleton::shareInstance()->sellerIdText() } });
    // The tap below needs the stored summary to find the person to talk to, so the test waits for
    // it here.
    QVERIFY(TestSupport::waitFor([&] { return stored; }));
    Kit::defaults().setObject(1, QStringLiteral("KeFuStats"));
    auto *page = openPage();
    Kit::Toast::clearLastText();
    tapRowPart(page, 0, 4);
    // The chat page opens in both cases; the difference lies in whether a conversation exists.
    QVERIFY(TestSupport::waitFor([&] { return !f.root()->findChildren<BaiChuanViewController *>().isEmpty(); }));
    auto *conversation = BaiChuanKeFu::sharedInstance().alreadyController();
    if (person.isEmpty()) {
        QVERIFY(!conversation);
        // A different text from the refusal in theChatRow(): this one comes with the page already
        // open.
        QCOMPARE(Kit::Toast::lastText(), QStringLiteral("客服忙,请稍等片刻"));
    } else {
        QVERIFY(conversation);
        // Goes from the conversation's id back to its person, so a conversation with someone else
        // would fail.
        QCOMPARE(Platform::IMClient::sharedInstance().personOfConversation(conversation->conversationId()).personId, person);
    }
    QVERIFY(AccountPageFixture::settle());
    Platform::IMClient::setSharedInstance(nullptr);
}

void tst_CustomServiceNavigation::theChatRowThroughFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

void tst_CustomServiceNavigation::theChatRowThroughFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    MessagesFixture f;
    Kit::defaults().setObject(1, QStringLiteral("KeFuStats"));
    auto *page = openPage();
    // Describes one user step for the fault matrix: the service call to disturb, the notice
    // expected, the data that may change, and how to act and tell success.
    TestSupport::FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.method = QStringLiteral("GetConfigKey");
    step.refusal = TestSupport::RefusalNotice::Fixed;
    step.refusalText = QStringLiteral("客服忙，请稍候再试");
    // A refusal and a missing reply must show the same text.
    step.noReplyNotice = step.refusalText;
    // Names the stored data that may differ after the step besides its own result.
    step.mayChange = QStringList { QStringLiteral("LiXianCount") };
    step.mayChangeTables = QStringList { QStringLiteral("tb_userbehavior") };
    step.act = [&] {
        // Removes chat pages left from an earlier tap, so succeeded() reports only on the tap that
        // follows.
        for (auto *chat : f.root()->findChildren<BaiChuanViewController *>())
            delete chat;
        tapRowPart(page, 0, 4);
    };
    step.succeeded = [&] { return !f.root()->findChildren<BaiChuanViewController *>().isEmpty(); };
    // The lambdas in step refer to local variables, so the matrix has to run within this function.
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_CustomServiceNavigation)
#include "tst_CustomServiceNavigation.moc"
