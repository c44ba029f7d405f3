/*
 * Drives the account settings page against a sandbox server and checks what it shows, which pages
 * its rows open and what an avatar change leaves in the store. Each test starts from the fixture
 * built in init(), logs in through logIn(), which puts the seller summary into the shared
 * Singleton, and then shows the page with open(). Faults, settings and picker overrides have to be
 * in place before the step that reads them. Replies come back asynchronously, so checks on loaded
 * data first wait with waitFor() or settle().
 */
#include "MineFixture.h"
#include "TestMain.h"

#include "Account/AccountSettingView.h"
#include "Account/AccreditView.h"
#include "Account/MineView.h"
#include "Account/MyErWeiMaView.h"
#include "Account/NickNameView.h"
#include "Account/UpdatePWView.h"
#include "Activities/Lottery/SpringPartyCertificateView.h"
#include "Cart/SelectAddressView.h"
#include "Common/CaptureViewController.h"
#include "Kit/ActionSheet.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/Image.h"
#include "Kit/ImageView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/PhotoPicker.h"
#include "Kit/QRCodeReader.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Kit/TableViewCell.h"
#include "Network/X_Net.h"
#include "Shop/Setup/CertificationFormView.h"
#include "Shop/Setup/Models/ShopInfoModel.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QPainter>
#include <QTemporaryDir>

// The account settings page against the sandbox: rows and values by seller type, the QR code
// of the seller's link, the certification and activity entries, and the avatar change from
// the photo picker through the crop screen to the upload.
class tst_AccountSettingView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void sellerPage();
    void bySellerType_data();
    void bySellerType();
    void activityRowsWhenOpened();
    void activityRefusalShowsTheMessage();
    void rowsOpenPages_data();
    void rowsOpenPages();
    void editRowsOpenPages_data();
    void editRowsOpenPages();
    void qrCodeOpensTheCard();
    void nicknameNotification();
    void avatarChange();
    void avatarAddressFromTheServer_data();
    void avatarAddressFromTheServer();
    void avatarUploadRefused();
    void avatarSheetWithoutCamera();
    void backSlidesOut();
    void encodeURL_data();
    void encodeURL();
    void scaleImage();

private:
    void logIn(const Sandbox::SeedAccount &account, int isPass);
    AccountSettingView *open();
    static QString qrText(Kit::ImageView *view);
    // Has no slash at its end: the tests append paths that begin with one, such as
    // "/share.html?seller_id=1001".
    QString base() const { return f->sandbox.server().baseUrl(); }
    Kit::TableViewCell *cellTitled(AccountSettingView *page, const QString &title);
    // Holds a fixture only between init() and cleanup(), so the helpers that use it work only
    // inside a test.
    std::unique_ptr<MineFixture> f;
};

// Qt Test calls this before each test function and again before each data row, so both rows of
// bySellerType get a fixture of their own.
void tst_AccountSettingView::init()
{
    f = std::make_unique<MineFixture>();
    // With a camera present the avatar sheet offers 拍照 as well. Fixing the answer here keeps the
    // button checks independent of the machine; avatarSheetWithoutCamera() turns it off again.
    Kit::PhotoPicker::setTestCamera(true);
}

// Qt Test runs this after a failed test too. The picker overrides are static and would outlive the
// fixture, so a photo set by avatarChange() would otherwise still be chosen in later tests.
void tst_AccountSettingView::cleanup()
{
    Kit::PhotoPicker::setTestLibraryFile(std::nullopt);
    Kit::PhotoPicker::setTestCamera(std::nullopt);
    // Without this, make_unique in the next init() would build the new fixture before the
    // assignment destroyed the old one, and two would exist at the same time.
    f.reset();
}

