// The promoter's certification form and status page as a promoter meets them against the
// sandbox: the first submission, the page in each state, a rejected certification corrected
// and sent again.
#include "CertSteps.h"
#include "TestMain.h"

#include "Common/Singleton.h"
#include "Kit/AlertView.h"
#include "Kit/UserDefaults.h"
#include "Shop/Setup/CertificationPhotoStore.h"
#include "Shop/Setup/Models/ShopInfoModel.h"
#include "Shop/Setup/ShowTuiGuangView.h"
#include "Shop/Setup/TuiGuangRenZhenView.h"

// The tests log in as one of the seeded promoters, shape that account's certification with SQL
// where needed, and then drive the form or status page through CertSteps. Outcomes are checked on
// both sides: the page's buttons, rows, toasts and alerts, and the record read back from the
// sandbox's database. SQL changes have to come before the page is opened, because it shows what it
// loaded at that moment. init() leaves the login to the tests, as each needs a different account.
class tst_TuiGuangForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void firstFormSubmitsThenShowsItsStatus();
    void statusPageByState_data();
    void statusPageByState();
    void rejectedCertificationResubmitsOnePhoto();
    void noCertificationLeavesTheTopBar();

private:
    // Returns null if the submit button never appears, so callers check the result before using
    // it. It can't serve an account without a certification, whose page never gets that far.
    ShowTuiGuangView *openStatusPage()
    {
        auto *page = new ShowTuiGuangView(Kit::Screen::bounds(), 1);
        page->present(f->root());
        if (!TestSupport::waitFor([page] { return page->SumbitBtn != nullptr; }))
            return nullptr;
        return page;
    }
    std::unique_ptr<MineFixture> f;
};

void tst_TuiGuangForms::init()
{
    f = std::make_unique<MineFixture>();
    // Photos are kept outside the fixture, so leftovers from another test could fill in a photo
    // that this one means to leave out.
    CertificationPhotoStore::removeAll();
}

void tst_TuiGuangForms::cleanup()
{
    // An alert may still be open, above all when a check failed early, and is dismissed while the
    // fixture exists.
    for (Kit::AlertView *alert : Kit::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
    Kit::PhotoPicker::setTestLibraryFile(std::nullopt);
    f.reset();
}

void tst_TuiGuangForms::firstFormSubmitsThenShowsItsStatus()
{
    f->storeLogin(Sandbox::Seed::promoter, 1);
    // The seeded promoter's certification is removed, so that the form is tested as a first
    // submission.
    f->sandbox.server().store().exec(QStringLiteral("DELETE FROM certifications WHERE seller_id = 1003"));
    auto *form = new TuiGuangRenZhenView(Kit::Screen::bounds(), 1);
    form->present(f->root());
    int backCalls = 0;
    // Adds up the flags, so the 1 expected at the end stands for one call with flag 1; a second
    // such call would give 2.
    form->setBackBlock([&backCalls](int flag) { backCalls += flag; });
    QCOMPARE(form->MainDic.size(), 4);
    CertSteps::tap(form, form->SumbitBtn);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("所有条目为必填项"));
    QVERIFY(CertSteps::type(form, 0, 0, QStringLiteral("王推广")));
    QVERIFY(CertSteps::type(form, 0, 1, QStringLiteral("13900000003")));
    QVERIFY(CertSteps::type(form, 0, 2, QStringLiteral("push@example.com")));
    QVERIFY(CertSteps::type(form, 1, 0, QStringLiteral("11010119850505002X")));
    QVERIFY(CertSteps::choosePhoto(*f, form, 1, 1));
    // Only the front photo: still not complete.
    Kit::Toast::clearLastText();
    CertSteps::tap(form, form->SumbitBtn);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("所有条目为必填项"));
    QVERIFY(CertSteps::choosePhoto(*f, form, 1, 2));
    QCOMPARE(CertSteps::cell(form, 1, 2)->TextFiled->placeholder(), QStringLiteral("已选择"));
    // This phone number differs from the contact number typed into the form above, so the two
    // should not be merged into one constant.
    QVERIFY(CertSteps::enterCode(*f, form, QStringLiteral("13800000003")));
    TestSupport::screenshot(f->window->window(), QStringLiteral("cert-promoter-form"));
    QPointer<TuiGuangRenZhenView> alive(form);
    CertSteps::tap(form, form->SumbitBtn);
    // Success is seen by the page closing. If it stays open, the last toast is printed, which
    // usually tells why the submission was turned down.
    QVERIFY2(TestSupport::waitFor([&] { return alive.isNull() || !alive->parentWidget(); }),
             qPrintable(Kit::Toast::lastText()));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("上传成功"));
    QCOMPARE(backCalls, 1);
    const QVariantMap row = CertSteps::record(*f, 1003, QStringLiteral("promoter"));
    QCOMPARE(row.value("status").toInt(), 0);
    QCOMPARE(row.value("card_no").toString(), QStringLiteral("11010119850505002X"));
    QCOMPARE(row.value("contact_email").toString(), QStringLiteral("push@example.com"));
    // The back photo is checked by its path, which shows that the server saved it as an uploaded
    // file.
    QVERIFY(row.value("card_photo_back").toString().contains(u"/uploads/"));

    auto *status = openStatusPage();
    QVERIFY(status);
    QCOMPARE(status->SumbitBtn->title(), QStringLiteral("已上传....."));
    // The submitted name comes back as a placeholder, since the rows of a certification awaiting
    // review can't be edited.
    QCOMPARE(CertSteps::cell(status, 0, 0)->TextFiled->placeholder(), QStringLiteral("王推广"));
}

