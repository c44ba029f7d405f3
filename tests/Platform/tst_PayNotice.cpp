/*
 * Checks the signed form of a payment notice from both ends: PayNotice builds and signs it, and
 * the sandbox functions that stand for the receiving mall verify it. Both sides are compared with
 * the same fixed signatures, so a mistake made alike in both would still show.
 */
#include "Platform/PayNotice.h"
#include "TestMain.h"

#include "sandbox/NoticeSignature.h"

#include <QUrlQuery>
#include <QtTest>

using namespace Platform;

class tst_PayNotice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signature_data();
    void signature();
    void formCarriesTheSignLast();
    void withoutKeyTheFormIsUnsigned();
};

void tst_PayNotice::signature_data()
{
    QTest::addColumn<QStringList>("fields"); // name, value, name, value…
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("sign"); // as `openssl dgst -sha256 -hmac` gives it
    const QString known = QStringLiteral("7CAB9900972B3BC9EBE5A0499FC3CD6384412A732557552CBCA5E253D33D5E0E");
    // Shared by the first two rows, which must give the same signature: neither the order of the
    // fields nor a sign field already present may change it.
    const QByteArray alipayKey("sandbox-alipay-notify-key-0001");
    QTest::newRow("sorted by name")
        << QStringList{"out_trade_no", "P1", "total_fee", "25.00", "trade_no", "T1", "trade_status", "TRADE_SUCCESS"}
        << alipayKey << known;
    QTest::newRow("in any order, an old sign left out")
        << QStringList{"trade_status", "TRADE_SUCCESS", "sign", "old", "trade_no", "T1", "total_fee", "25.00", "out_trade_no", "P1"}
        << alipayKey << known;
    QTest::newRow("Chinese value, as UTF-8") << QStringList{"subject", QStringLiteral("好货")} << QByteArray("k")
                                             << QStringLiteral("3844E14BF820B7D5BB3CEC92447BDFD873412FD2A0B18C7FBBD30BD026C7FB97");
}

void tst_PayNotice::signature()
{
    QFETCH(QStringList, fields);
    QFETCH(QByteArray, key);
    QFETCH(QString, sign);
    QList<QPair<QString, QString>> pairs;
    // Takes the flat list two at a time, so 8 strings give 4 pairs; a last name without a value
    // would be left out.
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
        pairs.append({ fields.at(i), fields.at(i + 1) });
    QCOMPARE(PayNotice::signature(pairs, key), sign);
    // The mall's side checks it the same way.
    QCOMPARE(Sandbox::noticeSignature(pairs, key), sign);
}

void tst_PayNotice::formCarriesTheSignLast()
{
    PayNotice notice;
    notice.add(QStringLiteral("subject"), QStringLiteral("好货 & 礼=品"));
    notice.add(QStringLiteral("total_fee"), QStringLiteral("12.30"));
    const QByteArray form = notice.signedForm("k");
    const QUrlQuery query(QString::fromUtf8(form));
    const auto items = query.queryItems(QUrl::FullyDecoded);
    // Two added fields and the sign. An unencoded "&" would have split the subject and given more.
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0).second, QStringLiteral("好货 & 礼=品")); // encoded, so "&" and "=" stay in the value
    QCOMPARE(items.last().first, QStringLiteral("sign"));
    // An empty text means that no fault was found.
    QVERIFY(Sandbox::noticeSignatureFault(query, "k").isEmpty());
    QCOMPARE(Sandbox::noticeSignatureFault(query, "another key"), QStringLiteral("wrong sign"));
}

void tst_PayNotice::withoutKeyTheFormIsUnsigned()
{
    PayNotice notice;
    notice.add(QStringLiteral("total_fee"), QStringLiteral("12.30"));
    // With an empty key there is no sign field at all, not one with an empty value.
    QCOMPARE(notice.signedForm(QByteArray()), QByteArray("total_fee=12.30"));
}

MALL_TEST_GUILESS_MAIN(tst_PayNotice)
#include "tst_PayNotice.moc"
