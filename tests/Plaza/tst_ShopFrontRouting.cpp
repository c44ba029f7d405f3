/*
 * Drives GoClickAction of a ShopInfoView with hand-made items and checks which page lands on top,
 * or that nothing opens and which toast is left. init() builds a new PlazaFixture before each data
 * row; the test picks guest or seller and then calls openShop(), which fills shop and has to
 * succeed before the tap. Replies come from the sandbox server inside the fixture, so a test can
 * count requests, change a stored config value or inject a fault. cleanup() settles before it
 * drops the fixture.
 */
#include "FaultMatrix.h"
#include "PlazaFixture.h"
#include "TestMain.h"

#include "Account/LoginView.h"
#include "Points/ScoreGoodsInfo.h"
#include "Search/GoodsListVC.h"
#include "sandbox/Store.h"

// Where a tap on a shop front's floors leads: the guest gate by item type, the native pages by
// sid, the activity the server names (the goods page after the goods-page address), goods
// lists by the item's Id, customer service, and taps on odd data.
class tst_ShopFrontRouting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void itemRouting_data();
    void itemRouting();
    void guestLoginRepeatsTheTap();
    void badReplies_data();
    void badReplies();
    void activityRequestSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void activityRequestSurvivesFaults();

private:
    // Arguments left out stay invalid QVariants, which is not the same as a sid or Id of 0.
    static std::shared_ptr<FirstPageAdsModel> item(const QVariant &type, const QVariant &sid = QVariant(),
                                                   const QVariant &id = QVariant());
    bool openShop();
    std::unique_ptr<PlazaFixture> f;
    // Does not own the page; it reads null once the page has been deleted.
    QPointer<ShopInfoView> shop;
};

void tst_ShopFrontRouting::init()
{
    f = std::make_unique<PlazaFixture>();
}

// The order matters: settle() has to run while the fixture still exists.
void tst_ShopFrontRouting::cleanup()
{
    AccountPageFixture::settle();
    f.reset();
}

// Opens shop 2 and waits until it is shown and then quiet; the first wait that fails gives false,
// so callers wrap it in QVERIFY. The login state has to be set beforehand. The shop's own floors
// do not matter, since the tests tap with items they build themselves.
bool tst_ShopFrontRouting::openShop()
{
    shop = f->openShop(2);
    if (!PlazaFixture::waitShown(shop) || !PlazaFixture::quiet())
        return false;
    // A toast raised during loading must not be taken for the tap's: after this, an empty
    // lastText() means the tap said nothing.
    Kit::Toast::clearLastText();
    return true;
}

std::shared_ptr<FirstPageAdsModel> tst_ShopFrontRouting::item(const QVariant &type, const QVariant &sid,
                                                             const QVariant &id)
{
    auto one = std::make_shared<FirstPageAdsModel>();
    one->type = type;
    one->sid = sid;
    one->Id = id;
    // Differs from the Ids used in the tables, so a list opened by goods_id instead of Id fails
    // the Brand_id check in itemRouting().
    one->goods_id = 9999;
    one->title = QStringLiteral("专场");
    return one;
}

