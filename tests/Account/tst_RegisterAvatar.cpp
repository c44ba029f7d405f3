/*
 * Takes an avatar along its whole path: a tap on the image, the sheet, the picker, the crop
 * screen, the registration step and, once the account exists, the upload, which is read back from
 * the sandbox store. Overrides on the photo picker stand in for the album and the camera; they are
 * static, so init and cleanup have to set and lift them round each test. Tests that register walk
 * through every step from the login page, while those that only pick a photo open the last step
 * alone.
 */
#include "LoggedInSeller.h"
#include "RegisterSteps.h"
#include "TestMain.h"

#include "Account/LoginStore.h"
#include "Account/RegisterView.h"
#include "Common/CaptureViewController.h"
#include "Kit/ActionSheet.h"
#include "Kit/Button.h"
#include "Kit/ImageCropperView.h"
#include "Kit/ImageView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/PhotoPicker.h"
#include "Kit/Screen.h"
#include "sandbox/Fault.h"
#include "sandbox/SeedAccounts.h"
#include "sandbox/Store.h"

#include <QTemporaryDir>

// The avatar of the last registration step: the photo picker (album or camera), the square crop
// screen, and the upload after the account is made, as a new user goes through them.
class tst_RegisterAvatar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void albumPhotoIsCroppedAndUploaded();
    void sheetOffersTheCameraOnlyWhereThereIsOne_data();
    void sheetOffersTheCameraOnlyWhereThereIsOne();
    void abandonedPickKeepsTheAvatar_data();
    void abandonedPickKeepsTheAvatar();
    void failedUploadKeepsTheStepsOpen_data();
    void failedUploadKeepsTheStepsOpen();

private:
    // A picture whose left band is green and the rest blue: the crop shows which part was kept.
    QString writePicture(const QString &name);
    // From the login page through the phone, code and password steps to the avatar step.
    RegisterView *walkToAvatarStep();
    // A lone avatar step, for what happens before the registration.
    RegisterView *openAvatarStep();
    // Clicks by position and not on the image view itself, so a view that covers the avatar and
    // swallows the tap makes the test fail.
    void tapAvatar(RegisterView *step);
    Kit::ActionSheet *waitForSheet();
    CaptureViewController *waitForCropScreen();
    static Kit::Button *barButton(CaptureViewController *crop, const QString &title);
    // The limits are loose because scaling and JPEG shift colours a little. The picture's green
    // (0, 200, 0) passes with room to spare, while an even mix of its two colours, about (0, 100,
    // 128), counts as neither green nor blue.
    static bool isGreen(QRgb pixel) { return qGreen(pixel) > 150 && qBlue(pixel) < 110 && qRed(pixel) < 110; }
    static bool isBlue(QRgb pixel) { return qBlue(pixel) > 150 && qGreen(pixel) < 110 && qRed(pixel) < 110; }

    std::unique_ptr<AccountPageFixture> f;
    std::unique_ptr<QTemporaryDir> dir;
    // Filled by the login page that walkToAvatarStep opens: a finished registration leaves a
    // single 1 here, an unfinished one leaves the list empty.
    QList<int> results;
    int finished = 0;
    std::unique_ptr<QObject> observer;
    // Several tests and data rows register this same number. That works only because each of them
    // starts with a new fixture and so a new sandbox.
    const QString phone = QStringLiteral("13912345678");
};

void tst_RegisterAvatar::init()
{
    f = std::make_unique<AccountPageFixture>();
    dir = std::make_unique<QTemporaryDir>();
    // Qt Test runs all test functions on one object, so members keep their values from one test to
    // the next unless they are reset here.
    results.clear();
    finished = 0;
    observer = std::make_unique<QObject>();
    // Observers are matched by this exact string, so the spelling must stay the same as the
    // sender's.
    Kit::NotificationCenter::defaultCenter().addObserver(observer.get(), QStringLiteral("Fishish"),
                                                         [this](const Kit::Notification &) { ++finished; });
    // Tests start without a camera whatever the machine has; those that want one switch it on
    // themselves.
    Kit::PhotoPicker::setTestCamera(false);
}