void tst_AccountSettingView::logIn(const Sandbox::SeedAccount &account, int isPass)
{
    f->storeLogin(account, isPass);
    // The summary as the personal centre holds it.
    bool done = false;
    auto *net = new X_Net();
    // A failed answer also sets done, so the wait below ends without running into its timeout.
    // sellerInfo is replaced only on success.
    net->completion = [&done](const QVariant &data, bool succ, bool) {
        if (succ)
            Singleton::shareInstance()->sellerInfo = data.value<std::shared_ptr<MineInfo>>();
        done = true;
    };
    net->RequestData(52,
                     { { QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info") },
                       { QStringLiteral("mobile"), QString(account.mobile) } });
    // QVERIFY returns only from this helper. After a failure here the calling test is marked as
    // failed but still runs its next lines.
    QVERIFY(TestSupport::waitFor([&done] { return done; }));
}

// Returns straight after present(), before the page's requests are answered, so callers wait for
// what they need. The pointer is not the caller's to delete: backSlidesOut() shows the page going
// away by itself after its back button.
AccountSettingView *tst_AccountSettingView::open()
{
    auto *page = new AccountSettingView(Kit::Screen::bounds(), 1);
    page->present(f->root());
    return page;
}

// Gives the text read back from the shown QR code. A view with no image and an image without a
// readable code both give an empty string, so a comparison with a filled SellerUrl fails in either
// case.
QString tst_AccountSettingView::qrText(Kit::ImageView *view)
{
    const QImage code = view->image().toImage();
    if (code.isNull())
        return QString();
    // On white and enlarged, as a camera would see the screen.
    QImage onWhite(code.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels and RGB32 has no transparency, so the ground is painted
    // first. Transparent parts of the code then come out white.
    onWhite.fill(Qt::white);
    // The temporary painter ends with this statement. That matters because onWhite is read right
    // after it.
    QPainter(&onWhite).drawImage(0, 0, code);
    // Eight times the size without smoothing keeps the edges of the squares sharp: a code 50
    // pixels wide becomes 400 pixels wide, each pixel an 8 by 8 block of one colour.
    return Kit::QRCodeReader::qrTextInImage(
               onWhite.scaled(code.size() * 8, Qt::IgnoreAspectRatio, Qt::FastTransformation))
        .value_or(QString());
}

// Looks a row up by its title, section by section, and takes the first match. With the seven rows
// of sellerPage(), "活动认证" is found at section 1, row 6. A title on no row gives nullptr, which
// rowsOpenPages() uses to wait for a row that comes late. The call scrolls the table as a side
// effect.
Kit::TableViewCell *tst_AccountSettingView::cellTitled(AccountSettingView *page,
                                                       const QString &title)
{
    for (int s = 0; s < page->DataSource.size(); ++s) {
        const int r = int(page->DataSource.at(s).indexOf(title));
        if (r >= 0) {
            // Scrolling without animation puts the row in its final place before its cell is
            // fetched, so a click on the returned cell lands where the row is drawn.
            page->ASTableView->scrollToRowAtIndexPath({ s, r },
                                                      Kit::TableViewScrollPosition::Middle, false);
            return page->ASTableView->cellForRowAtIndexPath({ s, r });
        }
    }
    return nullptr;
}

void tst_AccountSettingView::sellerPage()
{
    logIn(Sandbox::Seed::seller, 0);
    AccountSettingView *page = open();
    QCOMPARE(page->titleName, QStringLiteral("个人中心"));
    // SellerUrl stays empty until the link has arrived, and the QR check further down needs it.
    QVERIFY(TestSupport::waitFor([page] { return !page->SellerUrl.isEmpty(); }));
    QVERIFY(f->settle());
    QCOMPARE(page->SellerUrl, base() + QStringLiteral("/share.html?seller_id=1001"));
    // An ordinary seller has two sections. Merchants and promoters get a third one with their
    // certification row, see bySellerType().
    QCOMPARE(page->DataSource.size(), 2);
    // The mall's annual meeting is open: its certification row stands last.
    QVERIFY(TestSupport::waitFor([page] { return page->DataSource.value(1).size() == 7; }));
    QCOMPARE(page->DataSource.at(1),
             (QStringList { "系统ID", "昵称", "修改手机号", "第三方账号授权", "修改密码", "收货地址", "活动认证" }));
    QCOMPARE(page->valueForRow(QStringLiteral("系统ID")), QStringLiteral("1001"));
    QCOMPARE(page->valueForRow(QStringLiteral("昵称")), QStringLiteral("小李优选"));
    QCOMPARE(page->valueForRow(QStringLiteral("修改手机号")),
             QString(Sandbox::Seed::seller.mobile));
    QCOMPARE(page->valueForRow(QStringLiteral("第三方账号授权")), QStringLiteral("微信、QQ"));
    // An ordinary seller: no badge; level icons right of the avatar; the QR code of the link.
    QVERIFY(page->badgeView->isHidden());
    QCOMPARE(page->levelHolder->frame().x(), 120.0);
    QVERIFY(page->levelHolder->findChild<Kit::ImageView *>(QStringLiteral("SmallB2")));
    QCOMPARE(qrText(page->qrView), page->SellerUrl);
    Kit::TableViewCell *id = cellTitled(page, QStringLiteral("系统ID"));
    // The system ID cannot be edited, so its row carries no arrow, while the nickname row below
    // does.
    QCOMPARE(id->accessoryType(), Kit::TableViewCellAccessoryType::None);
    QCOMPARE(cellTitled(page, QStringLiteral("昵称"))->accessoryType(),
             Kit::TableViewCellAccessoryType::DisclosureIndicator);
    // cellTitled() has scrolled the table, so it goes back to the top for the screenshot to show
    // the header with the avatar.
    page->ASTableView->setContentOffset(QPointF(0, 0));
    // The result is not checked: the avatar picture matters only for the screenshot, and a slow
    // load does not fail the test.
    TestSupport::waitFor([page] { return !page->avatarView->isLoadingImage(); });
    TestSupport::screenshot(f->window->window(), QStringLiteral("account-settings"));
}

void tst_AccountSettingView::bySellerType_data()
{
    // Index into Sandbox::Seed::accounts. Index 2 is the merchant with seller_id 1002, index 3 the
    // promoter with seller_id 1003.
    QTest::addColumn<int>("account");
    QTest::addColumn<QString>("certRow");
    QTest::addColumn<QString>("certValue");
    QTest::addColumn<QString>("link"); // after the base address
    QTest::addColumn<QString>("icon");
    // Empty means that no grade text is expected; the test treats a missing label and an empty one
    // alike.
    QTest::addColumn<QString>("grade");
    QTest::newRow("merchant") << 2 << "商户认证"
                              << "已认证"
                              << "/shop.html?seller_id=1002"
                              << "ShopLevel4" << QString();
    QTest::newRow("promoter") << 3 << "推广认证"
                              << "审核中"
                              << "/share.html?seller_id=1003"
                              << "TuiGuang3"
                              << "铜牌推广";
}

void tst_AccountSettingView::bySellerType()
{
    QFETCH(int, account);
    QFETCH(QString, certRow);
    QFETCH(QString, certValue);
    QFETCH(QString, link);
    QFETCH(QString, icon);
    QFETCH(QString, grade);
    logIn(Sandbox::Seed::accounts.at(account), 1);
    // Has to be set before open(). Status 2 reads as "已认证" in the row. The promoter gets no record
    // here, so its "审核中" has to arrive while the page is open, and the value check below waits for
    // it.
    if (account == 2) // the record the personal centre loaded
        Singleton::shareInstance()->ShopRenZhenModel
            = ShopInfoModel::fromData(QVariantMap { { "status", 2 } });
    AccountSettingView *page = open();
    QVERIFY(TestSupport::waitFor([page] { return !page->SellerUrl.isEmpty(); }));
    QVERIFY(f->settle());
    QCOMPARE(page->SellerUrl, base() + link);
    // The third section holds just the certification row, whose title depends on the seller type.
    QCOMPARE(page->DataSource.size(), 3);
    QCOMPARE(page->DataSource.at(2), QStringList { certRow });
    QVERIFY(TestSupport::waitFor([&] { return page->valueForRow(certRow) == certValue; }));
    QVERIFY(!page->badgeView->isHidden());
    // These sellers have a badge, and the level icons start 70 points further right than the 120
    // of an ordinary seller in sellerPage().
    QCOMPARE(page->levelHolder->frame().x(), 190.0);
    QVERIFY(page->levelHolder->findChild<Kit::ImageView *>(icon));
    auto *gradeLabel = page->levelHolder->findChild<Kit::Label *>(QStringLiteral("grade"));
    // The label is looked up by its object name and may be missing, as a merchant has no grade. A
    // missing label counts as empty text instead of crashing the test.
    QCOMPARE(gradeLabel ? gradeLabel->text() : QString(), grade);
    QCOMPARE(qrText(page->qrView), page->SellerUrl);
    TestSupport::screenshot(f->window->window(),
                            QStringLiteral("account-settings-%1").arg(QTest::currentDataTag()));
    // A status of no known state leaves the value as it was.
    Singleton::shareInstance()->ShopRenZhenModel
        = ShopInfoModel::fromData(QVariantMap { { "status", 4 } });
    // Runs for both rows, so "已认证" and "审核中" must each survive the swap of the record.
    QCOMPARE(page->valueForRow(certRow), certValue);
}

void tst_AccountSettingView::activityRowsWhenOpened()
{
    // Written before the page opens, because the page asks for this setting as it loads. INSERT OR
    // REPLACE works whether or not the key already has a row.
    f->sandbox.server().store().exec(QStringLiteral("INSERT OR REPLACE INTO sandbox_settings (key, "
                                                    "value) VALUES ('activity_auth_opened', '1')"));
    logIn(Sandbox::Seed::seller, 0);
    AccountSettingView *page = open();
    // value(1) gives an empty list while the section does not exist yet, so polling early is
    // harmless. Five rows stand at first; the answer that the activity is open adds "收货地址" and
    // "活动认证", which makes seven.
    QVERIFY(TestSupport::waitFor([page] { return page->DataSource.value(1).size() == 7; }));
    QCOMPARE(page->DataSource.at(1).mid(5), (QStringList { "收货地址", "活动认证" }));
    // Not certified yet: the row opens the certification page, whose block asks again.
    page->selectRow(QStringLiteral("活动认证"));
    auto *cert = qobject_cast<SpringPartyCertificateView *>(f->topPage(page));
    QVERIFY(cert);
    QVERIFY(cert->renZhenBlock);
    // The certification page has to go first, otherwise the later check that no page lies above
    // the settings page would find this one.
    f->closePagesBut(page);
    // Set directly instead of going through the certification form. From here on the same row
    // shows a message and opens nothing.
    page->IsRenZhen = true;
    // The last message is kept in a static, so it is cleared to make sure the text checked next
    // comes from this tap.
    Kit::Toast::clearLastText();
    page->selectRow(QStringLiteral("活动认证"));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("已认证"));
    QVERIFY(!f->topPage(page));
    QCOMPARE(page->valueForRow(QStringLiteral("活动认证")), QStringLiteral("已认证"));
}

void tst_AccountSettingView::activityRefusalShowsTheMessage()
{
    logIn(Sandbox::Seed::seller, 0);
    // The fault hits just the request with this action, and it is added before open() because the
    // page sends that request on opening. The message shown must be the text from the server's
    // refusal.
    Sandbox::Fault fault;
    fault.action = QStringLiteral("is_morvik_account_opened");
    fault.mode = Sandbox::Fault::Mode::Code;
    fault.message = QStringLiteral("活动未开放");
    f->sandbox.server().addFault(fault);
    Kit::Toast::clearLastText();
    AccountSettingView *page = open();
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"活动未开放"; }));
    // After a refusal both extra rows stay away, the address row included, and the five basic rows
    // remain.
    QCOMPARE(page->DataSource.at(1).size(), 5);
}

