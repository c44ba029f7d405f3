// The sandbox's chat partner lookup ("get_seller_chatinfo"): names and avatars of the contacts,
// for the logged-in seller only.
#include "../Sandbox/SandboxHelpers.h"
#include "TestMain.h"

#include <QJsonArray>

// One lambda sends the same request twice in the session of the same seeded account and changes
// nothing but the seller id in the body: first the account's own id, then 1002.
class tst_SocketChatInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void partnersOfTheOwnSeller();
};

void tst_SocketChatInfo::partnersOfTheOwnSeller()
{
    SandboxTest::Fixture f;
    const Sandbox::SeedAccount &own = Sandbox::Seed::seller;
    const auto ask = [&](qint64 seller) {
        return f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                          {{QStringLiteral("sellerAction"), QStringLiteral("get_seller_chatinfo")},
                           {QStringLiteral("seller_id"), seller},
                           {QStringLiteral("contact_id"), QJsonArray{1002, 999999}}},
                          own);
    };
    const auto result = ask(own.sellerId);
    QCOMPARE(result.code(), QStringLiteral("0000"));
    const QJsonArray partners = result.reply().value(QStringLiteral("Data")).toArray();
    // Two contacts are asked for, 1002 and 999999, and one entry comes back: the id that yields no
    // partner is left out of the list, not answered with an empty entry.
    QCOMPARE(partners.size(), 1);
    const QJsonObject p = partners.first().toObject();
    QCOMPARE(p.value(QStringLiteral("sellerid")).toString(), QStringLiteral("1002"));
    QCOMPARE(p.value(QStringLiteral("nick_name")).toString(), QStringLiteral("王记商行"));
    QVERIFY(p.value(QStringLiteral("zlogo_url")).toString().endsWith(QStringLiteral("avatar-default.png")));
    // The session still belongs to the first account. Any code but "0000" passes, so the test does
    // not fix which refusal is given.
    QVERIFY(ask(1002).code() != QStringLiteral("0000"));
}

MALL_TEST_GUILESS_MAIN(tst_SocketChatInfo)
#include "tst_SocketChatInfo.moc"