void tst_RegisterAvatar::cleanup()
{
    observer.reset();
    // std::nullopt takes the override away. An empty path would not do: it is an override too and
    // means a cancelled pick.
    Kit::PhotoPicker::setTestLibraryFile(std::nullopt);
    Kit::PhotoPicker::setTestCamera(std::nullopt);
    f.reset();
    // The directory goes last, since deleting it removes the pictures that the picker's override
    // and the open pages may refer to.
    dir.reset();
}

QString tst_RegisterAvatar::writePicture(const QString &name)
{
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    // The band is 60 of 400 pixels wide. In a square of the full height, 300, that keeps the left
    // edge, it fills 60 / 300, the left fifth.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < 60; ++x)
            picture.setPixel(x, y, qRgb(0, 200, 0));
    }
    const QString path = dir->filePath(name);
    // QImage::save chooses the format from the suffix of the name, so the name needs one that Qt
    // can write.
    if (!picture.save(path))
        return QString();
    return path;
}

RegisterView *tst_RegisterAvatar::walkToAvatarStep()
{
    // Every step waits for its page before touching it and gives up with null, so the caller's
    // QVERIFY reports the failure and no null page is used. The results list is a member because
    // the login page goes on reporting into it after this function has returned.
    LoginView *login = RegisterSteps::openLogin(*f, results);
    // The view with this tag on the login page leads to the registration's phone step.
    TestSupport::click(login->viewWithTag(1201));
    RegisterView *step0 = RegisterSteps::waitFor(*f, RegisterView::PhoneStep);
    if (!step0)
        return nullptr;
    AccountPageFixture::typeInto(step0->phoneField, phone);
    TestSupport::click(step0->mainButton());
    RegisterView *step1 = RegisterSteps::waitFor(*f, RegisterView::CodeStep);
    if (!step1)
        return nullptr;
    // The sandbox's fixed code for a new number, so no message has to be read.
    AccountPageFixture::typeInto(step1->codeField, QString(Sandbox::Seed::newPhoneSmsCode));
    TestSupport::click(step1->mainButton());
    RegisterView *step2 = RegisterSteps::waitFor(*f, RegisterView::PasswordStep);
    if (!step2)
        return nullptr;
    AccountPageFixture::typeInto(step2->passwordField, "newpass1");
    AccountPageFixture::typeInto(step2->cPasswordField, "newpass1");
    TestSupport::click(step2->mainButton());
    return RegisterSteps::waitFor(*f, RegisterView::IconStep);
}

RegisterView *tst_RegisterAvatar::openAvatarStep()
{
    // No account is made on this way in, so it suits only tests that stop before the step's main
    // button.
    auto *step = new RegisterView(Kit::Screen::bounds(), QVariantList{1, RegisterView::IconStep, phone});
    step->present(f->root());
    return RegisterSteps::waitFor(*f, RegisterView::IconStep);
}

void tst_RegisterAvatar::tapAvatar(RegisterView *step)
{
    // The tap lands on whatever lies over the avatar's middle, as a finger's would.
    const QPoint middle = step->iconImageView->geometry().center();
    // geometry() is given in the coordinates of the image view's parent, so the point is right
    // only while the image view sits directly in the step.
    TestSupport::clickAt(step, middle);
}

Kit::ActionSheet *tst_RegisterAvatar::waitForSheet()
{
    if (!TestSupport::waitFor([] { return !Kit::ActionSheet::visibleSheets().isEmpty(); }))
        return nullptr;
    return Kit::ActionSheet::visibleSheets().last();
}

CaptureViewController *tst_RegisterAvatar::waitForCropScreen()
{
    CaptureViewController *crop = nullptr;
    // A screen alone is not enough: callers use editorView at once, and it can still be null when
    // the screen first appears. The wait goes on until both are there. If no screen turns up, the
    // result is null.
    TestSupport::waitFor([&] {
        const auto screens = f->root()->findChildren<CaptureViewController *>();
        crop = screens.isEmpty() ? nullptr : screens.last();
        return crop != nullptr && crop->editorView != nullptr;
    });
    return crop;
}

