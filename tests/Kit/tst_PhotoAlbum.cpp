/*
 * Saves a picture to the album and then looks in its folder to see what arrived. The callback's
 * error text is checked against the number of PNG files, so a success without a file, or a failure
 * that leaves one, shows up. A second path destroys the context object after the call: the
 * callback stays silent, yet the file is still written.
 */
#include "Kit/PhotoAlbum.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "Waiting.h"

#include <QDir>
#include <QImage>
#include <QtTest>

// The album stand-in: saved pictures land as PNG files, and saving answers on a later turn.
class tst_PhotoAlbum : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this before every test function and data row; the exact file counts below hold
    // only if the folder starts out empty.
    void init() { TestSupport::freshStores(); }
    void savesOrReports_data();
    void savesOrReports();
    void goneContextHearsNothing();
};

void tst_PhotoAlbum::savesOrReports_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<bool>("saved");
    QImage red(40, 40, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QTest::newRow("picture") << red << true;
    QTest::newRow("no picture") << QImage() << false;
}

void tst_PhotoAlbum::savesOrReports()
{
    QFETCH(QImage, image);
    QFETCH(bool, saved);
    QObject context;
    int answers = 0;
    // Starts non-empty, so success has to be reported by an empty text.
    QString error = QStringLiteral("unset");
    Kit::PhotoAlbum::saveImage(image, &context, [&](const QString &e) {
        ++answers;
        error = e;
    });
    QCOMPARE(answers, 0); // never within the call
    QVERIFY(TestSupport::waitFor([&] { return answers == 1; }));
    QCOMPARE(error.isEmpty(), saved);
    const QStringList files = QDir(Kit::PhotoAlbum::folder()).entryList({ "*.png" }, QDir::Files);
    QCOMPARE(files.size(), saved ? 1 : 0);
    if (saved)
        QCOMPARE(QImage(Kit::PhotoAlbum::folder() + "/" + files.first()).pixelColor(20, 20),
                 QColor(Qt::red));
}

void tst_PhotoAlbum::goneContextHearsNothing()
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QCOMPARE(TestSupport::callsAfterClose([&](QObject *page, std::function<void()> heard) {
                 Kit::PhotoAlbum::saveImage(image, page, [heard](const QString &) { heard(); });
             }),
             0);
    // The picture itself is kept all the same (the closed page's and the marker's).
    QCOMPARE(QDir(Kit::PhotoAlbum::folder()).entryList({ "*.png" }, QDir::Files).size(), 2);
}

MALL_TEST_MAIN(tst_PhotoAlbum)
#include "tst_PhotoAlbum.moc"
