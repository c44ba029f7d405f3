/*
 * Checks the root controller's decision rules by feeding plain values to mostly static functions
 * and comparing the results, with no window created. Most tests are pairs: a _data slot fills a
 * table of named rows, and the slot of the same name fetches one row, calls the rule and compares.
 * The tables mix ordinary input with absent, empty, wrongly typed and boundary values, since
 * several rules read loosely typed QVariants. The daily account tests differ in that they run
 * through stored defaults and, in one case, a set clock, so the order of their calls matters. The
 * stores are renewed before each run and the system clock is restored after it.
 */
#include "App/DailyAccountList.h"
#include "TestMain.h"
#include "App/JumpTable.h"
#include "App/LoginKind.h"
#include "App/SplashAdAction.h"
#include "App/SpringButtonRule.h"
#include "App/ActivityFloatButton.h"
#include "Home/Models/NoticeModel.h"
#include "App/TabBarLayout.h"
#include "App/TabSelection.h"
#include "App/UsageLogUpload.h"
#include "App/VersionPrompt.h"
#include "Kit/Clock.h"
#include "Kit/UserDefaults.h"
#include "TestSupport.h"

#include <QTimeZone>
#include <QtTest>

// Lets EdgeInsets serve as a column type in addColumn and QFETCH, which carry values through Qt's
// meta-type system. It has to stand at namespace scope, ahead of the first use in
// tabBarGeometry_data.
Q_DECLARE_METATYPE(Kit::EdgeInsets)

// The root controller's rules that touch no window.
class tst_RootRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test recognises init and cleanup by name and runs them around each test function, and
    // around each row when the function has a table. They are not tests themselves.
    void init();
    void cleanup();
    // A table is tied to its test only by the _data suffix, so both slots must be renamed
    // together. Without its table, a test's QFETCH calls would find no columns to read.
    void loginKinds_data();
    void loginKinds();
    void loginOutcomes_data();
    void loginOutcomes();
    void storedLoginCompleteness_data();
    void storedLoginCompleteness();
    void tabSelection_data();
    void tabSelection();
    void tabBarGeometry_data();
    void tabBarGeometry();
    void jumpTable_data();
    void jumpTable();
    void adTypes_data();
    void adTypes();
    void springButton_data();
    void springButton();
    void floatButtonStaysOnScreen_data();
    void floatButtonStaysOnScreen();
    void versionPrompt_data();
    void versionPrompt();
    void dailyAccountLimitOverSevenAccounts();
    void dailyAccountListIgnoresForeignValues();
    void usageLogIsDue_data();
    void usageLogIsDue();
    void usageLogRecord();
};

void tst_RootRules::init()
{
    // Renewed per row, so the accounts and dates that one daily account test writes to the
    // defaults cannot fill the list of the next.
    TestSupport::freshStores();
}

void tst_RootRules::cleanup()
{
    // The clock setting is static and outlives a test. Undoing it here rather than at the end of
    // the test body matters because a failed QCOMPARE returns from the body at once, while cleanup
    // still runs.
    Kit::Clock::useSystemClock();
}

void tst_RootRules::loginKinds_data()
{
    // The values streamed into each row must follow the order and the types of these columns,
    // since Qt Test matches them by position.
    QTest::addColumn<QVariant>("kind");
    QTest::addColumn<QString>("usertype"); // null: the current credentials stay
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("pwd");
    QTest::newRow("0 phone") << QVariant(0) << "0"
                             << "13800000001"
                             << "MD5";
    QTest::newRow("0 as text") << QVariant("0") << "0"
                               << "13800000001"
                               << "MD5";
    QTest::newRow("1 wechat") << QVariant(1) << "2"
                              << "union"
                              << "openid";
    QTest::newRow("2 qq: open id twice") << QVariant(2) << "3"
                                         << "openid"
                                         << "openid";
    // The user name is expected to be empty but not null. A null usertype is what marks the rows
    // without credentials, so the two kinds of empty text must not be mixed up in this table.
    QTest::newRow("3 weibo: empty name") << QVariant(3) << "4"
                                         << ""
                                         << "union";
    QTest::newRow("4 none") << QVariant(4) << QString() << QString() << QString();
    QTest::newRow("-1 none") << QVariant(-1) << QString() << QString() << QString();
    // An empty text, a word and an absent value all give 0 from QVariant::toInt, the same number
    // as the phone login. These rows require the rule to notice the failed conversion instead of
    // treating such input as kind 0.
    QTest::newRow("empty none") << QVariant("") << QString() << QString() << QString();
    QTest::newRow("words none") << QVariant("qq") << QString() << QString() << QString();
    QTest::newRow("absent none") << QVariant() << QString() << QString() << QString();
}

