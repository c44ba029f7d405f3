/*
 * Checks the rules behind the personal centre by calling them directly, with no page or server. A
 * slot ending in _data lists inputs with expected results; the slot of the same name fetches one
 * row, calls the rule and compares. Where a rule may give no answer, the table writes a null
 * QString and the test expects an empty optional. Replies are built by hand as QVariant maps, so
 * the tables also show which malformed shapes the rules must cope with. The row model comes last
 * and ties seller type, row order and handler names together.
 */
#include "Account/CertificationStatus.h"
#include "TestMain.h"
#include "Account/LevelStripRule.h"
#include "Account/MineAmountText.h"
#include "Account/MineBadgeRules.h"
#include "Account/MineRowModel.h"
#include "Account/ShopLinkRule.h"
#include "Account/SignInRules.h"
#include "Shop/Setup/Models/ShopInfoModel.h"

#include <QtTest>

// The personal centre's rules without a window: amounts, badges, the level strip, the sign-in
// pill, shop links, certification texts and the row model by seller type.
class tst_MineRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a _data slot with its test by name alone, so both must be renamed together.
    // signInPill() and rowDetails() have no table and run once.
    void amounts_data();
    void amounts();
    void unreadBadge_data();
    void unreadBadge();
    void orderBadge_data();
    void orderBadge();
    void cartQuantity_data();
    void cartQuantity();
    void levelStrip_data();
    void levelStrip();
    void signInPill();
    void signInReply_data();
    void signInReply();
    void shopLinks_data();
    void shopLinks();
    void certification_data();
    void certification();
    void rowModel_data();
    void rowModel();
    void rowDetails();
};

// Text that is no number and a missing value both fall back to zero. A negative amount keeps its
// minus sign, placed after the currency mark.
void tst_MineRules::amounts_data()
{
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<QString>("yuan");
    QTest::newRow("12.5") << QVariant(12.5) << "￥12.50";
    QTest::newRow("whole") << QVariant(3) << "￥3.00";
    QTest::newRow("text") << QVariant("36.20") << "￥36.20";
    // Through single precision 16777217.01 would show as 16777216.00.
    QTest::newRow("large exact") << QVariant("16777217.01") << "￥16777217.01";
    QTest::newRow("no amount") << QVariant("abc") << "￥0.00";
    QTest::newRow("missing") << QVariant() << "￥0.00";
    QTest::newRow("negative") << QVariant(-0.05) << "￥-0.05";
}

// mid(1) drops the currency mark, which is one UTF-16 unit, so one column covers both forms:
// ￥12.50 must give 12.50 from plain().
void tst_MineRules::amounts()
{
    QFETCH(QVariant, amount);
    QFETCH(QString, yuan);
    QCOMPARE(MineAmountText::yuan(amount), yuan);
    QCOMPARE(MineAmountText::plain(amount), yuan.mid(1));
}

// The three counts are added before the badge decides: 1 + 1 + 2 shows 4. A total of 0 hides it,
// and so does an offline count of -1 on its own.
void tst_MineRules::unreadBadge_data()
{
    QTest::addColumn<int>("push");
    QTest::addColumn<int>("chat");
    QTest::addColumn<qint64>("offline");
    QTest::addColumn<QString>("text"); // null: hidden
    QTest::newRow("nothing") << 0 << 0 << qint64(0) << QString();
    QTest::newRow("offline alone") << 0 << 0 << qint64(3) << "3";
    QTest::newRow("push and chat") << 2 << 1 << qint64(0) << "3";
    QTest::newRow("all three") << 1 << 1 << qint64(2) << "4";
    QTest::newRow("negative offline") << 0 << 0 << qint64(-1) << QString();
}

void tst_MineRules::unreadBadge()
{
    QFETCH(int, push);
    QFETCH(int, chat);
    QFETCH(qint64, offline);
    QFETCH(QString, text);
    const auto badge = MineBadgeRules::unreadBadge(push, chat, offline);
    // An empty literal could not stand for a hidden badge: isNull() is false for it, and the test
    // would then expect a badge with empty text.
    QCOMPARE(badge.has_value(), !text.isNull());
    if (badge)
        QCOMPARE(*badge, text);
}

