// The sandbox's level challenge as the challenge pages use it: a challenge per seller, moves
// only from the states that allow them (anything else refused and changing nothing), the cash
// gathered in exact fen and paid once into the red-packet account.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"
#include "sandbox/handlers/Handlers.h"

#include <QJsonDocument>

using namespace SandboxTest;

namespace {

constexpr Sandbox::SeedAccount newcomer { QLatin1StringView("13800001125"), QLatin1StringView("playearn125"),
    QLatin1StringView("451EC3ACB4402E277D5E91ECA8FD64C9"), 1125, 0, QLatin1StringView("112525") };
constexpr Sandbox::SeedAccount challenger { QLatin1StringView("13800001126"), QLatin1StringView("playearn126"),
    QLatin1StringView("5939989EA65E755B421B4683B937851B"), 1126, 0, QLatin1StringView("112626") };

QJsonObject challengeCall(Fixture &f, const Sandbox::SeedAccount &who, const QString &action, QJsonObject params = {})
{
    params.insert(QStringLiteral("ActivityAction"), action);
    params.insert(QStringLiteral("seller_id"), who.sellerId);
    return f.asSeller(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"), params, who).reply();
}

QJsonObject stateCall(Fixture &f, const Sandbox::SeedAccount &who, int state)
{
    return challengeCall(f, who, QStringLiteral("seller_dostate_largeentries"), { { QStringLiteral("state"), state } });
}

QString codeOf(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("Code")).toString();
}

// What a move may change, to compare before and after a refusal.
QString snapshot(Fixture &f, qint64 seller)
{
    Sandbox::Store &s = f.server.store();
    QStringList parts;
    for (const QVariantMap &row : s.all(QStringLiteral("SELECT * FROM challenges WHERE seller_id = ? ORDER BY Id"), { seller }))
        parts << QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(row)).toJson(QJsonDocument::Compact));
    for (const QVariantMap &row : s.all(QStringLiteral("SELECT r.* FROM challenge_runs r JOIN challenges c ON c.Id = r.mast_id"
                                                       " WHERE c.seller_id = ? ORDER BY r.Id"), { seller }))
        parts << QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(row)).toJson(QJsonDocument::Compact));
    parts << s.value(QStringLiteral("SELECT red_amount FROM wallets WHERE seller_id = ?"), { seller }).toString();
    return parts.join(QLatin1Char('\n'));
}

} // namespace

class tst_SandboxChallenge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup() { f.reset(); }
    void summaryOfEachSeller();
    void illegalMovesChangeNothing_data();
    void illegalMovesChangeNothing();
    void aChallengeFromStartToPayout();
    void stoppingOnAStageThatIsNoCashOutKeepsHalf();
    void rulesAndStageTexts();

private:
    std::unique_ptr<Fixture> f;
};

void tst_SandboxChallenge::summaryOfEachSeller()
{
    const QJsonObject none = challengeCall(*f, newcomer, QStringLiteral("seller_get_largeentries")).value(QStringLiteral("Data")).toObject();
    QCOMPARE(none.value(QStringLiteral("Is_Start")).toInt(), 0);
    QVERIFY(!none.contains(QStringLiteral("taskDetailList")));
    QCOMPARE(none.value(QStringLiteral("show_detal")).toArray().first().toObject().value(QStringLiteral("type_id")).toInt(), 1);

    const QJsonObject running = challengeCall(*f, challenger, QStringLiteral("seller_get_largeentries")).value(QStringLiteral("Data")).toObject();
    QCOMPARE(running.value(QStringLiteral("Is_Start")).toInt(), 1);
    QCOMPARE(running.value(QStringLiteral("willGet_Amount")).toDouble(), 0.5);
    QCOMPARE(running.value(QStringLiteral("levelName")).toString(), QStringLiteral("第2关"));
    const QJsonArray stages = running.value(QStringLiteral("taskDetailList")).toArray();
    QCOMPARE(stages.size(), 2);
    QCOMPARE(stages.at(1).toObject().value(QStringLiteral("finishedcount")).toInt(), 1);
    const QJsonObject mast = running.value(QStringLiteral("mastTask")).toObject();
    QCOMPARE(mast.value(QStringLiteral("giveup_amount")).toDouble(), 0.25);
    QVERIFY(mast.value(QStringLiteral("endtime")).toString().startsWith(QStringLiteral("/Date(")));
    // Another seller's challenge is not the caller's to move.
    const QJsonObject foreign = f->asSeller(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"),
                                            { { QStringLiteral("ActivityAction"), QStringLiteral("seller_dostate_largeentries") },
                                              { QStringLiteral("seller_id"), 1126 }, { QStringLiteral("state"), 9 } },
                                            newcomer).reply();
    QVERIFY(codeOf(foreign) != u"0000");
}

