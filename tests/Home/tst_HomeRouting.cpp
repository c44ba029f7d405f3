/*
 * Taps the home page of a sandboxed app and checks where the tap leads: the page on top, the
 * requests in the server's log and the toast text. QtTest calls init and cleanup around each data
 * row, so a row gets its own HomeFixture and server. Tests that open the home first choose guest
 * or seller, then call openHome, then tap with a model built by item. They then wait for topName
 * to give the expected page, or use quiet to drain outstanding work before checking that nothing
 * opened. The fault tests hand the same kind of tap to FaultMatrix, while playEarnFill checks the
 * reply conversion without a home page.
 */
#include "FaultMatrix.h"
#include "HomeFixture.h"
#include "TestMain.h"
#include "Activities/PlayEarn/ShareRedView.h"

#include "Activities/Lottery/ShakeActivity.h"
#include "Bounty/Hall/MoneyRewardAssignmentView.h"
#include "Common/Models/PMInfo.h"
#include "Kit/ImageView.h"

#include "Account/LoginView.h"
#include "Activities/PlayEarn/Models/PlayAndEarnModel.h"
#include "Activities/Lottery/OneIndianaView.h"
#include "Activities/PlayEarn/PlayAndEarnFill.h"
#include "Common/UITextFieldSBar.h"
#include "Common/UseTipWebView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Home/TopicWebView.h"
#include "Kit/Toast.h"
#include "Messages/BaiChuanViewController.h"
#include "Points/ScoreGoodsInfo.h"
#include "Promotion/PartnerView.h"
#include "Promotion/QDDView.h"
#include "Search/GoodsListVC.h"
#include "Search/SearchTableView.h"
#include "sandbox/Store.h"

// Where the home tab's taps lead: the guest gate by click type, the native pages by sid, the
// play-and-earn item the server names, the goods lists, customer service, shake and search.
class tst_HomeRouting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void clickTypeGate_data();
    void clickTypeGate();
    void guestLoginRepeatsTheTap_data();
    void guestLoginRepeatsTheTap();
    void nativePageBySid_data();
    void nativePageBySid();
    void replyTypeChoosesThePage_data();
    void replyTypeChoosesThePage();
    void playEarnFill_data();
    void playEarnFill();
    // The rows come from FaultMatrix, so the test body has to fetch a column named fault of type
    // TestSupport::FaultKind. The other two fault tests share this arrangement.
    void playEarnRequestSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void playEarnRequestSurvivesFaults();
    void customerService_data();
    void customerService();
    void shake_data();
    void shake();
    void shakeRequestSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void shakeRequestSurvivesFaults();
    void partnerRecommendation_data();
    void partnerRecommendation();
    void partnerRequestSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void partnerRequestSurvivesFaults();
    void dormantActions_data();
    void dormantActions();
    void searchBarOpensSearchWithoutFocus();

private:
    FirstPagerVC *openHome();
    static std::shared_ptr<FirstPageAdsModel> item(const QVariant &type, const QVariant &sid = QVariant(),
                                                   const QVariant &id = QVariant(),
                                                   const QVariant &goodsId = QVariant());
    // The page laid over the home last: its placeholder name, or its class name; empty for none.
    QString topName() const;
    // Every request sent has been answered and what it queued has run.
    bool quiet() const;
    QStringList sentLines(const QString &action) const;
    // Owns the sandbox and its pages for one row. The QPointer below owns nothing and turns null
    // once the home page is destroyed.
    std::unique_ptr<HomeFixture> f;
    QPointer<FirstPagerVC> home;
};

// The last toast text is static and outlives a row, so it is cleared here; otherwise a toast left
// by one row could satisfy the toast check of the next.
void tst_HomeRouting::init()
{
    f = std::make_unique<HomeFixture>();
    Kit::defaults().setObject(1, QStringLiteral("FirstLogin"));
    Kit::Toast::clearLastText();
}

void tst_HomeRouting::cleanup()
{
    // Settling comes before the reset so that pending work runs while the fixture and its server
    // still exist.
    AccountPageFixture::settle();
    f.reset();
}

// Gives null when the home does not fill in time, which is why callers wrap the call in QVERIFY:
// they use home straight afterwards. The account, stored defaults and database changes must be in
// place before this call if the home is to load with them.
FirstPagerVC *tst_HomeRouting::openHome()
{
    home = f->openHome();
    if (!HomeFixture::waitFilled(home))
        return nullptr;
    // Drops whatever toast the loading produced, so later checks see only what the tap caused.
    Kit::Toast::clearLastText();
    return home;
}

