// The identity-card number check made before a real-name registration.
#include "TestMain.h"

#include "Wallet/AttestationView.h"
#include "Wallet/IdentityCardRules.h"

#include <QTest>

// Runs sample identity-card numbers through IdentityCardRules and compares the verdicts. Whole
// numbers go to isValidNumber, and those of 18 characters also to AttestationView, so the two must
// agree. A second table feeds bare 17-digit prefixes to checkCharacter, which gives the eighteenth
// character or a null QChar when the prefix can't have one.
class tst_IdentityCardRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numbers_data();
    void numbers();
    void checkCharacterOfKnownNumbers_data();
    void checkCharacterOfKnownNumbers();
};

void tst_IdentityCardRules::numbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    QTest::newRow("15 digits") << "110105491231002" << true;
    QTest::newRow("15 with a letter") << "11010549123100A" << false;
    QTest::newRow("14 digits and a blank") << "11010549123100 " << false;
    QTest::newRow("15 blanks") << "               " << false;
    QTest::newRow("14 digits") << "11010549123100" << false;
    QTest::newRow("17 digits") << "11010519491231002" << false;
    QTest::newRow("18, check X") << "11010519491231002X" << true;
    QTest::newRow("18, check lower-case x") << "11010519491231002x" << true;
    // The weighted digits add up to 196, which leaves 9 when divided by 11, and remainder 9 stands
    // for check digit 3.
    QTest::newRow("18, check digit") << "440304199001011233" << true;
    QTest::newRow("18, wrong check") << "440304199001011234" << false;
    QTest::newRow("18, X where a digit belongs") << "44030419900101123X" << false;
    // This row and the next two are still 18 characters long, so length alone can't reject them.
    QTest::newRow("18, leading blank") << " 4030419900101123" "3" << false;
    QTest::newRow("18, sign in front") << "+40304199001011233" << false;
    QTest::newRow("18, blank inside") << "4403041990 1011233" << false;
    QTest::newRow("19 characters") << "4403041990010112330" << false;
    QTest::newRow("empty") << "" << false;
    // Fifteen characters, the accepted length, and QChar::isDigit says yes to full-width digits,
    // so this row fails if the rule relies on it.
    QTest::newRow("full-width digits") << QString::fromUtf16(u"１１０１０５４９１２３１００２") << false;
}

void tst_IdentityCardRules::numbers()
{
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QCOMPARE(IdentityCardRules::isValidNumber(number), valid);
    if (number.size() == 18)
        QCOMPARE(AttestationView::checkIdentityCardNo(number), valid);
}

void tst_IdentityCardRules::checkCharacterOfKnownNumbers_data()
{
    QTest::addColumn<QString>("first17");
    QTest::addColumn<QString>("check");
    QTest::newRow("X") << "11010519491231002" << "X";
    QTest::newRow("3") << "44030419900101123" << "3";
    QTest::newRow("5") << "31011519880808888" << "5";
    QTest::newRow("not digits") << "3101151988080888a" << "";
    QTest::newRow("too short") << "3101151988" << "";
}

void tst_IdentityCardRules::checkCharacterOfKnownNumbers()
{
    QFETCH(QString, first17);
    QFETCH(QString, check);
    const QChar c = IdentityCardRules::checkCharacter(first17);
    // A null QChar turned into a QString would be one character long and never equal the empty
    // expectation.
    QCOMPARE(c.isNull() ? QString() : QString(c), check);
}

MALL_TEST_GUILESS_MAIN(tst_IdentityCardRules)
#include "tst_IdentityCardRules.moc"
