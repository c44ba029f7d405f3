// The shop fronts' service: floors per shop (full, odd and empty), hot goods paged to an empty
// page, pictures for every floor item, and the owner check on "seller_id".
#include "SandboxHelpers.h"
#include "TestMain.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace SandboxTest;
using Sandbox::Seed::seller;

namespace {

const QString plazaService = QStringLiteral("SquareMainService");
const QString plazaMethod = QStringLiteral("MainPage");

// Starts from the fields common to these requests, with the seeded seller as owner, and then adds
// those in more. An entry in more with the same name replaces the common one, as insert
// overwrites.
QJsonObject plazaParams(const QString &action, qint64 vid, const QJsonObject &more = {})
{
    QJsonObject params { { QStringLiteral("ActionName"), action },
                         { QStringLiteral("seller_id"), seller.sellerId },
                         { QStringLiteral("vid"), vid } };
    for (auto it = more.begin(); it != more.end(); ++it)
        params.insert(it.key(), it.value());
    return params;
}

} // namespace

class tst_SandboxPlaza : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void floorsOfAShop_data();
    void floorsOfAShop();
    void hotGoodsPageToTheEnd();
    void floorPicturesAreServed();
    void ownerCheck();
};

void tst_SandboxPlaza::floorsOfAShop_data()
{
    QTest::addColumn<int>("vid");
    QTest::addColumn<bool>("header");
    // The numbers follow the order of the floor names in the test's loop, so the two lists have to
    // be changed together.
    QTest::addColumn<QList<int>>("counts"); // F2, F3TITLE, F3, F4
    QTest::newRow("every floor") << 1 << true << QList<int> { 3, 2, 2, 2 };
    QTest::newRow("odd floors") << 2 << true << QList<int> { 0, 0, 1, 3 };
    // A shop without floors still gets a good answer: no F1 object and four empty lists.
    QTest::newRow("being set up") << 170001 << false << QList<int> { 0, 0, 0, 0 };
}

void tst_SandboxPlaza::floorsOfAShop()
{
    QFETCH(int, vid);
    QFETCH(bool, header);
    QFETCH(QList<int>, counts);
    Fixture f;
    const auto result = f.asSeller(plazaService, plazaMethod, plazaParams(QStringLiteral("get_shops_page_list"), vid));
    QCOMPARE(result.code(), QStringLiteral("0000"));
    const QJsonObject reply = result.reply();
    // F1 is a single object and not a list, so its presence is checked apart from the counts. A
    // missing F1 reads as undefined and gives false.
    QCOMPARE(reply.value(QStringLiteral("F1")).isObject(), header);
    QList<int> shown;
    // toArray gives an empty array for a floor that is absent, so a missing floor and an empty one
    // both count as 0. Shop 2 comes out as 0, 0, 1, 3.
    for (const char *floor : { "F2", "F3TITLE", "F3", "F4" })
        shown << int(reply.value(QString::fromLatin1(floor)).toArray().size());
    QCOMPARE(shown, counts);
    // Addresses come out on the sandbox's own host.
    QVERIFY(!QString::fromUtf8(result.body).contains(QStringLiteral("{base}")));
}

void tst_SandboxPlaza::hotGoodsPageToTheEnd()
{
    Fixture f;
    QList<int> sizes;
    // Pages count from 1. With 10 to a page the shop's 25 goods give 10, 10 and 5, and the fourth
    // page lies past the end: it must be empty yet still answer "0000" with its one title.
    for (int page = 1; page <= 4; ++page) {
        const auto result = f.asSeller(plazaService, plazaMethod,
                                       plazaParams(QStringLiteral("get_shops_hot_goods_list"), 1,
                                                   { { QStringLiteral("CurPage"), page }, { QStringLiteral("PageSize"), 10 } }));
        QCOMPARE(result.code(), QStringLiteral("0000"));
        QCOMPARE(result.reply().value(QStringLiteral("TITLE")).toArray().size(), 1);
        sizes << int(result.reply().value(QStringLiteral("DATA")).toArray().size());
    }
    QCOMPARE(sizes, (QList<int> { 10, 10, 5, 0 }));
}

// Gathers the picture addresses from the shop's floors and fetches them one after another. An item
// without an address adds an empty string, whose request fails, so it is not passed over.
void tst_SandboxPlaza::floorPicturesAreServed()
{
    Fixture f;
    const auto result = f.asSeller(plazaService, plazaMethod, plazaParams(QStringLiteral("get_shops_page_list"), 1));
    QStringList addresses;
    const QJsonObject reply = result.reply();
    addresses << reply.value(QStringLiteral("F1")).toObject().value(QStringLiteral("bk_img")).toString();
    for (const char *floor : { "F2", "F3TITLE", "F4" }) {
        for (const QJsonValue &item : reply.value(QString::fromLatin1(floor)).toArray())
            addresses << item.toObject().value(QStringLiteral("img_url")).toString();
    }
    // F3 is nested one level deeper than the other floors: each section holds its own "Data" list,
    // and the pictures are in there.
    for (const QJsonValue &section : reply.value(QStringLiteral("F3")).toArray()) {
        for (const QJsonValue &item : section.toObject().value(QStringLiteral("Data")).toArray())
            addresses << item.toObject().value(QStringLiteral("img_url")).toString();
    }
    QNetworkAccessManager manager;
    for (const QString &address : std::as_const(addresses)) {
        // The pointer owns the reply and is declared after the manager, so each reply is deleted
        // before the manager goes.
        std::unique_ptr<QNetworkReply> picture(manager.get(QNetworkRequest(QUrl(address))));
        QEventLoop loop;
        // Connecting after get() is early enough, as the reply finishes only once the event loop
        // runs.
        QObject::connect(picture.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        QVERIFY2(picture->error() == QNetworkReply::NoError, qPrintable(address));
    }
}

void tst_SandboxPlaza::ownerCheck()
{
    Fixture f;
    QJsonObject params = plazaParams(QStringLiteral("get_shops_page_list"), 1);
    // Replaces the owner that plazaParams filled in. All else is the request floorsOfAShop sees
    // answered with "0000", so the foreign seller_id alone must cause the refusal.
    params.insert(QStringLiteral("seller_id"), Sandbox::Seed::promoter.sellerId);
    const auto result = f.asSeller(plazaService, plazaMethod, params);
    QVERIFY(result.code() != QStringLiteral("0000"));
}

MALL_TEST_GUILESS_MAIN(tst_SandboxPlaza)
#include "tst_SandboxPlaza.moc"