// Counts arrive as QVariant, so the number 5 and the text 5 must give the same badge, while zero,
// negative, unreadable and missing counts give none.
void tst_MineRules::orderBadge_data()
{
    QTest::addColumn<QVariant>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << QVariant(0) << QString();
    QTest::newRow("negative") << QVariant(-2) << QString();
    QTest::newRow("five") << QVariant(5) << "5";
    QTest::newRow("text five") << QVariant("5") << "5";
    QTest::newRow("junk") << QVariant("abc") << QString();
    QTest::newRow("missing") << QVariant() << QString();
}

void tst_MineRules::orderBadge()
{
    QFETCH(QVariant, count);
    QFETCH(QString, text);
    const auto badge = MineBadgeRules::orderBadge(count);
    QCOMPARE(badge.has_value(), !text.isNull());
    if (badge)
        QCOMPARE(*badge, text);
    QVERIFY(MineBadgeRules::showsPocketMoneyDot(1));
    QVERIFY(!MineBadgeRules::showsPocketMoneyDot(2));
}

// A reply holds groups and a group holds lines, so the sum runs over two levels: (2 + 1) + 3 = 6
// in the first row. Without the success message the same groups count as 0.
void tst_MineRules::cartQuantity_data()
{
    QTest::addColumn<QVariantMap>("reply");
    QTest::addColumn<int>("quantity");
    auto line = [](const QVariant &n) { return QVariantMap { { QStringLiteral("number"), n } }; };
    const QVariantList groups { QVariantList { line(2), line(1) }, QVariantList { line(3) } };
    QTest::newRow("two groups") << QVariantMap { { "Message", "成功" }, { "Data", groups } } << 6;
    QTest::newRow("not success") << QVariantMap { { "Message", "失败" }, { "Data", groups } } << 0;
    QTest::newRow("empty") << QVariantMap { { "Message", "成功" }, { "Data", QVariantList() } }
                           << 0;
    // -4 + 1 = -3 is raised to 0. The explicit QVariant keeps the group as one element of the
    // outer list; braces round a lone QVariantList may be taken as a copy of it, which would lose
    // a level.
    QTest::newRow("negative sum") << QVariantMap {
        { "Message", "成功" }, { "Data", QVariantList { QVariant(QVariantList { line(-4), line(1) }) } }
    } << 0;
    // Nothing here counts: x is no number, y is not a line, 7 is not a group, and line(2) stands
    // where a group belongs, so its 2 is left out.
    QTest::newRow("junk lines") << QVariantMap {
        { "Message", "成功" },
        { "Data", QVariantList { QVariantList { line("x"), QString("y") }, 7, line(2) } }
    } << 0;
    // The lines add up to 2000000000, yet 2000000 is expected: the rule limits large numbers
    // instead of passing them on.
    QTest::newRow("huge numbers") << QVariantMap {
        { "Message", "成功" }, { "Data", QVariantList { QVariant(QVariantList { line(1e9), line(1e9) }) } }
    } << 2000000;
}

void tst_MineRules::cartQuantity()
{
    QFETCH(QVariantMap, reply);
    QFETCH(int, quantity);
    QCOMPARE(MineBadgeRules::cartQuantity(reply), quantity);
}

// The centred positions fit a width of 40 for the caption block and 15 per icon. Two icons make
// 70, so the caption starts at (187.5 - 70) / 2 = 58.75; no icons give (187.5 - 40) / 2 = 73.75.
// The first icon sits 30 after the caption's start, the next one 15 further on.
void tst_MineRules::levelStrip_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("leveldis");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<bool>("caption");
    QTest::addColumn<double>("captionX");
    QTest::addColumn<QStringList>("icons");
    QTest::addColumn<QList<double>>("iconX");
    QTest::addColumn<QString>("grade");
    // Strip 187.5 wide (half a 375-point screen).
    QTest::newRow("seller 12") << 0 << "12" << true << true << 58.75
                               << QStringList { "SmallB1", "SmallB2" }
                               << QList<double> { 88.75, 103.75 } << QString();
    QTest::newRow("seller empty") << 0 << "" << true << true << 73.75 << QStringList()
                                  << QList<double>() << QString();
    QTest::newRow("merchant 34") << 1 << "34" << true << true << 58.75
                                 << QStringList { "ShopLevel3", "ShopLevel4" }
                                 << QList<double> { 88.75, 103.75 } << QString();
    // The grade text takes 60 more: 40 + 15 + 60 = 115, and (187.5 - 115) / 2 = 36.25.
    QTest::newRow("promoter 3") << 3 << "3" << true << true << 36.25 << QStringList { "TuiGuang3" }
                                << QList<double> { 66.25 } << "铜牌推广";
    // Grade 8 has no name, but room for one is still reserved, so the positions equal those of
    // grade 3.
    QTest::newRow("promoter 8") << 3 << "8" << true << true << 36.25 << QStringList { "TuiGuang8" }
                                << QList<double> { 66.25 } << QString();
    // Both icons share x 88.75, although the caption is placed as if they stood side by side.
    QTest::newRow("fourth kind 12 overlaps")
        << 4 << "12" << true << true << 58.75 << QStringList { "v1", "v2" }
        << QList<double> { 88.75, 88.75 } << QString();
    QTest::newRow("kind 2 empty") << 2 << "12" << true << false << 0.0 << QStringList()
                                  << QList<double>() << QString();
    QTest::newRow("settings from the left")
        << 0 << "1" << false << true << 0.0 << QStringList { "SmallB1" } << QList<double> { 30.0 }
        << QString();
    // A character that is no digit is drawn as level 0 rather than skipped.
    QTest::newRow("non-digit") << 0 << "a" << false << true << 0.0 << QStringList { "SmallB0" }
                               << QList<double> { 30.0 } << QString();
}

