/*
 * Opens the edit page with a list whose second entry is the mode, fills its one field, taps the
 * button and checks the outcome: a toast, a callback, a notification, a further page or a row in
 * the sandbox store. The two tests of typing limits work on the page alone; the others log in
 * first through the real login page. A successful save deletes the page, so those tests hold it in
 * a QPointer and flush before looking at it.
 */
#include "LoggedInSeller.h"
#include "TestMain.h"

#include "Account/LoginStore.h"
#include "Account/NickNameRules.h"
#include "Account/NickNameView.h"
#include "Account/UpdatePhoneView.h"
#include "Common/Models/MineInfo.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Network/X_Net.h"
#include "sandbox/SeedAccounts.h"
#include "sandbox/Store.h"

// The one-field edit page in its five modes, after a real login of a seeded seller.
class tst_NickNameView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void modesShowTheirTexts_data();
    void modesShowTheirTexts();
    void untouchedHintIsNeverSent_data();
    void untouchedHintIsNeverSent();
    void nicknameLimitCountsCharacters();
    void nicknameChangeShowsAfterARefresh();
    void guestNicknameShowsTheServersReason();
    void passwordCheckWrongShowsTheServersMessage();
    void passwordCheckRightStoresBothAndOpensPhoneStep();
    void passwordFieldKeepsFirst18();
    void newPhoneLengthAndNextStep();
    void shopNameAndNoticeSendTheOtherUnchanged();
    void failedShopSaveKeepsThePage();

private:
    // Shows the page on the given view, or on the fixture's root when none is given. The raw
    // result dangles once the page closes itself, so a test that looks at the page after a save
    // must keep it in a QPointer.
    NickNameView *open(const QVariantList &data, Kit::View *on = nullptr);
    // Reads one column of a seller's shop row straight from the sandbox store, past the app's own
    // models. Being static, it gets the fixture as a parameter, which has the same name as the
    // member.
    static QString shopField(qint64 id, const QString &column, AccountPageFixture &f);
    std::unique_ptr<AccountPageFixture> f;
};

void tst_NickNameView::init()
{
    f = std::make_unique<AccountPageFixture>();
}

void tst_NickNameView::cleanup()
{
    f.reset();
}

NickNameView *tst_NickNameView::open(const QVariantList &data, Kit::View *on)
{
    auto *page = new NickNameView(Kit::Screen::bounds(), data);
    page->present(on ? on : f->root());
    return page;
}

QString tst_NickNameView::shopField(qint64 id, const QString &column, AccountPageFixture &f)
{
    // A placeholder can bind a value but not a column name, so the column is put into the SQL text
    // and only the id is bound. Pass column names as literals.
    return f.sandbox.server()
        .store()
        .value(QStringLiteral("SELECT %1 FROM shops WHERE seller_id = ?").arg(column), { id })
        .toString();
}

void tst_NickNameView::modesShowTheirTexts_data()
{
    QTest::addColumn<QVariantList>("data");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("button");
    // Qt Test calls the data function before init and so before the login, when the seller's name
    // is not known yet. "<seller>" is a marker that the test replaces with the name after logging
    // in.
    QTest::newRow("nickname") << QVariantList { 1, 1 } << QStringLiteral("修改昵称")
                              << QStringLiteral("<seller>") << QStringLiteral("建议少于10个字符")
                              << QStringLiteral("确定修改");
    QTest::newRow("phone") << QVariantList { 1, 2 } << QStringLiteral("修改手机号")
                           << QString(Sandbox::Seed::seller.mobile)
                           << QStringLiteral("请输入新手机号") << QStringLiteral("下一步");
    // The password mode has the title of the phone mode because it is the step before it: a right
    // password opens mode 2.
    QTest::newRow("password") << QVariantList { 1, 3 } << QStringLiteral("修改手机号") << QString()
                              << QString() << QStringLiteral("下一步");
    // The shop modes carry two more entries, the shop name and then the notice. Mode 4 shows the
    // third entry as the current text, mode 5 the fourth.
    QTest::newRow("shop name") << QVariantList { 1, 4, QStringLiteral("老店"),
                                                 QStringLiteral("老公告") }
                               << QStringLiteral("修改店铺名称") << QStringLiteral("老店")
                               << QStringLiteral("建议少于10个字符") << QStringLiteral("确定修改");
    QTest::newRow("shop notice") << QVariantList { 1, 5, QStringLiteral("老店"),
                                                   QStringLiteral("老公告") }
                                 << QStringLiteral("修改店铺公告") << QStringLiteral("老公告")
                                 << QStringLiteral("建议少于50个字符")
                                 << QStringLiteral("确定修改");
}

