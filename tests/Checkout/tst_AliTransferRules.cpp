// The transfer channel's record and its rules without a window: the amount read exactly, the
// steps read within the list, the trade-number check and the notice of each edition.
#include "TestMain.h"
#include "TestSupport.h"

#include "Checkout/AliTransferRules.h"
#include "Checkout/Models/AlipayZhuanZhangModel.h"
#include "Kit/Bundle.h"
#include "Kit/Settings.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Parses the text the way a reply's "Data" arrives, as Qt variants. Text that is not valid JSON
// becomes an empty QVariant, for which fromData() gives no record, so a typing error in a test's
// JSON shows up at its QVERIFY(record). The tests feed such records and plain digit strings to
// AliTransferRules and AlipayZhuanZhangModel and compare what comes back; only the notice test
// touches shared state, the bundle identifier and the settings.
std::shared_ptr<AlipayZhuanZhangModel> aliTransferRecord(const char *json)
{
    return AlipayZhuanZhangModel::fromData(QJsonDocument::fromJson(json).toVariant());
}

// Steps of 7 from 3 give 3, 0, 7, 4, 1, 8, 5, 2, 9, 6 and then start over, so each digit from 0 to
// 9 occurs in the numbers the check has to accept.
QString aliTransferDigits(int count)
{
    QString digits;
    for (int i = 0; i < count; ++i)
        digits += QChar(u'0' + (i * 7 + 3) % 10);
    return digits;
}

} // namespace

class tst_AliTransferRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tradeNumberCheck_data();
    void tradeNumberCheck();
    void recordReadsExactly_data();
    void recordReadsExactly();
    void recordOfFewSteps();
    void noticePerEdition_data();
    void noticePerEdition();
};

void tst_AliTransferRules::tradeNumberCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariantList>("scope");
    QTest::addColumn<bool>("passes");
    const QVariantList scope{28, 32};
    QTest::newRow("28 digits") << aliTransferDigits(28) << scope << true;
    QTest::newRow("32 digits") << aliTransferDigits(32) << scope << true;
    // The scope lists exact lengths. 30 would pass if 28 and 32 were taken as the two ends of a
    // range.
    QTest::newRow("30 digits") << aliTransferDigits(30) << scope << false;
    QTest::newRow("empty text") << QString() << scope << false;
    QTest::newRow("empty scope") << aliTransferDigits(28) << QVariantList() << false;
    // This row and the four below add one character to 27 digits. The text is then 28 long, an
    // accepted length, so only the kind of character can make it fail.
    QTest::newRow("a letter") << QString(aliTransferDigits(27) + QLatin1Char('A')) << scope << false;
    // A regular expression ending in "$" also matches just before a final line break, so a check
    // written that way could let this one through.
    QTest::newRow("a line break") << QString(aliTransferDigits(27) + QLatin1Char('\n')) << scope << false;
    QTest::newRow("a blank") << QString(aliTransferDigits(27) + QLatin1Char(' ')) << scope << false;
    // Unicode counts this character and the one in the next row as decimal digits, so
    // QChar::isDigit() accepts them. The trade number allows only 0 to 9.
    QTest::newRow("full-width digit") << QString(aliTransferDigits(27) + QChar(0xFF11)) << scope << false;
    QTest::newRow("Arabic-Indic digit") << QString(aliTransferDigits(27) + QChar(0x0661)) << scope << false;
    QTest::newRow("lengths as texts") << aliTransferDigits(28) << QVariantList{QStringLiteral("28")} << true;
    QTest::newRow("lengths as decimals") << aliTransferDigits(32) << QVariantList{28.0, 32.0} << true;
    // Cutting 28.5 down to 28 would match the 28 digits and wrongly pass them.
    QTest::newRow("a length that is no whole number") << aliTransferDigits(28) << QVariantList{28.5} << false;
    QTest::newRow("a length that is no number") << aliTransferDigits(28) << QVariantList{QStringLiteral("x")} << false;
}

void tst_AliTransferRules::tradeNumberCheck()
{
    QFETCH(QString, text);
    QFETCH(QVariantList, scope);
    QTEST(AliTransferRules::isTradeNumber(text, scope), "passes");
}

void tst_AliTransferRules::recordReadsExactly_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("amount");
    // The type has to be the one fen() returns, because QTEST compares the value with the column
    // without converting. The scope size is cast to int in the test for the same reason.
    QTest::addColumn<qint64>("fen");
    QTest::addColumn<int>("scopeSize");
    QTest::addColumn<QString>("hours");
    QTest::newRow("whole yuan") << QByteArray(R"({"transfer_amount": 25, "trande_scope": [28, 32], "handle_hours": 24})")
                                << QString("25.00") << qint64(2500) << 2 << QString("24");
    // A 32-bit float can only step by 0.125 at this size, so 1234567.29 would turn into 1234567.25
    // and lose 4 fen.
    QTest::newRow("cents a float would lose") << QByteArray(R"({"transfer_amount": 1234567.29})")
                                              << QString("1234567.29") << qint64(123456729) << 0 << QString();
    QTest::newRow("amount as text") << QByteArray(R"({"transfer_amount": "0.1", "handle_hours": "48"})")
                                    << QString("0.10") << qint64(10) << 0 << QString("48");
    // A scope that is a single text is not taken as a list of one: it reads as empty, and an empty
    // scope refuses every number. Hours of null read as an empty text.
    QTest::newRow("no amount, scope not a list") << QByteArray(R"({"trande_scope": "28", "handle_hours": null})")
                                                 << QString("0.00") << qint64(0) << 0 << QString();
    // An amount with a unit behind it counts as no number at all and reads as zero, not as the 25
    // in front. The hours keep their decimal, since they are handled as text.
    QTest::newRow("amount that is no number") << QByteArray(R"({"transfer_amount": "25元", "handle_hours": 1.5})")
                                              << QString("0.00") << qint64(0) << 0 << QString("1.5");
}

