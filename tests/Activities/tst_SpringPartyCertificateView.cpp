// 活动认证 as a user meets it: the avatar chosen, cropped and uploaded, the certification that
// asks for the OA account, a wrong then a right OA password, the submit that calls its block
// once; the password in no log, stored value or label; every request under the fault matrix.
#include "SpringPartyFixture.h"
#include "TestMain.h"

#include "Activities/Lottery/SpringPartyCertificateView.h"
#include "Common/CaptureViewController.h"
#include "FaultMatrix.h"
#include "Kit/ActionSheet.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/Paths.h"
#include "Kit/PhotoPicker.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"

#include <QDirIterator>
#include <QTemporaryDir>

// Named, not anonymous: the test class below holds one of these.
namespace SpringPartyCertificateViewTest {

// One constant serves both for logging in and for the search through logs, files and labels, so
// the search looks for what was really typed.
const QString kPassword = QStringLiteral("oa-pass-1001");

// Adds a photo for the picker, a record of the page's block calls and the steps several tests
// share: uploading the avatar and filling in the login alert.
struct CertificateFixture : SpringPartyFixture
{
    CertificateFixture()
    {
        const QString photo = dir.filePath(QStringLiteral("portrait.png"));
        // The picture is wider than high, so making it square really has to cut something off.
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(QColor(255, 160, 122));
        picture.save(photo);
        Kit::PhotoPicker::setTestLibraryFile(photo);
    }
    // The picker's file is a static setting and the photo's folder goes away with this fixture, so
    // the setting is cleared before the members are destroyed.
    ~CertificateFixture() { Kit::PhotoPicker::setTestLibraryFile(std::nullopt); }

    SpringPartyCertificateView *open()
    {
        auto *page = new SpringPartyCertificateView(Kit::Screen::bounds(), 1);
        // The block writes into this fixture, so the fixture has to outlive the page's last call.
        // A list and not a flag is kept, so that a second call would show.
        page->setRenZhenBlock([this](int result) { blockCalls << result; });
        page->present(root());
        return page;
    }

    // Chooses a photo from the album, crops it square and waits for the upload's answer.
    bool uploadAvatar(SpringPartyCertificateView *page)
    {
        // Each stage waits for the screen the previous tap opens and gives up with false if it
        // does not come. A true result means only that the page settled; callers check IconUpDate
        // for the upload itself.
        TestSupport::click(page->UpDateIconBtn);
        if (!TestSupport::waitFor([] { return !Kit::ActionSheet::visibleSheets().isEmpty(); }))
            return false;
        Kit::ActionSheet *sheet = Kit::ActionSheet::visibleSheets().last();
        // The camera has to be the second choice, which leaves the first choice, tapped next, as
        // the album.
        if (sheet->title() != u"选择照片" || sheet->buttonTitleAtIndex(sheet->firstOtherButtonIndex() + 1) != u"相机")
            return false;
        TestSupport::click(sheet->buttonAtIndex(sheet->firstOtherButtonIndex()));
        CaptureViewController *crop = nullptr;
        if (!TestSupport::waitFor([&] {
                // The crop screen is looked up among the root's children because the picker opens
                // it and hands no pointer to the test. The last one found is taken.
                const auto screens = root()->findChildren<CaptureViewController *>();
                crop = screens.isEmpty() ? nullptr : screens.last();
                return crop != nullptr;
            }))
            return false;
        // Saves the crop area as the screen first offers it, without moving or scaling it.
        crop->saveButton();
        return settled(page);
    }

    // Types into the OA login alert and taps "登陆".
    static bool logIn(Kit::AlertView *alert, const QString &account, const QString &password)
    {
        // Accepts null, so the result of loginAlert can be passed straight in and a missing alert
        // ends as false instead of a crash.
        if (!alert || alert->alertViewStyle() != Kit::AlertView::Style::LoginAndPasswordInput)
            return false;
        // Field 0 is the account, field 1 the password, and button 1 sends them.
        typeInto(alert->textFieldAtIndex(0), account);
        typeInto(alert->textFieldAtIndex(1), password);
        TestSupport::click(alert->buttonAtIndex(1));
        return true;
    }

    // Waits until the topmost alert is the login one. Other alerts below it do not matter, and
    // null means it did not come in time.
    static Kit::AlertView *loginAlert()
    {
        if (!TestSupport::waitFor([] {
                const auto alerts = Kit::AlertView::visibleAlerts();
                return !alerts.isEmpty() && alerts.last()->title() == u"OA账户登陆";
            }))
            return nullptr;
        return Kit::AlertView::visibleAlerts().last();
    }

    QTemporaryDir dir;
    // The results given to the certification block, in the order they arrived.
    QList<int> blockCalls;
};

} // namespace SpringPartyCertificateViewTest
using namespace SpringPartyCertificateViewTest;

// Certification depends on order: the avatar first, then the OA account, then the submit. The
// tests walk that path whole, break it at each step, or start with the server holding another
// certification state.
class tst_SpringPartyCertificateView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each data row too, so a certification stored by one row is gone for the next.
    void init() { f = std::make_unique<CertificateFixture>(); }
    void cleanup() { f.reset(); }
    void certificationNeedsTheAvatarFirst();
    void wrongThenRightOaPassword();
    void certifiedAlready_data();
    void certifiedAlready();
    void submitBeforeBothSteps();
    void emptyAccountIsSentAsTyped();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();

