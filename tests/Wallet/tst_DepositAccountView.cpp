// The withdrawal-accounts page as a seller meets it: the row from the account base, a tap
// handing the account on, the WeChat binding through the local WeChat client and the sandbox,
// the install offer, and the binding request failing in every way.
#include "TestMain.h"
#include "WalletFixture.h"

#include "App/ViewController.h"
#include "FaultMatrix.h"
#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Wallet/DepositAccountView.h"

#include <QJsonDocument>

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

namespace {

// Tests the withdrawal-accounts page, which shows one WeChat row built from the record its opener
// passes in. A tap on a bound row hands the account to the delegate and closes the page, while a
// tap on an unbound one starts a WeChat login and then asks the server to bind it. AccountsPicked
// stands in for the opener and collects what it is handed. A new fixture for each test and data
// row provides the sandbox server and the local login client, so bindings do not carry over.
struct AccountsPicked : QObject, DepositAccountViewDelegate
{
    void didClick(const std::shared_ptr<acountInfo> &account) override { picked << account; }
    // Shared pointers keep the accounts alive after the page that handed them over has closed.
    QList<std::shared_ptr<acountInfo>> picked;
};

// Takes the record through the real parser. The result is null when the JSON does not have the
// required shape, and openAccounts() accepts that as "no record".
std::shared_ptr<AcountsInfo> accountsRecord(const QByteArray &json)
{
    return AcountsInfo::fromData(QJsonDocument::fromJson(json).toVariant());
}

} // namespace

class tst_DepositAccountView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { f = std::make_unique<WalletFixture>(); }
    void cleanup() { f.reset(); }
    void recordsOfTheAccountBase_data();
    void recordsOfTheAccountBase();
    void rowShownFromRecord_data();
    void rowShownFromRecord();
    void boundAccountGoesToTheDelegate_data();
    void boundAccountGoesToTheDelegate();
    void bindingWeChat();
    void bindingRefusedOrCancelled();
    void missingWeChatOffersTheStore();
    // No request names are passed, so the rows differ in the fault alone. The one request
    // concerned is named in the test itself.
    void bindingFaults_data() { FaultMatrix::addRows(); }
    void bindingFaults();

private:
    DepositAccountView *openAccounts(const std::shared_ptr<AcountsInfo> &info, DepositAccountViewDelegate *delegate = nullptr)
    {
        auto *page = new DepositAccountView(Kit::Screen::bounds(), 1);
        // The record and the delegate are set before the load, which builds the row from that
        // record, and the page is shown last.
        page->setAcountsInfo(info);
        page->setDelegate(delegate);
        page->loadAndRefreshData();
        page->present(f->root());
        return page;
    }
    QString nameShown(DepositAccountView *page)
    {
        return WalletFixture::cellText(page->DATableView, 0, 0, DepositAccountView::NameTag);
    }
    std::unique_ptr<WalletFixture> f;
};

void tst_DepositAccountView::recordsOfTheAccountBase_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("record");
    QTest::newRow("full") << QByteArray(R"({"acount":[],"setid":1,"default_account_type":3})") << true;
    // A number sent as text is accepted: "1" works as setid, while a word such as "yes" makes the
    // whole record null.
    QTest::newRow("setid as text") << QByteArray(R"({"acount":[],"setid":"1","default_account_type":3})") << true;
    // An empty list is a valid record with no account, but an empty object in its place is
    // refused.
    QTest::newRow("acount not a list") << QByteArray(R"({"acount":{},"setid":1,"default_account_type":3})") << false;
    QTest::newRow("acount missing") << QByteArray(R"({"setid":1,"default_account_type":3})") << false;
    QTest::newRow("setid missing") << QByteArray(R"({"acount":[],"default_account_type":3})") << false;
    QTest::newRow("setid a word") << QByteArray(R"({"acount":[],"setid":"yes","default_account_type":3})") << false;
    QTest::newRow("not an object") << QByteArray(R"([1])") << false;
}

void tst_DepositAccountView::recordsOfTheAccountBase()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, record);
    QCOMPARE(accountsRecord(json) != nullptr, record);
}

