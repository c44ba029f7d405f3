/*
 * Checks the ticket card in two parts: the text for each edition, and the card's frame and taps.
 * The text comes from a static function, so the first test needs no window; the second builds the
 * mask and the card inside a root window. The blocks set on the card only raise counters, which
 * tell which tap reached which block.
 */
#include "TestMain.h"

#include "GoodsDetail/TuoTicketCard.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "TestSupport.h"

#include <QTest>

class tst_TuoTicketCard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textPerEdition_data();
    void textPerEdition();
    void tapClaimsAndCloseCloses();
};

void tst_TuoTicketCard::textPerEdition_data()
{
    QTest::addColumn<Kit::Bundle::Edition>("edition");
    QTest::addColumn<QString>("ticket");
    QTest::newRow("Tovima") << Kit::Bundle::Edition::Tovima << QStringLiteral("托票");
    QTest::newRow("Lunebra") << Kit::Bundle::Edition::Lunebra << QStringLiteral("露票");
    QTest::newRow("Q7R2") << Kit::Bundle::Edition::Q7R2 << QStringLiteral("Q票");
    QTest::newRow("Velhar") << Kit::Bundle::Edition::Velhar << QStringLiteral("维票");
    QTest::newRow("none") << Kit::Bundle::Edition::None << QString();
}

void tst_TuoTicketCard::textPerEdition()
{
    QFETCH(Kit::Bundle::Edition, edition);
    QFETCH(QString, ticket);
    const QString text = TuoTicketCard::textForEdition(edition);
    // An edition without a ticket name has to give no text at all, not the sentence with an empty
    // name in it.
    if (ticket.isEmpty()) {
        QVERIFY(text.isEmpty());
        return;
    }
    // One arg() call fills both places, since it replaces every occurrence of the lowest-numbered
    // marker.
    QCOMPARE(text, QStringLiteral("私房钱直接全额购买商品需要先领取对应“%1”后才能获得购买资格，“%1”限时免费，先到先得")
                       .arg(ticket));
}

void tst_TuoTicketCard::tapClaimsAndCloseCloses()
{
    TestSupport::RootWindow window;
    const double W = window.root()->width();
    const QRectF frame = TuoTicketCard::frameBelow(64, W);
    // The card leaves 40 free on each side and starts 20 below the given edge, so 64 becomes 84.
    // Its height is one and a half times its width: a root 320 wide gives 240 by 360.
    QCOMPARE(frame, QRectF(40, 84, W - 80, 1.5 * (W - 80)));

    auto *mask = TuoTicketCard::makeMask(window.root()->rect());
    window.root()->addSubview(mask);
    auto *card = new TuoTicketCard(frame, QStringLiteral("tkt"),
                                   TuoTicketCard::textForEdition(Kit::Bundle::Edition::Tovima));
    window.root()->addSubview(card);
    int claims = 0;
    int closes = 0;
    card->setClaimBlock([&] { ++claims; });
    card->setCloseBlock([&] { ++closes; });
    QVERIFY(!card->picture()->image().isNull());
    TestSupport::screenshot(window.window(), QStringLiteral("ticket-card"));

    TestSupport::click(card->closeButton());
    QCOMPARE(closes, 1);
    QCOMPARE(claims, 0); // the close button does not also claim
    TestSupport::clickAt(card, QPoint(int(frame.width() / 2), int(frame.height() / 2)));
    QCOMPARE(claims, 1);
}

MALL_TEST_MAIN(tst_TuoTicketCard)
#include "tst_TuoTicketCard.moc"
