// The money fields of the requests that move money, as the sandbox reads them: a JSON number or a
// text of an amount, nothing else. A boolean, null, an array or an object is refused with the
// request's own message for a wrong amount and moves nothing; the same request with the amount as
// a number or as a text goes through.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"

#include <QJsonDocument>

using namespace SandboxTest;
namespace Seed = Sandbox::Seed;

namespace {

// Everything these requests may change.
QString moneyFieldsState(Fixture &f)
{
    QStringList parts;
    for (const char *sql : {"SELECT COUNT(*) || ':' || IFNULL(SUM(fen), 0) FROM money_flows", "SELECT COUNT(*) FROM withdrawals",
                            "SELECT COUNT(*) FROM gold_trades", "SELECT GROUP_CONCAT(id || '=' || frozen) FROM gold_tickets",
                            "SELECT COUNT(*) FROM reward_task_pay_orders"})
        parts << f.server.store().value(QLatin1String(sql)).toString();
    return parts.join(u'/');
}

QJsonValue moneyFieldForm(const QByteArray &json)
{
    return QJsonDocument::fromJson("[" + json + "]").array().at(0);
}

QJsonObject moneyFieldsAsk(Fixture &f, const Sandbox::SeedAccount &account, const QString &service, const QString &method,
                           QJsonObject params)
{
    params.insert(QStringLiteral("seller_id"), account.sellerId);
    return f.asSeller(service, method, params, account).reply();
}

// Request 69 of seller 1001, ready to withdraw (real name passed, a WeChat account bound, a code
// sent), with the amount in the form given.
QJsonObject moneyFieldsWithdraw(Fixture &f, const QJsonValue &amount)
{
    Sandbox::Store &store = f.server.store();
    store.exec(QStringLiteral("INSERT OR REPLACE INTO real_name_checks (seller_id, state) VALUES (1001, 1)"));
    store.exec(QStringLiteral("INSERT OR IGNORE INTO withdrawal_accounts (seller_id, type, keyid, name) VALUES (1001, 3, 'wx-fields', '微信')"));
    const QString login = QStringLiteral("LoginService");
    const QString main = QStringLiteral("SellerMain");
    moneyFieldsAsk(f, Seed::seller, login, main, {{QStringLiteral("sellerAction"), QStringLiteral("getcode_seller_withdrawal")}});
    return moneyFieldsAsk(f, Seed::seller, login, main,
                          {{QStringLiteral("sellerAction"), QStringLiteral("set_seller_withdrawal")},
                           {QStringLiteral("type"), 3},
                           {QStringLiteral("accountno"), QStringLiteral("wx-fields")},
                           {QStringLiteral("checkcode"), f.server.lastSentCode(QString(Seed::seller.mobile))},
                           {QStringLiteral("amount"), amount}});
}

// Request 166: seller 1001's ticket 200001 offered to 1002 at 1000.00 (fee 20.00 at the seeded
// 2 %, receivable 980.00), one of the three amounts in the form given.
QJsonObject moneyFieldsGoldSale(Fixture &f, const QString &field, const QJsonValue &amount)
{
    QJsonObject params{{QStringLiteral("GoldStampAction"), QStringLiteral("set_goldstamp_pay")},
                       {QStringLiteral("goldStampId"), 200001},
                       {QStringLiteral("buyerId"), 1002},
                       {QStringLiteral("payamount"), QStringLiteral("1000.00")},
                       {QStringLiteral("charge"), QStringLiteral("20.00")},
                       {QStringLiteral("orderamount"), QStringLiteral("980.00")},
                       {QStringLiteral("buyer_mobile"), QString(Seed::merchant.mobile)}};
    params.insert(field, amount);
    return moneyFieldsAsk(f, Seed::seller, QStringLiteral("CouponsService"), QStringLiteral("GoldStempMain"), params);
}

// Bounty task 860002 of 1002 asks for its escrow of 5.00.
QJsonObject moneyFieldsEscrow(Fixture &f, const QJsonValue &amount)
{
    return moneyFieldsAsk(f, Seed::merchant, QStringLiteral("RewardTaskService"), QStringLiteral("CouponsMain"),
                          {{QStringLiteral("RewardTaskAction"), QStringLiteral("add_reward_task_pay_info")},
                           {QStringLiteral("t_id"), QStringLiteral("860002")},
                           {QStringLiteral("amount"), amount}});
}

} // namespace

class tst_SandboxMoneyFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void amountIsANumberOrAText_data();
    void amountIsANumberOrAText();
};

void tst_SandboxMoneyFields::amountIsANumberOrAText_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QByteArray>("form"); // the amount as the JSON text of the request
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("refusal"); // the request's own message for a wrong amount

    struct Road
    {
        const char *request;
        const char *number;
        const char *text;
        const char *refusal;
    };
    const Road roads[] = {
        {"withdrawal", "1.5", "\"1.50\"", "提现金额有误"},
        {"gold sale price", "1000", "\"1000.00\"", "交易金额有误"},
        {"gold sale fee", "20", "\"20.00\"", "手续费有误，应为20.00"},
        {"gold sale receivable", "980", "\"980.00\"", "应收款有误，应为980.00"},
        {"bounty escrow", "5", "\"5.00\"", "金额有误，应付5.00元"},
    };
    for (const Road &road : roads) {
        for (const char *bad : {"true", "false", "null", "[]", "{}", "[1.5]", "{\"amount\":1.5}"})
            QTest::addRow("%s as %s", road.request, bad) << road.request << QByteArray(bad) << false << road.refusal;
        QTest::addRow("%s as a number", road.request) << road.request << QByteArray(road.number) << true << road.refusal;
        QTest::addRow("%s as a text", road.request) << road.request << QByteArray(road.text) << true << road.refusal;
    }
}

void tst_SandboxMoneyFields::amountIsANumberOrAText()
{
    QFETCH(QString, request);
    QFETCH(QByteArray, form);
    QFETCH(bool, taken);
    QFETCH(QString, refusal);
    Fixture f;
    const QJsonValue amount = moneyFieldForm(form);
    QVERIFY2(!amount.isUndefined(), form.constData());
    const QString before = moneyFieldsState(f);
    QJsonObject reply;
    if (request == u"withdrawal")
        reply = moneyFieldsWithdraw(f, amount);
    else if (request == u"bounty escrow")
        reply = moneyFieldsEscrow(f, amount);
    else
        reply = moneyFieldsGoldSale(f, request.endsWith(u"price") ? QStringLiteral("payamount")
                                           : request.endsWith(u"fee") ? QStringLiteral("charge")
                                                                      : QStringLiteral("orderamount"),
                                    amount);
    const QString message = reply.value(QStringLiteral("Message")).toString();
    if (!taken) {
        QCOMPARE(message, refusal);
        QCOMPARE(moneyFieldsState(f), before);
        return;
    }
    QVERIFY2(reply.value(QStringLiteral("Code")).toString() == u"0000", qPrintable(message));
    QVERIFY(moneyFieldsState(f) != before);
}

MALL_TEST_GUILESS_MAIN(tst_SandboxMoneyFields)
#include "tst_SandboxMoneyFields.moc"
