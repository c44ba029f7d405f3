// The result lists' plain rules: the sort code a run of taps sends, which page a load asks and
// which replies still count after a pull-down or a sort change, the shop goods reply, the
// goods group id the cross-border search takes.
#include "TestMain.h"

#include "Search/HouseVCRules.h"
#include "Search/ResultListRules.h"
#include "Search/SortBarRules.h"

#include <QJsonDocument>


// Feeds fixed inputs to the plain functions and small state objects of SortBarRules,
// ResultListRules and HouseVCRules and compares what comes back. Qt Test pairs a slot with the
// slot of the same name plus _data, runs the latter first, then calls the test once per row. The
// paging tests have no rows: they build a PagedLoad and play out restarts, replies and failures by
// handing its tickets back. No state passes from one test to the next, so their order does not
// matter.
class tst_ResultListRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sortCodes_data();
    void sortCodes();
    void pages();
    void staleRepliesAfterRestart();
    void failedLoadMoreAsksTheSamePageAgain();
    void restartLiftsNoMoreData();
    void shopGoodsReply_data();
    void shopGoodsReply();
    void groupId_data();
    void groupId();
    void rowChoices_data();
    void rowChoices();
};

void tst_ResultListRules::sortCodes_data()
{
    QTest::addColumn<QList<int>>("tags");
    QTest::addColumn<QList<int>>("codes");
    using namespace SortBarRules;
    // With Price tapped three times running, the code flips at each tap: 4, then 3, then 4 again.
    QTest::newRow("price thrice") << QList<int> { Price, Price, Price } << QList<int> { 4, 3, 4 };
    QTest::newRow("profit") << QList<int> { Profit } << QList<int> { 5 };
    QTest::newRow("overall after price") << QList<int> { Price, Overall } << QList<int> { 4, 0 };
    QTest::newRow("sales") << QList<int> { Sales } << QList<int> { 1 };
    // Leaving Price for Sales drops the direction: the second Price tap sends 4 again, not the 3
    // that two Price taps in a row would give.
    QTest::newRow("price again after sales points up") << QList<int> { Price, Sales, Price }
                                                      << QList<int> { 4, 1, 4 };
}

void tst_ResultListRules::sortCodes()
{
    QFETCH(QList<int>, tags);
    QFETCH(QList<int>, codes);
    // One state must live through the whole run of taps. A new one for each tap would forget the
    // earlier Price tap, and "price thrice" would give 4, 4, 4.
    SortBarRules::State state;
    QList<int> sent;
    for (int tag : tags) {
        const SortBarRules::TapResult tap = SortBarRules::tap(state, tag);
        sent << SortBarRules::sortCode(tap.index, tap.priceUp);
    }
    QCOMPARE(sent, codes);
}

void tst_ResultListRules::pages()
{
    ResultListRules::PagedLoad load;
    const ResultListRules::Ticket first = load.restart();
    QCOMPARE(first.page, 1);
    load.arrived(first);
    const ResultListRules::Ticket second = load.more();
    QCOMPARE(second.page, 2);
    // The offset is already 2 although the second page has not arrived: more() moves it when the
    // page is asked, not when the reply comes.
    QCOMPARE(load.offset(), 2);
    load.arrived(second);
    QCOMPARE(load.more().page, 3);
}

void tst_ResultListRules::staleRepliesAfterRestart()
{
    ResultListRules::PagedLoad load;
    load.arrived(load.restart());
    // This ticket for page 2 stays open while the restart below hands out a newer one, which is
    // how a slow reply gets overtaken.
    const ResultListRules::Ticket slow = load.more();
    const ResultListRules::Ticket fresh = load.restart();
    QVERIFY(!load.current(slow));
    QVERIFY(load.current(fresh));
    // The overtaken reply neither moves the pages nor ends the list.
    load.exhausted(slow);
    // A failure of the current ticket would take the offset back by one, so a stale one that got
    // through would spoil the restarted list's offset of 1.
    load.failed(slow);
    QVERIFY(!load.noMoreData());
    QCOMPARE(load.offset(), 1);
}