void tst_AccountSettingView::rowsOpenPages_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("page");
    // For the certification pages this is the title expected on the submit button. The address row
    // returns before the comparison, so there the text merely names the flag that is checked.
    QTest::addColumn<QString>("data");
    QTest::newRow("收货地址") << 1 << "收货地址"
                              << "SelectAddressView"
                              << "isFromMine";
    QTest::newRow("商户认证 with record") << 2 << "商户认证"
                                          << "ShopRenZhenXiuGaiView"
                                          << "保存并提交修改";
    QTest::newRow("推广认证 with status") << 3 << "推广认证"
                                          << "ShowTuiGuangView"
                                          << "审核中.....";
}

void tst_AccountSettingView::rowsOpenPages()
{
    QFETCH(int, account);
    QFETCH(QString, row);
    QFETCH(QString, page);
    QFETCH(QString, data);
    // The address row appears only while the activity is open, so without this setting the wait
    // for "收货地址" has nothing to wait for.
    f->sandbox.server().store().exec(QStringLiteral("INSERT OR REPLACE INTO sandbox_settings (key, "
                                                    "value) VALUES ('activity_auth_opened', '1')"));
    logIn(Sandbox::Seed::accounts.at(account), 1);
    if (account == 2)
        Singleton::shareInstance()->ShopRenZhenModel
            = ShopInfoModel::fromData(QVariantMap { { "status", 2 } });
    AccountSettingView *settings = open();
    // cellTitled() returns nullptr until the row exists, so this polls for rows that are added by
    // a later answer.
    QVERIFY(TestSupport::waitFor([&] { return cellTitled(settings, row) != nullptr; }));
    QVERIFY(f->settle());
    // This case is about a promoter who already has a status, so the tap has to wait until the
    // record has reached the Singleton.
    if (account == 3)
        QVERIFY(TestSupport::waitFor(
            [] { return bool(Singleton::shareInstance()->ShopRenZhenModel); }));
    // The cell is looked up again and not kept from the wait above, since a reload of the table in
    // between may have replaced it.
    TestSupport::click(cellTitled(settings, row));
    QVERIFY(
        TestSupport::waitFor([&] { return MineFixture::className(f->topPage(settings)) == page; }));
    // The cast gives null for the other two page types, and these go on to the button check below.
    // All three flags are compared so that the address page knows it was opened from here and from
    // nowhere else.
    if (auto *address = qobject_cast<SelectAddressView *>(f->topPage(settings))) {
        QVERIFY(address->isFromMine && !address->isFromSea && !address->isFromPrize);
        return;
    }
    // The certification pages load the record and show its state on the submit button.
    auto *record = qobject_cast<CertificationFormView *>(f->topPage(settings));
    QVERIFY(record);
    // The button does not exist until the page has its record, so its title can be read only after
    // this wait.
    QVERIFY(TestSupport::waitFor([record] { return record->SumbitBtn != nullptr; }));
    QCOMPARE(record->SumbitBtn->title(), data);
}