Kit::Button *tst_RegisterAvatar::barButton(CaptureViewController *crop, const QString &title)
{
    // The search goes through all depths of the screen and takes the first button with exactly
    // this title.
    for (Kit::Button *button : crop->findChildren<Kit::Button *>()) {
        if (button->title() == title)
            return button;
    }
    return nullptr;
}

void tst_RegisterAvatar::albumPhotoIsCroppedAndUploaded()
{
    // With a camera present the sheet has both entries, so this test also shows that the album
    // entry leads to the album.
    Kit::PhotoPicker::setTestCamera(true);
    Kit::PhotoPicker::setTestLibraryFile(writePicture(QStringLiteral("album.png")));
    RegisterView *step3 = walkToAvatarStep();
    QVERIFY(step3);

    tapAvatar(step3);
    Kit::ActionSheet *sheet = waitForSheet();
    QVERIFY(sheet);
    QCOMPARE(sheet->title(), QStringLiteral("提示"));
    QCOMPARE(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), QStringLiteral("取消"));
    QCOMPARE(sheet->buttonTitleAtIndex(sheet->firstOtherButtonIndex()), QStringLiteral("从相册中选取"));
    QCOMPARE(sheet->buttonTitleAtIndex(sheet->firstOtherButtonIndex() + 1), QStringLiteral("拍照"));
    TestSupport::click(sheet->buttonAtIndex(sheet->firstOtherButtonIndex()));

    // The whole picture comes to the square crop screen; the user moves it to keep its left part.
    CaptureViewController *crop = waitForCropScreen();
    QVERIFY(crop);
    QCOMPARE(crop->ratio(), 1.0);
    QCOMPARE(crop->editorView->image().size(), QSize(400, 300));
    const QRectF frame = crop->editorView->cropFrame();
    QCOMPARE(frame.width(), frame.height());
    const QPoint from = frame.center().toPoint();
    // The picture fills the frame's height and is a third wider than the frame. With a frame of
    // 300 it is 400 wide and hides 50 on either side, so a drag of 300 to the right asks for far
    // more than there is. The editor has to stop the picture with its left edge on the frame's.
    TestSupport::drag(crop->editorView, from, from + QPoint(int(frame.width()), 0));
    QVERIFY(qAbs(crop->editorView->imageFrame().left() - frame.left()) < 1);
    TestSupport::screenshot(f->window->window(), QStringLiteral("register-avatar-crop"));
    TestSupport::click(barButton(crop, QStringLiteral("保存")));

    // Back on the step: the kept square, with the picture's green band on its left fifth.
    QVERIFY(TestSupport::waitFor([&] { return f->root()->findChildren<CaptureViewController *>().isEmpty(); }));
    const QImage avatar = step3->iconImageView->image().toImage();
    QCOMPARE(avatar.width(), avatar.height());
    // The green band ends at 20 percent of the width, so 12 percent lies inside it and 30 percent
    // outside. Had the drag done nothing, the centred square would start at x = 50 and keep only
    // 10 of the 60 green columns, about 3 percent, and the first check would fail.
    QVERIFY(isGreen(avatar.pixel(avatar.width() * 12 / 100, avatar.height() / 2)));
    QVERIFY(isBlue(avatar.pixel(avatar.width() * 30 / 100, avatar.height() / 2)));
    QVERIFY(isBlue(avatar.pixel(avatar.width() * 90 / 100, avatar.height() / 2)));
    AccountPageFixture::typeInto(step3->NickNameFiled, QStringLiteral("新店主"));
    TestSupport::screenshot(f->window->window(), QStringLiteral("register-avatar-chosen"));

    // The account is made, the square goes up as its logo, and the login page logs in.
    TestSupport::click(step3->mainButton());
    QVERIFY(TestSupport::waitFor([&] { return results == QList<int>{1}; }));
    // Counted and not just noted, so a registration that announces its end twice fails as well.
    QCOMPARE(finished, 1);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("上传成功!"));
    // toLongLong() gives 0 for a missing or unreadable value, so the check for a positive id also
    // proves that the registration stored one.
    const qint64 seller = LoginStore::value(QStringLiteral("Sellerid")).toLongLong();
    QVERIFY(seller > 0);
    Sandbox::Store &store = f->sandbox.server().store();
    // The album file was a PNG; the upload is a JPEG made from the cropped square.
    QCOMPARE(store.value(QStringLiteral("SELECT mime FROM uploads WHERE seller_id = ?"), {seller}).toString(),
             QStringLiteral("image/jpeg"));
    // JPEG loses detail, so the upload is compared by size and by loose colour checks and not
    // pixel by pixel.
    const QImage uploaded = QImage::fromData(
        store.value(QStringLiteral("SELECT data FROM uploads WHERE seller_id = ?"), {seller}).toByteArray());
    QCOMPARE(uploaded.size(), avatar.size());
    QVERIFY(isGreen(uploaded.pixel(uploaded.width() * 12 / 100, uploaded.height() / 2)));
    QVERIFY(isBlue(uploaded.pixel(uploaded.width() * 30 / 100, uploaded.height() / 2)));
    AccountPageFixture::flush();
    QVERIFY(TestSupport::waitFor([&] { return f->pages<RegisterView>().isEmpty(); }));
    // Requests still open are left to finish before cleanup takes the sandbox down.
    AccountPageFixture::settle();
}

