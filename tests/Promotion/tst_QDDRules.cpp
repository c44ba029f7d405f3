// The invitation page's reading of "shareInfos" (records and rows stay aligned, odd elements are
// left out whole), the "#" of links, the share decision and the poster's height.
#include "TestMain.h"

#include "Promotion/QDDRules.h"

#include <QSizeF>
#include <QTest>

// These tests call the rules directly with plain values, so they need neither a page nor a
// sandbox.
class tst_QDDRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void links_data();
    void links();
    void offers_data();
    void offers();
    void steps();
    void posterHeight();
};

// Each "#" turns into "&" and the rest of the address stays as it is. That holds for several in a
// row of parts and for an address without a "?", as the third row shows.
void tst_QDDRules::links_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("link");
    QTest::newRow("none") << "http://a.test/s?id=1" << "http://a.test/s?id=1";
    QTest::newRow("one") << "http://a.test/s?id=1#from=x" << "http://a.test/s?id=1&from=x";
    QTest::newRow("several") << "http://a.test/#a#b" << "http://a.test/&a&b";
    QTest::newRow("empty") << "" << "";
}

void tst_QDDRules::links()
{
    QFETCH(QString, url);
    QFETCH(QString, link);
    QCOMPARE(QDDRules::shareLink(url), link);
}

namespace {

// The two flags leave out one half of an element. Title and text are both derived from the
// argument, which lets the test recognise from which element a record or a row was made.
QVariantMap qddElement(const QString &title, bool withShare = true, bool withShow = true)
{
    QVariantMap element;
    if (withShare)
        element.insert(QStringLiteral("shareInfo"), QVariantMap { { "url", QString("http://a.test/" + title) }, { "title", title } });
    if (withShow)
        element.insert(QStringLiteral("showInfo"), QVariantMap { { "title", title }, { "desc", QString(title + "!") } });
    return element;
}

} // namespace

// titles names the elements that must survive, in their order. A value of the wrong type gives an
// empty result rather than a failure.
void tst_QDDRules::offers_data()
{
    QTest::addColumn<QVariant>("shareInfos");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("none") << QVariant(QVariantList()) << QStringList();
    QTest::newRow("three in order") << QVariant(QVariantList { qddElement("a"), qddElement("b"), qddElement("c") })
                                    << QStringList { "a", "b", "c" };
    // If only the missing half were skipped, there would be three shares and two rows, and
    // choosing row 1 ("c") would share record 1 ("b"). Dropping "b" from both keeps one index
    // valid for the two lists.
    QTest::newRow("without showInfo") << QVariant(QVariantList { qddElement("a"), qddElement("b", true, false), qddElement("c") })
                                      << QStringList { "a", "c" };
    QTest::newRow("without shareInfo") << QVariant(QVariantList { qddElement("a", false, true), qddElement("b") })
                                       << QStringList { "b" };
    QTest::newRow("element not an object") << QVariant(QVariantList { QStringLiteral("x"), qddElement("b") })
                                           << QStringList { "b" };
    QTest::newRow("not a list") << QVariant(QVariantMap { { "a", 1 } }) << QStringList();
    // A string that looks like an empty list is still a string; it is not parsed.
    QTest::newRow("text") << QVariant(QStringLiteral("[]")) << QStringList();
    QTest::newRow("null") << QVariant() << QStringList();
}

// The sizes are compared first because a failed QCOMPARE leaves the function, so the loop never
// reads past the end of either list.
void tst_QDDRules::offers()
{
    QFETCH(QVariant, shareInfos);
    QFETCH(QStringList, titles);
    const auto offers = QDDRules::offersFrom(shareInfos);
    QCOMPARE(offers.shares.size(), titles.size());
    QCOMPARE(offers.rows.size(), titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        QCOMPARE(offers.shares.at(i)->title, titles.at(i));
        QCOMPARE(offers.rows.at(i)->title, titles.at(i));
        QCOMPARE(offers.rows.at(i)->desc, titles.at(i) + "!");
    }
}

// The count of usable records decides: none does nothing, one needs no question, and three need a
// choice.
void tst_QDDRules::steps()
{
    QCOMPARE(QDDRules::stepFor(0), QDDRules::ShareStep::Nothing);
    QCOMPARE(QDDRules::stepFor(1), QDDRules::ShareStep::ShareAtOnce);
    QCOMPARE(QDDRules::stepFor(3), QDDRules::ShareStep::Choose);
}

// The height is the given width times the picture's height over its width: 375 × 1100 / 750 = 550
// and 320 × 320 / 640 = 160.
void tst_QDDRules::posterHeight()
{
    QCOMPARE(QDDRules::posterHeight(375, QSizeF(750, 1100)), 550.0);
    QCOMPARE(QDDRules::posterHeight(320, QSizeF(640, 320)), 160.0);
    // A default QSizeF is -1 by -1, for which the plain formula would give 375. A picture without
    // a valid size has to give no height.
    QCOMPARE(QDDRules::posterHeight(375, QSizeF()), 0.0);
}

MALL_TEST_MAIN(tst_QDDRules)
#include "tst_QDDRules.moc"
