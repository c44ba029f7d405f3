/*
 * Checks how the settings pages behave when the request behind a button fails, using one FaultKind
 * per data row. Each test opens its page, fills it in and describes the step in a FaultStep: which
 * request is to fail, what sends it, how success shows and which notice belongs to a request
 * without an answer. FaultMatrix::run then takes the step through the fault and a second try.
 * Whatever a page requests on opening is let through before run starts, so that it does not mix
 * with the step under test.
 */
#include "FaultMatrix.h"
#include "TestMain.h"
#include "MineFixture.h"

#include "Account/AccountSettingView.h"
#include "Account/MineView.h"
#include "Account/NickNameView.h"
#include "Account/SuggestView.h"
#include "Account/UpdatePWView.h"
#include "Account/UpdatePhoneView.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/TextView.h"
#include "Network/X_Net.h"
#include "sandbox/Store.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

// The steps of a logged-in seller's settings when their request fails in each way it can:
// nickname, the phone change (password check, new number, confirmation), the password change,
// a suggestion, the avatar upload and the daily sign-in.
class tst_SettingsFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A seller is logged in again for every row, because a step that succeeds may change the
    // password or the phone number of the account.
    void init();
    void cleanup();
    void forms_data();
    void forms();
    // The tables with a single request need nothing but the fault column; forms_data passes
    // request names as well and so gets a request column.
    void phonePasswordCheck_data() { FaultMatrix::addRows(); }
    void phonePasswordCheck();
    void phoneConfirm_data() { FaultMatrix::addRows(); }
    void phoneConfirm();
    void suggestion_data() { FaultMatrix::addRows(); }
    void suggestion();
    void avatarUpload_data() { FaultMatrix::addRows(); }
    void avatarUpload();
    void signIn_data() { FaultMatrix::addRows(); }
    void signIn();

private:
    static bool alertSays(const QString &message);
    // Puts the page on the fixture's root view, lets it settle and hands the same pointer back, so
    // that it can be built and opened in one expression with its own type kept.
    template<class Page> Page *present(Page *page)
    {
        page->present(f->root());
        AccountPageFixture::settle();
        return page;
    }
    std::unique_ptr<MineFixture> f;
};

// The login is stored before a page is built, since these pages act for the seller who is logged
// in.
void tst_SettingsFaults::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
}