void tst_DepositAccountView::rowShownFromRecord_data()
{
    QTest::addColumn<QByteArray>("json"); // empty: no record
    QTest::addColumn<QString>("name");
    QTest::newRow("no record") << QByteArray() << "未绑定";
    QTest::newRow("empty list") << QByteArray(R"({"acount":[],"setid":1,"default_account_type":3})") << "未绑定";
    // When there are several entries the last one counts, so 乙 is shown and not 甲.
    QTest::newRow("two entries: the last")
        << QByteArray(R"({"acount":[{"keyid":"a","name":"甲","type":3,"user_id":1001},
                                    {"keyid":"b","name":"乙","type":3,"user_id":1001}],"setid":1,"default_account_type":3})")
        << "乙";
    QTest::newRow("empty name") << QByteArray(R"({"acount":[{"keyid":"a","name":"","type":3,"user_id":1}],"setid":1,"default_account_type":3})")
                                << "未绑定";
    // A missing name is not treated like an empty one: the empty name shows 未绑定, the missing one a
    // blank label.
    QTest::newRow("no name") << QByteArray(R"({"acount":[{"keyid":"a","type":3,"user_id":1}],"setid":1,"default_account_type":3})")
                             << "";
    // The incomplete entry is dropped before the last one is chosen, so 甲 is shown although 乙
    // stands later in the list. The rest of the record stays usable.
    QTest::newRow("an entry without type is left out")
        << QByteArray(R"({"acount":[{"keyid":"a","name":"甲","type":3,"user_id":1},{"name":"乙"}],"setid":1,"default_account_type":3})")
        << "甲";
}

void tst_DepositAccountView::rowShownFromRecord()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, name);
    DepositAccountView *page = openAccounts(json.isEmpty() ? nullptr : accountsRecord(json));
    QCOMPARE(page->titleName, QStringLiteral("提现账户"));
    // There is one row in every case, whether the record is missing, empty or holds two entries.
    QCOMPARE(page->DATableView->numberOfRowsInSection(0), 1);
    QCOMPARE(WalletFixture::cellText(page->DATableView, 0, 0, DepositAccountView::TitleTag), QStringLiteral("我的微信"));
    QCOMPARE(nameShown(page), name);
}

void tst_DepositAccountView::boundAccountGoesToTheDelegate_data()
{
    QTest::addColumn<bool>("withDelegate");
    QTest::newRow("delegate") << true;
    QTest::newRow("no delegate") << false;
}

void tst_DepositAccountView::boundAccountGoesToTheDelegate()
{
    QFETCH(bool, withDelegate);
    // Declared outside the page and read after it has closed, so it must live until the end of the
    // test.
    AccountsPicked delegate;
    DepositAccountView *page = openAccounts(
        accountsRecord(R"({"acount":[{"keyid":"k1","name":"甲","type":3,"user_id":1001}],"setid":1,"default_account_type":3})"),
        withDelegate ? &delegate : nullptr);
    TestSupport::click(page->DATableView->cellForRowAtIndexPath({ 0, 0 }));
    // The page closes after the tap with or without a delegate. The wait comes first so that the
    // count below is read once the tap has been dealt with.
    QVERIFY(TestSupport::waitFor([&] { return f->pages<DepositAccountView>().isEmpty(); }));
    QCOMPARE(delegate.picked.size(), withDelegate ? 1 : 0);
    if (withDelegate)
        QCOMPARE(delegate.picked.first()->keyid, QStringLiteral("k1"));
    // A bound row must not start a WeChat login.
    QVERIFY(f->social->logins().isEmpty());
}

void tst_DepositAccountView::bindingWeChat()
{
    // An empty account list leaves the row unbound, and that is what makes the tap start a login
    // instead of handing an account on.
    DepositAccountView *page = openAccounts(accountsRecord(R"({"acount":[],"setid":1,"default_account_type":3})"));
    TestSupport::click(page->DATableView->cellForRowAtIndexPath({ 0, 0 }));
    // The message marks the end of the whole chain of login, request and reply, so the row and the
    // database can be read after it.
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"绑定成功"; }));
    QCOMPARE(nameShown(page), QStringLiteral("测试用户"));
    // Reads the server's table directly, which proves that the binding was stored and not just
    // shown on the page.
    const QVariantMap bound = f->sandbox.server().store().one(
        QStringLiteral("SELECT keyid, name, type FROM withdrawal_accounts WHERE seller_id = 1001"));
    // The union id from the login serves as the account's key, both in the table and in the page's
    // own row.
    QCOMPARE(bound.value(QStringLiteral("keyid")).toString(), QStringLiteral("test-unionid"));
    // The nickname went out percent-escaped and came back whole.
    QCOMPARE(bound.value(QStringLiteral("name")).toString(), QStringLiteral("测试用户"));
    QCOMPARE(page->rows.first()->keyid, QStringLiteral("test-unionid"));
    // The opener's record is unchanged: a second tap binds again.
    TestSupport::click(page->DATableView->cellForRowAtIndexPath({ 0, 0 }));
    QVERIFY(TestSupport::waitFor([this] { return f->social->logins().size() == 2; }));
}