// The guest column picks the login state, kefu is stored as KeFuStats, and type, sid and id make
// the tapped item. The toast column is compared just in rows where opens is empty.
void tst_ShopFrontRouting::itemRouting_data()
{
    QTest::addColumn<bool>("guest");
    QTest::addColumn<int>("kefu");
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<QVariant>("sid");
    QTest::addColumn<QVariant>("id");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("toast");
    // The guest reaches 0, 7, 9, 11 and 19 directly; every other type asks for a login.
    QTest::newRow("guest 0 sid 1") << true << 0 << QVariant(0) << QVariant(1) << QVariant() << "FLView" << "";
    QTest::newRow("guest 0 sid 2") << true << 0 << QVariant(0) << QVariant(2) << QVariant() << "LoginView" << "";
    // kefu is 1 here, yet the login page is expected: the guest gate comes before the state of the
    // chat.
    QTest::newRow("guest 0 sid 9") << true << 1 << QVariant(0) << QVariant(9) << QVariant() << "LoginView" << "";
    QTest::newRow("guest 7") << true << 0 << QVariant(7) << QVariant() << QVariant(1202) << "BigPassList" << "";
    QTest::newRow("guest 9") << true << 0 << QVariant(9) << QVariant() << QVariant(1302) << "ShareTaskView" << "";
    QTest::newRow("guest 11") << true << 0 << QVariant(11) << QVariant() << QVariant(1202) << "BigPassList" << "";
    QTest::newRow("guest 19") << true << 0 << QVariant(19) << QVariant() << QVariant(5101) << "GoodsListVC" << "";
    // Id 1202 opens BigPassList for a guest through types 7 and 11, so it is the type that brings
    // the login page here.
    for (int type : { 8, 10, 12, 16, 17, 18, 20 })
        QTest::newRow(qPrintable(QStringLiteral("guest %1").arg(type)))
            << true << 0 << QVariant(type) << QVariant() << QVariant(1202) << "LoginView" << "";
    // A seller: native pages by sid.
    const QStringList bySid { "", "FLView", "HomePageView", "TelephoneFeeChargingView", "QDDView",
                              "NewCaseDoughView", "ShakeActivity", "MoneyRewardAssignmentView", "ScoreMall",
                              "BaiChuanViewController", "" };
    // bySid has one entry for each sid from 0 to 10; the empty names at both ends are sids that
    // open nothing. kefu is 1 so that sid 9 can reach the chat page.
    for (int sid = 0; sid <= 10; ++sid)
        QTest::newRow(qPrintable(QStringLiteral("sid %1").arg(sid)))
            << false << 1 << QVariant(0) << QVariant(sid) << QVariant() << bySid.at(sid) << "";
    QTest::newRow("sid 9 chat logged out") << false << 0 << QVariant(0) << QVariant(9) << QVariant() << "" << "客服忙，请稍候再试";
    // The activity's own type chooses the page; the tapped type only asks for it.
    QTest::newRow("activity 7 goods") << false << 0 << QVariant(8) << QVariant() << QVariant(701) << "GoodsDetailView" << "";
    // Tapped as type 7 and opened as type 8; the row above is the reverse.
    QTest::newRow("activity 8 points goods") << false << 0 << QVariant(7) << QVariant() << QVariant(802) << "ScoreGoodsInfo" << "";
    QTest::newRow("activity 9 topic") << false << 0 << QVariant(7) << QVariant() << QVariant(902) << "TopicWebView" << "";
    QTest::newRow("activity 9 of id 17 waits for the address too") << false << 0 << QVariant(7) << QVariant() << QVariant(17) << "TopicWebView" << "";
    QTest::newRow("activity 10 web page") << false << 0 << QVariant(10) << QVariant() << QVariant(1002) << "UseTipWebView" << "";
    QTest::newRow("activity 11 topic") << false << 0 << QVariant(11) << QVariant() << QVariant(1102) << "TopicWebView" << "";
    QTest::newRow("activity 12") << false << 0 << QVariant(7) << QVariant() << QVariant(1202) << "BigPassList" << "";
    QTest::newRow("activity 13") << false << 0 << QVariant(7) << QVariant() << QVariant(1302) << "ShareTaskView" << "";
    QTest::newRow("activity 14 nothing") << false << 0 << QVariant(7) << QVariant() << QVariant(1401) << "" << "";
    // This ended activity leaves a toast, while 1401, 1601 and 703 open nothing and must stay
    // silent.
    QTest::newRow("activity without Data") << false << 0 << QVariant(7) << QVariant() << QVariant(1501) << "" << "活动已结束";
    QTest::newRow("activity refused") << false << 0 << QVariant(7) << QVariant() << QVariant(1601) << "" << "";
    QTest::newRow("activity goods without model") << false << 0 << QVariant(7) << QVariant() << QVariant(703) << "" << "";
    // Goods lists: 16 is the cross-border choice, 17 to 19 the brand of the item's Id; a tap
    // only ever leads to 19.
    QTest::newRow("seller 19") << false << 0 << QVariant(19) << QVariant() << QVariant(5101) << "GoodsListVC" << "";
    // Id 1202 works for a seller through type 7, so nothing opening here is due to the type alone.
    for (int type : { 1, 12, 16, 17, 18, 20 })
        QTest::newRow(qPrintable(QStringLiteral("seller %1").arg(type)))
            << false << 0 << QVariant(type) << QVariant() << QVariant(1202) << "" << "";
    // Too large for a 64-bit integer: the conversion must not end up at a type that opens
    // something.
    QTest::newRow("type of 30 digits") << false << 0 << QVariant(QStringLiteral("123456789012345678901234567890"))
                                       << QVariant() << QVariant(1202) << "" << "";
}