void tst_SettingsFaults::cleanup()
{
    // The password and phone steps succeed with an alert that stays up. One left over would let
    // alertSays report success in the next row, so the alerts go while the fixture still exists.
    for (Kit::AlertView *alert : Kit::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
    f.reset();
}

// Looks at the topmost alert only. The list is fetched once, so the emptiness test and last() see
// the same alerts.
bool tst_SettingsFaults::alertSays(const QString &message)
{
    const auto alerts = Kit::AlertView::visibleAlerts();
    return !alerts.isEmpty() && alerts.last()->message() == message;
}

// The one-screen forms whose button sends one request: the nickname, the new phone number
// (checked before the code is sent) and the password change.
void tst_SettingsFaults::forms_data()
{
    // Crosses the three requests with the faults, one row for each pair.
    FaultMatrix::addRows({ QStringLiteral("seller_set_nickname"), QStringLiteral("seller_check_mobile"),
                           QStringLiteral("seller_reset_password") });
}

void tst_SettingsFaults::forms()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.action = request;
    step.noReplyNotice = QStringLiteral("网络异常");
    // The request name decides which page is opened and filled. What differs is the act and the
    // success sign; service, action and notice are set once above.
    if (request == u"seller_set_nickname") {
        // The second list entry is the page's mode: 1 edits the nickname, 2 takes a new phone
        // number and 3 asks for the password first.
        auto *page = present(new NickNameView(Kit::Screen::bounds(), QVariantList{1, 1}));
        AccountPageFixture::typeInto(page->TextField1, QStringLiteral("新昵称"));
        // The pointer is captured by value, as in the other branches: page goes out of scope at
        // the end of its block while run calls the lambda after it.
        step.act = [page] { TestSupport::click(page->button1); };
        step.succeeded = [] { return Kit::Toast::lastText() == u"修改昵称成功"; };
    } else if (request == u"seller_check_mobile") {
        auto *page = present(new NickNameView(Kit::Screen::bounds(), QVariantList{1, 2}));
        AccountPageFixture::typeInto(page->TextField1, QStringLiteral("13900000009"));
        step.act = [page] { TestSupport::click(page->button1); };
        // Success has no message here. The confirmation page opens as a descendant of this one,
        // and findChild looks through the whole subtree for it.
        step.succeeded = [page] { return page->findChild<UpdatePhoneView *>() != nullptr; };
    } else {
        auto *page = present(new UpdatePWView(Kit::Screen::bounds(), 1));
        AccountPageFixture::typeInto(page->oldPassWord, QString(Sandbox::Seed::seller.password));
        // The new password differs from the old one and both new entries agree, so the page's own
        // checks let the request go out.
        AccountPageFixture::typeInto(page->neWPassWord, QStringLiteral("fresh456"));
        AccountPageFixture::typeInto(page->neWPassWordRepeat, QStringLiteral("fresh456"));
        step.act = [page] { TestSupport::click(page->button1); };
        step.succeeded = [] { return alertSays(QStringLiteral("登陆密码已重置，请重新登陆")); };
    }
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

void tst_SettingsFaults::phonePasswordCheck()
{
    QFETCH(FaultKind, fault);
    // The stored password items are what this step writes on success.
    Kit::Keychain::setPassword(QStringLiteral("mall_password"), QString());
    auto *page = present(new NickNameView(Kit::Screen::bounds(), QVariantList{1, 3}));
    AccountPageFixture::typeInto(page->TextField1, QString(Sandbox::Seed::seller.password));
    FaultStep step;
    step.service = QStringLiteral("LoginService");
    // The password check is an ordinary login call, so the request is singled out by its method
    // and not by an action name as elsewhere.
    step.method = QStringLiteral("SellerLogin");
    step.act = [page] { TestSupport::click(page->button1); };
    step.succeeded = [page] {
        // The next page is a NickNameView too, so its type alone proves nothing; superType 2, the
        // phone number form, tells it apart. findChildren leaves out the page it is called on.
        for (NickNameView *next : page->findChildren<NickNameView *>()) {
            if (next->superType == 2)
                return true;
        }
        return false;
    };
    step.noReplyNotice = QStringLiteral("网络异常");
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // The item was emptied before the page opened, so this value can only have been written by the
    // successful try.
    QCOMPARE(Kit::Keychain::password(QStringLiteral("mall_password")), QString(Sandbox::Seed::seller.password));
}

void tst_SettingsFaults::phoneConfirm()
{
    QFETCH(FaultKind, fault);
    const QString newPhone = QStringLiteral("13900000009");
    auto *page = present(new UpdatePhoneView(Kit::Screen::bounds(), QVariantList{1, 0, newPhone}));
    // The page asks for the code as it opens. Waiting for the sandbox to send it gives the test a
    // code to type and keeps that request ahead of the faulty one.
    QVERIFY(TestSupport::waitFor([&] { return !f->sandbox.server().lastSentCode(newPhone).isEmpty(); }));
    AccountPageFixture::typeInto(page->identifyCodeTF, f->sandbox.server().lastSentCode(newPhone));
    FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.action = QStringLiteral("seller_change_mobile");
    step.act = [page] { TestSupport::click(page->button1); };
    step.succeeded = [] { return alertSays(QStringLiteral("登陆手机号已更换，请重新登陆")); };
    step.noReplyNotice = QStringLiteral("网络异常");
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

void tst_SettingsFaults::suggestion()
{
    QFETCH(FaultKind, fault);
    auto *page = present(new SuggestView(Kit::Screen::bounds(), 1));
    // The text view has to hold the focus first; the text is then inserted as typing would do it,
    // through the page's edit handling.
    page->contentTextView->becomeFirstResponder();
    page->contentTextView->insertText(QStringLiteral("希望多上新品"));
    AccountPageFixture::typeInto(page->textField, QStringLiteral("seller@example.com"));
    FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.action = QStringLiteral("seller_set_suggestion");
    step.act = [page] { TestSupport::click(page->sendButton); };
    step.succeeded = [] { return alertSays(QStringLiteral("您的意见我们已经收到，我们表示万分的感谢！")); };
    step.noReplyNotice = QStringLiteral("网络异常");
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // The text stayed in the form for the second try.
    QCOMPARE(page->contentTextView->text(), QStringLiteral("希望多上新品"));
}

void tst_SettingsFaults::avatarUpload()
{
    QFETCH(FaultKind, fault);
    auto *page = present(new AccountSettingView(Kit::Screen::bounds(), 1));
    // A plain one-colour square is enough, since success is judged by comparing whole images.
    QPixmap square(120, 120);
    square.fill(Qt::green);
    // Converted once from the same pixmap that the page receives, so that the comparison below
    // sets like against like.
    const QImage picked = square.toImage();
    FaultStep step;
    step.service = QStringLiteral("UploadService");
    step.action = QStringLiteral("seller_add_logo");
    // The crop screen hands the square over.
    step.act = [page, square] { page->passImage(square); };
    // Success shows: the toast, or the new picture kept in the profile row.
    step.succeeded = [page, picked] {
        // The avatar view is tested for null before its image is read, because the check may run
        // while the row has no picture view.
        return Kit::Toast::lastText() == u"上传成功!"
            || (page->avatarView && page->avatarView->image().toImage() == picked);
    };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // The picked picture shows at once, before the upload: the second try has landed once
    // the page says so.
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"上传成功!"; }));
    // The toast is the page's word for it; the database row shows that the upload also reached the
    // account, under a file name carrying the seller's id 1001.
    QVERIFY(f->sandbox.server()
                .store()
                .value(QStringLiteral("SELECT logo_url FROM sellers WHERE seller_id = 1001"))
                .toString()
                .contains(u"/uploads/avatar-1001-"));
}

void tst_SettingsFaults::signIn()
{
    QFETCH(FaultKind, fault);
    // The page is added to the root by hand with its own frame, as present() is for pages that
    // open over others.
    auto *page = new MineView(QRectF(0, 0, Kit::Screen::width(), 600));
    f->root()->addSubview(page);
    page->setTag(1000005);
    // The label stays empty until the first data has come in, so its text marks the start of a
    // usable page.
    QVERIFY(TestSupport::waitFor([page] { return !page->topLabel->text().isEmpty(); }));
    // The page's loading chain has ended.
    QVERIFY(f->quiet());
    // The sign-in control is needed by the act below; a missing one should fail here and not crash
    // inside the lambda.
    QVERIFY(page->DQControl);
    FaultStep step;
    step.service = QStringLiteral("ExperienceService");
    step.action = QStringLiteral("signin_seller_in");
    step.act = [page] { TestSupport::click(page->DQControl); };
    step.succeeded = [page] {
        // Either sign is enough: the caption for a first day in a row, or the shared seller
        // record, which changes apart from the label.
        return page->QDLabel->text() == u"已连续签到1天" || Singleton::shareInstance()->sellerInfo->sign_statu != 0;
    };
    // A refused sign-in leaves the pill as it was and says nothing; one without an answer
    // says why nothing happened.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.noReplyNotice = QStringLiteral("网络异常");
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_SettingsFaults)
#include "tst_SettingsFaults.moc"