void tst_RootRules::loginKinds()
{
    QFETCH(QVariant, kind);
    QFETCH(QString, usertype);
    QFETCH(QString, username);
    QFETCH(QString, pwd);
    LoginKind::Stored stored;
    // Every source field gets a distinct value where possible, so a row shows which field ended up
    // in which place. Kind 1, for example, must yield "union" as the name and "openid" as Pwd, and
    // swapping them would fail.
    stored.Sellerid = 1001;
    stored.mall_phone = QStringLiteral("13800000001");
    stored.mall_md5_password = QStringLiteral("MD5");
    stored.unionId = QStringLiteral("union");
    stored.WXOpenid = QStringLiteral("openid");
    stored.JoinInTYPE = kind;
    const auto info = LoginKind::headerInfoFor(stored);
    // Rows with a null usertype expect no header info at all. Returning here also keeps the checks
    // below from dereferencing an empty result.
    if (usertype.isNull()) {
        QVERIFY(!info);
        return;
    }
    QVERIFY(info);
    QCOMPARE(info->usertype, usertype);
    QCOMPARE(info->username, username);
    // QString equality treats null and empty as the same, so the comparison above would accept a
    // null name. This line makes the difference count, which the weibo row depends on.
    QVERIFY(!info->username.isNull());
    QCOMPARE(info->Pwd, pwd);
    QCOMPARE(info->key, QStringLiteral("versionCode=162;clienttype=ios"));
}

void tst_RootRules::loginOutcomes_data()
{
    QTest::addColumn<bool>("succ");
    QTest::addColumn<bool>("networkError");
    QTest::addColumn<bool>("replied");
    QTest::addColumn<QString>("code");
    // The outcome travels as an int, here and in the ad table, so the enum needs no meta-type
    // registration. The price is that a failure prints numbers instead of names.
    QTest::addColumn<int>("outcome");
    QTest::newRow("logged in") << true << false << true << "0000"
                               << int(LoginKind::Outcome::LoggedIn);
    QTest::newRow("wrong login") << false << false << true << "1001"
                                 << int(LoginKind::Outcome::Refused);
    // A reply that carries an error code still counts as an answer: the host was reached and said
    // no, so the outcome is Refused and not Unanswered.
    QTest::newRow("credentials refused (fault)")
        << false << false << true << "404" << int(LoginKind::Outcome::Refused);
    QTest::newRow("host unreachable")
        << false << true << false << "" << int(LoginKind::Outcome::Unanswered);
    // Differs from the row above only in networkError being false. A missing reply is therefore
    // enough for Unanswered, even when no network error was reported.
    QTest::newRow("timed out") << false << false << false << ""
                               << int(LoginKind::Outcome::Unanswered);
}

void tst_RootRules::loginOutcomes()
{
    QFETCH(bool, succ);
    QFETCH(bool, networkError);
    QFETCH(bool, replied);
    QFETCH(QString, code);
    QFETCH(int, outcome);
    QCOMPARE(int(LoginKind::outcomeOf(succ, networkError, replied, code)), outcome);
}

