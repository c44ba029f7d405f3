// The app-promotion detail page's screenshots and image addresses.
#include "TestMain.h"

#include "Promotion/AppDetailRules.h"

#include <QTest>

// Checks two functions the detail page relies on: one reads picture names out of a JSON text, the
// other joins a folder address and a picture name. Qt Test runs a _data slot first to fill a table
// of inputs and expected results, then calls the slot of the same name once per row. No page or
// sandbox is created and the rows share no state, so their order doesn't matter.
class tst_AppDetailRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void screenshotNames_data();
    void screenshotNames();
    void imageAddress_data();
    void imageAddress();
};

void tst_AppDetailRules::screenshotNames_data()
{
    QTest::addColumn<QString>("imgs");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("two") << R"({"img":["a.png","b.png"]})" << QStringList{"a.png", "b.png"};
    // Names after the fourth are dropped and the first four keep their order.
    QTest::newRow("six, first four")
        << R"({"img":["1.png","2.png","3.png","4.png","5.png","6.png"]})"
        << QStringList{"1.png", "2.png", "3.png", "4.png"};
    QTest::newRow("not JSON") << "img: a.png" << QStringList{};
    QTest::newRow("without img") << R"({"pics":["a.png"]})" << QStringList{};
    // A lone string is not taken as a list of one name.
    QTest::newRow("img not a list") << R"({"img":"a.png"})" << QStringList{};
    QTest::newRow("a list, not an object") << R"(["a.png"])" << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
}

void tst_AppDetailRules::screenshotNames()
{
    QFETCH(QString, imgs);
    QFETCH(QStringList, names);
    QCOMPARE(AppDetailRules::screenshotNames(imgs), names);
}

void tst_AppDetailRules::imageAddress_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::newRow("joined as given") << "http://img.example/app/" << "icon.png"
                                     << "http://img.example/app/icon.png";
    QTest::newRow("no prefix") << "" << "icon.png" << "icon.png";
    // Without a name the address stays empty; returning the prefix would make the page ask for a
    // folder instead of a picture.
    QTest::newRow("no name") << "http://img.example/app/" << "" << "";
}

void tst_AppDetailRules::imageAddress()
{
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(QString, address);
    QCOMPARE(AppDetailRules::imageAddress(prefix, name), address);
}

MALL_TEST_GUILESS_MAIN(tst_AppDetailRules)
#include "tst_AppDetailRules.moc"