// Builds the tapped model. An argument left out stays an invalid QVariant, which stands for a
// field the server did not send. Title and address are fixed, and the GoOneIndiana row of
// dormantActions expects exactly these two texts.
std::shared_ptr<FirstPageAdsModel> tst_HomeRouting::item(const QVariant &type, const QVariant &sid,
                                                        const QVariant &id, const QVariant &goodsId)
{
    auto one = std::make_shared<FirstPageAdsModel>();
    one->type = type;
    one->sid = sid;
    one->Id = id;
    one->goods_id = goodsId;
    one->title = QStringLiteral("一元夺宝");
    one->url_address = QStringLiteral("http://example.test/one.html");
    return one;
}

QString tst_HomeRouting::topName() const
{
    QWidget *page = f->topPage(home);
    if (!page)
        return QString();
    // Only a Kit::View can be searched by tag, and the tagged child must also be a label. If
    // either cast fails the class name is used, so real pages and placeholders can be compared
    // with the same expected string.
    auto *view = qobject_cast<Kit::View *>(page);
    auto *name = view ? qobject_cast<Kit::Label *>(view->viewWithTag(PlaceholderBody::NameTag)) : nullptr;
    return name ? name->text() : MineFixture::className(page);
}

// Used where a test expects nothing to happen and so has no event to wait for. The round trip and
// settling are done twice because handling one reply can send another request. The && chain stops
// at the first step that fails, and callers verify the result.
bool tst_HomeRouting::quiet() const
{
    return TestSupport::roundTrip() && AccountPageFixture::settle() && TestSupport::roundTrip()
        && AccountPageFixture::settle() && TestSupport::runQueued();
}

QStringList tst_HomeRouting::sentLines(const QString &action) const
{
    QStringList out;
    for (const QString &line : f->sandbox.server().recentLog()) {
        // The trailing space ends the action name, so asking for get_share_url does not also count
        // a longer action that merely begins with it.
        if (line.contains(QStringLiteral("action=") + action + QLatin1Char(' ')))
            out << line;
    }
    return out;
}

// An empty opens means that no page may appear. The pid column becomes the item's Id, while the
// goods id is the same 1234 for every row.
void tst_HomeRouting::clickTypeGate_data()
{
    QTest::addColumn<bool>("guest");
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<QVariant>("sid");
    QTest::addColumn<QVariant>("pid");
    QTest::addColumn<QString>("opens");
    // Click types the guest may use without a login.
    QTest::newRow("guest 0 sid 1") << true << QVariant(0) << QVariant(1) << QVariant() << "FLView";
    // An invalid type is routed like 0, so sid 1 still decides the page.
    QTest::newRow("guest missing type sid 1") << true << QVariant() << QVariant(1) << QVariant() << "FLView";
    // For the play-and-earn types the page follows the id, not the click type: 1201 gives
    // BigPassList under 7, 8 and 11, and 1301 gives ShareTaskView under 9 and 10.
    QTest::newRow("guest 7") << true << QVariant(7) << QVariant() << QVariant(1201) << "BigPassList";
    QTest::newRow("guest 9") << true << QVariant(9) << QVariant() << QVariant(1301) << "ShareTaskView";
    QTest::newRow("guest 11") << true << QVariant(11) << QVariant() << QVariant(1201) << "BigPassList";
    QTest::newRow("guest 19") << true << QVariant(19) << QVariant() << QVariant() << "GoodsListVC";
    // Every other type asks the guest to log in.
    for (int type : { 1, 6, 8, 10, 12, 16, 17, 18, 20 })
        QTest::newRow(qPrintable(QStringLiteral("guest %1").arg(type)))
            << true << QVariant(type) << QVariant() << QVariant(1201) << "LoginView";
    // A negative type is also stopped by the login, just as an unlisted positive one is.
    QTest::newRow("guest -1") << true << QVariant(-1) << QVariant() << QVariant() << "LoginView";
    // A seller: types the routing has no page for open nothing (16 to 18 included).
    QTest::newRow("seller 8") << false << QVariant(8) << QVariant() << QVariant(1201) << "BigPassList";
    QTest::newRow("seller 10") << false << QVariant(10) << QVariant() << QVariant(1301) << "ShareTaskView";
    QTest::newRow("seller 19") << false << QVariant(19) << QVariant() << QVariant() << "GoodsListVC";
    // The type may arrive as text; "19" has to route like the number 19.
    QTest::newRow("seller text 19") << false << QVariant("19") << QVariant() << QVariant() << "GoodsListVC";
    // These rows carry a valid id, 1201, so a play-and-earn request sent by mistake would bring up
    // a page and show in the log. For a guest the same types lead to the login page, which shows
    // that the gate is asked before the routing.
    for (int type : { 1, 6, 12, 16, 17, 18, 20, -1 })
        QTest::newRow(qPrintable(QStringLiteral("seller %1").arg(type)))
            << false << QVariant(type) << QVariant() << QVariant(1201) << "";
    // QVariant::toInt turns this text into 0, and type 0 with sid 1 would open FLView. Expecting
    // no page therefore proves that unreadable text is not taken for type 0.
    QTest::newRow("seller type not a number") << false << QVariant("七") << QVariant(1) << QVariant(1201) << "";
}

