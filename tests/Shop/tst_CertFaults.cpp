// Every request of the certification pages when it fails in each way it can: the page stays
// usable, the user sees why, nothing is half-stored and no success shows; the second try works.
#include "CertSteps.h"
#include "FaultMatrix.h"
#include "TestMain.h"

#include "Common/Singleton.h"
#include "Kit/AlertView.h"
#include "Shop/Setup/CertificationPhotoStore.h"
#include "Shop/Setup/ShopRenZhenXiuGaiView.h"
#include "Shop/Setup/ShoperRenZhen.h"
#include "Shop/Setup/ShowTuiGuangView.h"
#include "Shop/Setup/TuiGuangRenZhenView.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

// Runs six certification requests, each against the fault rows that FaultMatrix adds. requests()
// logs in the seller a request needs, opens its page and describes the request in a FaultStep:
// which service and method or action to disturb, how to trigger it and how success is recognised.
// FaultMatrix::run then carries out that step under the row's fault. init() builds a new fixture
// before each row and cleanup() takes it down, so pages and sandbox data do not pass from one row
// to the next.
class tst_CertFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void requests_data();
    void requests();

private:
    std::unique_ptr<MineFixture> f;
};

void tst_CertFaults::init()
{
    f = std::make_unique<MineFixture>();
    // The photo store is reached through static calls and not through the fixture, so a new
    // fixture alone would not clear photos that an earlier row had chosen.
    CertificationPhotoStore::removeAll();
}

void tst_CertFaults::cleanup()
{
    // Alerts and the picker's library file are also static, outside the fixture. They are put back
    // by hand while the fixture still exists, so the next row does not meet an alert or a picture
    // left by this one.
    for (Kit::AlertView *alert : Kit::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
    Kit::PhotoPicker::setTestLibraryFile(std::nullopt);
    f.reset();
}

void tst_CertFaults::requests_data()
{
    // requests() compares these names as plain text, and its last branch takes whatever matched
    // nothing before it. A new name without its own branch would therefore run as "promoter
    // record".
    FaultMatrix::addRows({QStringLiteral("merchant submission"), QStringLiteral("merchant code"),
                          QStringLiteral("merchant record"), QStringLiteral("promoter submission"),
                          QStringLiteral("promoter code"), QStringLiteral("promoter record")});
}

void tst_CertFaults::requests()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    FaultStep step;
    step.noReplyNotice = QStringLiteral("网络异常");
    // A failed request may still leave a difference in this one table; it is named here so that
    // the comparison of stored data allows for it.
    step.mayChangeTables = {QStringLiteral("tb_userbehavior")};
    const QRectF screen = Kit::Screen::bounds();
    if (request == u"merchant submission" || request == u"merchant code") {
        f->storeLogin(Sandbox::Seed::pendingMerchant, 0);
        auto *form = new ShoperRenZhen(screen, true);
        form->present(f->root());
        if (request == u"merchant code") {
            step.service = QStringLiteral("LoginService");
            step.method = QStringLiteral("getShopsAuthCode");
            step.act = [form] { CertSteps::tap(form, form->CodeBtn); };
            // The code button gives up its touch state once a code has been sent, so that flag
            // serves as the sign of success.
            step.succeeded = [form] { return !form->CodeBtn->m_touch; };
            step.refusal = TestSupport::RefusalNotice::Fixed;
            step.refusalText = QStringLiteral("验证码获取失败");
        } else {
            QVERIFY(CertSteps::fillMerchantRows(*f, form));
            // The address is not one of the form's rows (see merchantRows() in the rules test), so
            // it is entered through its own line and text field.
            CertSteps::tap(form, form->AddressLine);
            AccountPageFixture::typeInto(form->AddressTextFiled, QStringLiteral("南锣鼓巷99号"));
            step.service = QStringLiteral("UploadService");
            step.action = QStringLiteral("set_shops_auth");
            // A successful submission closes the form, which may delete it or just take it out of
            // its parent. The QPointer becomes null on deletion, so the success check can be asked
            // at either moment without touching a dead object.
            QPointer<ShoperRenZhen> alive(form);
            step.act = [form] { CertSteps::tap(form, form->SumbitBtn); };
            step.succeeded = [alive] { return alive.isNull() || !alive->parentWidget(); };
        }
    } else if (request == u"merchant record") {
        f->storeLogin(Sandbox::Seed::shopInReview, 0);
        step.service = QStringLiteral("LoginService");
        step.action = QStringLiteral("get_shops_details");
        // Each run of act makes a new page, while succeeded is a separate lambda. Both share this
        // one holder, so after a second try the check looks at the newest page; the QPointer
        // inside also covers a page that has been deleted.
        auto opened = std::make_shared<QPointer<ShopRenZhenXiuGaiView>>();
        step.act = [this, screen, opened] {
            *opened = new ShopRenZhenXiuGaiView(screen, 1);
            (*opened)->present(f->root());
        };
        // The page object exists before its record does, so success is read from the submit button
        // being there and not from the page alone.
        step.succeeded = [opened] { return *opened && (*opened)->SumbitBtn; };
    } else if (request == u"promoter submission" || request == u"promoter code") {
        f->storeLogin(Sandbox::Seed::promoter, 1);
        // Takes seller 1003's certification away before the form opens, so that the submission
        // starts with none on record.
        f->sandbox.server().store().exec(QStringLiteral("DELETE FROM certifications WHERE seller_id = 1003"));
        auto *form = new TuiGuangRenZhenView(screen, 1);
        form->present(f->root());
        step.service = QStringLiteral("UploadService");
        if (request == u"promoter code") {
            step.method = QStringLiteral("GetCheckCode");
            step.act = [form] { CertSteps::tap(form, form->CodeBtn); };
            step.succeeded = [form] { return !form->CodeBtn->m_touch; };
        } else {
            QVERIFY(CertSteps::type(form, 0, 0, QStringLiteral("王推广")));
            QVERIFY(CertSteps::type(form, 0, 1, QStringLiteral("13900000003")));
            QVERIFY(CertSteps::type(form, 0, 2, QStringLiteral("push@example.com")));
            QVERIFY(CertSteps::type(form, 1, 0, QStringLiteral("11010119850505002X")));
            // Section 1 holds the card number in row 0 and the two card photos in rows 1 and 2,
            // the order promoterRows() gives.
            QVERIFY(CertSteps::choosePhoto(*f, form, 1, 1));
            QVERIFY(CertSteps::choosePhoto(*f, form, 1, 2));
            step.action = QStringLiteral("set_extension_auth");
            QPointer<TuiGuangRenZhenView> alive(form);
            step.act = [form] { CertSteps::tap(form, form->SumbitBtn); };
            step.succeeded = [alive] { return alive.isNull() || !alive->parentWidget(); };
        }
    } else {
        f->storeLogin(Sandbox::Seed::promoterCertified, 1);
        step.service = QStringLiteral("UploadService");
        step.action = QStringLiteral("get_auth_info");
        auto opened = std::make_shared<QPointer<ShowTuiGuangView>>();
        step.act = [this, screen, opened] {
            *opened = new ShowTuiGuangView(screen, 1);
            (*opened)->present(f->root());
        };
        step.succeeded = [opened] { return *opened && (*opened)->SumbitBtn; };
    }
    // The login and the opening of the form come first and must be finished here, so that the
    // fault meets the request under test.
    QVERIFY(f->quiet());
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_CertFaults)
#include "tst_CertFaults.moc"