void tst_AccountSettingView::editRowsOpenPages_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("superType"); // -1: not a one-field page
    QTest::addColumn<bool>("onThisPage"); // added on top of the settings page, not the root view
    QTest::newRow("昵称") << "昵称"
                          << "NickNameView" << 1 << true;
    QTest::newRow("修改手机号") << "修改手机号"
                                << "NickNameView" << 3 << true;
    QTest::newRow("第三方账号授权") << "第三方账号授权"
                                    << "AccreditView" << -1 << false;
    QTest::newRow("修改密码") << "修改密码"
                              << "UpdatePWView" << -1 << true;
}

void tst_AccountSettingView::editRowsOpenPages()
{
    QFETCH(QString, row);
    QFETCH(QString, page);
    QFETCH(int, superType);
    QFETCH(bool, onThisPage);
    logIn(Sandbox::Seed::seller, 0);
    AccountSettingView *settings = open();
    QVERIFY(f->settle());
    TestSupport::click(cellTitled(settings, row));
    ShareView *opened = nullptr;
    // Searches the whole tree below the root view, because a page may hang on the settings page or
    // directly on the root. findChildren() looks through all levels and so finds both.
    QVERIFY(TestSupport::waitFor([&] {
        for (ShareView *candidate : f->root()->findChildren<ShareView *>()) {
            if (MineFixture::className(candidate) == page)
                opened = candidate;
        }
        return opened != nullptr;
    }));
    // Checks where the page was added: "昵称" must give a child of the settings page, "第三方账号授权" must
    // not.
    QCOMPARE(opened->parentWidget() == settings, onThisPage);
    // Nickname and mobile number open the same class, so superType, 1 or 3, is the only thing here
    // that tells the two apart.
    if (superType >= 0)
        QCOMPARE(opened->superType, superType);
    f->settle();
}

