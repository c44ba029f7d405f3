// The wealth-task web page's loaded address, shared link and disclaimer.
#include "TestMain.h"

#include "Promotion/PartnerInvitationPlanRules.h"

#include <QTest>

using Edition = Kit::Bundle::Edition;
// Qt Test stores table cells by their meta type, so Edition is declared here, ahead of the
// addColumn and QFETCH of the disclaimer test that carry it from row to test.
Q_DECLARE_METATYPE(Kit::Bundle::Edition)

class tst_PartnerInvitationPlanRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadAddress_data();
    void loadAddress();
    void shareLink_data();
    void shareLink();
    void disclaimer_data();
    void disclaimer();
};

// Each "#" turns into "&", not just the first: "a=1#b=2#c=3" ends as "a=1&b=2&c=3". An address
// without one, and an empty address, come back unchanged.
void tst_PartnerInvitationPlanRules::loadAddress_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("address");
    QTest::newRow("hashes") << "http://h/plan?a=1#b=2#c=3" << "http://h/plan?a=1&b=2&c=3";
    QTest::newRow("none") << "http://h/plan?a=1" << "http://h/plan?a=1";
    QTest::newRow("empty") << "" << "";
}

void tst_PartnerInvitationPlanRules::loadAddress()
{
    QFETCH(QString, link);
    QFETCH(QString, address);
    QCOMPARE(PartnerInvitationPlanRules::loadAddress(link), address);
}

// The share address wins when it is not empty, otherwise the page's link is used. The shop's id
// then follows "&" if the chosen address already has a "?", and "?" if it has none.
void tst_PartnerInvitationPlanRules::shareLink_data()
{
    QTest::addColumn<QString>("shareUrl");
    QTest::addColumn<QString>("linkUrl");
    QTest::addColumn<QString>("link");
    QTest::newRow("empty share, link with ?")
        << "" << "http://h/plan?a=1&b=2" << "http://h/plan?a=1&b=2&shopid=1215";
    QTest::newRow("empty share, link without ?")
        << "" << "http://h/plan" << "http://h/plan?shopid=1215";
    QTest::newRow("share with ?") << "http://s/x?t=9" << "http://h/plan"
                                  << "http://s/x?t=9&shopid=1215";
    // The "?" is looked for in the chosen address alone: the link has one, but the share address
    // does not, so the id still starts the query.
    QTest::newRow("share without ?, link with ?")
        << "http://s/x" << "http://h/plan?a=1" << "http://s/x?shopid=1215";
    // Two empty addresses give the bare query, not an empty string, so an empty result cannot
    // serve as the sign of a missing link.
    QTest::newRow("both empty") << "" << "" << "?shopid=1215";
}

void tst_PartnerInvitationPlanRules::shareLink()
{
    QFETCH(QString, shareUrl);
    QFETCH(QString, linkUrl);
    QFETCH(QString, link);
    QCOMPARE(PartnerInvitationPlanRules::shareLink(shareUrl, linkUrl, QStringLiteral("1215")), link);
}

void tst_PartnerInvitationPlanRules::disclaimer_data()
{
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<QString>("name");
    QTest::newRow("Tovima") << Edition::Tovima << "Tovima";
    QTest::newRow("Lunebra") << Edition::Lunebra << "Lunebra";
    QTest::newRow("Q7R2") << Edition::Q7R2 << "Q7R2";
    QTest::newRow("Velhar") << Edition::Velhar << "Velhar";
    QTest::newRow("unknown") << Edition::None << "";
}

void tst_PartnerInvitationPlanRules::disclaimer()
{
    QFETCH(Edition, edition);
    QFETCH(QString, name);
    // An edition without a name must give no text at all, rather than the sentence with empty
    // quotation marks.
    const QString expected =
        name.isEmpty() ? QString()
                       : QStringLiteral("声明:本活动由“") + name +
                             QStringLiteral("”主办，苹果公司与本应用相关的任何活动无关，不对抽奖或活动承担任何法律责任。");
    QCOMPARE(PartnerInvitationPlanRules::disclaimer(edition), expected);
}

MALL_TEST_GUILESS_MAIN(tst_PartnerInvitationPlanRules)
#include "tst_PartnerInvitationPlanRules.moc"