void tst_MineRules::levelStrip()
{
    QFETCH(int, type);
    QFETCH(QString, leveldis);
    QFETCH(bool, centred);
    QFETCH(bool, caption);
    QFETCH(double, captionX);
    QFETCH(QStringList, icons);
    QFETCH(QList<double>, iconX);
    QFETCH(QString, grade);
    const auto layout = LevelStripRule::layout(type, leveldis, 187.5, centred);
    QCOMPARE(layout.hasCaption, caption);
    if (caption)
        QCOMPARE(layout.caption.x(), captionX);
    // The sizes are compared first because a failed QCOMPARE returns from the slot, which keeps
    // at(i) below within range.
    QCOMPARE(layout.icons.size(), icons.size());
    for (int i = 0; i < icons.size(); ++i) {
        QCOMPARE(layout.icons.at(i).name, icons.at(i));
        QCOMPARE(layout.icons.at(i).frame.x(), iconX.at(i));
    }
    QCOMPARE(layout.grade, grade);
}

// pill() takes the sign-in state and the number of days in a row. Once signed in, the text carries
// that number, 4 here, in a smaller font and beside the icon.
void tst_MineRules::signInPill()
{
    const auto before = SignInRules::pill(0, 0);
    QVERIFY(!before.signedIn);
    QVERIFY(!before.iconShown);
    QCOMPARE(before.text, QStringLiteral("签到赚积分～"));
    QCOMPARE(before.fontSize, 12);
    QCOMPARE(before.background.rgb(), QColor(94, 195, 52).rgb());
    const auto after = SignInRules::pill(1, 4);
    QVERIFY(after.iconShown);
    QCOMPARE(after.text, QStringLiteral("已连续签到4天"));
    QCOMPARE(after.fontSize, 10);
    // alphaF() returns float in Qt 6 and QCOMPARE wants the same type on both sides, hence the f
    // suffix.
    QCOMPARE(after.background.alphaF(), 0.4f);

    // Promoter grade 1: the icon gives way to the name.
    const auto first = LevelStripRule::layout(3, QStringLiteral("1"), 187.5, true);
    // The icon stays in the list with width 0 instead of being removed, so code that walks the
    // icons must expect an entry that takes no room.
    QCOMPARE(first.icons.first().frame.width(), 0.0);
    QCOMPARE(first.grade, QStringLiteral("初始认证推广"));
}

// A result needs both the code 0000 and a Data value that is a map. With the right code, missing
// data or plain text in its place still gives no result.
void tst_MineRules::signInReply_data()
{
    QTest::addColumn<QVariant>("reply");
    QTest::addColumn<QString>("toast"); // null: no result
    const QVariantMap data { { "signin_time", 2 }, { "signin_score", 5 }, { "all_score", 565 } };
    QTest::newRow("signed in") << QVariant(QVariantMap { { "Code", "0000" }, { "Data", data } })
                               << "本次签到积分:5,总签到积分:565,连续签到次数:2";
    QTest::newRow("refused") << QVariant(QVariantMap { { "Code", "2001" }, { "Data", "" } })
                             << QString();
    QTest::newRow("no data") << QVariant(QVariantMap { { "Code", "0000" } }) << QString();
    QTest::newRow("text data") << QVariant(QVariantMap { { "Code", "0000" }, { "Data", "ok" } })
                               << QString();
    QTest::newRow("no reply") << QVariant() << QString();
}