void tst_HomeRouting::clickTypeGate()
{
    QFETCH(bool, guest);
    QFETCH(QVariant, type);
    QFETCH(QVariant, sid);
    QFETCH(QVariant, pid);
    QFETCH(QString, opens);
    if (guest)
        f->asGuest();
    else
        f->storeLogin(Sandbox::Seed::seller, 0);
    QVERIFY(openHome());
    home->GoClickAction(item(type, sid, pid, 1234));
    if (opens.isEmpty()) {
        // Without draining first, the empty topName would be read before a late reply had the
        // chance to open a page.
        QVERIFY(quiet());
        QCOMPARE(topName(), QString());
        QCOMPARE(sentLines(QStringLiteral("get_play_earn_info")).size(), 0);
        return;
    }
    QVERIFY(TestSupport::waitFor([&] { return topName() == opens; }));
    if (opens == u"GoodsListVC") {
        // The goods of one brand: the item's goods id.
        auto *list = f->pages<GoodsListVC>().value(0);
        QVERIFY(list);
        QVERIFY(list->IsBrand);
        QCOMPARE(list->Brand_id.toInt(), 1234);
    }
    // The guest is stopped before the server is asked about the item.
    if (opens == u"LoginView")
        QCOMPARE(sentLines(QStringLiteral("get_play_earn_info")).size(), 0);
    // Exactly one request: a second one would mean that a single tap was handled twice.
    if (opens == u"BigPassList" || opens == u"ShareTaskView") {
        const QStringList lines = sentLines(QStringLiteral("get_play_earn_info"));
        QCOMPARE(lines.size(), 1);
    }
}

// The column after holds the page expected once the login page is gone, empty for none. The last
// row closes the login page instead of logging in, and the tap must then be forgotten.
void tst_HomeRouting::guestLoginRepeatsTheTap_data()
{
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<QVariant>("sid");
    QTest::addColumn<QVariant>("pid");
    QTest::addColumn<bool>("logIn");
    QTest::addColumn<QString>("after");
    QTest::newRow("8 logged in") << QVariant(8) << QVariant() << QVariant(1201) << true << "BigPassList";
    QTest::newRow("10 logged in") << QVariant(10) << QVariant() << QVariant(1301) << true << "ShareTaskView";
    // Type 14 does bring up the login page, but logging in neither opens a page nor sends the
    // play-and-earn request.
    QTest::newRow("14 logged in") << QVariant(14) << QVariant() << QVariant(1201) << true << "";
    QTest::newRow("sid 2 logged in") << QVariant(0) << QVariant(2) << QVariant() << true << "HomePageView";
    // A seller who taps sid 9 directly gets customer service, yet after a guest's login the tap is
    // not repeated: no page opens and no ServiceCall request is sent.
    QTest::newRow("sid 9 logged in") << QVariant(0) << QVariant(9) << QVariant() << true << "";
    QTest::newRow("8 closed") << QVariant(8) << QVariant() << QVariant(1201) << false << "";
}