void tst_RootRules::storedLoginCompleteness_data()
{
    QTest::addColumn<QVariant>("seller");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("digest");
    QTest::addColumn<QVariant>("kind");
    QTest::addColumn<bool>("complete");
    QTest::newRow("complete") << QVariant(1001) << "138"
                              << "D" << QVariant(0) << true;
    // The seller number may be stored as a number or as text, and both forms count as present.
    QTest::newRow("seller as text") << QVariant("1001") << "138"
                                    << "D" << QVariant(0) << true;
    QTest::newRow("no seller") << QVariant() << "138"
                               << "D" << QVariant(0) << false;
    // Zero counts as no seller, just like an absent value.
    QTest::newRow("seller 0") << QVariant(0) << "138"
                              << "D" << QVariant(0) << false;
    QTest::newRow("no phone") << QVariant(1001) << ""
                              << "D" << QVariant(0) << false;
    // A digest of blanks only is treated as missing, so a plain isEmpty test would not be enough
    // to satisfy this row.
    QTest::newRow("blank digest") << QVariant(1001) << "138"
                                  << "  " << QVariant(0) << false;
    // Kind 0 is a valid login kind, as the first row shows, so completeness cannot be judged by
    // the kind being non-zero. Only an empty or absent kind makes the record incomplete.
    QTest::newRow("empty kind") << QVariant(1001) << "138"
                                << "D" << QVariant("") << false;
    QTest::newRow("no kind") << QVariant(1001) << "138"
                             << "D" << QVariant() << false;
}

void tst_RootRules::storedLoginCompleteness()
{
    QFETCH(QVariant, seller);
    QFETCH(QString, phone);
    QFETCH(QString, digest);
    QFETCH(QVariant, kind);
    QFETCH(bool, complete);
    LoginKind::Stored stored;
    stored.Sellerid = seller;
    stored.mall_phone = phone;
    stored.mall_md5_password = digest;
    stored.JoinInTYPE = kind;
    QCOMPARE(LoginKind::isComplete(stored), complete);
}

void tst_RootRules::tabSelection_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("guest");
    QTest::addColumn<int>("taskId");
    QTest::addColumn<int>("pageTag");
    QTest::addColumn<bool>("rebuilt");
    QTest::addColumn<QString>("refresh");
    QTest::addColumn<bool>("login");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<int>("novice");
    QTest::addColumn<bool>("noviceNow");
    QTest::newRow("home") << 100 << false << 0 << 1000001 << false << "" << false << "FirstPage"
                          << 0 << false;
    // Task ids are filtered per tab: in these rows home passes on 2 but drops 3, play-earn passes
    // on 5 but drops 7, and mine passes on 8. A dropped id comes back as 0.
    QTest::newRow("home task 2") << 100 << true << 2 << 1000001 << false << "" << false
                                 << "FirstPage" << 2 << false;
    QTest::newRow("home ignores task 3")
        << 100 << false << 3 << 1000001 << false << "" << false << "FirstPage" << 0 << false;
    QTest::newRow("plaza") << 101 << true << 0 << 1000002 << false << "" << false
                           << "PlayGroundView" << 0 << false;
    QTest::newRow("play-earn task 5")
        << 102 << false << 5 << 1000003 << false << "HomePageViewRefresh" << false
        << "PlayAndEarnView" << 5 << false;
    QTest::newRow("play-earn ignores task 7")
        << 102 << false << 7 << 1000003 << false << "HomePageViewRefresh" << false
        << "PlayAndEarnView" << 0 << false;
    QTest::newRow("cart rebuilt") << 103 << true << 0 << 1000004 << true << "" << false
                                  << "MyShoppingCartView" << 0 << false;
    QTest::newRow("mine") << 104 << false << 0 << 1000005 << false << "RefreshMineView" << false
                          << "Mine" << 0 << false;
    // The one row that expects the novice task to be shown at once. Home and play-earn also report
    // their task, but with showsNoviceTaskNow false.
    QTest::newRow("mine task 8") << 104 << false << 8 << 1000005 << false << "RefreshMineView"
                                 << false << "Mine" << 8 << true;
    // A guest on this tab gets the login page, and no page name is logged. The page tag and the
    // refresh notification are still the same as for a logged-in user.
    QTest::newRow("mine for the guest")
        << 104 << true << 0 << 1000005 << false << "RefreshMineView" << true << "" << 0 << false;
    // Tag 105 lies just past the five tabs 100 to 104, and is expected to give page tag 0.
    QTest::newRow("no tab") << 105 << false << 0 << 0 << false << "" << false << "" << 0 << false;
}