void tst_ShopFrontRouting::itemRouting()
{
    QFETCH(bool, guest);
    QFETCH(int, kefu);
    QFETCH(QVariant, type);
    QFETCH(QVariant, sid);
    QFETCH(QVariant, id);
    QFETCH(QString, opens);
    QFETCH(QString, toast);
    if (guest)
        f->asGuest();
    else
        f->storeLogin(Sandbox::Seed::seller, 0);
    // Written in each row, 0 included, so the chat state comes from the table and not from what
    // was stored before.
    Kit::defaults().setObject(kefu, QStringLiteral("KeFuStats"));
    QVERIFY(openShop());
    shop->GoClickAction(item(type, sid, id));
    if (opens.isEmpty()) {
        // Checked at once, this would pass before a late reply had opened a page; hence the wait
        // for quiet first.
        QVERIFY(PlazaFixture::quiet());
        QCOMPARE(f->topName(shop), QString());
        QCOMPARE(Kit::Toast::lastText(), toast);
        return;
    }
    QVERIFY(TestSupport::waitFor([&] { return f->topName(shop) == opens; }));
    if (opens == u"GoodsListVC") {
        auto *list = f->pages<GoodsListVC>().value(0);
        // value(0) gives null for an empty list, so a missing page fails here instead of crashing
        // on the next line.
        QVERIFY(list);
        QCOMPARE(list->Brand_id.toInt(), id.toInt());
        QVERIFY(list->isShopGoods);
    }
    if (opens == u"GoodsDetailView") {
        // The goods page opened after the address came, and was reported.
        QCOMPARE(f->configRequests(), 1);
        QCOMPARE(f->first->events().size(), 1);
    }
    if (opens == u"ScoreGoodsInfo") {
        auto *page = f->pages<ScoreGoodsInfo>().value(0);
        QVERIFY(page);
        // The pid 110002 is neither the tapped Id 802 nor the item's goods_id 9999, so it cannot
        // have come from the tapped item.
        QCOMPARE(page->url, f->sandbox.server().baseUrl() + QStringLiteral("/goods.html?pid=110002&from=app"));
    }
}

// The guest's tap is held while the login page is up, and the activity opens after the login
// without a second GoClickAction. The request counts, 0 before and 1 after, show that it was
// neither sent early nor sent twice.
void tst_ShopFrontRouting::guestLoginRepeatsTheTap()
{
    f->asGuest();
    QVERIFY(openShop());
    shop->GoClickAction(item(8, QVariant(), 1202));
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<LoginView>().isEmpty(); }));
    QCOMPARE(f->sentLines(QStringLiteral("get_play_earn_info")).size(), 0);
    LoginView *login = f->pages<LoginView>().first();
    AccountPageFixture::typeInto(login->userNameField, QString(Sandbox::Seed::seller.mobile));
    AccountPageFixture::typeInto(login->passWordField, QString(Sandbox::Seed::seller.password));
    TestSupport::click(login->loginButton());
    QVERIFY(TestSupport::waitFor([&] { return f->topName(shop) == u"BigPassList"; }));
    QCOMPARE(f->sentLines(QStringLiteral("get_play_earn_info")).size(), 1);
}

// Ids 701 and 902 open the goods and topic pages in itemRouting_data(), so the address is the one
// thing changed here.
void tst_ShopFrontRouting::badReplies_data()
{
    QTest::addColumn<QString>("configValue");
    QTest::addColumn<int>("pid");
    // An empty goods-page address opens nothing, for goods and for topics.
    QTest::newRow("empty address, goods") << "" << 701;
    QTest::newRow("empty address, topic") << "" << 902;
    QTest::newRow("blank address, topic") << "   " << 902;
}

void tst_ShopFrontRouting::badReplies()
{
    QFETCH(QString, configValue);
    QFETCH(int, pid);
    f->storeLogin(Sandbox::Seed::seller, 0);
    // Done before the shop opens, so the page cannot pick up the seeded address first.
    f->sandbox.server().store().exec(QStringLiteral("UPDATE config SET value = ? WHERE key = 'produbasecturl'"),
                                     { configValue });
    QVERIFY(openShop());
    shop->GoClickAction(item(7, QVariant(), pid));
    QVERIFY(PlazaFixture::quiet());
    QCOMPARE(f->topName(shop), QString());
    // An opened goods page is reported with one event in itemRouting(); without a page there must
    // be no report.
    QCOMPARE(f->first->events().size(), 0);
}

// Runs once for each fault kind from addRows(). The step names the request to disturb, act sends
// it through a tap, and succeeded tells the matrix that the activity's page has come.
void tst_ShopFrontRouting::activityRequestSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    f->storeLogin(Sandbox::Seed::seller, 0);
    QVERIFY(openShop());
    TestSupport::FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.method = QStringLiteral("ActivityMain");
    step.action = QStringLiteral("get_play_earn_info");
    // A refusal opens nothing and says nothing.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.act = [&] { shop->GoClickAction(item(7, QVariant(), 1202)); };
    step.succeeded = [&] { return f->topName(shop) == u"BigPassList"; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it.
MALL_TEST_MAIN(tst_ShopFrontRouting)
#include "tst_ShopFrontRouting.moc"