void tst_HomeRouting::guestLoginRepeatsTheTap()
{
    QFETCH(QVariant, type);
    QFETCH(QVariant, sid);
    QFETCH(QVariant, pid);
    QFETCH(bool, logIn);
    QFETCH(QString, after);
    f->asGuest();
    // With 1 here a seller's tap on sid 9 opens the chat page, as the customerService rows show.
    // The empty result expected for sid 9 after the login is therefore not put down to a missing
    // chat login.
    Kit::defaults().setObject(1, QStringLiteral("KeFuStats"));
    QVERIFY(openHome());
    home->GoClickAction(item(type, sid, pid));
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<LoginView>().isEmpty(); }));
    LoginView *login = f->pages<LoginView>().first();
    if (logIn) {
        AccountPageFixture::typeInto(login->userNameField, QString(Sandbox::Seed::seller.mobile));
        AccountPageFixture::typeInto(login->passWordField, QString(Sandbox::Seed::seller.password));
        TestSupport::click(login->loginButton());
    } else {
        login->back();
    }
    // Both ways out, logging in and going back, must remove the login page. Only then does topName
    // tell what the repeated tap opened, since the login page would otherwise still be on top.
    QVERIFY(TestSupport::waitFor([&] { return f->pages<LoginView>().isEmpty(); }));
    AccountPageFixture::flush();
    if (after.isEmpty()) {
        QVERIFY(quiet());
        QCOMPARE(topName(), QString());
        // Checking both actions covers the two kinds of tap among these rows that would ask the
        // server without necessarily showing a page.
        QCOMPARE(sentLines(QStringLiteral("get_play_earn_info")).size(), 0);
        QCOMPARE(sentLines(QStringLiteral("ServiceCall")).size(), 0);
    } else {
        QVERIFY(TestSupport::waitFor([&] { return topName() == after; }));
    }
}

void tst_HomeRouting::nativePageBySid_data()
{
    QTest::addColumn<bool>("guest");
    QTest::addColumn<QVariant>("sid");
    QTest::addColumn<QString>("opens");
    // The index is the sid, so the order matters and the list needs eleven entries for the loop
    // from 0 to 10. The empty first and last entries test the values just outside the known range
    // 1 to 9.
    const QStringList seller { "", "FLView", "HomePageView", "TelephoneFeeChargingView", "QDDView",
                               "NewCaseDoughView", "ShakeActivity", "MoneyRewardAssignmentView",
                               "ScoreMall", "BaiChuanViewController", "" };
    for (int sid = 0; sid <= 10; ++sid) {
        QTest::newRow(qPrintable(QStringLiteral("seller sid %1").arg(sid))) << false << QVariant(sid) << seller.at(sid);
        // A guest reaches sid 1 directly and is asked to log in for 2 to 9. For 0 and 10 nothing
        // opens, not even the login page, because there is no page to log in for.
        const QString guest = sid == 1 ? QStringLiteral("FLView")
            : (sid >= 2 && sid <= 9) ? QStringLiteral("LoginView") : QString();
        QTest::newRow(qPrintable(QStringLiteral("guest sid %1").arg(sid))) << true << QVariant(sid) << guest;
    }
    QTest::newRow("seller missing sid") << false << QVariant() << "";
    QTest::newRow("guest missing sid") << true << QVariant() << "";
    QTest::newRow("seller text sid") << false << QVariant("5") << "NewCaseDoughView";
    // Text that is no number converts to 0, and sid 0 has no page.
    QTest::newRow("seller sid not a number") << false << QVariant("x") << "";
}

void tst_HomeRouting::nativePageBySid()
{
    QFETCH(bool, guest);
    QFETCH(QVariant, sid);
    QFETCH(QString, opens);
    if (guest)
        f->asGuest();
    else
        f->storeLogin(Sandbox::Seed::seller, 0);
    // Needed by the seller's sid 9 row, which reaches the chat page only when this value is 1.
    Kit::defaults().setObject(1, QStringLiteral("KeFuStats"));
    QVERIFY(openHome());
    // Type 0 is what makes the sid choose the page; the missing type row of clickTypeGate relies
    // on the same path.
    home->GoClickAction(item(0, sid));
    if (opens.isEmpty()) {
        QVERIFY(quiet());
        QCOMPARE(topName(), QString());
        return;
    }
    QVERIFY(TestSupport::waitFor([&] { return topName() == opens; }));
    if (opens == u"ShakeActivity") {
        // The expected addresses are put together at run time from the running server's base
        // address, so they hold wherever the sandbox listens.
        const QString base = f->sandbox.server().baseUrl();
        auto *shake = qobject_cast<ShakeActivity *>(f->topPage(home));
        QVERIFY(shake);
        QCOMPARE(shake->shakeUrl, base + QStringLiteral("/shake.html"));
        QCOMPARE(shake->shaketype, 5555);
        QCOMPARE(shake->shakeOverUrl, base + QStringLiteral("/images/shake-over.png"));
    }
    if (opens == u"MoneyRewardAssignmentView") {
        // The hall itself, on its take-rewards tab, loading the heat order for the seller.
        auto *hall = qobject_cast<MoneyRewardAssignmentView *>(f->topPage(home));
        QVERIFY(hall);
        QCOMPARE(hall->SegmentNumber, 0);
        QVERIFY(!hall->taskView);
        QCOMPARE(hall->lastParams.value(QStringLiteral("RewardTaskAction")).toString(),
                 QStringLiteral("get_reward_task_list"));
        QCOMPARE(hall->lastParams.value(QStringLiteral("order")).toInt(), 1);
    }
}