void tst_RootRules::tabSelection()
{
    QFETCH(int, tag);
    QFETCH(bool, guest);
    QFETCH(int, taskId);
    QFETCH(int, pageTag);
    QFETCH(bool, rebuilt);
    QFETCH(QString, refresh);
    QFETCH(bool, login);
    QFETCH(QString, logged);
    QFETCH(int, novice);
    QFETCH(bool, noviceNow);
    const TabSelection s = TabSelection::forTag(tag, guest, taskId);
    QCOMPARE(s.pageTag, pageTag);
    // The index is derived from the tag, so it needs no column: tag 103 gives 3, while a row with
    // page tag 0 expects -1.
    QCOMPARE(s.index, pageTag ? tag - 100 : -1);
    QCOMPARE(s.rebuiltEachTime, rebuilt);
    QCOMPARE(s.refreshNotification, refresh);
    QCOMPARE(s.showsLoginPage, login);
    // Tied to the login flag alone. The row without a tab therefore expects the buttons in front
    // as well, because it shows no login page.
    QCOMPARE(s.buttonsToFront, !login);
    QCOMPARE(s.loggedPageName, logged);
    QCOMPARE(s.noviceTask, novice);
    QCOMPARE(s.showsNoviceTaskNow, noviceNow);
}

void tst_RootRules::tabBarGeometry_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<double>("top");
    QTest::addColumn<Kit::EdgeInsets>("image");
    QTest::addColumn<Kit::EdgeInsets>("cartTitle");
    QTest::addColumn<Kit::EdgeInsets>("otherTitle");
    // The expected top is the screen height less the bar's 49 points: 480 - 49 = 431, and likewise
    // 519, 618 and 687 for the other rows.
    QTest::newRow("480") << QSizeF(320, 480) << 431.0 << Kit::EdgeInsetsMake(-15, 20, 0, 10)
                         << Kit::EdgeInsetsMake(0, -22, -30, -2)
                         << Kit::EdgeInsetsMake(0, -24, -30, 0);
    // Has the same insets as the 480 row, although the height differs. The insets change only from
    // 667 on, and they are looked up by height, not by width.
    QTest::newRow("568") << QSizeF(320, 568) << 519.0 << Kit::EdgeInsetsMake(-15, 20, 0, 10)
                         << Kit::EdgeInsetsMake(0, -22, -30, -2)
                         << Kit::EdgeInsetsMake(0, -24, -30, 0);
    QTest::newRow("667") << QSizeF(375, 667) << 618.0 << Kit::EdgeInsetsMake(-15, 20, 0, 10)
                         << Kit::EdgeInsetsMake(0, -18, -30, 7)
                         << Kit::EdgeInsetsMake(0, -20, -30, 5);
    QTest::newRow("736") << QSizeF(414, 736) << 687.0 << Kit::EdgeInsetsMake(-15, 25, 0, 20)
                         << Kit::EdgeInsetsMake(0, -18, -30, 8)
                         << Kit::EdgeInsetsMake(0, -20, -30, 10);
}

void tst_RootRules::tabBarGeometry()
{
    QFETCH(QSizeF, screen);
    QFETCH(double, top);
    QFETCH(Kit::EdgeInsets, image);
    QFETCH(Kit::EdgeInsets, cartTitle);
    QFETCH(Kit::EdgeInsets, otherTitle);
    QCOMPARE(TabBarLayout::m_height(screen.height()), top);
    // Five buttons share the width equally. On a 320 point screen each is 64 wide, so button 3
    // starts at x = 192.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(TabBarLayout::buttonFrame(i, screen.width(), screen.height()),
                 QRectF(i * screen.width() / 5, top, screen.width() / 5, 49));
    // The insets are compared with QVERIFY, which prints only the expression on failure. The row
    // name then tells which screen height went wrong.
    QVERIFY(TabBarLayout::imageInsets(screen.height()) == image);
    QVERIFY(TabBarLayout::titleInsets(TabBarLayout::Cart, screen.height()) == cartTitle);
    QVERIFY(TabBarLayout::titleInsets(TabBarLayout::Mine, screen.height()) == otherTitle);
    // The notice mark is placed relative to the right edge of the first button: at width 375 that
    // edge is 75, so x is 55.
    QCOMPARE(TabBarLayout::noticeFrame(screen.width()), QRectF(screen.width() / 5 - 20, 5, 8, 8));
}

