// A message category's web page against the sandbox: the link rule (the first load included)
// and where each message leads: a page, goods behind the merchant gate, an ordinary and a
// top-up order, the wallet, or nowhere; its requests through the fault matrix.
#include "FaultMatrix.h"
#include "MessagesFixture.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "Waiting.h"

#include "Common/Models/PMInfo.h"
#include "Common/UseTipWebView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Messages/MyMessageListView.h"
#include "Orders/OrderDetailViewV2.h"
#include "PhoneTopUp/OrderDetailPhoneViewV2.h"
#include "Points/ScoreGoodsInfo.h"
#include "Wallet/MyWalletView.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QtTest>

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

namespace {

// "page: detail" of the page a message opened over the category page; "" for none.
QString listOpened(Kit::View *root)
{
    if (auto *page = root->findChild<UseTipWebView *>())
        return QStringLiteral("web: ") + page->url + QStringLiteral(" title '") + page->titile + QLatin1Char('\'');
    if (auto *page = root->findChild<GoodsDetailView *>())
        return QStringLiteral("goods: %1").arg(page->info ? page->info->good_id : -1);
    if (auto *page = root->findChild<ScoreGoodsInfo *>())
        return QStringLiteral("points goods: ") + page->url;
    if (auto *page = root->findChild<OrderDetailPhoneViewV2 *>())
        return QStringLiteral("top-up order: ") + page->orderNo;
    if (auto *page = root->findChild<OrderDetailViewV2 *>())
        return QStringLiteral("order: ") + page->orderNo;
    if (root->findChild<MyWalletView *>())
        return QStringLiteral("wallet");
    return QString();
}

int listRequests(TestSupport::SandboxFixture &sandbox, const QString &action)
{
    int n = 0;
    for (const QString &line : sandbox.server().recentLog())
        n += line.contains(QStringLiteral("action=") + action + QLatin1Char(' ')) ? 1 : 0;
    return n;
}

} // namespace

class tst_MyMessageListView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void messagesLeadToTheirTargets_data();
    void messagesLeadToTheirTargets();
    void firstLoadMeetsTheLinkRule_data();
    void firstLoadMeetsTheLinkRule();
    void targetSurvivesFaults_data() { FaultMatrix::addRows(); }
    void targetSurvivesFaults();
    void orderLookupSurvivesFaults_data() { FaultMatrix::addRows(); }
    void orderLookupSurvivesFaults();

private:
    MyMessageListView *openList(const QString &address);
    std::unique_ptr<MessagesFixture> f;
};

void tst_MyMessageListView::init()
{
    Kit::Toast::clearLastText();
}

void tst_MyMessageListView::cleanup()
{
    f.reset();
}

MyMessageListView *tst_MyMessageListView::openList(const QString &address)
{
    auto *page = new MyMessageListView(Kit::Screen::bounds(), address, QStringLiteral("系统消息"), 3);
    page->present(f->root());
    return page;
}

void tst_MyMessageListView::messagesLeadToTheirTargets_data()
{
    QTest::addColumn<int>("account"); // 1 the seller, 2 the certified merchant, 6 the pending merchant
    QTest::addColumn<QString>("gid");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("toast");
    QTest::newRow("page, empty title") << 1 << "710101" << "3" << "web: {base}/rules.html#spring title ''" << QString();
    QTest::newRow("goods") << 1 << "710102" << "3" << "goods: 100100" << QString();
    QTest::newRow("points goods") << 1 << "710103" << "3" << "points goods: {goods-page:100200}" << QString();
    QTest::newRow("hidden-price goods for a certified merchant") << 2 << "710104" << "3" << "goods: 140002" << QString();
    QTest::newRow("hidden-price goods: the merchant gate") << 6 << "710104" << "3" << QString()
                                                           << "完成商户认证后可查看更多信息!";
    QTest::newRow("ordinary order") << 2 << "710105" << "4" << "order: 201603040001" << QString();
    QTest::newRow("top-up order") << 2 << "710106" << "4" << "top-up order: 201603050001" << QString();
    QTest::newRow("wallet") << 1 << "710107" << "5" << "wallet" << QString();
    QTest::newRow("empty Data: nothing") << 1 << "710108" << "5" << QString() << QString();
    QTest::newRow("order message without number: nothing") << 1 << "710109" << "4" << QString() << QString();
    QTest::newRow("order nobody has: nothing") << 1 << "710112" << "4" << QString() << QString();
    QTest::newRow("kind as text: nothing") << 1 << "710110" << "3" << QString() << QString();
    QTest::newRow("unknown kind: nothing") << 1 << "710111" << "3" << QString() << QString();
    QTest::newRow("refused: the server's message") << 1 << "710199" << "3" << QString() << "消息不存在";
    QTest::newRow("30-digit id: refused") << 1 << "123456789012345678901234567890" << "5" << QString() << "消息不存在";
}