// The seeded ids carry the reply type in front of the last two digits: 701 is answered with type
// 7, 1201 with type 12. The last three rows are different: one reply has no Data, one is refused
// and one id is unknown. Only the reply without Data shows a toast.
void tst_HomeRouting::replyTypeChoosesThePage_data()
{
    QTest::addColumn<int>("pid");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("toast");
    QTest::newRow("7 goods") << 701 << "GoodsDetailView" << "";
    QTest::newRow("8 points goods") << 801 << "ScoreGoodsInfo" << "";
    QTest::newRow("9 topic") << 901 << "TopicWebView" << "";
    QTest::newRow("10 web page") << 1001 << "UseTipWebView" << "";
    QTest::newRow("11 topic") << 1101 << "TopicWebView" << "";
    QTest::newRow("12 level challenge") << 1201 << "BigPassList" << "";
    QTest::newRow("13 share tasks") << 1301 << "ShareTaskView" << "";
    QTest::newRow("14 nothing") << 1401 << "" << "";
    QTest::newRow("no Data") << 1501 << "" << "活动已结束";
    QTest::newRow("refused") << 1601 << "" << "";
    QTest::newRow("unknown item") << 9999 << "" << "";
}

void tst_HomeRouting::replyTypeChoosesThePage()
{
    QFETCH(int, pid);
    QFETCH(QString, opens);
    QFETCH(QString, toast);
    f->storeLogin(Sandbox::Seed::seller, 0);
    QVERIFY(openHome());
    // The tapped item's type is 7 throughout: the reply's type chooses the page.
    home->GoClickAction(item(7, QVariant(), pid));
    const QString base = f->sandbox.server().baseUrl();
    if (opens.isEmpty()) {
        QVERIFY(quiet());
        QCOMPARE(topName(), QString());
        // The toast was cleared when the home opened, so an empty expectation here means that the
        // tap itself showed none.
        QCOMPARE(Kit::Toast::lastText(), toast);
        QCOMPARE(f->first->events().size(), 0);
        return;
    }
    QVERIFY(TestSupport::waitFor([&] { return topName() == opens; }));
    const QStringList lines = sentLines(QStringLiteral("get_play_earn_info"));
    QCOMPARE(lines.size(), 1);
    // Goods details are the one destination in this table that records events. The first recorder
    // gets the goods id as text, "100100", although the model holds it as a number, and the second
    // gets the label PickShopping.
    if (opens == u"GoodsDetailView") {
        QCOMPARE(f->pages<GoodsDetailView>().first()->info->good_id, 100100);
        QCOMPARE(f->first->events().size(), 1);
        QCOMPARE(f->first->events().first().value("attributes").toMap(),
                 (QVariantMap { { "good_id", "100100" } }));
        QCOMPARE(f->second->events().first().value("label").toString(), QStringLiteral("PickShopping"));
    } else {
        QCOMPARE(f->first->events().size(), 0);
    }
    if (opens == u"ScoreGoodsInfo")
        QCOMPARE(f->pages<ScoreGoodsInfo>().first()->url,
                 base + QStringLiteral("/goods.html?pid=100200&from=app"));
    // The {pid} marker must reach the topic page unreplaced, whereas escaped ampersands in the
    // address must already be plain.
    if (opens == u"TopicWebView") {
        auto *topic = f->pages<TopicWebView>().first();
        QCOMPARE(topic->strUrl, base + QStringLiteral("/goods.html?pid={pid}#from=app"));
        QVERIFY(!topic->playModel->url_address.contains(QStringLiteral("&amp;")));
    }
    // The three addresses differ in path or parameters, so swapping two of them fails. Each has
    // two parameters, so an ampersand left escaped fails as well. Pid has to be the id of the
    // tapped item, 1001.
    if (opens == u"UseTipWebView") {
        auto *web = f->pages<UseTipWebView>().first();
        QCOMPARE(web->url, base + QStringLiteral("/rules.html?a=1&b=2"));
        QCOMPARE(web->titile, QStringLiteral("活动规则"));
        QVERIFY(web->info);
        QCOMPARE(web->info->link_url, base + QStringLiteral("/rules.html?c=3&d=4"));
        QCOMPARE(web->info->share_url, base + QStringLiteral("/share.html?a=1&b=2"));
        QCOMPARE(web->info->Pid.toInt(), 1001);
    }
}