void tst_RootRules::jumpTable_data()
{
    QTest::addColumn<int>("typeId");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("shake");
    QTest::newRow("0") << 0 << 4 << false;
    QTest::newRow("1") << 1 << 4 << false;
    QTest::newRow("5") << 5 << 4 << false;
    QTest::newRow("6") << 6 << 0 << false;
    // Ids 7 and 8 lead to the same tab index 3, and only 7 also opens the shake activity. The two
    // functions must be checked together to tell these ids apart.
    QTest::newRow("7 shake") << 7 << 3 << true;
    QTest::newRow("8 sign-in") << 8 << 3 << false;
    // -1 means that the id belongs to no tab. Ids just past the handled range and far beyond it
    // are both covered.
    QTest::newRow("9") << 9 << -1 << false;
    QTest::newRow("111") << 111 << -1 << false;
}

void tst_RootRules::jumpTable()
{
    QFETCH(int, typeId);
    QFETCH(int, tab);
    QFETCH(bool, shake);
    QCOMPARE(JumpTable::tabIndexFor(typeId), tab);
    QCOMPARE(JumpTable::opensShakeActivity(typeId), shake);
}

void tst_RootRules::adTypes_data()
{
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<int>("action");
    QTest::newRow("1") << QVariant(1) << int(SplashAdAction::GoodsPage);
    // The ad type is accepted as text too, as long as it reads as a number; the words row shows
    // that other text leads to None.
    QTest::newRow("2 text") << QVariant("2") << int(SplashAdAction::WebPage);
    QTest::newRow("3") << QVariant(3) << int(SplashAdAction::PartnerPage);
    QTest::newRow("4") << QVariant(4) << int(SplashAdAction::NoviceTask);
    // The handled numbers have gaps, so an unlisted type in the middle of the range must give None
    // and not a neighbouring action.
    QTest::newRow("5 nothing") << QVariant(5) << int(SplashAdAction::None);
    QTest::newRow("7") << QVariant(7) << int(SplashAdAction::LevelChallenge);
    QTest::newRow("8") << QVariant(8) << int(SplashAdAction::BigRotary);
    QTest::newRow("10") << QVariant(10) << int(SplashAdAction::SpringParty);
    QTest::newRow("absent") << QVariant() << int(SplashAdAction::None);
    QTest::newRow("words") << QVariant("ten") << int(SplashAdAction::None);
}

void tst_RootRules::adTypes()
{
    QFETCH(QVariant, type);
    QFETCH(int, action);
    QCOMPARE(int(SplashAdAction::forType(type)), action);
}

void tst_RootRules::springButton_data()
{
    QTest::addColumn<QVariant>("typeId"); // invalid: no notice
    QTest::addColumn<QVariant>("flag");
    QTest::addColumn<bool>("shows");
    QTest::newRow("kind 4, flag 0") << QVariant(4) << QVariant(0) << true;
    // Number types are interchangeable here: a real 4.0 and a 64-bit 0 match like plain ints.
    // Texts with the same digits do not, as the rows below show, which is stricter than the ad
    // type rule.
    QTest::newRow("kind 4 as a real number") << QVariant(4.0) << QVariant(qint64(0)) << true;
    QTest::newRow("flag 1: after a tap") << QVariant(4) << QVariant(1) << false;
    // An unset flag is not the same as 0, although QVariant::toInt gives 0 for both. The button
    // appears only once a 0 has actually been stored.
    QTest::newRow("flag never set") << QVariant(4) << QVariant() << false;
    QTest::newRow("flag a text") << QVariant(4) << QVariant(QStringLiteral("0")) << false;
    QTest::newRow("kind 4 as a text") << QVariant(QStringLiteral("4")) << QVariant(0) << false;
    QTest::newRow("another kind") << QVariant(3) << QVariant(0) << false;
    QTest::newRow("no notice") << QVariant() << QVariant(0) << false;
}

void tst_RootRules::springButton()
{
    QFETCH(QVariant, typeId);
    QFETCH(QVariant, flag);
    std::shared_ptr<NoticeModel> notice;
    // An invalid type id stands for having no notice at all, so the pointer stays null and the
    // rule must cope with that.
    if (typeId.isValid()) {
        notice = std::make_shared<NoticeModel>();
        notice->TypeID = typeId;
    }
    // QTEST compares the result with the named column of the current row, so that column needs no
    // QFETCH.
    QTEST(SpringButtonRule::shows(notice, flag), "shows");
}