void tst_ResultListRules::failedLoadMoreAsksTheSamePageAgain()
{
    ResultListRules::PagedLoad load;
    const ResultListRules::Ticket first = load.restart();
    load.arrived(first);
    const ResultListRules::Ticket second = load.more();
    load.failed(second);
    // more() had moved the offset to 2; the failure puts it back to 1, so the next more() asks
    // page 2 again instead of skipping to 3.
    QCOMPARE(load.offset(), 1);
    QCOMPARE(load.more().page, 2);

    // A first page that failed: load-more asks page 1.
    ResultListRules::PagedLoad empty;
    empty.failed(empty.restart());
    QCOMPARE(empty.more().page, 1);
}

void tst_ResultListRules::restartLiftsNoMoreData()
{
    ResultListRules::PagedLoad load;
    const ResultListRules::Ticket first = load.restart();
    load.arrived(first);
    // The end of the list is reported with the ticket of the load that found it, here page 2. A
    // ticket that is no longer current would have no effect.
    load.exhausted(load.more());
    QVERIFY(load.noMoreData());
    load.restart();
    QVERIFY(!load.noMoreData());
    QCOMPARE(load.offset(), 1);
}

void tst_ResultListRules::shopGoodsReply_data()
{
    QTest::addColumn<QByteArray>("json");
    // The kind travels as an int, so the enum needs no metatype of its own; the test casts the
    // reply's kind the same way.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("goods");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty reply") << QByteArray("{}") << int(ResultListRules::ShopGoodsReply::Nothing) << 0 << QString();
    QTest::newRow("goods") << QByteArray(R"({"Code":"0000","Data":[{"good_id":1},{"good_id":2}]})")
                           << int(ResultListRules::ShopGoodsReply::Goods) << 2 << QString();
    QTest::newRow("empty Data") << QByteArray(R"({"Code":"0000","Data":[]})") << int(ResultListRules::ShopGoodsReply::NoMoreData)
                                << 0 << QString();
    QTest::newRow("Data of the wrong kind") << QByteArray(R"({"Code":"0000","Data":"none"})")
                                            << int(ResultListRules::ShopGoodsReply::NoMoreData) << 0 << QString();
    // A lone goods object is not taken for a list of one: Data has to be an array to yield goods.
    QTest::newRow("Data an object") << QByteArray(R"({"Code":"0000","Data":{"good_id":1}})")
                                    << int(ResultListRules::ShopGoodsReply::NoMoreData) << 0 << QString();
    // The 3 and the "x" are skipped without spoiling the reply, which leaves one goods entry.
    QTest::newRow("entries that are no objects") << QByteArray(R"({"Code":"0000","Data":[3,{"good_id":1},"x"]})")
                                                 << int(ResultListRules::ShopGoodsReply::Goods) << 1 << QString();
    QTest::newRow("refused") << QByteArray(R"({"Code":"1001","Message":"店铺不存在"})")
                             << int(ResultListRules::ShopGoodsReply::Refused) << 0 << QStringLiteral("店铺不存在");
    // A missing Code counts as a refusal even when goods came along, whereas the wholly empty
    // reply in the first row is Nothing.
    QTest::newRow("no Code") << QByteArray(R"({"Data":[{"good_id":1}]})") << int(ResultListRules::ShopGoodsReply::Refused) << 0
                             << QString();
}

void tst_ResultListRules::shopGoodsReply()
{
    QFETCH(QByteArray, json);
    QFETCH(int, kind);
    QFETCH(int, goods);
    QFETCH(QString, message);
    // Text that does not parse gives a null document and so an empty map. A typo in a row's JSON
    // would therefore be read like the "{}" row rather than stop the test.
    const ResultListRules::ShopGoodsReply reply = ResultListRules::readShopGoodsReply(QJsonDocument::fromJson(json).object().toVariantMap());
    QCOMPARE(int(reply.kind), kind);
    QCOMPARE(reply.goods.size(), goods);
    QCOMPARE(reply.message, message);
}