void tst_AccountSettingView::qrCodeOpensTheCard()
{
    logIn(Sandbox::Seed::seller, 0);
    AccountSettingView *settings = open();
    // The card takes over the page's link, so the tap has to wait until there is one.
    QVERIFY(TestSupport::waitFor([settings] { return !settings->SellerUrl.isEmpty(); }));
    QVERIFY(f->settle());
    TestSupport::click(settings->qrView);
    MyErWeiMaView *card = nullptr;
    QVERIFY(TestSupport::waitFor([&] {
        const auto cards = f->root()->findChildren<MyErWeiMaView *>();
        card = cards.isEmpty() ? nullptr : cards.last();
        return card != nullptr;
    }));
    QCOMPARE(card->SellerUrl, settings->SellerUrl);
}

void tst_AccountSettingView::nicknameNotification()
{
    logIn(Sandbox::Seed::seller, 0);
    AccountSettingView *page = open();
    // The checks follow without a wait, so the page's handler has to run inside this call. It
    // needs the sellerInfo that logIn() has loaded, since it writes the new name into that object.
    Kit::NotificationCenter::defaultCenter().postNotificationName(
        QStringLiteral("nickChanged"), nullptr,
        { { QStringLiteral("nick_name"), QStringLiteral("新名字") } });
    QCOMPARE(Singleton::shareInstance()->sellerInfo->seller_name, QStringLiteral("新名字"));
    QCOMPARE(page->valueForRow(QStringLiteral("昵称")), QStringLiteral("新名字"));
    f->settle();
}