void tst_RootRules::floatButtonStaysOnScreen_data()
{
    QTest::addColumn<QPointF>("wanted");
    QTest::addColumn<QPointF>("kept");
    QTest::newRow("inside") << QPointF(100, 200) << QPointF(100, 200);
    QTest::newRow("past the left and top") << QPointF(-30, -5) << QPointF(0, 0);
    // The limit is the screen size less the button size: 375 - 60 = 315 and 667 - 60 = 607. The
    // position is thus the button's top left corner, and the whole button stays visible.
    QTest::newRow("past the right and bottom") << QPointF(400, 700) << QPointF(315, 607);
}

void tst_RootRules::floatButtonStaysOnScreen()
{
    QFETCH(QPointF, wanted);
    QTEST(ActivityFloatButton::keptOnScreen(wanted, QSizeF(60, 60), QSizeF(375, 667)), "kept");
}

void tst_RootRules::versionPrompt_data()
{
    QTest::addColumn<QVariant>("reply");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<QStringList>("buttons");
    // The valid baseline. Each failing row changes one thing in it or in the envelope around it,
    // so a failure points to a single condition.
    const QVariantMap data { { "url", "http://x/app" },
                             { "describe", "修复" },
                             { "isdown", 1 },
                             { "isupdate", 0 } };
    auto reply = [](const QString &code, const QVariant &d) {
        return QVariant(QVariantMap { { "Code", code }, { "Message", "" }, { "Data", d } });
    };
    // Returns a changed copy and leaves the baseline alone. An invalid QVariant means that the key
    // is removed, which is how the rows for missing fields are made.
    auto with = [&data](const QString &key, const QVariant &value) {
        QVariantMap changed = data;
        if (value.isValid())
            changed[key] = value;
        else
            changed.remove(key);
        return changed;
    };
    const QStringList two { "立即更新", "稍后再说" };
    QTest::newRow("optional") << reply("0000", data) << true << false << two;
    QTest::newRow("forced, as text") << reply("0000", with("isupdate", "1")) << true << true
                                     << QStringList { "立即更新" };
    // Only the value 1 forces the update. Testing for any non-zero value would wrongly drop the
    // second button here.
    QTest::newRow("isupdate 2 is not forced")
        << reply("0000", with("isupdate", 2)) << true << false << two;
    // Both flags are required: without either the reply makes no record and no prompt.
    QTest::newRow("no isdown") << reply("0000", with("isdown", QVariant())) << false << false
                               << QStringList();
    QTest::newRow("no isupdate") << reply("0000", with("isupdate", QVariant())) << false
                                 << false << QStringList();
    // A variant holding nullptr is valid, so the helper keeps the key and stores a null under it.
    // This covers a field that is present but null, as opposed to one that is missing.
    QTest::newRow("null isupdate")
        << reply("0000", with("isupdate", QVariant::fromValue(nullptr))) << false << false
        << QStringList();
    QTest::newRow("isdown not a number")
        << reply("0000", with("isdown", "soon")) << false << false << QStringList();
    QTest::newRow("no url") << reply("0000", with("url", QVariant())) << false << false
                            << QStringList();
    QTest::newRow("blank url") << reply("0000", with("url", " ")) << false << false
                               << QStringList();
    QTest::newRow("url an object")
        << reply("0000", with("url", QVariantMap { { "a", 1 } })) << false << false
        << QStringList();
    QTest::newRow("other code") << reply("1001", data) << false << false << QStringList();
    QTest::newRow("empty data") << reply("0000", QVariantMap()) << false << false << QStringList();
    QTest::newRow("data a list") << reply("0000", QVariantList { data }) << false << false
                                 << QStringList();
    QTest::newRow("no reply") << QVariant() << false << false << QStringList();
    // Data may also arrive as JSON text and must be parsed first. The row has isdown 0 and still
    // expects a prompt, so that flag has to be present but its value does not suppress the prompt.
    QTest::newRow("data as json text")
        << reply("0000", QStringLiteral("{\"url\":\"http://x\",\"isdown\":0,\"isupdate\":1}"))
        << true << true << QStringList { "立即更新" };
    QTest::newRow("json text without isupdate")
        << reply("0000", QStringLiteral("{\"url\":\"http://x\",\"isdown\":0}")) << false
        << false << QStringList();
}

