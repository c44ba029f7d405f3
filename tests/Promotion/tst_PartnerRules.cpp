// The partner lists' rules without a window: level icons in base 4 (odd levels included), the
// titles, the summary texts with the subsidy read exactly, the row texts, and the records that a
// list refuses as a whole.
#include "TestMain.h"

#include "Kit/RecordMapper.h"
#include "Promotion/PartnerRules.h"

#include <QTest>

using LevelCounts = QList<qint64>;

// The rules are called directly on plain values or on a PartnerInfo filled in place, so no test
// here needs a sandbox or a page. Tables cover the rules with many inputs, while rowTexts()
// changes one record step by step.
class tst_PartnerRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void levelIcons_data();
    void levelIcons();
    void titles_data();
    void titles();
    void contribution_data();
    void contribution();
    void rowTexts();
    void recordsNeedTheirKeys_data();
    void recordsNeedTheirKeys();
};

// The counts are base 4 digits, highest first, worth 64, 16, 4 and 1. The icons repeat each name
// as often as its digit says, in the same order.
void tst_PartnerRules::levelIcons_data()
{
    QTest::addColumn<qint64>("level");
    QTest::addColumn<LevelCounts>("counts"); // xx_dj4, xx_dj3, xx_dj2, xx_dj1
    QTest::addColumn<QStringList>("icons");
    QTest::newRow("0: none") << qint64(0) << LevelCounts { 0, 0, 0, 0 } << QStringList();
    QTest::newRow("3") << qint64(3) << LevelCounts { 0, 0, 0, 3 } << QStringList { "xx_dj1", "xx_dj1", "xx_dj1" };
    QTest::newRow("4") << qint64(4) << LevelCounts { 0, 0, 1, 0 } << QStringList { "xx_dj2" };
    QTest::newRow("20") << qint64(20) << LevelCounts { 0, 1, 1, 0 } << QStringList { "xx_dj3", "xx_dj2" };
    QTest::newRow("64") << qint64(64) << LevelCounts { 1, 0, 0, 0 } << QStringList { "xx_dj4" };
    // 86 = 1 * 64 + 1 * 16 + 1 * 4 + 2 * 1, so the last kind appears twice.
    QTest::newRow("86") << qint64(86) << LevelCounts { 1, 1, 1, 2 }
                        << QStringList { "xx_dj4", "xx_dj3", "xx_dj2", "xx_dj1", "xx_dj1" };
    // A negative level counts as no level: all digits are 0, never below.
    QTest::newRow("negative") << qint64(-5) << LevelCounts { 0, 0, 0, 0 } << QStringList();
    // A huge level draws a full row of the highest kind, not millions of icons.
    QTest::newRow("huge") << qint64(64) * 1000000 << LevelCounts { 1000000, 0, 0, 0 }
                          << QStringList(8, QStringLiteral("xx_dj4"));
}

// Only the icons are capped. For the huge level getLevel() still returns 64000000 / 64 = 1000000
// in its first count, while levelIcons() stops at eight names.
void tst_PartnerRules::levelIcons()
{
    QFETCH(qint64, level);
    QFETCH(LevelCounts, counts);
    QFETCH(QStringList, icons);
    const auto got = PartnerRules::getLevel(level);
    QCOMPARE(LevelCounts(got.begin(), got.end()), counts);
    QCOMPARE(PartnerRules::levelIcons(level), icons);
}

void tst_PartnerRules::titles_data()
{
    QTest::addColumn<bool>("partner");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("title");
    QTest::newRow("own page") << false << "" << "" << "我的伙伴";
    QTest::newRow("named partner") << true << "阿晴" << "13800001025" << "阿晴的伙伴";
    QTest::newRow("no name: the mobile") << true << "" << "13800001026" << "13800001026的伙伴";
}

void tst_PartnerRules::titles()
{
    QFETCH(bool, partner);
    QFETCH(QString, name);
    QFETCH(QString, mobile);
    QFETCH(QString, title);
    PartnerInfo info;
    info.seller_name = name;
    info.mobile = mobile;
    // A null pointer stands for the seller's own page. For a partner the name comes first, and the
    // mobile only fills in for an empty name.
    QCOMPARE(PartnerRules::title(partner ? &info : nullptr), title);
}

// Both amounts are QVariants because they may arrive as numbers or as text, and either form must
// give the same kind of line: two decimals for the subsidy, none for the points.
void tst_PartnerRules::contribution_data()
{
    QTest::addColumn<QVariant>("commis");
    QTest::addColumn<QVariant>("integral");
    QTest::addColumn<QString>("text");
    QTest::newRow("12.5") << QVariant(12.5) << QVariant(50) << "补贴:12.50元,积分:50分";
    // 0.1 + 0.2 in floating point would show 0.30 only by luck; read exactly it is 0.30.
    QTest::newRow("0.3") << QVariant(0.3) << QVariant(QStringLiteral("7")) << "补贴:0.30元,积分:7分";
    QTest::newRow("text amount") << QVariant(QStringLiteral("1234.56")) << QVariant(0.0) << "补贴:1234.56元,积分:0分";
    // The double nearest to 2.005 lies just below it, so formatting it directly would give 2.00.
    // Reading it as the decimal 2.005 and rounding the half up gives 2.01.
    QTest::newRow("third decimal rounds") << QVariant(2.005) << QVariant(1) << "补贴:2.01元,积分:1分";
    QTest::newRow("missing") << QVariant() << QVariant() << "补贴:0.00元,积分:0分";
    // Text that is no number counts as zero, and the other amount is still shown.
    QTest::newRow("junk") << QVariant(QStringLiteral("abc")) << QVariant(3) << "补贴:0.00元,积分:3分";
}