void tst_RegisterAvatar::sheetOffersTheCameraOnlyWhereThereIsOne_data()
{
    QTest::addColumn<bool>("camera");
    QTest::addColumn<QStringList>("buttons");
    // The lists hold the buttons in the order of their indexes, with the cancel button last.
    QTest::newRow("no camera") << false << QStringList{QStringLiteral("从相册中选取"), QStringLiteral("取消")};
    QTest::newRow("camera") << true
                            << QStringList{QStringLiteral("从相册中选取"), QStringLiteral("拍照"), QStringLiteral("取消")};
}

void tst_RegisterAvatar::sheetOffersTheCameraOnlyWhereThereIsOne()
{
    QFETCH(bool, camera);
    QFETCH(QStringList, buttons);
    Kit::PhotoPicker::setTestCamera(camera, writePicture(QStringLiteral("shot.png")));
    Kit::PhotoPicker::setTestLibraryFile(QString()); // the album would be cancelled
    RegisterView *step = openAvatarStep();
    QVERIFY(step);
    tapAvatar(step);
    Kit::ActionSheet *sheet = waitForSheet();
    QVERIFY(sheet);
    QStringList shown;
    for (int i = 0; i < sheet->numberOfButtons(); ++i)
        shown << sheet->buttonTitleAtIndex(i);
    // Comparing the whole list catches a missing camera entry, a surplus one and a changed order
    // alike.
    QCOMPARE(shown, buttons);
    if (!camera) {
        TestSupport::click(sheet->buttonAtIndex(sheet->cancelButtonIndex()));
        // Checked without a wait: cancelling must take the sheet off the screen within the click.
        QVERIFY(Kit::ActionSheet::visibleSheets().isEmpty());
        return;
    }
    // The camera's shot goes through the same crop screen.
    TestSupport::click(sheet->buttonAtIndex(buttons.indexOf(QStringLiteral("拍照"))));
    CaptureViewController *crop = waitForCropScreen();
    QVERIFY(crop);
    QCOMPARE(crop->ratio(), 1.0);
    QCOMPARE(crop->editorView->image().size(), QSize(400, 300));
    TestSupport::click(barButton(crop, QStringLiteral("保存")));
    // Saved without a drag, the crop keeps the centred square, columns 50 to 349 of the 400, at
    // 300 by 300. The square arrives some time after the click, and its width is the sign of that,
    // which works only as long as the step's first image is not 300 wide itself.
    QVERIFY(TestSupport::waitFor([&] { return step->iconImageView->image().width() == 300; }));
    const QImage avatar = step->iconImageView->image().toImage();
    QCOMPARE(avatar.height(), 300);
    QVERIFY(isBlue(avatar.pixel(150, 150)));
}