void tst_DepositAccountView::bindingRefusedOrCancelled()
{
    DepositAccountView *page = openAccounts(accountsRecord(R"({"acount":[],"setid":1,"default_account_type":3})"));
    // The answer must be set before the tap, because the local client uses it for the login that
    // the tap starts.
    f->social->setLoginAnswer(Platform::ShareLoginClient::Cancel);
    TestSupport::click(page->DATableView->cellForRowAtIndexPath({ 0, 0 }));
    // Waits until the login was really asked for and the traffic has ended. Without that, the
    // checks that nothing changed would pass before anything had happened.
    QVERIFY(TestSupport::waitFor([this] { return !f->social->logins().isEmpty(); }));
    QVERIFY(f->quiet());
    QCOMPARE(nameShown(page), QStringLiteral("未绑定"));
    QCOMPARE(f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM withdrawal_accounts WHERE seller_id = 1001")).toInt(), 0);

    // Held by another seller: the server's message, the row as it was.
    Platform::SocialAccount held;
    held.userName = QStringLiteral("别人");
    held.unionId = QStringLiteral("wx-unionid-1002");
    held.openId = QStringLiteral("o");
    // Replaces the earlier Cancel. The page is still open and its row unbound, so the same tap now
    // gets as far as the server, which refuses.
    f->social->setLoginAnswer(Platform::ShareLoginClient::Success, held);
    TestSupport::click(page->DATableView->cellForRowAtIndexPath({ 0, 0 }));
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"该微信已绑定其他账户"; }));
    QCOMPARE(nameShown(page), QStringLiteral("未绑定"));
}

void tst_DepositAccountView::missingWeChatOffersTheStore()
{
    static_cast<Platform::TestWeChatClient &>(Platform::WeChatClient::api()).setInstalled(false);
    QList<QUrl> opened;
    // Takes a copy of the opener, which is shared by the process, so that it can be put back.
    auto saved = ViewController::systemURLOpener();
    ViewController::systemURLOpener() = [&opened](const QUrl &url) {
        opened << url;
        return true;
    };
    // Restores the opener even when a failed check returns early. It is declared after the list
    // that the replacement writes to, so it runs before that list is destroyed and no opener is
    // left pointing at it.
    const auto restore = qScopeGuard([saved] { ViewController::systemURLOpener() = saved; });
    DepositAccountView *page = openAccounts(nullptr);
    TestSupport::click(page->DATableView->cellForRowAtIndexPath({ 0, 0 }));
    Kit::AlertView *alert = WalletFixture::alertTagged(10016);
    QVERIFY(alert);
    QCOMPARE(alert->message(), QStringLiteral("您还没有去安装微信客户端，是否现在去下载?"));
    // Button 0 declines: no link is opened, and the next tap brings the offer up again.
    TestSupport::click(alert->buttonAtIndex(0));
    QVERIFY(opened.isEmpty());
    TestSupport::click(page->DATableView->cellForRowAtIndexPath({ 0, 0 }));
    alert = WalletFixture::alertTagged(10016);
    QVERIFY(alert);
    TestSupport::click(alert->buttonAtIndex(1));
    QCOMPARE(opened.size(), 1);
    // Checks just the scheme, so the rest of the store link may change without breaking the test.
    QVERIFY(opened.first().toString().startsWith(QStringLiteral("itms-apps:")));
    QVERIFY(f->social->logins().isEmpty());
}

void tst_DepositAccountView::bindingFaults()
{
    QFETCH(FaultKind, fault);
    DepositAccountView *page = openAccounts(accountsRecord(R"({"acount":[],"setid":1,"default_account_type":3})"));
    FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.action = QStringLiteral("set_seller_weixin");
    // Can be repeated, because the opener's record stays empty and a tap therefore starts a
    // binding again.
    step.act = [page] { TestSupport::click(page->DATableView->cellForRowAtIndexPath({ 0, 0 })); };
    // The list is empty until a binding succeeds, so that is checked before first(), which must
    // not be called on an empty list.
    step.succeeded = [page] { return !page->rows.isEmpty() && page->rows.first()->keyid == u"test-unionid"; };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_DepositAccountView)
#include "tst_DepositAccountView.moc"