void tst_NickNameView::modesShowTheirTexts()
{
    QFETCH(QVariantList, data);
    QFETCH(QString, title);
    QFETCH(QString, current);
    QFETCH(QString, placeholder);
    QFETCH(QString, button);
    QVERIFY(
        logInThroughLoginPage(*f, Sandbox::Seed::seller.mobile, Sandbox::Seed::seller.password));
    if (current == QLatin1String("<seller>"))
        current = Singleton::shareInstance()->sellerInfo->seller_name;
    NickNameView *page = open(data);
    QCOMPARE(page->titleName, title);
    QCOMPARE(page->label2->text(), current);
    QCOMPARE(page->TextField1->placeholder(), placeholder);
    QCOMPARE(page->TextField1->text(), QString());
    QCOMPARE(page->button1->currentTitle(), button);
    // The comparison works in both directions: mode 3 must hide its text and the other four must
    // not. The next line does the same for psLabel, which exists in mode 2 alone.
    QCOMPARE(page->TextField1->isSecureTextEntry(), data.at(1).toInt() == 3);
    QCOMPARE(page->psLabel != nullptr, data.at(1).toInt() == 2);
    if (data.at(1).toInt() == 3) {
        // The toggle shows and hides the password.
        TestSupport::click(page->eyeButton);
        QVERIFY(!page->TextField1->isSecureTextEntry());
        TestSupport::click(page->eyeButton);
        QVERIFY(page->TextField1->isSecureTextEntry());
    }
}

void tst_NickNameView::untouchedHintIsNeverSent_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("toast");
    // Mode 3 has no row here; its placeholder is empty in the table of texts above.
    QTest::newRow("nickname") << 1 << QStringLiteral("新昵称不能为空");
    QTest::newRow("phone") << 2 << QStringLiteral("新手机号不能为空");
    QTest::newRow("shop name") << 4 << QStringLiteral("新店铺名不能为空");
    QTest::newRow("shop notice") << 5 << QStringLiteral("新公告不能为空");
}

void tst_NickNameView::untouchedHintIsNeverSent()
{
    QFETCH(int, mode);
    QFETCH(QString, toast);
    QVERIFY(
        logInThroughLoginPage(*f, Sandbox::Seed::seller.mobile, Sandbox::Seed::seller.password));
    NickNameView *page = open({ 1, mode, QStringLiteral("老店"), QStringLiteral("老公告") });
    // Even a field holding exactly the hint text counts as empty.
    page->TextField1->setText(NickNameRules::mode(mode).hint);
    TestSupport::click(page->button1);
    // There is no wait before this check, so the page has to refuse within the tap itself and not
    // after an answer from the server.
    QCOMPARE(Kit::Toast::lastText(), toast);
    // The count is a quint64 and QCOMPARE wants both sides of one type, hence the cast.
    QCOMPARE(Singleton::shareInstance()->loadingCount(), quint64(0));
}

void tst_NickNameView::nicknameLimitCountsCharacters()
{
    NickNameView *page = open({ 1, 1 });
    // Eleven letters are typed and ten stay: the "k" is dropped.
    AccountPageFixture::typeInto(page->TextField1, QStringLiteral("abcdefghijk"));
    QCOMPARE(page->TextField1->text(), QStringLiteral("abcdefghij"));
    page->TextField1->setText(QString());
    // Nine characters leave room for one more. Each thumb with its skin tone is two code points,
    // or four UTF-16 units, but must count as one character: 9 + 1 = 10 fits and the second thumb
    // is dropped whole. A limit on QString::size() would see 13 units after the first thumb and
    // refuse or split it.
    AccountPageFixture::typeInto(page->TextField1, QStringLiteral("一二三四五六七八九"));
    page->TextField1->insertText(QStringLiteral("👍🏽👍🏽"));
    QCOMPARE(page->TextField1->text(), QStringLiteral("一二三四五六七八九👍🏽"));
}