void tst_TuiGuangForms::statusPageByState_data()
{
    QTest::addColumn<int>("account"); // index into Seed::accounts
    QTest::addColumn<QString>("change"); // SQL run on the record first
    QTest::addColumn<QString>("submit");
    QTest::addColumn<bool>("active");
    // An empty text here means that an alert with an empty message is expected, whereas "-" means
    // no alert at all.
    QTest::addColumn<QString>("alert"); // "-": none
    QTest::addColumn<QString>("shot");
    QTest::newRow("0 uploaded") << 10 << "" << "已上传....." << false << "-" << "";
    QTest::newRow("1 in review") << 3 << "" << "审核中....." << false << "-" << "";
    QTest::newRow("2 certified") << 11 << "" << "已认证....." << false << "-" << "";
    QTest::newRow("3 rejected") << 12 << "" << "确认提交认证" << true << "身份证反面照片与号码不符，请重新上传"
                                << "cert-promoter-status3";
    // The reason is plain text instead of the object the page looks for, so the alert still opens
    // but has nothing to say.
    QTest::newRow("3 with a reason that is no object") << 12 << "reject_content = '照片不清晰'"
                                                        << "确认提交认证" << true << "" << "";
    QTest::newRow("3 without a reason") << 12 << "reject_content = NULL" << "确认提交认证" << true << "-" << "";
    // State 7 gets the active submit button of a rejected certification but not its editable rows,
    // a combination that the end of the test relies on.
    QTest::newRow("a state outside the table") << 12 << "status = 7" << "确认提交认证" << true << "-" << "";
}

void tst_TuiGuangForms::statusPageByState()
{
    QFETCH(int, account);
    QFETCH(QString, change);
    QFETCH(QString, submit);
    QFETCH(bool, active);
    QFETCH(QString, alert);
    QFETCH(QString, shot);
    const auto &seed = Sandbox::Seed::accounts.at(account);
    f->storeLogin(seed, 1);
    // For the last row this runs "UPDATE certifications SET status = 7" on the account's record,
    // before the page loads it.
    if (!change.isEmpty())
        f->sandbox.server().store().exec(
            QStringLiteral("UPDATE certifications SET %1 WHERE seller_id = %2").arg(change).arg(seed.sellerId));
    auto *page = openStatusPage();
    QVERIFY(page);
    QCOMPARE(page->SumbitBtn->title(), submit);
    QCOMPARE(page->SumbitBtn->isUserInteractionEnabled(), active);
    QCOMPARE(page->CodeBtn->isUserInteractionEnabled(), active);
    const auto alerts = Kit::AlertView::visibleAlerts();
    QCOMPARE(alerts.size(), alert == u"-" ? 0 : 1);
    if (alert != u"-")
        QCOMPARE(alerts.first()->message(), alert);
    if (!shot.isEmpty())
        TestSupport::screenshot(f->window->window(), shot);
    // An active button alone doesn't mean rejected, as state 7 shows, so the state itself decides
    // which rows should be editable.
    const bool rejected = CertificationFormRules::statusOf(page->Info->status) == 3;
    // Values to send are prepared for a rejected certification only; in the other states the
    // dictionary stays empty.
    QCOMPARE(page->MainDic.size(), rejected ? 10 : 0);
    auto *name = CertSteps::cell(page, 0, 0);
    QCOMPARE(name->TextFiled->isUserInteractionEnabled(), rejected);
    // Editable rows hold the name as text and read-only rows show it as a placeholder, so the
    // place to look depends on the state.
    QCOMPARE(rejected ? name->TextFiled->text() : name->TextFiled->placeholder(), page->Info->contact_name);
    QCOMPARE(CertSteps::cell(page, 1, 1)->TextFiled->placeholder(), QStringLiteral("点击查看"));
    // Of the rows above, only state 7 gets here: its button can be pressed, but there is nothing
    // valid to submit.
    if (active && !rejected) {
        // Read-only rows that are not valid: nothing goes out.
        for (Kit::AlertView *open : Kit::AlertView::visibleAlerts())
            open->dismissWithClickedButtonIndex(0, false);
        // Waits for the page's own loading to end before counting, so that a late request isn't
        // blamed on the tap.
        QVERIFY(f->quiet());
        const qint64 before = f->pageRequests();
        CertSteps::tap(page, page->SumbitBtn);
        QCOMPARE(Kit::Toast::lastText(), QStringLiteral("所有条目为必填项"));
        // Gives a request wrongly sent by the tap time to be counted before the totals are
        // compared.
        QVERIFY(f->quiet());
        QCOMPARE(f->pageRequests(), before);
    }
}

