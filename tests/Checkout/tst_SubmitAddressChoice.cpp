// Which address an order page shows after the address list loads, and how the identity number of
// the shown address is masked.
#include "TestMain.h"

#include "Checkout/SubmitAddressChoice.h"

#include <QTest>

namespace {

// Sets the id and the default flag, stored as 1 or 0; the other fields keep their initial values.
std::shared_ptr<AddressInfo> choiceAddress(int id, bool isDefault)
{
    auto address = std::make_shared<AddressInfo>();
    address->address_id = id;
    address->address_default = isDefault ? 1 : 0;
    return address;
}

} // namespace

class tst_SubmitAddressChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choice_data();
    void choice();
    void masking_data();
    void masking();
};

void tst_SubmitAddressChoice::choice_data()
{
    QTest::addColumn<bool>("withDefault");
    QTest::addColumn<QVariant>("wanted");
    QTest::addColumn<int>("chosen");
    // Addresses 1070011, 1070012, 1070013; with a default, it is 1070013.
    QTest::newRow("100000 with a default") << true << QVariant(100000) << 1070013;
    // With no default to find, the number 100000 falls back to the first address.
    QTest::newRow("100000 without a default") << false << QVariant(100000) << 1070011;
    QTest::newRow("an id") << true << QVariant(1070012) << 1070012;
    QTest::newRow("an id as text") << false << QVariant(QStringLiteral("1070012")) << 1070012;
    // The fallback is the first address even though a default, 1070013, is present.
    QTest::newRow("an unknown id") << true << QVariant(999) << 1070011;
    QTest::newRow("picker left without a choice") << true << QVariant() << 1070011;
    // The variant's type decides: the number 100000 asks for the default, while the same digits as
    // text are looked up as an id, match nothing and give the first address.
    QTest::newRow("100000 as text is an id") << true << QVariant(QStringLiteral("100000")) << 1070011;
}

void tst_SubmitAddressChoice::choice()
{
    QFETCH(bool, withDefault);
    QFETCH(QVariant, wanted);
    QFETCH(int, chosen);
    // The leading null entry must be skipped, so the first address means the second element,
    // 1070011.
    const AddressInfoList list{nullptr, choiceAddress(1070011, false), choiceAddress(1070012, false),
                               choiceAddress(1070013, withDefault)};
    const auto address = SubmitAddressChoice::choose(list, wanted);
    QVERIFY(address);
    QCOMPARE(address->address_id.toInt(), chosen);
    // With nothing to choose from, whether the list is empty or holds only a null, the result is a
    // null pointer for every wanted value.
    QVERIFY(!SubmitAddressChoice::choose({}, wanted));
    QVERIFY(!SubmitAddressChoice::choose({nullptr}, wanted));
}

void tst_SubmitAddressChoice::masking_data()
{
    QTest::addColumn<QString>("cardNo");
    QTest::addColumn<QString>("shown");
    // The first and last four characters stay and the middle becomes stars: 4 + 7 + 4 for 15
    // characters, 4 + 10 + 4 for 18. Another length, such as 17, is shown unmasked.
    QTest::newRow("15 digits") << "440305900101123" << "4403*******1123";
    QTest::newRow("18 digits") << "44030519900101123X" << "4403**********123X";
    QTest::newRow("17 digits as is") << "44030519900101123" << "44030519900101123";
    QTest::newRow("none") << QString() << "";
}

void tst_SubmitAddressChoice::masking()
{
    QFETCH(QString, cardNo);
    QFETCH(QString, shown);
    AddressInfo address;
    address.card_no = cardNo;
    QCOMPARE(address.maskedCardNo(), shown);
}

MALL_TEST_GUILESS_MAIN(tst_SubmitAddressChoice)
#include "tst_SubmitAddressChoice.moc"
