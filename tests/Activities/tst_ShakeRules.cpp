// What the shake page shows for a result and an edition, and its reaction to a shake's phases.
#include "Activities/Lottery/Models/ShakeShake.h"
#include "Activities/Lottery/ShakeRules.h"
#include "TestMain.h"

#include <QtTest>

using Edition = Kit::Bundle::Edition;
// Declared once for the folder's test program, whichever of its files comes first.
#ifndef MALL_TEST_EDITION_METATYPE
#define MALL_TEST_EDITION_METATYPE
// The tables below have columns of type Edition, and QtTest passes column values through QVariant,
// which needs the enum as a metatype. The guard matters because declaring the same metatype twice
// in one translation unit does not compile.
Q_DECLARE_METATYPE(Kit::Bundle::Edition)
#endif

class tst_ShakeRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rewards_data();
    void rewards();
    void countText_data();
    void countText();
    void disclaimer_data();
    void disclaimer();
    void phases_data();
    void phases();
};

void tst_ShakeRules::rewards_data()
{
    // A QVariant rather than an int, so that rows can also pass a kind that is missing or that
    // arrives as text.
    QTest::addColumn<QVariant>("kind");
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("text"); // "-" for no prize label
    QTest::addColumn<bool>("share");
    QTest::addColumn<double>("top");
    const struct
    {
        Edition edition;
        const char *name;
        const char *prefix;
    } editions[] = {
        { Edition::Tovima, "tovima", "yyy" },
        { Edition::Lunebra, "lunebra", "LNB" },
        { Edition::Q7R2, "q7r2", "q7r2_yyy" },
        { Edition::Velhar, "velhar", "velhar_yyy" },
    };
    // Four editions times five kinds give twenty rows. Points, cash and coupon expect a picture
    // with the edition's prefix, while "used up" and "nothing" expect the shared yyy picture: for
    // Lunebra, cash gives LNB_ward02 but used up gives yyy_ward05.
    for (const auto &e : editions) {
        // Has to be a QString: two plain C strings could not be joined with + in the rows below.
        const QString p = QString::fromLatin1(e.prefix);
        QTest::addRow("points %s", e.name) << QVariant(1) << e.edition << p + "_ward03" << "88" << false << 30.0;
        QTest::addRow("cash %s", e.name) << QVariant(2) << e.edition << p + "_ward02" << "¥88" << true << 60.0;
        QTest::addRow("coupon %s", e.name) << QVariant(3) << e.edition << p + "_ward01" << "88" << false << 60.0;
        QTest::addRow("used up %s", e.name) << QVariant(-1) << e.edition << "yyy_ward05" << "-" << false << 0.0;
        QTest::addRow("nothing %s", e.name) << QVariant(0) << e.edition << "yyy_ward04" << "-" << false << 0.0;
    }
    QTest::newRow("no kind") << QVariant() << Edition::Tovima << "yyy_ward04" << "-" << false << 0.0;
    QTest::newRow("kind as text") << QVariant(QStringLiteral("2")) << Edition::Tovima << "yyy_ward02" << "¥88" << true << 60.0;
    // An unknown kind yields neither picture, label nor share button.
    QTest::newRow("kind 4") << QVariant(4) << Edition::Tovima << "" << "-" << false << 0.0;
    // Without an edition only the prefixed picture is lost; text, share button and position stay
    // as they are for the kind.
    QTest::newRow("cash, no edition") << QVariant(2) << Edition::None << "" << "¥88" << true << 60.0;
    QTest::newRow("points, no edition") << QVariant(1) << Edition::None << "" << "88" << false << 30.0;
    QTest::newRow("used up, no edition") << QVariant(-1) << Edition::None << "yyy_ward05" << "-" << false << 0.0;
}

void tst_ShakeRules::rewards()
{
    QFETCH(QVariant, kind);
    QFETCH(Edition, edition);
    QFETCH(QString, text);
    // The message is "88" in every row, so the ¥ in the cash rows has to come from rewardLook
    // itself.
    const ShakeRules::RewardLook look = ShakeRules::rewardLook(kind, QStringLiteral("88"), edition);
    QTEST(look.image, "image");
    // A "-" in the table means no label. The text is then not compared, so whatever look.text
    // holds in that case is left open.
    QCOMPARE(look.prizeText, text != u"-");
    if (look.prizeText)
        QCOMPARE(look.text, text);
    QTEST(look.shareButton, "share");
    QTEST(look.textTopAboveMiddle, "top");
}