void tst_AccountSettingView::avatarChange()
{
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("photo.png"));
    // Deliberately not square: at 400 by 300, the equal width and height checked after the upload
    // can come only from the crop.
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(QColor(30, 144, 255));
    QVERIFY(picture.save(photo));
    // Takes the place of the user's choice in the photo library, so no file dialog needs to be
    // operated.
    Kit::PhotoPicker::setTestLibraryFile(photo);
    logIn(Sandbox::Seed::seller, 0);
    // The personal centre under the settings page, as the tab holds it.
    auto *mine = new MineView(QRectF(0, 0, Kit::Screen::width(), 600));
    f->root()->addSubview(mine);
    AccountSettingView *page = open();
    QVERIFY(f->settle());
    // Registered before the first click so that no notification is missed. The lambda holds a
    // reference to notified, and guard, the observer, is declared after it and therefore destroyed
    // before it.
    int notified = 0;
    QObject guard;
    Kit::NotificationCenter::defaultCenter().addObserver(
        &guard, QStringLiteral("UpdateIconSuccess"),
        [&notified](const Kit::Notification &) { ++notified; });

    TestSupport::click(page->avatarView);
    QVERIFY(TestSupport::waitFor([] { return !Kit::ActionSheet::visibleSheets().isEmpty(); }));
    Kit::ActionSheet *sheet = Kit::ActionSheet::visibleSheets().last();
    QCOMPARE(sheet->title(), QStringLiteral("提示"));
    QCOMPARE(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), QStringLiteral("取消"));
    // The order counts: the first other button is the library, the next one the camera. The click
    // below relies on the first.
    QCOMPARE(sheet->buttonTitleAtIndex(sheet->firstOtherButtonIndex()),
             QStringLiteral("从相册中选取"));
    QCOMPARE(sheet->buttonTitleAtIndex(sheet->firstOtherButtonIndex() + 1), QStringLiteral("拍照"));
    TestSupport::click(sheet->buttonAtIndex(sheet->firstOtherButtonIndex()));

    // The crop screen, square, with the picture as taken.
    CaptureViewController *crop = nullptr;
    QVERIFY(TestSupport::waitFor([&] {
        const auto screens = f->root()->findChildren<CaptureViewController *>();
        crop = screens.isEmpty() ? nullptr : screens.last();
        return crop != nullptr;
    }));
    QCOMPARE(crop->ratio(), 1.0);
    TestSupport::screenshot(f->window->window(), QStringLiteral("account-settings-crop"));
    // Called directly in place of a tap on the button. This one call has to carry the picture
    // through crop, upload and success message.
    crop->saveButton();
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"上传成功!"; }));
    // Checked without a further wait, so the notification must be out by the time the message is
    // seen, and exactly once.
    QCOMPARE(notified, 1);
    // The cropped square shows at once; the service keeps it as a JPEG and makes it the logo.
    QCOMPARE(page->avatarView->image().width(), page->avatarView->image().height());
    Sandbox::Store &store = f->sandbox.server().store();
    // The chosen photo was a PNG, so this type shows that the picture was encoded again on its
    // way.
    QCOMPARE(
        store.value(QStringLiteral("SELECT mime FROM uploads WHERE seller_id = 1001")).toString(),
        QStringLiteral("image/jpeg"));
    QVERIFY(store.value(QStringLiteral("SELECT logo_url FROM sellers WHERE seller_id = 1001"))
                .toString()
                .contains(u"/uploads/avatar-1001-"));
    // The personal centre reloads on the notification and shows the new avatar.
    QVERIFY(TestSupport::waitFor([mine] {
        // Only the start of the name is compared, because the part after "avatar-1001-" is not
        // known to the test.
        return mine->imageViewIcon->imageURL().toString().contains(u"/uploads/avatar-1001-");
    }));
    // The address is set before the picture has loaded, so the image can be checked only after
    // this second wait.
    QVERIFY(TestSupport::waitFor([mine] { return !mine->imageViewIcon->isLoadingImage(); }));
    QVERIFY(!mine->imageViewIcon->image().isNull());
}