void tst_PartnerRules::contribution()
{
    QFETCH(QVariant, commis);
    QFETCH(QVariant, integral);
    QFETCH(QString, text);
    QCOMPARE(PartnerRules::contributionText(commis, integral), text);
}

// The order of the steps matters: the shop's text is read first without a shopName, when the
// mobile takes its place, and again once the name is set.
void tst_PartnerRules::rowTexts()
{
    PartnerInfo info;
    info.rank = 125;
    info.mobile = QStringLiteral("13800001026");
    // 2016-01-02 08:26:00 in Beijing is 00:26 UTC.
    info.reg_time = QStringLiteral("/Date(1451694360000)/");
    QCOMPARE(PartnerRules::rankText(info), QStringLiteral("排名:125"));
    QCOMPARE(PartnerRules::shopText(info), QStringLiteral("店铺名:13800001026"));
    info.shopName = QStringLiteral("阿晴的茶铺");
    QCOMPARE(PartnerRules::shopText(info), QStringLiteral("店铺名:阿晴的茶铺"));
    QCOMPARE(PartnerRules::phoneText(info), QStringLiteral("手机号:13800001026"));
    QCOMPARE(PartnerRules::registeredText(info), QStringLiteral("2016-01-02 08:26:00注册"));
    // The flag is still unset here, which reads as not withdrawn. Below, 1 and "1" both mean
    // withdrawn, while 2 does not, so the test is for the value 1 and not for any non-zero value.
    QCOMPARE(PartnerRules::withdrawalText(info), QStringLiteral("待提现"));
    info.is_Withdrawal = 1;
    QCOMPARE(PartnerRules::withdrawalText(info), QStringLiteral("已提现"));
    info.is_Withdrawal = QStringLiteral("1");
    QCOMPARE(PartnerRules::withdrawalText(info), QStringLiteral("已提现"));
    info.is_Withdrawal = 2;
    QCOMPARE(PartnerRules::withdrawalText(info), QStringLiteral("待提现"));
    // A count that arrives as a double is shown without decimals, and one that arrives as text is
    // shown as it stands.
    QCOMPARE(PartnerRules::closeCountText(7.0), QStringLiteral("我的亲密伙伴:7人"));
    QCOMPARE(PartnerRules::ordinaryCountText(QStringLiteral("12")), QStringLiteral("我的普通伙伴:12人"));
}

// The key is dropped from the second record only. The first stays complete, so a refusal shows
// that one bad record costs the whole list.
void tst_PartnerRules::recordsNeedTheirKeys_data()
{
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<bool>("listOk");
    QTest::newRow("complete") << "" << true;
    QTest::newRow("optional shopName") << "shopName" << true;
    QTest::newRow("downNums") << "downNums" << false;
    QTest::newRow("seller_id") << "seller_id" << false;
    QTest::newRow("level") << "level" << false;
    QTest::newRow("rank") << "rank" << false;
}

void tst_PartnerRules::recordsNeedTheirKeys()
{
    QFETCH(QString, dropped);
    QFETCH(bool, listOk);
    QVariantMap good { { "downNums", 1 }, { "seller_id", 1025 }, { "level", 3 }, { "rank", 9 }, { "shopName", "a" } };
    QVariantMap second = good;
    second.remove(dropped);
    // The second record gets a seller_id of its own. When that is the dropped key, this insert
    // puts it back with an invalid value, so it is removed once more below to be truly absent.
    second.insert(QStringLiteral("seller_id"), second.contains(QStringLiteral("seller_id")) ? QVariant(1026) : QVariant());
    if (dropped == u"seller_id")
        second.remove(QStringLiteral("seller_id"));
    const auto list = Kit::mapRecordList<PartnerInfo>(QVariantList { good, second });
    QCOMPARE(list.has_value(), listOk);
    QCOMPARE(PartnerRules::isEmptyData(QVariantMap()), true);
    QCOMPARE(PartnerRules::isEmptyData(QStringLiteral("  ")), true);
    // A map with a key is data even if its list is empty. Only a map without keys and blank text
    // count as empty.
    QCOMPARE(PartnerRules::isEmptyData(QVariantMap { { "downList", QVariantList() } }), false);
}

MALL_TEST_MAIN(tst_PartnerRules)
#include "tst_PartnerRules.moc"