void tst_RootRules::versionPrompt()
{
    QFETCH(QVariant, reply);
    QFETCH(bool, shown);
    QFETCH(bool, forced);
    QFETCH(QStringList, buttons);
    const std::optional<VersionPrompt> prompt = VersionPrompt::fromReply(reply);
    QCOMPARE(prompt.has_value(), shown);
    // For rows without a prompt, the forced and buttons columns are mere fillers, and reading the
    // empty optional would be undefined behaviour.
    if (!prompt)
        return;
    QCOMPARE(prompt->forced(), forced);
    // The tag tells the two kinds of prompt apart, so it must change together with the forced flag
    // and the number of buttons.
    QCOMPARE(prompt->tag(), forced ? 10009 : 10010);
    QCOMPARE(prompt->buttons(), buttons);
}

void tst_RootRules::dailyAccountLimitOverSevenAccounts()
{
    // The zone is given explicitly so that the result does not depend on the machine. At UTC+8 the
    // clock crosses midnight during this test, whereas the UTC date would stay on the 31st, from
    // 15:30 to 16:30.
    const QTimeZone beijing(8 * 3600);
    Kit::Clock::setNow(QDateTime(QDate(2016, 12, 31), QTime(23, 30), beijing));
    const QStringList sellers { "10", "1001", "1002", "1003", "1004", "1005", "1006" };
    QList<bool> accepted;
    for (const QString &seller : sellers) {
        // The test calls this before every check, also for accounts seen earlier. Keep the pair in
        // this order for each seller, because the expected results are defined for that sequence.
        DailyAccountList::GetloginedMoblie(seller);
        accepted.append(DailyAccountList::CheckMobileCount(seller));
    }
    // Six accounts fit into one day, so the seventh, 1006, is the first to be turned away.
    QCOMPARE(accepted, (QList<bool> { true, true, true, true, true, true, false }));
    // Accepted accounts stay accepted the same day; the list never grows past six.
    DailyAccountList::GetloginedMoblie("1001");
    QVERIFY(DailyAccountList::CheckMobileCount("1001"));
    // Trying again does not help a refused account on the same day; 1006 stays out until the date
    // changes.
    DailyAccountList::GetloginedMoblie("1006");
    QVERIFY(!DailyAccountList::CheckMobileCount("1006"));
    Kit::UserDefaults &defaults = Kit::UserDefaults::standardUserDefaults();
    QCOMPARE(defaults.arrayForKey("NowMobile").size(), 6);
    QCOMPARE(defaults.stringForKey("Date"), QStringLiteral("20161231"));
    // An entry is the seller id followed directly by the day: "10" and "20161231" give
    // "1020161231".
    QCOMPARE(defaults.arrayForKey("NowMobile").first().toString(), QStringLiteral("1020161231"));

    // The next day (the calendar year changes with it) the list starts again.
    Kit::Clock::advance(3600 * 1000);
    // The account refused an hour earlier is now accepted. The stored list then holds this one
    // entry, so the six from the day before were dropped and not merely ignored.
    DailyAccountList::GetloginedMoblie("1006");
    QVERIFY(DailyAccountList::CheckMobileCount("1006"));
    QCOMPARE(defaults.stringForKey("Date"), QStringLiteral("20170101"));
    QCOMPARE(defaults.arrayForKey("NowMobile"), QVariantList { "100620170101" });
}

void tst_RootRules::dailyAccountListIgnoresForeignValues()
{
    Kit::UserDefaults &defaults = Kit::UserDefaults::standardUserDefaults();
    // Stores today's date so that the list is not simply reset because of a new day. The rule has
    // to deal with the text under NowMobile itself.
    defaults.setObject(DailyAccountList::today(), "Date");
    defaults.setObject(QStringLiteral("not a list"), "NowMobile");
    DailyAccountList::GetloginedMoblie("1001");
    QVERIFY(DailyAccountList::CheckMobileCount("1001"));
    // The foreign text is replaced by a proper list that holds just the account added here.
    QCOMPARE(defaults.arrayForKey("NowMobile").size(), 1);
}