void tst_AccountSettingView::avatarAddressFromTheServer_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("shown");
    QTest::newRow("file on this machine") << QStringLiteral("file") << false;
    QTest::newRow("resource") << QStringLiteral("qrc") << false;
    QTest::newRow("web") << QStringLiteral("http") << true;
}

// The avatar's address is the server's "logo_url": only a web address brings a picture; any
// other keeps the default avatar on the settings page and in the personal centre.
void tst_AccountSettingView::avatarAddressFromTheServer()
{
    QFETCH(QString, scheme);
    QFETCH(bool, shown);
    QTemporaryDir dir;
    // The file really exists and could be read. If the default avatar still shows, that is because
    // of the scheme and not because the file is missing.
    const QString local = dir.filePath(QStringLiteral("private.png"));
    QImage picture(80, 80, QImage::Format_RGB32);
    picture.fill(QColor(220, 20, 60));
    QVERIFY(picture.save(local));
    QString address = base() + QStringLiteral("/images/avatar-1001.png");
    if (scheme == u"file")
        address = QUrl::fromLocalFile(local).toString();
    else if (scheme == u"qrc")
        address = QStringLiteral("qrc:/Images/") + QFileInfo(local).fileName();
    // Changed before logIn() and open(), so neither page has loaded the seeded address first.
    f->sandbox.server().store().exec(
        QStringLiteral("UPDATE sellers SET logo_url = ? WHERE seller_id = 1001"), { address });
    logIn(Sandbox::Seed::seller, 0);
    auto *mine = new MineView(QRectF(0, 0, Kit::Screen::width(), 600));
    f->root()->addSubview(mine);
    AccountSettingView *page = open();
    QVERIFY(f->settle());
    // Both conditions are needed: before the address arrives the view is not loading either, so
    // asking for the loading state alone would end the wait too early.
    QVERIFY(TestSupport::waitFor([mine] {
        return !mine->imageViewIcon->imageURL().isEmpty() && !mine->imageViewIcon->isLoadingImage();
    }));
    QVERIFY(TestSupport::waitFor([page] {
        return !page->avatarView->imageURL().isEmpty() && !page->avatarView->isLoadingImage();
    }));
    // The view keeps the address it was given even when it does not load it, so the refused
    // schemes show only in the picture.
    QCOMPARE(page->avatarView->imageURL(), QUrl(address));
    const QImage settingsAvatar = page->avatarView->image().toImage();
    const QImage mineAvatar = mine->imageViewIcon->image().toImage();
    QVERIFY(!settingsAvatar.isNull());
    QVERIFY(!mineAvatar.isNull());
    const QImage settingsDefault = Kit::Image::named(QStringLiteral("我的默认头像")).toImage();
    const QImage mineDefault = Kit::Image::named(QStringLiteral("myself_head")).toImage();
    // Each page has its own default picture. For "http" the avatar must differ from it, false
    // against false; for "file" and "qrc" it must equal it, true against true.
    QCOMPARE(settingsAvatar == settingsDefault, !shown);
    QCOMPARE(mineAvatar == mineDefault, !shown);
    const QColor private_(220, 20, 60);
    // The local picture is filled with this one colour, so its centre pixel would give it away at
    // any scale.
    QVERIFY(settingsAvatar.pixelColor(settingsAvatar.rect().center()) != private_);
    QVERIFY(mineAvatar.pixelColor(mineAvatar.rect().center()) != private_);
    if (!shown)
        TestSupport::screenshot(f->window->window(),
                                QStringLiteral("account-settings-avatar-not-web"));
}