void tst_SandboxChallenge::illegalMovesChangeNothing_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("why");
    QTest::newRow("2 on an open stage") << 2 << "当前关卡尚未完成";
    QTest::newRow("5 on stage 2") << 5 << "当前关卡不能抽取倍数卡";
    QTest::newRow("3 on stage 2") << 3 << "当前关卡不能抽取倍数卡";
    QTest::newRow("4 while running") << 4 << "暂无可发放的奖金";
    QTest::newRow("7 unknown") << 7 << "不支持的操作";
}

void tst_SandboxChallenge::illegalMovesChangeNothing()
{
    QFETCH(int, state);
    QFETCH(QString, why);
    const QString before = snapshot(*f, 1126);
    const QJsonObject reply = stateCall(*f, challenger, state);
    QVERIFY(codeOf(reply) != u"0000");
    QCOMPARE(reply.value(QStringLiteral("Message")).toString(), why);
    QCOMPARE(snapshot(*f, 1126), before);
    // Starting another while one runs is refused the same way.
    QVERIFY(codeOf(challengeCall(*f, challenger, QStringLiteral("seller_launch_largeentries"))) != u"0000");
    QCOMPARE(snapshot(*f, 1126), before);
}

void tst_SandboxChallenge::aChallengeFromStartToPayout()
{
    Sandbox::Store &s = f->server.store();
    const QDateTime now = f->server.now();
    QCOMPARE(codeOf(challengeCall(*f, newcomer, QStringLiteral("seller_launch_largeentries"))), QStringLiteral("0000"));
    QCOMPARE(Sandbox::Handlers::advanceChallenge(s, 1125, 1, now), QString());
    QCOMPARE(codeOf(stateCall(*f, newcomer, 2)), QStringLiteral("0000"));
    QCOMPARE(Sandbox::Handlers::advanceChallenge(s, 1125, 3, now), QString());
    QCOMPARE(codeOf(stateCall(*f, newcomer, 2)), QStringLiteral("0000"));
    // Stage 3: the skip card multiplies 1.50 by its fold 1.5; a second skip is refused.
    const QJsonObject card = stateCall(*f, newcomer, 5);
    QCOMPARE(card.value(QStringLiteral("Data")).toObject().value(QStringLiteral("fold")).toDouble(), 1.5);
    QVERIFY(codeOf(stateCall(*f, newcomer, 5)) != u"0000");
    QCOMPARE(codeOf(stateCall(*f, newcomer, 2)), QStringLiteral("0000"));
    const QJsonObject data = challengeCall(*f, newcomer, QStringLiteral("seller_get_largeentries")).value(QStringLiteral("Data")).toObject();
    QCOMPARE(data.value(QStringLiteral("willGet_Amount")).toDouble(), 2.25);
    QCOMPARE(data.value(QStringLiteral("mastTask")).toObject().value(QStringLiteral("giveup_amount")).toDouble(), 1.13);
    // Giving up the open stage 4 keeps half; 4 pays it once.
    QCOMPARE(codeOf(stateCall(*f, newcomer, 9)), QStringLiteral("0000"));
    QVERIFY(codeOf(stateCall(*f, newcomer, 9)) != u"0000");
    QCOMPARE(codeOf(stateCall(*f, newcomer, 4)), QStringLiteral("0000"));
    QVERIFY(codeOf(stateCall(*f, newcomer, 4)) != u"0000");
    // The payout is a red packet of 1.13 to open; its money counts once opened.
    QCOMPARE(s.value(QStringLiteral("SELECT red_amount FROM wallets WHERE seller_id = 1125")).toLongLong(), 0);
    const auto packets = s.all(QStringLiteral("SELECT id, fen FROM red_packets WHERE seller_id = 1125 AND opened_at IS NULL"));
    QCOMPARE(packets.size(), 1);
    QCOMPARE(packets.first().value(QStringLiteral("fen")).toLongLong(), qint64(113));
    const QJsonObject opened = f->asSeller(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"),
                                           { { QStringLiteral("ActivityAction"), QStringLiteral("open_red") },
                                             { QStringLiteral("seller_id"), 1125 },
                                             { QStringLiteral("rid"), packets.first().value(QStringLiteral("id")).toLongLong() } },
                                           newcomer)
                                   .reply();
    QCOMPARE(codeOf(opened), QStringLiteral("0000"));
    QCOMPARE(s.value(QStringLiteral("SELECT red_amount FROM wallets WHERE seller_id = 1125")).toLongLong(), 113);
    QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM money_flows WHERE seller_id = 1125 AND account = 'red'")).toInt(), 1);
    QCOMPARE(challengeCall(*f, newcomer, QStringLiteral("seller_get_largeentries")).value(QStringLiteral("Data")).toObject()
                 .value(QStringLiteral("Is_Start")).toInt(), 2);
}