void tst_AliTransferRules::recordReadsExactly()
{
    QFETCH(QByteArray, json);
    const auto record = aliTransferRecord(json.constData());
    QVERIFY(record);
    QTEST(record->transferAmountText(), "amount");
    QTEST(record->transferAmount().fen(), "fen");
    QTEST(int(record->trande_scope.size()), "scopeSize");
    QTEST(record->handleHoursText(), "hours");
}

void tst_AliTransferRules::recordOfFewSteps()
{
    // Two steps, one of them no object: the rest reads as empty, never past the end.
    const auto record = aliTransferRecord(R"({"operaters": [{"name": "提交订单", "datetime": "2016-05-01 10:00"}, 7],
                                              "ali_seller_email": "pay@example.com", "aliTrade": 12345})");
    QVERIFY(record);
    QCOMPARE(record->operaterName(0), QStringLiteral("提交订单"));
    QCOMPARE(record->operaterDatetime(0), QStringLiteral("2016-05-01 10:00"));
    // Step 1 exists but is the number 7, step 2 lies just past the end and step -1 before the
    // start. All three must give empty texts, so callers may ask for a step without checking the
    // list first.
    QCOMPARE(record->operaterName(1), QString());
    QCOMPARE(record->operaterName(2), QString());
    QCOMPARE(record->operaterDatetime(-1), QString());
    QCOMPARE(record->ali_seller_email, QStringLiteral("pay@example.com"));
    // The trade number is sent as a JSON number here and still has to come out as plain digits.
    QCOMPARE(record->aliTrade, QStringLiteral("12345"));
    // A "Data" that is no object gives no record.
    QVERIFY(!AlipayZhuanZhangModel::fromData(QVariant()));
    // A text that itself holds JSON is not parsed a second time, so "{}" as a string gives no
    // record.
    QVERIFY(!AlipayZhuanZhangModel::fromData(QStringLiteral("{}")));
    QVERIFY(!AlipayZhuanZhangModel::fromData(QVariantList{}));
}

void tst_AliTransferRules::noticePerEdition_data()
{
    QTest::addColumn<QString>("bundleId");
    QTest::addColumn<QString>("name");
    QTest::newRow("Tovima") << QString("com.tvmmall.b2bappios") << QString("Tovima");
    // Two identifiers lead to the same edition, so the lookup cannot assume one identifier for
    // each name.
    QTest::newRow("Tovima, second identifier") << QString("com.tvmmall.b2biapp") << QString("Tovima");
    QTest::newRow("Lunebra") << QString("com.corvanti.lunebra") << QString("Lunebra");
    QTest::newRow("Q7R2") << QString("com.q7r2.b2bapp") << QString("Q7R2");
    QTest::newRow("Velhar") << QString("com.velharbaby.b2bappios") << QString("Velhar");
    QTest::newRow("no edition") << QString("com.example.other") << QString();
}

void tst_AliTransferRules::noticePerEdition()
{
    QFETCH(QString, bundleId);
    QFETCH(QString, name);
    TestSupport::freshStores();
    Kit::Bundle::setBundleIdentifier(bundleId);
    const QString notice = AliTransferRules::editionNotice();
    // An unknown identifier gives an empty notice instead of one with a gap where the name
    // belongs. The row ends here, as there is no phone to compare.
    if (name.isEmpty()) {
        QVERIFY(notice.isEmpty());
        return;
    }
    const QString phone = AliTransferRules::servicePhone();
    QVERIFY2(phone.startsWith(QStringLiteral("400-")), qPrintable(phone)); // every edition has its own
    QCOMPARE(notice, QString(QStringLiteral("注意：\n为了您的资金安全，如发现问题请及时与客服联系，") + name
                             + QStringLiteral("客服电话：") + phone + QStringLiteral("（工作日8:30~17:30）")));
    // The editions' phones differ.
    const QVariantMap phones = Kit::Settings::instance().value(QStringLiteral("servicePhone")).toMap();
    // Equal phones collapse into one entry of the set, so a size of 4 means that the four values
    // are all different.
    QCOMPARE(QSet<QString>({phones.value("TVMSet").toString(), phones.value("LNBSet").toString(),
                            phones.value("Q7R2Set").toString(), phones.value("VELHARSet").toString()}).size(), 4);
}

MALL_TEST_GUILESS_MAIN(tst_AliTransferRules)
#include "tst_AliTransferRules.moc"