void tst_RegisterAvatar::abandonedPickKeepsTheAvatar_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("toast");
    // The test branches on these exact words, so a row and its branch must be changed together.
    QTest::newRow("picker cancelled") << "cancel picker" << "";
    QTest::newRow("not a picture") << "not a picture" << "图片无法读取";
    QTest::newRow("crop screen cancelled") << "cancel crop" << "";
}

void tst_RegisterAvatar::abandonedPickKeepsTheAvatar()
{
    QFETCH(QString, how);
    QFETCH(QString, toast);
    const QString picture = writePicture(QStringLiteral("album.png"));
    // This is the answer to the first pick only. The second pick always gets the good picture, and
    // so does the first one in the row that cancels on the crop screen.
    QString first = picture;
    if (how == u"cancel picker") {
        first = QString();
    } else if (how == u"not a picture") {
        // The name ends in .png but the content is plain text, so the pick can fail only when the
        // image is read.
        first = dir->filePath(QStringLiteral("notes.png"));
        // The file object ends with this block, which closes it and writes its content out before
        // the picker opens the path.
        QFile file(first);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not an image");
    }
    RegisterView *step = openAvatarStep();
    QVERIFY(step);
    const QImage before = step->iconImageView->image().toImage();
    // Two null images compare equal, so without this check the later comparisons could pass with
    // no avatar at all.
    QVERIFY(!before.isNull());

    Kit::PhotoPicker::setTestLibraryFile(first);
    tapAvatar(step);
    Kit::ActionSheet *sheet = waitForSheet();
    QVERIFY(sheet);
    TestSupport::click(sheet->buttonAtIndex(sheet->firstOtherButtonIndex()));
    if (how == u"cancel crop") {
        CaptureViewController *crop = waitForCropScreen();
        QVERIFY(crop);
        TestSupport::click(barButton(crop, QStringLiteral("取消")));
    }
    if (!toast.isEmpty())
        QVERIFY(waitForToast(toast));

    // A second pick that reaches the crop screen comes after the first one's answer.
    Kit::PhotoPicker::setTestLibraryFile(picture);
    // The first sheet and crop screen must be gone before the next tap, or the helpers would find
    // the old ones and the test would click on those.
    QVERIFY(TestSupport::waitFor([] { return Kit::ActionSheet::visibleSheets().isEmpty(); }));
    QVERIFY(TestSupport::waitFor([&] { return f->root()->findChildren<CaptureViewController *>().isEmpty(); }));
    tapAvatar(step);
    sheet = waitForSheet();
    QVERIFY(sheet);
    TestSupport::click(sheet->buttonAtIndex(sheet->firstOtherButtonIndex()));
    CaptureViewController *crop = waitForCropScreen();
    QVERIFY(crop);
    // A late answer to the first pick would bring up a second crop screen; exactly one shows that
    // nothing was left over.
    QCOMPARE(f->root()->findChildren<CaptureViewController *>().size(), 1);
    QCOMPARE(step->iconImageView->image().toImage(), before);
    TestSupport::click(barButton(crop, QStringLiteral("取消")));
    QVERIFY(TestSupport::waitFor([&] { return f->root()->findChildren<CaptureViewController *>().isEmpty(); }));
    QCOMPARE(step->iconImageView->image().toImage(), before);
}

void tst_RegisterAvatar::failedUploadKeepsTheStepsOpen_data()
{
    QTest::addColumn<int>("mode");
    // The mode travels as an int and is cast back in the test, so the enum needs no metatype of
    // its own for the column.
    QTest::newRow("refused") << int(Sandbox::Fault::Mode::Code);
    QTest::newRow("server error") << int(Sandbox::Fault::Mode::Http500);
    QTest::newRow("connection closed") << int(Sandbox::Fault::Mode::Close);
    QTest::newRow("unreadable reply") << int(Sandbox::Fault::Mode::NotJson);
}