void tst_MyMessageListView::messagesLeadToTheirTargets()
{
    QFETCH(int, account);
    QFETCH(QString, gid);
    QFETCH(QString, type);
    QFETCH(QString, opened);
    QFETCH(QString, toast);
    const Sandbox::SeedAccount &seed = account == 2 ? Sandbox::Seed::merchant
                                                    : account == 6 ? Sandbox::Seed::pendingMerchant
                                                                   : Sandbox::Seed::seller;
    f = std::make_unique<MessagesFixture>(seed);
    f->storeLogin(seed, account == 6 ? 0 : 1);
    MyMessageListView *page = openList(QStringLiteral("about:blank"));
    QVERIFY(f->quiet());
    page->GOView(gid, type);
    QVERIFY(f->quiet());
    opened.replace(QStringLiteral("{base}"), f->sandbox.server().baseUrl());
    if (opened.contains(QStringLiteral("{goods-page:"))) {
        // The goods-page address with "#" as "&" and "{pid}" as the goods id.
        const QString pattern = f->sandbox.server()
                                    .store()
                                    .value(QStringLiteral("SELECT value FROM config WHERE key = 'produbasecturl'"))
                                    .toString();
        QVERIFY(pattern.contains(QStringLiteral("{pid}")));
        QString expected = pattern;
        expected.replace(QLatin1Char('#'), QLatin1Char('&')).replace(QStringLiteral("{pid}"), QStringLiteral("100200"));
        expected.replace(QStringLiteral("{base}"), f->sandbox.server().baseUrl());
        opened = QStringLiteral("points goods: ") + expected;
    }
    QCOMPARE(listOpened(f->root()), opened);
    if (!toast.isEmpty())
        QCOMPARE(Kit::Toast::lastText(), toast);
    else
        QCOMPARE(Kit::Toast::lastText(), QString());
}

void tst_MyMessageListView::firstLoadMeetsTheLinkRule_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("asks");
    QTest::addColumn<bool>("loads");
    QTest::newRow("a message address is asked for, not loaded") << "msg_account.html?gid=710107&type=5" << 1 << false;
    QTest::newRow("gid without type: neither") << "msg_account.html?gid=710107" << 0 << false;
    QTest::newRow("stype= counts") << "msg_account.html?stype=5&gid=710107" << 1 << false;
    QTest::newRow("plain page loads") << "msg_account.html" << 0 << true;
}

void tst_MyMessageListView::firstLoadMeetsTheLinkRule()
{
    QFETCH(QString, path);
    QFETCH(int, asks);
    QFETCH(bool, loads);
    f = std::make_unique<MessagesFixture>();
    MyMessageListView *page = openList(f->sandbox.servicesUrl() + path);
    QCOMPARE(page->titleName, QStringLiteral("系统消息"));
    if (asks) {
        // The web view asks for its first address on a later turn: the target then opens.
        QVERIFY(TestSupport::waitFor([this] { return listOpened(f->root()) == u"wallet"; }));
    } else {
        // A plain page asked for afterwards has loaded once the first address was decided.
        const QUrl plain(f->sandbox.servicesUrl() + QStringLiteral("rules.html"));
        if (!loads)
            page->webView->loadRequest(plain);
        QVERIFY(TestSupport::waitFor([page] { return !page->webView->url().isEmpty() && !page->webView->isLoading(); }));
    }
    QVERIFY(f->quiet());
    QCOMPARE(listRequests(f->sandbox, QStringLiteral("GetMsgInfo")), asks);
    QVERIFY(!page->webView->url().toString().contains(QStringLiteral("gid=")));
    if (loads && !asks)
        TestSupport::screenshot(page, QStringLiteral("message-category-page"));
}

void tst_MyMessageListView::targetSurvivesFaults()
{
    QFETCH(FaultKind, fault);
    f = std::make_unique<MessagesFixture>();
    MyMessageListView *page = openList(QStringLiteral("about:blank"));
    QVERIFY(f->quiet());
    FaultStep step;
    step.service = QStringLiteral("IcatMessage");
    step.action = QStringLiteral("GetMsgInfo");
    step.act = [page] { page->GOView(QStringLiteral("710107"), QStringLiteral("5")); };
    step.succeeded = [this] { return listOpened(f->root()) == u"wallet"; };
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

void tst_MyMessageListView::orderLookupSurvivesFaults()
{
    QFETCH(FaultKind, fault);
    f = std::make_unique<MessagesFixture>(Sandbox::Seed::merchant);
    MyMessageListView *page = openList(QStringLiteral("about:blank"));
    QVERIFY(f->quiet());
    FaultStep step;
    step.service = QStringLiteral("OrderService");
    step.method = QStringLiteral("GetOrderInfo");
    // An order that cannot be looked up opens nothing and says nothing.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.act = [page] { page->ShowOrderDetailWithOrderNo(QStringLiteral("201603040001")); };
    step.succeeded = [this] { return listOpened(f->root()) == u"order: 201603040001"; };
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_MyMessageListView)
#include "tst_MyMessageListView.moc"