void tst_TuiGuangForms::rejectedCertificationResubmitsOnePhoto()
{
    f->storeLogin(Sandbox::Seed::promoterRejected, 1);
    auto *page = openStatusPage();
    QVERIFY(page);
    // Taking the first alert relies on the seeded record having a reason for its rejection;
    // without one no alert would open and the list would be empty.
    Kit::AlertView::visibleAlerts().first()->dismissWithClickedButtonIndex(0, false);
    // Read before anything is sent, as the reference for what the new submission may and may not
    // change.
    const QVariantMap before = CertSteps::record(*f, 1012, QStringLiteral("promoter"));
    QVERIFY(CertSteps::choosePhoto(*f, page, 1, 1, CertSteps::photoFile("promoter-front", QSize(800, 600), Qt::darkGreen)));
    QVERIFY(!page->MainDic.value("photo_data").toString().isEmpty());
    // The photo that was not replaced stays empty in the data to send, and the checks below show
    // that the server then keeps the old one.
    QCOMPARE(page->MainDic.value("photo_back_data").toString(), QString());
    QPointer<ShowTuiGuangView> alive(page);
    CertSteps::tap(page, page->SumbitBtn);
    QVERIFY2(TestSupport::waitFor([&] { return alive.isNull() || !alive->parentWidget(); }),
             qPrintable(Kit::Toast::lastText()));
    const QVariantMap after = CertSteps::record(*f, 1012, QStringLiteral("promoter"));
    // Sending the correction moves the record from rejected back to 0, the uploaded state.
    QCOMPARE(after.value("status").toInt(), 0);
    QVERIFY(after.value("card_photo") != before.value("card_photo"));
    // Only the front was chosen again, so its path must differ while the back photo and the name
    // stay as they were.
    QCOMPARE(after.value("card_photo_back"), before.value("card_photo_back"));
    QCOMPARE(after.value("contact_name"), before.value("contact_name"));
}

void tst_TuiGuangForms::noCertificationLeavesTheTopBar()
{
    f->storeLogin(Sandbox::Seed::promoter, 1);
    f->sandbox.server().store().exec(QStringLiteral("DELETE FROM certifications WHERE seller_id = 1003"));
    // Opened by hand, because openStatusPage() would wait for a submit button that is never
    // created here.
    auto *page = new ShowTuiGuangView(Kit::Screen::bounds(), 1);
    page->present(f->root());
    // Nothing appears on this page that could be waited for, so the test waits until its requests
    // have ended before checking what is absent.
    QVERIFY(f->quiet());
    QVERIFY(!page->TablView);
    // The shared record must be empty as well, or other pages would read a certification that this
    // account doesn't have.
    QVERIFY(!Singleton::shareInstance()->ShopRenZhenModel);
    QVERIFY(Kit::Toast::lastText().isEmpty());
}

MALL_TEST_MAIN(tst_TuiGuangForms)
#include "tst_TuiGuangForms.moc"