void tst_AccountSettingView::avatarUploadRefused()
{
    logIn(Sandbox::Seed::seller, 0);
    AccountSettingView *page = open();
    QVERIFY(f->settle());
    // Added after the page has loaded, and only for the upload, so everything before it works as
    // usual.
    Sandbox::Fault fault;
    fault.action = QStringLiteral("seller_add_logo");
    fault.mode = Sandbox::Fault::Mode::Code;
    fault.message = QStringLiteral("图片太大");
    f->sandbox.server().addFault(fault);
    int notified = 0;
    QObject guard;
    Kit::NotificationCenter::defaultCenter().addObserver(
        &guard, QStringLiteral("UpdateIconSuccess"),
        [&notified](const Kit::Notification &) { ++notified; });
    QPixmap square(120, 120);
    square.fill(Qt::green);
    // Enters where the finished picture is handed to the page, skipping the sheet, the picker and
    // the crop screen that avatarChange() goes through.
    page->passImage(square);
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"图片太大"; }));
    QCOMPARE(notified, 0);
    // Counts the whole table, so it also shows that the refused picture was not stored under some
    // other seller.
    QCOMPARE(
        f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM uploads")).toInt(),
        0);
}

void tst_AccountSettingView::avatarSheetWithoutCamera()
{
    // Overrides the value from init() and must come before ChageIcon(), which builds the sheet.
    Kit::PhotoPicker::setTestCamera(false);
    logIn(Sandbox::Seed::seller, 0);
    AccountSettingView *page = open();
    page->ChageIcon();
    QVERIFY(!Kit::ActionSheet::visibleSheets().isEmpty());
    Kit::ActionSheet *sheet = Kit::ActionSheet::visibleSheets().last();
    // The two are "从相册中选取" and "取消"; without a camera "拍照" is left out instead of being shown
    // disabled.
    QCOMPARE(sheet->numberOfButtons(), 2);
    QCOMPARE(sheet->buttonTitleAtIndex(sheet->firstOtherButtonIndex()),
             QStringLiteral("从相册中选取"));
    TestSupport::click(sheet->buttonAtIndex(sheet->cancelButtonIndex()));
    QVERIFY(!Kit::PhotoPicker::visibleDialog());
    f->settle();
}

void tst_AccountSettingView::backSlidesOut()
{
    logIn(Sandbox::Seed::seller, 0);
    // A QPointer turns null when its object is destroyed. The test waits for that, so it proves
    // that the page is deleted and not just moved out of sight.
    QPointer<AccountSettingView> page = open();
    QVERIFY(f->settle());
    TestSupport::click(page->topImageView->findChild<Kit::Button *>(QStringLiteral("back")));
    f->flush();
    QVERIFY(TestSupport::waitFor([&page] { return page.isNull(); }));
}

void tst_AccountSettingView::encodeURL_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("plain") << "abc-1.2_3"
                           << "abc-1.2_3";
    // All the characters that divide an address are encoded, so a whole link can travel as one
    // value inside another.
    QTest::newRow("delimiters") << "a=1&b=2?c#d/e:f"
                                << "a%3D1%26b%3D2%3Fc%23d%2Fe%3Af";
    // Twelve characters give twelve escapes. A space becomes %20 and not a plus sign, "~" is
    // encoded although QUrl::toPercentEncoding would leave it, and "%" becomes %25, so text that
    // is already encoded gets encoded twice.
    QTest::newRow("unsafe") << " \"<>%{}|\\^~`"
                            << "%20%22%3C%3E%25%7B%7D%7C%5C%5E%7E%60";
    // Text is encoded byte by byte as UTF-8: this one character takes three bytes and so gives
    // three escapes.
    QTest::newRow("utf-8") << "店"
                           << "%E5%BA%97";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_AccountSettingView::encodeURL()
{
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    QCOMPARE(AccountSettingView::encodeURL(text), encoded);
}

// The factor applies to both sides: 40 by 20 at 0.5 gives 20 by 10. A factor of 0 and a null
// picture both give a null pixmap, which callers have to expect.
void tst_AccountSettingView::scaleImage()
{
    QPixmap picture(40, 20);
    picture.fill(Qt::red);
    QCOMPARE(AccountSettingView::scaleImage(picture, 0.5).size(), QSize(20, 10));
    QCOMPARE(AccountSettingView::scaleImage(picture, 2).size(), QSize(80, 40));
    QVERIFY(AccountSettingView::scaleImage(picture, 0).isNull());
    QVERIFY(AccountSettingView::scaleImage(QPixmap(), 2).isNull());
}

// The class has Q_OBJECT inside a .cpp file, so the moc output must be included here, after the
// class is declared.
MALL_TEST_MAIN(tst_AccountSettingView)
#include "tst_AccountSettingView.moc"