// The column made tells whether a model is expected at all; url and type are compared only if it
// is. A map always gives a model, even with unusable fields, while a list, a text or a missing
// value gives none.
void tst_HomeRouting::playEarnFill_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<bool>("made");
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("type");
    // Two escaped ampersands, so replacing only the first would leave "a?x=1&y=2&amp;z" and fail.
    QTest::newRow("object") << QVariant(QVariantMap { { "type", 10 }, { "url_address", "a?x=1&amp;y=2&amp;z" } })
                            << true << "a?x=1&y=2&z" << 10;
    QTest::newRow("texts for numbers") << QVariant(QVariantMap { { "type", "9" }, { "id", "12" } }) << true << "" << 9;
    // Null fields, as JSON null arrives, must read as an empty address and type 0 rather than stop
    // the conversion.
    QTest::newRow("nulls") << QVariant(QVariantMap { { "type", QVariant::fromValue(nullptr) },
                                                     { "url_address", QVariant::fromValue(nullptr) } })
                           << true << "" << 0;
    // A map has no text form in QVariant, so the address ends up empty.
    QTest::newRow("address an object") << QVariant(QVariantMap { { "url_address", QVariantMap { { "a", 1 } } } })
                                       << true << "" << 0;
    QTest::newRow("list") << QVariant(QVariantList { 1, 2 }) << false << "" << 0;
    QTest::newRow("text") << QVariant(QStringLiteral("Data")) << false << "" << 0;
    QTest::newRow("missing") << QVariant() << false << "" << 0;
}

void tst_HomeRouting::playEarnFill()
{
    QFETCH(QVariant, data);
    QFETCH(bool, made);
    QFETCH(QString, url);
    QFETCH(int, type);
    const auto one = PlayAndEarnFill::fromData(data);
    QCOMPARE(bool(one), made);
    // A null result has already been compared with made, so the rows that expect no model end
    // here, before the pointer is used.
    if (!one)
        return;
    QCOMPARE(one->url_address, url);
    QCOMPARE(one->type.toInt(), type);
}

// Hands the matrix a description of one request, and the matrix runs it under the row's fault. The
// tap and the success check are passed as functions, so the matrix decides when to tap and when to
// look.
void tst_HomeRouting::playEarnRequestSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    f->storeLogin(Sandbox::Seed::seller, 0);
    QVERIFY(openHome());
    TestSupport::FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.method = QStringLiteral("ActivityMain");
    step.action = QStringLiteral("get_play_earn_info");
    step.act = [this] { home->GoClickAction(item(7, QVariant(), 1201)); };
    step.succeeded = [this] { return topName() == u"BigPassList"; };
    // A refusal of this request shows nothing.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    // Names the table whose content may change during the step.
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

// Customer service needs both a non-empty list from the server and a chat login. Of the four
// seller combinations only one opens the page; the other three end in the same toast. The guest is
// sent to the login page even though both conditions hold.
void tst_HomeRouting::customerService_data()
{
    QTest::addColumn<bool>("guest");
    QTest::addColumn<bool>("emptyList");
    QTest::addColumn<int>("kefuStats");
    QTest::addColumn<QString>("opens");
    QTest::newRow("list, chat logged in") << false << false << 1 << "BaiChuanViewController";
    QTest::newRow("list, chat not logged in") << false << false << 0 << "";
    QTest::newRow("empty list, chat logged in") << false << true << 1 << "";
    QTest::newRow("empty list, chat not logged in") << false << true << 0 << "";
    QTest::newRow("guest") << true << false << 1 << "LoginView";
}