void tst_SandboxChallenge::stoppingOnAStageThatIsNoCashOutKeepsHalf()
{
    Sandbox::Store &s = f->server.store();
    QCOMPARE(codeOf(challengeCall(*f, newcomer, QStringLiteral("seller_launch_largeentries"))), QStringLiteral("0000"));
    // Stage 1 (no cash-out stage) cleared: stopping there is giving up, half of what it gathered.
    QCOMPARE(Sandbox::Handlers::advanceChallenge(s, 1125, 1, f->server.now()), QString());
    const qint64 gathered = s.value(QStringLiteral("SELECT will_get FROM challenges WHERE seller_id = 1125")).toLongLong();
    QVERIFY(gathered > 0);
    QCOMPARE(codeOf(stateCall(*f, newcomer, 9)), QStringLiteral("0000"));
    QCOMPARE(s.value(QStringLiteral("SELECT payout FROM challenges WHERE seller_id = 1125")).toLongLong(), (gathered + 1) / 2);
    QCOMPARE(codeOf(stateCall(*f, newcomer, 4)), QStringLiteral("0000"));
    QCOMPARE(s.value(QStringLiteral("SELECT SUM(fen) FROM red_packets WHERE seller_id = 1125")).toLongLong(), (gathered + 1) / 2);
}

void tst_SandboxChallenge::rulesAndStageTexts()
{
    const QString action = QStringLiteral("seller_getrule_largeentries");
    QVERIFY(challengeCall(*f, challenger, action, { { QStringLiteral("type_id"), 0 } }).value(QStringLiteral("Data")).isString());
    const QJsonObject five = challengeCall(*f, challenger, action, { { QStringLiteral("type_id"), 5 } }).value(QStringLiteral("Data")).toObject();
    QCOMPARE(five.value(QStringLiteral("desc")).toString(), QStringLiteral("第5关：邀请1位商户入驻即可过关。"));
    QVERIFY(!five.value(QStringLiteral("guides")).toString().isEmpty());
    // Stage 6 answers by its number, not by its type.
    QVERIFY(challengeCall(*f, challenger, action, { { QStringLiteral("type_id"), 606 } }).value(QStringLiteral("Data")).isObject());
    QVERIFY(challengeCall(*f, challenger, action, { { QStringLiteral("type_id"), 6 } }).value(QStringLiteral("Data")).isNull());
}

MALL_TEST_GUILESS_MAIN(tst_SandboxChallenge)
#include "tst_SandboxChallenge.moc"
