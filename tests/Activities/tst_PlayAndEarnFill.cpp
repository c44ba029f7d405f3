// The play-and-earn item reader: which reply keys fill which fields, and the escaped addresses.
#include "TestMain.h"

#include "Activities/PlayEarn/Models/PlayAndEarnModel.h"
#include "Activities/PlayEarn/PlayAndEarnFill.h"

#include <QTest>

class tst_PlayAndEarnFill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void escapedAddresses_data();
    void escapedAddresses();
    void nullsAndMissingKeys();
};

// Each row names one reply key, and the row's tag repeats it. The test slot puts the address under
// that key alone, so a reader that crossed two fields would fail on that key's row.
void tst_PlayAndEarnFill::escapedAddresses_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("share_url") << "share_url";
    QTest::newRow("share_img") << "share_img";
    QTest::newRow("url_address") << "url_address";
    QTest::newRow("link_url") << "link_url";
}

void tst_PlayAndEarnFill::escapedAddresses()
{
    QFETCH(QString, key);
    // Two escaped ampersands, so a reader that decoded just the first would leave "&amp;d" at the
    // end and fail.
    const QString escaped = QStringLiteral("http://x.example/a?b=1&amp;c=2&amp;d");
    const auto item = PlayAndEarnFill::fromData(QVariantMap { { key, escaped }, { "type", 9 }, { "id", 17 } });
    QVERIFY(item);
    const QString expected = QStringLiteral("http://x.example/a?b=1&c=2&d");
    // Reply key to the field it should fill, which lets one loop check the filled field and the
    // other three together.
    const QHash<QString, QString> fields { { "share_url", item->share_url },
                                           { "share_img", item->share_img },
                                           { "url_address", item->url_address },
                                           { "link_url", item->link_url } };
    // With key "share_img", item->share_img must equal the decoded address while share_url,
    // url_address and link_url stay empty.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        QCOMPARE(it.value(), it.key() == key ? expected : QString());
    // The reply's "id" lands in Pid; the names differ.
    QCOMPARE(item->Pid.toInt(), 17);
    QCOMPARE(item->type.toInt(), 9);
}

void tst_PlayAndEarnFill::nullsAndMissingKeys()
{
    // A QVariant holding nullptr is valid yet null, so it stands for a key that is present with no
    // value, unlike a key left out.
    const QVariant null = QVariant::fromValue(nullptr);
    const auto item = PlayAndEarnFill::fromData(QVariantMap { { "share_img", null }, { "url_address", null },
                                                              { "title", "一元夺宝" }, { "img_url", "http://x/p.png" },
                                                              { "Integral", 50 } });
    // QVERIFY returns from the slot on failure, so the dereferences below run only when an item
    // came back.
    QVERIFY(item);
    QVERIFY(item->share_img.isEmpty());
    QVERIFY(item->url_address.isEmpty());
    QCOMPARE(item->title, QStringLiteral("一元夺宝"));
    // No "type": the item routes nowhere.
    QVERIFY(!item->type.isValid());
    // Never filled from a reply, whatever it holds.
    QVERIFY(item->img_url.isEmpty());
    // Integral was given as 50 and still has to be an invalid variant, not merely zero.
    QVERIFY(!item->Integral.isValid());
    QVERIFY(!item->PmModel);
    QVERIFY(!item->ScoreModel);
}

MALL_TEST_GUILESS_MAIN(tst_PlayAndEarnFill)
#include "tst_PlayAndEarnFill.moc"