void tst_ShakeRules::countText_data()
{
    QTest::addColumn<QVariant>("kind");
    QTest::addColumn<QVariant>("finished");
    QTest::addColumn<QVariant>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("3 of 3") << QVariant(0) << QVariant(3) << QVariant(3) << "当日摇一摇还剩0次";
    QTest::newRow("1 of 3") << QVariant(2) << QVariant(1) << QVariant(3) << "当日摇一摇还剩2次";
    // Counts given as text are still subtracted as numbers: 5 - 2 leaves 3.
    QTest::newRow("counts as texts") << QVariant(1) << QVariant(QStringLiteral("2")) << QVariant(QStringLiteral("5")) << "当日摇一摇还剩3次";
    // The kind wins over the counts, which alone would leave 3 - 1 = 2.
    QTest::newRow("-1 whatever the counts") << QVariant(-1) << QVariant(1) << QVariant(3) << "当日摇一摇次数已用完";
    // Missing counts are taken as 0, and a missing kind is not treated as used up.
    QTest::newRow("no counts") << QVariant() << QVariant() << QVariant() << "当日摇一摇还剩0次";
}

void tst_ShakeRules::countText()
{
    ShakeShake result;
    QFETCH(QVariant, kind);
    QFETCH(QVariant, finished);
    QFETCH(QVariant, total);
    result.RewardType = kind;
    result.finish_count = finished;
    result.total_count = total;
    QTEST(ShakeRules::countText(result), "text");
}

void tst_ShakeRules::disclaimer_data()
{
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<QString>("name");
    QTest::newRow("tovima") << Edition::Tovima << "Tovima";
    QTest::newRow("lunebra") << Edition::Lunebra << "Lunebra";
    QTest::newRow("q7r2") << Edition::Q7R2 << "Q7R2";
    QTest::newRow("velhar") << Edition::Velhar << "Velhar";
    QTest::newRow("none") << Edition::None << "";
}

void tst_ShakeRules::disclaimer()
{
    QFETCH(Edition, edition);
    QFETCH(QString, name);
    const QString text = ShakeRules::disclaimer(edition);
    // Edition::None has no organiser to name, so the whole sentence must be gone, not just the
    // name between its quotes.
    if (name.isEmpty()) {
        QVERIFY(text.isEmpty());
        return;
    }
    QCOMPARE(text, QStringLiteral("声明:本活动由“%1”主办，苹果公司与本应用相关的任何活动无关，不对抽奖或活动承担任何法律责任。").arg(name));
}

// A sequence of phases from a fresh page: what sounds start and how many draws go out.
void tst_ShakeRules::phases_data()
{
    QTest::addColumn<QString>("phases"); // b began, e ended, c cancelled
    QTest::addColumn<int>("sounds");
    QTest::addColumn<int>("draws");
    QTest::addColumn<bool>("canShake");
    QTest::newRow("one shake") << "be" << 1 << 1 << true;
    QTest::newRow("two shakes") << "bebe" << 2 << 2 << true;
    // The first beginning disarms the sound, so the second is silent; only the end draws.
    QTest::newRow("began twice") << "bbe" << 1 << 1 << true;
    // A cancel draws just as an end does, but leaves the sound disarmed.
    QTest::newRow("cancelled") << "bc" << 1 << 1 << false;
    // After a cancel the next beginning is silent, its end still draws and re-arms.
    QTest::newRow("after a cancel") << "bcbe" << 1 << 2 << true;
    // Traced: b sounds, c draws, b is silent, e draws and re-arms, b sounds, e draws. That makes 2
    // sounds and 3 draws.
    QTest::newRow("after a cancel, then again") << "bcbebe" << 2 << 3 << true;
    // The draw does not depend on a beginning having been seen.
    QTest::newRow("ended alone") << "e" << 0 << 1 << true;
}

void tst_ShakeRules::phases()
{
    QFETCH(QString, phases);
    // A fresh page starts armed. The loop carries this flag from one phase to the next, since each
    // reaction depends on what the previous one left.
    bool canShake = true;
    int sounds = 0;
    int draws = 0;
    for (QChar phase : phases) {
        ShakeRules::ShakeReaction reaction;
        if (phase == u'b')
            reaction = ShakeRules::onBegan(canShake);
        else if (phase == u'e')
            reaction = ShakeRules::onEnded(canShake);
        else
            reaction = ShakeRules::onCancelled(canShake);
        sounds += reaction.startsSound ? 1 : 0;
        draws += reaction.draws ? 1 : 0;
        // Checked after each phase, not on the totals: the services are checked exactly when the
        // phase starts a sound or draws, so a silent beginning must not trigger a check.
        QCOMPARE(reaction.checksServices, reaction.startsSound || reaction.draws);
        canShake = reaction.canShakeAfter;
    }
    QTEST(sounds, "sounds");
    QTEST(draws, "draws");
    QTEST(canShake, "canShake");
}

MALL_TEST_GUILESS_MAIN(tst_ShakeRules)
#include "tst_ShakeRules.moc"