void tst_MineRules::signInReply()
{
    QFETCH(QVariant, reply);
    QFETCH(QString, toast);
    const auto result = SignInRules::fromReply(reply);
    QCOMPARE(result.has_value(), !toast.isNull());
    if (result) {
        QCOMPARE(result->toast, toast);
        QCOMPARE(result->label, QStringLiteral("已连续签到2天"));
    }
}

// What follows the first = is replaced with the seller id, so a second parameter is lost: a=1&b=2
// becomes a=1001. Without an = one is appended together with the id. The share link adds the logo
// value to that.
void tst_MineRules::shopLinks_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<qint64>("logo");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("link");
    QTest::newRow("with =") << "http://m.example/shop.html?seller_id=0" << qint64(1)
                            << "http://m.example/shop.html?seller_id=1001"
                            << "http://m.example/shop.html?seller_id=1001&logo=1";
    QTest::newRow("first = only") << "http://m.example/s?a=1&b=2" << qint64(0)
                                  << "http://m.example/s?a=1001"
                                  << "http://m.example/s?a=1001&logo=0";
    QTest::newRow("without =") << "http://m.example/shop" << qint64(0)
                               << "http://m.example/shop=1001"
                               << "http://m.example/shop=1001&logo=0";
}

void tst_MineRules::shopLinks()
{
    QFETCH(QString, configured);
    QFETCH(qint64, logo);
    QFETCH(QString, url);
    QFETCH(QString, link);
    QCOMPARE(ShopLinkRule::sellerUrl(configured, QStringLiteral("1001")), url);
    QCOMPARE(ShopLinkRule::shareLink(configured, QStringLiteral("1001"), logo), link);
}

// Status 0 is a real state and must be kept apart from a missing, null or empty one, which read as
// not certified. The unknown number 4 counts as a status but yields no text.
void tst_MineRules::certification_data()
{
    QTest::addColumn<QVariant>("data"); // the reply's "Data"
    QTest::addColumn<QString>("text"); // null: no text (unchanged)
    QTest::addColumn<bool>("hasStatus");
    QTest::newRow("none") << QVariant() << "未认证" << false;
    QTest::newRow("not an object") << QVariant("x") << "未认证" << false;
    QTest::newRow("null status") << QVariant(
        QVariantMap { { "status", QVariant::fromValue(nullptr) } })
                                 << "未认证" << false;
    QTest::newRow("empty status") << QVariant(QVariantMap { { "status", "" } }) << "未认证"
                                  << false;
    QTest::newRow("uploaded") << QVariant(QVariantMap { { "status", 0 } }) << "已上传" << true;
    QTest::newRow("in review") << QVariant(QVariantMap { { "status", 1 } }) << "审核中" << true;
    QTest::newRow("certified") << QVariant(QVariantMap { { "status", "2" } }) << "已认证" << true;
    QTest::newRow("rejected") << QVariant(QVariantMap { { "status", 3 } }) << "被驳回" << true;
    QTest::newRow("unknown 4") << QVariant(QVariantMap { { "status", 4 } }) << QString() << true;
}

void tst_MineRules::certification()
{
    QFETCH(QVariant, data);
    QFETCH(QString, text);
    QFETCH(bool, hasStatus);
    const auto record = ShopInfoModel::fromData(data);
    const auto result = CertificationStatus::text(record);
    QCOMPARE(result.has_value(), !text.isNull());
    if (result)
        QCOMPARE(*result, text);
    QCOMPARE(CertificationStatus::hasStatus(record), hasStatus);
}