void tst_HomeRouting::customerService()
{
    QFETCH(bool, guest);
    QFETCH(bool, emptyList);
    QFETCH(int, kefuStats);
    QFETCH(QString, opens);
    if (guest)
        f->asGuest();
    else
        f->storeLogin(Sandbox::Seed::seller, 0);
    Kit::defaults().setObject(kefuStats, QStringLiteral("KeFuStats"));
    // Empties the server's own setting before the home opens, so the reply is a normal one with
    // nothing in it rather than a refusal.
    if (emptyList)
        f->sandbox.server().store().exec(QStringLiteral("UPDATE config SET value = '' WHERE key = 'ServiceCall'"));
    QVERIFY(openHome());
    home->GoClickAction(item(0, 9));
    if (opens.isEmpty()) {
        // The toast marks the end of the attempt. Draining afterwards makes sure that no page
        // follows it.
        QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"客服忙，请稍候再试"; }));
        QVERIFY(quiet());
        QCOMPARE(topName(), QString());
        return;
    }
    QVERIFY(TestSupport::waitFor([&] { return topName() == opens; }));
    // The login page comes up without the service list having been requested.
    if (guest)
        QCOMPARE(sentLines(QStringLiteral("ServiceCall")).size(), 0);
}

// The activity flag of task 5 decides whether the page opens: a closed task with the flag still
// set opens it. Without the flag, or without the detail row, a toast appears instead, with the
// task's notice if it is closed and 成功 if it is open.
void tst_HomeRouting::shake_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("toast");
    QTest::newRow("activity") << "" << true << "";
    QTest::newRow("no activity") << "UPDATE wealth_task_details SET is_activity = 0 WHERE task_id = 5"
                                 << false << "成功";
    QTest::newRow("no task detail") << "DELETE FROM wealth_task_details WHERE task_id = 5" << false << "成功";
    QTest::newRow("task closed") << "UPDATE wealth_tasks SET state = 0, notice = '摇一摇明天开始' WHERE Id = 5"
                                 << true << "";
    QTest::newRow("closed without activity")
        << "UPDATE wealth_tasks SET state = 0, notice = '摇一摇明天开始' WHERE Id = 5; "
           "UPDATE wealth_task_details SET is_activity = 0 WHERE task_id = 5"
        << false << "摇一摇明天开始";
}

void tst_HomeRouting::shake()
{
    QFETCH(QString, change);
    QFETCH(bool, opens);
    QFETCH(QString, toast);
    f->storeLogin(Sandbox::Seed::seller, 0);
    // Runs one statement at a time. The separator is a semicolon followed by a space, so a
    // statement must not contain that pair itself. Skipping empty parts lets the unchanged row run
    // nothing.
    for (const QString &statement : change.split(QStringLiteral("; "), Qt::SkipEmptyParts))
        f->sandbox.server().store().exec(statement);
    QVERIFY(openHome());
    home->ShakeAndShake();
    if (opens) {
        QVERIFY(TestSupport::waitFor([&] { return topName() == u"ShakeActivity"; }));
        return;
    }
    QVERIFY(TestSupport::waitFor([&] { return Kit::Toast::lastText() == toast; }));
    QVERIFY(quiet());
    QCOMPARE(topName(), QString());
}

// Unlike the play-and-earn step, this one leaves the refusal expectation at the default of
// FaultStep.
void tst_HomeRouting::shakeRequestSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    f->storeLogin(Sandbox::Seed::seller, 0);
    QVERIFY(openHome());
    TestSupport::FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.method = QStringLiteral("ActivityMain");
    step.action = QStringLiteral("get_wealth_detail_task");
    step.act = [this] { home->ShakeAndShake(); };
    step.succeeded = [this] { return topName() == u"ShakeActivity"; };
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

// The code column is the reply code to force on get_share_url; empty leaves the server's normal
// answer.
void tst_HomeRouting::partnerRecommendation_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("opens");
    QTest::newRow("0000") << "" << "QDDView";
    QTest::newRow("another code") << "2001" << "";
}

void tst_HomeRouting::partnerRecommendation()
{
    QFETCH(QString, code);
    QFETCH(QString, opens);
    f->storeLogin(Sandbox::Seed::seller, 0);
    QVERIFY(openHome());
    if (!code.isEmpty()) {
        // Added only after the home has filled, so the refusal meets the tap and not the loading.
        Sandbox::Fault refusal;
        refusal.action = QStringLiteral("get_share_url");
        refusal.mode = Sandbox::Fault::Mode::Code;
        refusal.code = code;
        f->sandbox.server().addFault(refusal);
    }
    home->GoClickAction(item(0, 4));
    if (opens.isEmpty()) {
        // The code itself is the toast.
        QVERIFY(TestSupport::waitFor([&] { return Kit::Toast::lastText() == code; }));
        QVERIFY(quiet());
        QCOMPARE(topName(), QString());
        return;
    }
    QVERIFY(TestSupport::waitFor([&] { return topName() == opens; }));
    auto *page = qobject_cast<QDDView *>(f->topPage(home));
    QVERIFY(page);
    // The page serves more than one entry point, and the home must leave this flag unset.
    QVERIFY(!page->isfromDaChuangGuan);
}