void tst_RegisterAvatar::failedUploadKeepsTheStepsOpen()
{
    QFETCH(int, mode);
    Kit::PhotoPicker::setTestLibraryFile(writePicture(QStringLiteral("album.png")));
    RegisterView *step3 = walkToAvatarStep();
    QVERIFY(step3);
    tapAvatar(step3);
    Kit::ActionSheet *sheet = waitForSheet();
    QVERIFY(sheet);
    TestSupport::click(sheet->buttonAtIndex(sheet->firstOtherButtonIndex()));
    CaptureViewController *crop = waitForCropScreen();
    QVERIFY(crop);
    TestSupport::click(barButton(crop, QStringLiteral("保存")));
    QVERIFY(TestSupport::waitFor([&] { return f->root()->findChildren<CaptureViewController *>().isEmpty(); }));
    // The cropped avatar is kept to show later that the failed upload did not change it.
    const QImage chosen = step3->iconImageView->image().toImage();
    AccountPageFixture::typeInto(step3->NickNameFiled, QStringLiteral("新店主"));

    // The fault hits only the upload's action. The registration sent by the same tap goes through,
    // which leaves an account without a logo.
    Sandbox::Fault fault;
    fault.action = QStringLiteral("seller_add_logo");
    fault.mode = Sandbox::Fault::Mode(mode);
    // This text must not reach the user: the last toast is compared with an empty string at the
    // end, in the refused row too.
    fault.message = QStringLiteral("图片太大");
    f->sandbox.server().addFault(fault);
    Kit::Toast::clearLastText();
    TestSupport::click(step3->mainButton());
    // The upload went out after the registration, and its answer has been handled once no
    // request is open any more.
    QVERIFY(TestSupport::waitFor([&] {
        return !f->sandbox.server().recentLog().filter(QStringLiteral("seller_add_logo")).isEmpty();
    }));
    // The order of the two waits matters. No request is open between the registration's answer and
    // the upload, so settling first could end in that gap, before the upload has even begun.
    QVERIFY(AccountPageFixture::settle());
    bool marker = false;
    // A zero timer fires only after the events already queued have been handled, so work that the
    // answer left for the next turn of the event loop is done before the checks.
    QTimer::singleShot(0, [&marker] { marker = true; });
    QVERIFY(TestSupport::waitFor([&] { return marker; }));

    // The account and its stored values remain; every step stays as it was, without a message.
    const qint64 seller = LoginStore::value(QStringLiteral("Sellerid")).toLongLong();
    QVERIFY(seller > 0);
    QCOMPARE(f->sandbox.server()
                 .store()
                 .value(QStringLiteral("SELECT mobile FROM accounts WHERE id = ?"), {seller})
                 .toString(),
             phone);
    // The count covers the whole table, which is meaningful because the sandbox is new for this
    // row.
    QCOMPARE(f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM uploads")).toInt(), 0);
    QCOMPARE(finished, 0);
    QVERIFY(results.isEmpty());
    // A page marked for deletion would still be counted, so pending deletions are carried out
    // first.
    AccountPageFixture::flush();
    // The phone, code, password and avatar steps are all still there, with the avatar step on top,
    // so the user can go on from where the upload failed.
    QCOMPARE(f->pages<RegisterView>().size(), 4);
    QCOMPARE(RegisterSteps::top(*f), step3);
    QVERIFY(step3->isVisible());
    QCOMPARE(step3->NickNameFiled->text(), QStringLiteral("新店主"));
    QCOMPARE(step3->iconImageView->image().toImage(), chosen);
    QCOMPARE(Kit::Toast::lastText(), QString());
    TestSupport::screenshot(f->window->window(), QStringLiteral("register-avatar-upload-failed"));
}

MALL_TEST_MAIN(tst_RegisterAvatar)
#include "tst_RegisterAvatar.moc"