void tst_RootRules::usageLogIsDue_data()
{
    QTest::addColumn<int>("net");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QVariant>("last");
    QTest::addColumn<bool>("due");
    // Times are written as year, month, day and hour. The interval is inclusive: 18 - 12 = 6 hours
    // is due, while 5 is not.
    QTest::newRow("six hours later") << 5 << "2016123118" << QVariant("2016123112") << true;
    QTest::newRow("five hours later") << 5 << "2016123117" << QVariant("2016123112") << false;
    // The same times as the first row, but with net value 4 instead of 5. The network alone is
    // enough to hold the upload back.
    QTest::newRow("mobile network") << 4 << "2016123118" << QVariant("2016123112") << false;
    QTest::newRow("never written") << 5 << "2016123118" << QVariant() << true;
    QTest::newRow("afternoon counts in 24 hours")
        << 5 << "2016123114" << QVariant("2016123108") << true;
    // Only one hour has passed, yet the upload is due. The result agrees with subtracting the
    // stamps as plain numbers, 2017010100 - 2016123123 = 886977, and not with measuring elapsed
    // time, so a change to real date arithmetic would alter this row.
    QTest::newRow("new year") << 5 << "2017010100" << QVariant("2016123123") << true;
    // The last stamp may be stored as a 64-bit number instead of text. The difference is 5, so the
    // row also shows that the number is really read and not taken as missing.
    QTest::newRow("number stored") << 5 << "2016123118" << QVariant(qint64(2016123113)) << false;
}

void tst_RootRules::usageLogIsDue()
{
    QFETCH(int, net);
    QFETCH(QString, now);
    QFETCH(QVariant, last);
    QFETCH(bool, due);
    QCOMPARE(UsageLogUpload::isDue(net, now, last), due);
}

void tst_RootRules::usageLogRecord()
{
    // Only some fields are set, so that the record shows both how filled fields are renamed and
    // what happens to the untouched ones.
    UserBehaviorInfo row;
    row.ID = "7";
    row.sellerID = "1001";
    row.mobileModel = "iPhone 6";
    row.sreenSize = "375*667";
    row.netStats = "5";
    row.currentCountry = "中国移动";
    row.page = "Mine";
    const QVariantMap params = UsageLogUpload::params({ row }, "1001");
    QCOMPARE(params.value("sellerAction").toString(), QStringLiteral("seller_set_infologs"));
    QCOMPARE(params.value("seller_id").toString(), QStringLiteral("1001"));
    // value(0) gives an invalid variant for an empty list, so a lost row shows up as a failed size
    // comparison below and not as an out-of-range access.
    const QVariantMap record = params.value("content").toList().value(0).toMap();
    QCOMPARE(record.size(), 21);
    // Keys are compared letter by letter, including unusual spellings such as sreen_size. Several
    // differ from the field they come from: netStats goes out as network_type and currentCountry
    // as service_providers_name.
    QCOMPARE(record.value("sreen_size").toString(), QStringLiteral("375*667"));
    QCOMPARE(record.value("network_type").toString(), QStringLiteral("5"));
    QCOMPARE(record.value("service_providers_name").toString(), QStringLiteral("中国移动"));
    // The test sets no brand on the row, yet the record must carry this one.
    QCOMPARE(record.value("brand").toString(), QStringLiteral("iPhone"));
    QCOMPARE(record.value("page").toString(), QStringLiteral("Mine"));
    // Values the row lacks go as empty texts, never as nulls.
    QVERIFY(!record.value("imei").toString().isNull());
    // Equality alone would also accept a null text, hence the separate check above. That check
    // fails for a missing key too, since the text of an invalid variant is null.
    QCOMPARE(record.value("imei").toString(), QString(""));
    QCOMPARE(UsageLogUpload::params({}, "10").value("content").toList().size(), 0);
}

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file; its
// meta-object code, through which Qt Test finds the slots, is compiled as part of this source.
MALL_TEST_MAIN(tst_RootRules)
#include "tst_RootRules.moc"