private:
    std::unique_ptr<CertificateFixture> f;
};

void tst_SpringPartyCertificateView::certificationNeedsTheAvatarFirst()
{
    SpringPartyCertificateView *page = f->open();
    TestSupport::click(page->RenZhenBtn);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请先上传头像"));
    // A request sent by the tap would have reached the server by the end of this round trip, so
    // its absence from the log can be trusted to mean it was not sent.
    QVERIFY(TestSupport::roundTrip());
    for (const QString &line : f->sandbox.server().recentLog())
        QVERIFY2(!line.contains(QStringLiteral("get_morvik_account")), qPrintable(line));
    QVERIFY(f->uploadAvatar(page));
    QVERIFY(page->IconUpDate);
    QVERIFY(page->UpDateIconBtn->isSelected());
    QVERIFY(!page->UpDateIconBtn->isEnabled());
    // The chosen file is a PNG, yet the server holds a JPEG: the cropped picture is encoded anew
    // for the upload.
    QCOMPARE(f->store().value(QStringLiteral("SELECT mime FROM uploads WHERE seller_id = 1001")).toString(),
             QStringLiteral("image/jpeg"));
}

void tst_SpringPartyCertificateView::wrongThenRightOaPassword()
{
    QStringList serverLog;
    // Collects the server's lines from before the page opens, so the password search at the end
    // does not depend on how much recentLog still holds.
    f->sandbox.server().setLogSink([&serverLog](const QString &line) { serverLog << line; });
    SpringPartyCertificateView *page = f->open();
    QVERIFY(f->uploadAvatar(page));
    TestSupport::click(page->RenZhenBtn);
    Kit::AlertView *login = CertificateFixture::loginAlert();
    QVERIFY(login);
    QCOMPARE(login->message(), QStringLiteral("请用OA账户登陆"));
    QVERIFY(login->textFieldAtIndex(1)->isSecureTextEntry());
    QVERIFY(login->textFieldAtIndex(1)->text().isEmpty()); // never prefilled
    TestSupport::screenshot(f->window->window(), QStringLiteral("spring-certificate-login"));

    // The account is right and only the password is wrong, so the refusal can only come from the
    // password.
    QVERIFY(CertificateFixture::logIn(login, QStringLiteral("MRV1001"), QStringLiteral("wrong-pass")));
    QVERIFY(TestSupport::waitFor([] { return TestSupport::alertWithTag(SpringPartyCertificateView::FailedLoginTag); }));
    Kit::AlertView *failed = TestSupport::alertWithTag(SpringPartyCertificateView::FailedLoginTag);
    QCOMPARE(failed->message(), QStringLiteral("身份认证失败，请重试。"));
    QVERIFY(!page->OARenZhen);
    // Closing the failure alert is what brings the login back. The old alert's pointer is not used
    // again and is looked up anew.
    TestSupport::click(failed->buttonAtIndex(0));
    // The login alert comes again, empty.
    login = CertificateFixture::loginAlert();
    QVERIFY(login);
    QVERIFY(login->textFieldAtIndex(1)->text().isEmpty());
    QVERIFY(CertificateFixture::logIn(login, QStringLiteral("MRV1001"), kPassword));
    QVERIFY(TestSupport::waitFor([page] { return page->OARenZhen; }));
    QVERIFY(page->RenZhenBtn->isSelected());
    QVERIFY(!page->RenZhenBtn->isEnabled());
    // The selected button shows only what the page believes; this reads what the server stored.
    QCOMPARE(f->store().value(QStringLiteral("SELECT is_auth FROM meeting_accounts WHERE seller_id = 1001")).toInt(), 1);
    TestSupport::screenshot(f->window->window(), QStringLiteral("spring-certificate-done"));

    // Submitted: the block once with 1, the page closes.
    QPointer<SpringPartyCertificateView> alive(page);
    // Two taps in a row, the second before the page is gone, must still give a single block call.
    TestSupport::click(page->SureBtn);
    TestSupport::click(page->SureBtn);
    QVERIFY(TestSupport::waitFor([&] {
        MineFixture::flush();
        return !alive;
    }));
    QCOMPARE(f->blockCalls, QList<int>{ 1 });

    // The password is in no log, stored value or label.
    for (const QString &line : serverLog + f->sandbox.server().recentLog())
        QVERIFY2(!line.contains(kPassword), qPrintable(line));
    // Everything stored below the base folder is searched as raw bytes, whatever the file's
    // format, for the password in UTF-8.
    QDirIterator files(Kit::Paths::baseFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(!file.readAll().contains(kPassword.toUtf8()), qPrintable(file.fileName()));
    }
    // The page has closed by now, so this covers the labels that remain in the window.
    for (Kit::Label *label : f->window->window()->findChildren<Kit::Label *>())
        QVERIFY(!label->text().contains(kPassword));
}