// The rows per section add up to the length of both lists, for the seller 5 + 2 + 2 + 1 = 10. A
// row added to the model needs its count, title and handler added here at the same position.
void tst_MineRules::rowModel_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("rowsPerSection");
    QTest::addColumn<QStringList>("titles"); // in shown order
    QTest::addColumn<QStringList>("handlers");
    QTest::newRow("seller")
        << 0 << QList<int> { 5, 2, 2, 1 }
        << QStringList { "我的小店",          "订单管理", "购物车", "消息通知", "联系客服",
                         "推荐好友 拿私房钱", "我的伙伴", "提现",   "我的奖品", "系统设置" }
        << QStringList { "MyShop",        "Order",     "GoGouWuChe", "GoMessage", "ContactServices",
                         "TalkToFriends", "MyPriends", "Deposit",    "MyPrize",   "Setting" };
    QTest::newRow("merchant") << 1 << QList<int> { 1, 3, 1 }
                              << QStringList { "商户认证", "联系推广", "联系客服", "提现",
                                               "系统设置" }
                              << QStringList { "ShopRenZhen", "ContactPromotion", "ContactServices",
                                               "Deposit", "Setting" };
    QTest::newRow("promoter") << 3 << QList<int> { 1, 3, 1 }
                              << QStringList { "我的提成", "我的商户", "邀请商户", "提现",
                                               "系统设置" }
                              << QStringList { "MyEarnFormShop", "MyShops", "VisitShops", "Deposit",
                                               "Setting" };
    QTest::newRow("fourth kind") << 4 << QList<int> { 1, 4, 1 }
                                 << QStringList { "推荐好友 拿私房钱", "摇一摇",
                                                  "我的伙伴",          "提现",
                                                  "我的奖品",          "系统设置" }
                                 << QStringList { "TalkToFriends", "ShakeView", "MyPriends",
                                                  "Deposit",       "MyPrize",   "Setting" };
    QTest::newRow("kind 2") << 2 << QList<int>() << QStringList() << QStringList();
}

void tst_MineRules::rowModel()
{
    QFETCH(int, type);
    QFETCH(QList<int>, rowsPerSection);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, handlers);
    const MineRowModel model = MineRowModel::build(type, QVariant("100"), nullptr);
    QCOMPARE(model.numberOfSections(), rowsPerSection.size());
    QStringList shown;
    QStringList ran;
    for (int s = 0; s < rowsPerSection.size(); ++s) {
        QCOMPARE(model.numberOfRowsInSection(s), rowsPerSection.at(s));
        for (int r = 0; r < rowsPerSection.at(s); ++r) {
            const auto row = model.rowAt(s, r);
            QVERIFY(row);
            shown.append(row->name);
            ran.append(MineRowModel::handlerFor(row->name));
        }
    }
    QCOMPARE(shown, titles);
    QCOMPARE(ran, handlers);
    // A section or row past the end must give no row, and a negative section has zero rows, so
    // callers may ask without checking the index first.
    QVERIFY(!model.rowAt(rowsPerSection.size(), 0));
    QVERIFY(!model.rowAt(0, 99));
    QCOMPARE(model.numberOfRowsInSection(-1), 0);
}

// Positions come from the order checked in rowModel(): the withdrawal row is section 2 row 0 for a
// seller and section 1 row 2 for a merchant. An amount given as a number or as text ends in the
// same two-decimal form.
void tst_MineRules::rowDetails()
{
    const MineRowModel seller = MineRowModel::build(0, QVariant(100), nullptr);
    QCOMPARE(seller.rowAt(2, 0)->des, QStringLiteral("￥100.00可提现"));
    QCOMPARE(seller.rowAt(2, 0)->imageName, QStringLiteral("ico-monet out"));
    QCOMPARE(seller.rowAt(1, 0)->des, QStringLiteral("根本停不下来"));
    QCOMPARE(seller.reuseIdentifier(2), QStringLiteral("MineView"));

    const MineRowModel merchant = MineRowModel::build(
        1, QVariant("2000.00"), ShopInfoModel::fromData(QVariantMap { { "status", 1 } }));
    QCOMPARE(merchant.rowAt(0, 0)->des, QStringLiteral("审核中"));
    QCOMPARE(merchant.rowAt(1, 2)->des, QStringLiteral("￥2000.00可提现"));
    // A merchant's three sections have three different identifiers, and their suffixes do not
    // follow the section order: none, 2, 1.
    QCOMPARE(merchant.reuseIdentifier(0), QStringLiteral("MineView"));
    QCOMPARE(merchant.reuseIdentifier(1), QStringLiteral("MineView2"));
    QCOMPARE(merchant.reuseIdentifier(2), QStringLiteral("MineView1"));
    QCOMPARE(MineRowModel::build(1, 0, nullptr).rowAt(0, 0)->des, QStringLiteral("未认证"));
    QCOMPARE(MineRowModel::handlerFor(QStringLiteral("无")), QString());
}

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included below.
MALL_TEST_GUILESS_MAIN(tst_MineRules)
#include "tst_MineRules.moc"