void tst_ResultListRules::groupId_data()
{
    QTest::addColumn<QVariant>("groupId");
    QTest::addColumn<qint64>("number");
    QTest::newRow("text number") << QVariant(QStringLiteral("960012")) << qint64(960012);
    QTest::newRow("number") << QVariant(42.0) << qint64(42);
    // Unreadable text and an invalid QVariant both end as 0, so a caller cannot tell the two apart
    // by the number.
    QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << qint64(0);
    QTest::newRow("none") << QVariant() << qint64(0);
}

void tst_ResultListRules::groupId()
{
    QFETCH(QVariant, groupId);
    QFETCH(qint64, number);
    QCOMPARE(ResultListRules::groupIdNumber(groupId), number);
}

// Lets QVariant, and with it a test column, hold PageChoices. It has to stand at file scope and
// ahead of the first addColumn that uses the type.
Q_DECLARE_METATYPE(HouseVCRules::PageChoices)

void tst_ResultListRules::rowChoices_data()
{
    QTest::addColumn<HouseVCRules::PageChoices>("choices");
    QTest::addColumn<int>("sellerType");
    QTest::addColumn<int>("isPass");
    QTest::addColumn<int>("showPrice");
    QTest::addColumn<bool>("cartHidden");
    QTest::addColumn<bool>("launcherPicture");
    QTest::addColumn<bool>("markupShown");
    // The struct lists markup before launcher, while the columns take launcherPicture before
    // markupShown. Both are bool, so a swap would compile unnoticed.
    const struct
    {
        const char *name;
        HouseVCRules::PageChoices choices;
        bool markup;
        bool launcher;
    } pages[] = { { "overseas", HouseVCRules::PageChoices::overseasResults(), false, false },
                  { "search results", HouseVCRules::PageChoices::searchResultList(), true, false },
                  { "shop goods", HouseVCRules::PageChoices::sellerAndBrandResults(), false, true } };
    // Three pages by five sellers make 15 rows. The cart is hidden just for sellerType 1 with
    // isPass 0 and showPrice 0; changing any one of these, as the other rows do, brings it back.
    for (const auto &page : pages) {
        QTest::addRow("%s, seller", page.name) << page.choices << 0 << 0 << 0 << false << false << page.markup;
        QTest::addRow("%s, uncertified merchant, price hidden", page.name)
            << page.choices << 1 << 0 << 0 << true << false << page.markup;
        QTest::addRow("%s, uncertified merchant, price shown", page.name)
            << page.choices << 1 << 0 << 1 << false << false << page.markup;
        QTest::addRow("%s, certified merchant", page.name) << page.choices << 1 << 1 << 0 << false << false << page.markup;
        // sellerType 3 is where the pages' pictures differ: shop goods expects the launcher
        // picture, the other two keep the default.
        QTest::addRow("%s, merchant layout", page.name) << page.choices << 3 << 0 << 0 << false << page.launcher
                                                        << page.markup;
    }
}

void tst_ResultListRules::rowChoices()
{
    QFETCH(HouseVCRules::PageChoices, choices);
    QFETCH(int, sellerType);
    QFETCH(int, isPass);
    QFETCH(int, showPrice);
    QFETCH(bool, cartHidden);
    QFETCH(bool, launcherPicture);
    QFETCH(bool, markupShown);
    HouseVCRules::Seller seller;
    seller.sellerType = sellerType;
    seller.isPass = isPass;
    PMInfo goods;
    goods.is_show_price = showPrice;
    QCOMPARE(HouseVCRules::cartHidden(choices, seller, goods), cartHidden);
    // The default is taken from picturePlaceholder() itself, so renaming that picture does not
    // break the rows that expect it.
    QCOMPARE(HouseVCRules::picturePlaceholder(choices, seller.merchantLayout()),
             launcherPicture ? QStringLiteral("ic_launcherback") : HouseVCRules::picturePlaceholder());
    QCOMPARE(choices.markupShown, markupShown);
    // This and the price rule hold alike for the three pages, so they are checked here without a
    // column.
    QVERIFY(!choices.shelfShown);
    QCOMPARE(choices.priceRule, HouseVCRules::PriceRule::Certification);
}

// The moc include has to follow because a class with Q_OBJECT is defined in this .cpp and not in a
// header.
MALL_TEST_MAIN(tst_ResultListRules)
#include "tst_ResultListRules.moc"