void tst_SpringPartyCertificateView::certifiedAlready_data()
{
    QTest::addColumn<int>("isAuth");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("alert"); // the alert shown, empty for none
    // The three states part ways at the same tap: 1 finishes at once without a login, 2 reports
    // the failure, and 3 opens the login alert.
    QTest::newRow("1 certified") << 1 << true << QString();
    QTest::newRow("2 failed") << 2 << false << "身份认证失败，请重试。";
    QTest::newRow("3 asks for the account") << 3 << false << "请用OA账户登陆";
}

void tst_SpringPartyCertificateView::certifiedAlready()
{
    QFETCH(int, isAuth);
    QFETCH(bool, done);
    QFETCH(QString, alert);
    // The state is written before the page opens, so whichever request reads it gets this row's
    // value.
    f->store().exec(QStringLiteral("UPDATE meeting_accounts SET is_auth = ? WHERE seller_id = 1001"), { isAuth });
    SpringPartyCertificateView *page = f->open();
    QVERIFY(f->uploadAvatar(page));
    TestSupport::click(page->RenZhenBtn);
    QVERIFY(f->settled(page));
    QCOMPARE(page->OARenZhen, done);
    const auto alerts = Kit::AlertView::visibleAlerts();
    // An empty text stands for no alert at all, which is what the certified row expects.
    QCOMPARE(alerts.isEmpty() ? QString() : alerts.last()->message(), alert);
}

void tst_SpringPartyCertificateView::submitBeforeBothSteps()
{
    SpringPartyCertificateView *page = f->open();
    TestSupport::click(page->SureBtn);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请先进行认证"));
    QVERIFY(f->uploadAvatar(page));
    // Both taps expect the same words, so the first toast is cleared. Otherwise it would pass for
    // the second one.
    Kit::Toast::clearLastText();
    TestSupport::click(page->SureBtn);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请先进行认证"));
    QVERIFY(f->blockCalls.isEmpty());
    QVERIFY(page->isVisible());
}

void tst_SpringPartyCertificateView::emptyAccountIsSentAsTyped()
{
    SpringPartyCertificateView *page = f->open();
    QVERIFY(f->uploadAvatar(page));
    TestSupport::click(page->RenZhenBtn);
    Kit::AlertView *login = CertificateFixture::loginAlert();
    QVERIFY(login);
    // Both fields are left empty. The page adds no check of its own, so the failure alert awaited
    // below has to come from the server's answer.
    TestSupport::click(login->buttonAtIndex(1));
    // The server answers the empty account: failed, and the login alert offered again.
    QVERIFY(TestSupport::waitFor([] { return TestSupport::alertWithTag(SpringPartyCertificateView::FailedLoginTag); }));
    QVERIFY(!page->OARenZhen);
}

void tst_SpringPartyCertificateView::requestsSurviveFaults_data()
{
    // Crosses the three requests with the fault kinds, and each row carries the request's name in
    // its own column.
    TestSupport::FaultMatrix::addRows({ QStringLiteral("upload"), QStringLiteral("state"), QStringLiteral("account") });
}

void tst_SpringPartyCertificateView::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    SpringPartyCertificateView *page = f->open();
    TestSupport::FaultStep step;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // Each branch first walks the page, without a fault, up to the request it tests, so the fault
    // meets that request and not an earlier one.
    if (request == u"upload") {
        step.service = QStringLiteral("UploadService");
        step.action = QStringLiteral("seller_add_logo");
        // The whole choice is made again on each try: the upload starts only after a photo has
        // been picked and cropped.
        step.act = [&] { f->uploadAvatar(page); };
        step.succeeded = [&] { return page->IconUpDate; };
    } else if (request == u"state") {
        QVERIFY(f->uploadAvatar(page));
        step.service = QStringLiteral("AnnualMeetingService");
        step.action = QStringLiteral("get_morvik_account");
        step.act = [&] { TestSupport::click(page->RenZhenBtn); };
        step.succeeded = [] {
            const auto alerts = Kit::AlertView::visibleAlerts();
            return !alerts.isEmpty() && alerts.last()->title() == u"OA账户登陆";
        };
    } else {
        QVERIFY(f->uploadAvatar(page));
        // The login alert is opened before the matrix starts, so the first try only has to fill it
        // in.
        TestSupport::click(page->RenZhenBtn);
        QVERIFY(CertificateFixture::loginAlert());
        step.service = QStringLiteral("AnnualMeetingService");
        step.action = QStringLiteral("set_oa_morvik_account");
        step.act = [] { CertificateFixture::logIn(CertificateFixture::loginAlert(), QStringLiteral("MRV1001"), kPassword); };
        // After a failure the user asks for the login again with the certification button.
        step.retry = [&] {
            // The failed try has used up its alert, so filling in the form needs a new one. This
            // is why the retry differs from the first act.
            TestSupport::click(page->RenZhenBtn);
            CertificateFixture::logIn(CertificateFixture::loginAlert(), QStringLiteral("MRV1001"), kPassword);
        };
        step.succeeded = [&] { return page->OARenZhen; };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_SpringPartyCertificateView)
#include "tst_SpringPartyCertificateView.moc"