// The request is picked out by its action alone; service and method stay at their defaults here,
// unlike in the other two fault tests.
void tst_HomeRouting::partnerRequestSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    f->storeLogin(Sandbox::Seed::seller, 0);
    QVERIFY(openHome());
    TestSupport::FaultStep step;
    step.action = QStringLiteral("get_share_url");
    step.act = [this] { home->GoClickAction(item(0, 4)); };
    step.succeeded = [this] { return topName() == u"QDDView"; };
    // A refusal shows its code; so does the client's stand-in reply for an exchange without a
    // result (its code is "404").
    step.refusal = TestSupport::RefusalNotice::Fixed;
    // For Http500 the expected toast is therefore "404", not "500". The remaining faults expect
    // the code that a default Sandbox::Fault carries.
    const bool standIn = fault == TestSupport::FaultKind::Http500 || fault == TestSupport::FaultKind::NoResult;
    step.refusalText = standIn ? QStringLiteral("404") : Sandbox::Fault().code;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

// What data means depends on the page: a title for ShareRedView and PartnerView, and the address
// and title joined by a line break for OneIndianaView, both taken from the model that item builds.
void tst_HomeRouting::dormantActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("data");
    QTest::newRow("HandRedPacket") << "HandRedPacket" << "ShareRedView" << "我要发红包";
    QTest::newRow("GoOneIndiana") << "GoOneIndiana" << "OneIndianaView"
                                  << "http://example.test/one.html\n一元夺宝";
    QTest::newRow("MyPriends") << "MyPriends" << "PartnerView" << "我的伙伴";
}

void tst_HomeRouting::dormantActions()
{
    QFETCH(QString, action);
    QFETCH(QString, opens);
    QFETCH(QString, data);
    // The summary's seller id gates them: a guest summary gets the login page first.
    f->asGuest();
    QVERIFY(openHome());
    // An action name not matched here falls through to MyPriends, so a new row needs its own
    // branch.
    auto run = [&] {
        if (action == u"HandRedPacket")
            home->HandRedPacket();
        else if (action == u"GoOneIndiana")
            home->GoOneIndiana(item(0));
        else
            home->MyPriends();
    };
    run();
    QVERIFY(TestSupport::waitFor([&] { return topName() == u"LoginView"; }));
    // The login page is closed without being used and the seller is stored directly. The second
    // run uses the same home page, so the seller id has to be looked up at each call and not kept
    // from the opening.
    f->closePagesBut(home);
    f->storeLogin(Sandbox::Seed::seller, 0);
    run();
    QVERIFY(TestSupport::waitFor([&] { return topName() == opens; }));
    QWidget *top = f->topPage(home);
    // The partner page is the user's own (its title), the draw page shows its address and title,
    // the others show what they were given.
    if (auto *partners = qobject_cast<PartnerView *>(top)) {
        QVERIFY(!partners->partnerInfo);
        QCOMPARE(partners->titleLabel->text(), data);
        return;
    }
    if (auto *red = qobject_cast<ShareRedView *>(top)) {
        // The hand-out page, sliding in from the right.
        QCOMPARE(red->showType, qint64(1));
        QCOMPARE(red->titleName, data);
        return;
    }
    if (auto *draw = qobject_cast<OneIndianaView *>(top))
        QCOMPARE(draw->Url + u'\n' + draw->Title, data);
    else
        QCOMPARE(MineFixture::placeholderData(top), data);
}

// Answering false keeps the keyboard focus out of the home's search bar, and the same call has to
// open the search page as its side effect.
void tst_HomeRouting::searchBarOpensSearchWithoutFocus()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    QVERIFY(openHome());
    QVERIFY(!home->searchBarShouldBeginEditing(home->SearchBar));
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<SearchTableView>().isEmpty(); }));
}

// The moc include that follows is required because a class with Q_OBJECT is declared in this
// source file rather than in a header.
MALL_TEST_MAIN(tst_HomeRouting)
#include "tst_HomeRouting.moc"