void tst_NickNameView::nicknameChangeShowsAfterARefresh()
{
    QVERIFY(
        logInThroughLoginPage(*f, Sandbox::Seed::seller.mobile, Sandbox::Seed::seller.password));
    QString heard;
    QObject observer;
    Kit::NotificationCenter::defaultCenter().addObserver(
        &observer, QStringLiteral("nickChanged"), [&](const Kit::Notification &n) {
            heard = n.userInfo.value(QStringLiteral("nick_name")).toString();
        });
    QPointer<NickNameView> page = open({ 1, 1 });
    AccountPageFixture::typeInto(page->TextField1, QStringLiteral("新的名字"));
    TestSupport::click(page->button1);
    QVERIFY(waitForToast(QStringLiteral("修改昵称成功")));
    // The name is compared without another wait, so the notification has to be out by the time the
    // success toast shows.
    QCOMPARE(heard, QStringLiteral("新的名字"));
    AccountPageFixture::flush();
    // The QPointer turns null when the page is deleted, which shows that the page closed itself
    // after the save.
    QVERIFY(!page);
    // A fresh summary from the server carries the new name.
    std::shared_ptr<MineInfo> fresh;
    auto *net = new X_Net(f->root());
    // QVariant::value gives a null pointer when the variant holds another type, so a failed
    // request leaves fresh null and the wait below runs out.
    net->completion = [&](const QVariant &data, bool, bool) {
        fresh = data.value<std::shared_ptr<MineInfo>>();
    };
    // The name is asked from the server again and not read from the Singleton, so a change made
    // only in the app's memory would not pass.
    net->RequestData(52,
                     { { QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info") },
                       { QStringLiteral("seller_id"), Sandbox::Seed::seller.sellerId } });
    QVERIFY(TestSupport::waitFor([&] { return fresh != nullptr; }));
    QCOMPARE(fresh->seller_name, QStringLiteral("新的名字"));
}

void tst_NickNameView::guestNicknameShowsTheServersReason()
{
    QVERIFY(logInThroughLoginPage(*f, Sandbox::Seed::guest.mobile, Sandbox::Seed::guest.password));
    // The guest can log in; it is the save that is refused. The QPointer then shows that the
    // refusal did not close the page.
    QPointer<NickNameView> page = open({ 1, 1 });
    AccountPageFixture::typeInto(page->TextField1, QStringLiteral("guest"));
    TestSupport::click(page->button1);
    QVERIFY(waitForToast(QStringLiteral("游客账号不能进行此操作，请先登录")));
    QVERIFY(page);
}

void tst_NickNameView::passwordCheckWrongShowsTheServersMessage()
{
    QVERIFY(
        logInThroughLoginPage(*f, Sandbox::Seed::seller.mobile, Sandbox::Seed::seller.password));
    // The digest is taken before the wrong try, which must leave the stored one as it was.
    const QString digest = LoginStore::md5Password();
    NickNameView *page = open({ 1, 3 });
    AccountPageFixture::typeInto(page->TextField1, QStringLiteral("wrong-pass"));
    TestSupport::click(page->button1);
    QVERIFY(waitForToast(QStringLiteral("密码错误")));
    QCOMPARE(LoginStore::md5Password(), digest);
    // Still a single page: a wrong password must not open the phone step.
    QVERIFY(f->pages<NickNameView>().size() == 1);
    // The network's failure is said as such.
    f->sandbox.server().stop();
    // With the server stopped, the same tap now fails on the connection. Clearing the last toast
    // first ties the text waited for to this second tap.
    Kit::Toast::clearLastText();
    TestSupport::click(page->button1);
    QVERIFY(waitForToast(QStringLiteral("网络异常")));
}

void tst_NickNameView::passwordCheckRightStoresBothAndOpensPhoneStep()
{
    QVERIFY(
        logInThroughLoginPage(*f, Sandbox::Seed::seller.mobile, Sandbox::Seed::seller.password));
    // Both values are emptied after the login, so what is compared further down can only have been
    // written by the password step.
    LoginStore::setRememberedPassword(QString());
    LoginStore::setMd5Password(QString());
    NickNameView *page = open({ 1, 3 });
    AccountPageFixture::typeInto(page->TextField1, QString(Sandbox::Seed::seller.password));
    TestSupport::click(page->button1);
    // The phone step opens on top and the password page stays, hence two pages.
    QVERIFY(TestSupport::waitFor([&] { return f->pages<NickNameView>().size() == 2; }));
    QCOMPARE(LoginStore::md5Password(), QString(Sandbox::Seed::seller.passwordMd5));
    QCOMPARE(LoginStore::rememberedPassword(), QString(Sandbox::Seed::seller.password));
    NickNameView *phone = nullptr;
    // The phone step is picked by its superType, the mode number, so the test does not depend on
    // the order in which pages are listed.
    for (NickNameView *p : f->pages<NickNameView>()) {
        if (p->superType == 2)
            phone = p;
    }
    QVERIFY(phone);
    // The phone step lives inside the password page's widget tree. Qt deletes children with their
    // parent, so closing the password page would take the phone step along.
    QVERIFY(page->isAncestorOf(phone));
    QCOMPARE(phone->label2->text(), QString(Sandbox::Seed::seller.mobile));
}

void tst_NickNameView::passwordFieldKeepsFirst18()
{
    NickNameView *page = open({ 1, 3 });
    // Twenty-one letters, a to u, go in; the first eighteen, a to r, stay.
    AccountPageFixture::typeInto(page->TextField1, QStringLiteral("abcdefghijklmnopqrstu"));
    QCOMPARE(page->TextField1->text(), QStringLiteral("abcdefghijklmnopqr"));
}

void tst_NickNameView::newPhoneLengthAndNextStep()
{
    QVERIFY(
        logInThroughLoginPage(*f, Sandbox::Seed::seller.mobile, Sandbox::Seed::seller.password));
    NickNameView *page = open({ 1, 2 });
    // Ten digits, one short of a mobile number. The toast is checked right after the tap, so the
    // length is judged on the page before the server is asked.
    AccountPageFixture::typeInto(page->TextField1, QStringLiteral("1390000000"));
    TestSupport::click(page->button1);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请输入正确的手机号码"));
    // A number that is taken: the server says so.
    page->TextField1->setText(QString(Sandbox::Seed::merchant.mobile));
    TestSupport::click(page->button1);
    QVERIFY(waitForToast(QStringLiteral("手机号已存在")));
    // Eleven digits and not taken, so this number passes both the page's check and the server's.
    page->TextField1->setText(QStringLiteral("13900000007"));
    TestSupport::click(page->button1);
    // value(0) gives null on an empty list, so the lambda can be polled before the next page
    // exists; it also stores the page for the checks that follow.
    UpdatePhoneView *next = nullptr;
    QVERIFY(TestSupport::waitFor(
        [&] { return (next = f->pages<UpdatePhoneView>().value(0)) != nullptr; }));
    QCOMPARE(next->phoneNumber, QStringLiteral("13900000007"));
    QVERIFY(page->isAncestorOf(next));
}

void tst_NickNameView::shopNameAndNoticeSendTheOtherUnchanged()
{
    QVERIFY(logInThroughLoginPage(*f, Sandbox::Seed::merchant.mobile,
                                  Sandbox::Seed::merchant.password));
    // An invalid QVariant stands for "not called yet". The callback stores the new text, which
    // makes it valid and ends the wait.
    QVariant saved;
    QPointer<NickNameView> name = open({ 1, 4, QStringLiteral("老店"), QStringLiteral("老公告") });
    name->callback = [&saved](const QVariant &v) { saved = v; };
    AccountPageFixture::typeInto(name->TextField1, QStringLiteral("新店"));
    TestSupport::click(name->button1);
    QVERIFY(TestSupport::waitFor([&] { return saved.isValid(); }));
    QCOMPARE(saved.toString(), QStringLiteral("新店"));
    AccountPageFixture::flush();
    QVERIFY(!name);
    // One save writes both columns. The name is the typed one, while the notice is the one the
    // page was opened with.
    QCOMPARE(shopField(Sandbox::Seed::merchant.sellerId, QStringLiteral("zshop_name"), *f),
             QStringLiteral("新店"));
    QCOMPARE(shopField(Sandbox::Seed::merchant.sellerId, QStringLiteral("zannouncement"), *f),
             QStringLiteral("老公告"));

    // Without this reset the second wait would end at once on the value left by the first save.
    saved = QVariant();
    // The page is given the name just saved because it sends that name back along with the new
    // notice. Opened with the old name, it would overwrite the new one in the store.
    QPointer<NickNameView> notice
        = open({ 1, 5, QStringLiteral("新店"), QStringLiteral("老公告") });
    notice->callback = [&saved](const QVariant &v) { saved = v; };
    AccountPageFixture::typeInto(notice->TextField1, QStringLiteral("全场包邮"));
    TestSupport::click(notice->button1);
    QVERIFY(TestSupport::waitFor([&] { return saved.isValid(); }));
    QCOMPARE(saved.toString(), QStringLiteral("全场包邮"));
    QCOMPARE(shopField(Sandbox::Seed::merchant.sellerId, QStringLiteral("zshop_name"), *f),
             QStringLiteral("新店"));
    QCOMPARE(shopField(Sandbox::Seed::merchant.sellerId, QStringLiteral("zannouncement"), *f),
             QStringLiteral("全场包邮"));
}

void tst_NickNameView::failedShopSaveKeepsThePage()
{
    QVERIFY(logInThroughLoginPage(*f, Sandbox::Seed::guest.mobile, Sandbox::Seed::guest.password));
    bool called = false;
    QPointer<NickNameView> page = open({ 1, 4, QStringLiteral("老店"), QStringLiteral("老公告") });
    page->callback = [&called](const QVariant &) { called = true; };
    AccountPageFixture::typeInto(page->TextField1, QStringLiteral("新店"));
    TestSupport::click(page->button1);
    QVERIFY(waitForToast(QStringLiteral("游客账号不能进行此操作，请先登录")));
    // Flushing first gives a pending deletion its chance to run; otherwise the page could still be
    // there merely because its deletion had not been carried out yet.
    AccountPageFixture::flush();
    QVERIFY(page);
    QVERIFY(!called);
}

MALL_TEST_MAIN(tst_NickNameView)
#include "tst_NickNameView.moc"
