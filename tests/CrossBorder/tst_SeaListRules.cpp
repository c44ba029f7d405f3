// The cross-border lists' rules without a window: which page a list asks for after loads,
// pulls and failures, which replies it still takes, the results' sort codes and request, the
// cross-border test, and the goods page's id.
#include "Kit/WebAddress.h"
#include "TestMain.h"

#include "CrossBorder/SeaGoodShowView.h"
#include "CrossBorder/SeaListPaging.h"
#include "CrossBorder/SeaResultRules.h"

namespace {

// Replays steps on a paging: "L" load, "R" refresh, "M" load-more, each followed by the rows its
// reply brought ("M0" a load-more answered with nothing), or "F" when it got no answer. Returns
// the pages asked for.
QList<int> seaReplay(SeaListPaging &paging, const QString &script)
{
    // Each step is answered before the next one is sent, so this replays plain sequences. Replies
    // that overlap are covered by replyOfAnEarlierLoadIsStale().
    QList<int> pages;
    // Steps are separated by spaces: "L10 MF M10" is a load that brought 10 rows, a load-more
    // without an answer, and a load-more that brought 10 rows.
    for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        SeaListPaging::Ticket t;
        if (step.startsWith(u'L'))
            t = paging.load();
        else if (step.startsWith(u'R'))
            t = paging.refresh();
        else
            t = paging.loadMore();
        // The page is noted when it is asked for, before the outcome is reported, so a failed
        // request still appears in the result.
        pages << t.page;
        // No answer and an empty answer are different events: "MF" calls failed(), while "M0"
        // calls received() with 0 rows. The two lists treat them differently, which is what the
        // rows below check.
        if (step.mid(1) == u"F")
            paging.failed(t);
        else
            paging.received(t, step.mid(1).toInt());
    }
    return pages;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data supplies the rows for
// the slot of the same name without the suffix, so the two must be renamed together.
class tst_SeaListRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesAsked_data();
    void pagesAsked();
    void replyOfAnEarlierLoadIsStale_data();
    void replyOfAnEarlierLoadIsStale();
    void sortCodes_data();
    void sortCodes();
    void pageParams();
    void crossBorderByParent_data();
    void crossBorderByParent();
    void webAddress_data();
    void webAddress();
    void goodsPageId_data();
    void goodsPageId();
};

void tst_SeaListRules::pagesAsked_data()
{
    QTest::addColumn<bool>("advanceWhenAsked");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<int>>("pages");
    // The page the paging reports after the last step, which can differ from the last page asked
    // for: when an empty load-more does not count, page 2 was asked for but 1 is held.
    QTest::addColumn<int>("held");
    // The shelf list keeps the advanced page, even after an empty or failed one.
    QTest::newRow("shelf: empty first page, then page 2") << true << "L0 M3" << QList<int> { 1, 2 } << 2;
    // Empty replies still count here: the first load-more asks for 2, the second for 3, and 3 is
    // held at the end.
    QTest::newRow("shelf: empty more keeps counting") << true << "L10 M0 M0" << QList<int> { 1, 2, 3 } << 3;
    // Two load-mores reach page 3. The following load() asks for 3 again, not 1, and the next
    // load-more goes on to 4.
    QTest::newRow("shelf: reload asks the page held") << true << "L10 M10 M10 L10 M5" << QList<int> { 1, 2, 3, 3, 4 } << 4;
    // Neither failure uses up page 2: all three load-mores ask for it, and the answered one leaves
    // 2 as the page held.
    QTest::newRow("shelf: a failed page is asked again") << true << "L10 MF MF M10" << QList<int> { 1, 2, 2, 2 } << 2;
    QTest::newRow("shelf: refresh starts at 1") << true << "L10 M10 R10 M10" << QList<int> { 1, 2, 1, 2 } << 2;
    // The results ask a page that brought nothing again.
    QTest::newRow("results: empty more asks it again") << false << "R10 M0 M0 M3" << QList<int> { 1, 2, 2, 2 } << 2;
    QTest::newRow("results: failed more asks it again") << false << "R10 MF M10" << QList<int> { 1, 2, 2 } << 2;
    QTest::newRow("results: rows move on") << false << "R10 M10 M10" << QList<int> { 1, 2, 3 } << 3;
    // The refresh returns to page 1 and the load-more after it asks for 2. That reply is empty, so
    // the page held stays 1.
    QTest::newRow("results: pull-down starts at 1") << false << "R10 M10 R10 M0" << QList<int> { 1, 2, 1, 2 } << 1;
}

void tst_SeaListRules::pagesAsked()
{
    QFETCH(bool, advanceWhenAsked);
    QFETCH(QString, script);
    QFETCH(QList<int>, pages);
    QFETCH(int, held);
    // Every row gets its own paging, so no page or ticket carries over from the script before.
    SeaListPaging paging(advanceWhenAsked ? SeaListPaging::Advance::WhenAsked : SeaListPaging::Advance::WhenRowsCame);
    QCOMPARE(seaReplay(paging, script), pages);
    QCOMPARE(paging.page(), held);
}

void tst_SeaListRules::replyOfAnEarlierLoadIsStale_data()
{
    QTest::addColumn<bool>("advanceWhenAsked");
    QTest::newRow("shelf") << true;
    QTest::newRow("results") << false;
}

void tst_SeaListRules::replyOfAnEarlierLoadIsStale()
{
    QFETCH(bool, advanceWhenAsked);
    SeaListPaging paging(advanceWhenAsked ? SeaListPaging::Advance::WhenAsked : SeaListPaging::Advance::WhenRowsCame);
    const auto first = paging.load();
    paging.received(first, 10);
    // This load-more is deliberately left unanswered when the refresh goes out, so its reply can
    // arrive late further down.
    const auto more = paging.loadMore();
    // Starting over makes every earlier ticket stale: the load that was already answered as well
    // as the load-more still waiting.
    const auto again = paging.refresh();
    QVERIFY(!paging.isCurrent(first));
    QVERIFY(!paging.isCurrent(more));
    QVERIFY(paging.isCurrent(again));
    // The late page 2 moves nothing: the next load-more after the refresh asks page 2.
    paging.received(more, 10);
    // The current reply comes after the stale one, so the check below sees the state with both
    // delivered, in the order that a slow network would produce.
    paging.received(again, 10);
    QCOMPARE(paging.loadMore().page, 2);
    // A load-more sent after the reload belongs to it.
    QVERIFY(paging.isCurrent(paging.loadMore()));
}

void tst_SeaListRules::sortCodes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("priceUp");
    // The direction flag matters for index 2 alone, where up gives 4 and down gives 3. The other
    // indexes have one code each, and index 0 is tried with the flag set to show that it is
    // ignored.
    QTest::addColumn<int>("code");
    QTest::newRow("综合") << 0 << false << 0;
    QTest::newRow("综合 with a stray flag") << 0 << true << 0;
    QTest::newRow("销量") << 1 << false << 1;
    QTest::newRow("价格 up") << 2 << true << 4;
    QTest::newRow("价格 down") << 2 << false << 3;
    QTest::newRow("利润") << 3 << false << 5;
}

void tst_SeaListRules::sortCodes()
{
    QFETCH(int, index);
    QFETCH(bool, priceUp);
    QFETCH(int, code);
    QCOMPARE(SeaResultRules::sortCode(index, priceUp), code);
}

void tst_SeaListRules::pageParams()
{
    const QVariantMap withParent = SeaResultRules::pageParams(QStringLiteral("奶粉"), 3, 4, 138, 1001);
    QCOMPARE(withParent.value("goodAction").toString(), QString("get_AllClassGoods"));
    // toInt() and toString() on a QVariant convert freely, so the stored types are checked as
    // well: the page number is sent as a number, but the row count as the string "10".
    QCOMPARE(withParent.value("offset").typeId(), QMetaType::Int);
    QCOMPARE(withParent.value("offset").toInt(), 3);
    QCOMPARE(withParent.value("rows").typeId(), QMetaType::QString);
    QCOMPARE(withParent.value("rows").toString(), QString("10"));
    QCOMPARE(withParent.value("sort").toInt(), 4);
    QCOMPARE(withParent.value("keyword").toString(), QString("奶粉"));
    QCOMPARE(withParent.value("parentid").toInt(), 138);
    QCOMPARE(withParent.value("seller_id").toInt(), 1001);
    // An invalid parent must leave the key out altogether instead of sending 0 or an empty value.
    // The keyword of one space must go through untrimmed.
    const QVariantMap plaza = SeaResultRules::pageParams(QStringLiteral(" "), 1, 0, QVariant(), 1001);
    QVERIFY(!plaza.contains("parentid"));
    QCOMPARE(plaza.value("keyword").toString(), QString(" "));
}

void tst_SeaListRules::crossBorderByParent_data()
{
    QTest::addColumn<QVariant>("parent");
    QTest::addColumn<bool>("crossBorder");
    // The category may come as an integer, as text or as a floating-point number, and all three
    // forms of 138 must count. The row with 13 guards against matching on the beginning of the
    // number.
    QTest::newRow("138") << QVariant(138) << true;
    QTest::newRow("\"138\"") << QVariant(QStringLiteral("138")) << true;
    QTest::newRow("138.0") << QVariant(138.0) << true;
    QTest::newRow("13") << QVariant(13) << false;
    QTest::newRow("absent") << QVariant() << false;
    QTest::newRow("text") << QVariant(QStringLiteral("海外")) << false;
}

void tst_SeaListRules::crossBorderByParent()
{
    QFETCH(QVariant, parent);
    QFETCH(bool, crossBorder);
    PMInfo goods;
    goods.parent_id = parent;
    QCOMPARE(SeaResultRules::isCrossBorder(goods), crossBorder);
}

void tst_SeaListRules::webAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("web");
    // The address is a template whose {pid} is not filled in yet, and the braces must not make it
    // invalid. The next row shows that the scheme may be in capitals; the one without a host shows
    // that a scheme alone is not enough.
    QTest::newRow("http") << "http://127.0.0.1:8080/goods.html?pid={pid}#from=app" << true;
    QTest::newRow("https") << "HTTPS://mall.example/goods?pid={pid}" << true;
    QTest::newRow("a broken reply's text") << "{\"Code\":\"9999\"" << false;
    QTest::newRow("no host") << "http:///goods.html?pid={pid}" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_SeaListRules::webAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, web);
    QCOMPARE(Kit::WebAddress::isWebAddress(text), web);
}

void tst_SeaListRules::goodsPageId_data()
{
    QTest::addColumn<QVariant>("onseller");
    QTest::addColumn<QString>("goodsBid");
    QTest::addColumn<qint64>("id");
    // The shelf id in goods_bid is used when onseller is 1 or true. Otherwise the id is good_id,
    // 900001 in this test, even when goods_bid holds a number, as the third row shows.
    QTest::newRow("on the shelf: its shelf id") << QVariant(1) << "770012" << qint64(770012);
    QTest::newRow("on the shelf as true") << QVariant(true) << "770013" << qint64(770013);
    QTest::newRow("not on the shelf") << QVariant(0) << "770012" << qint64(900001);
    QTest::newRow("absent") << QVariant() << "" << qint64(900001);
}

void tst_SeaListRules::goodsPageId()
{
    QFETCH(QVariant, onseller);
    QFETCH(QString, goodsBid);
    QFETCH(qint64, id);
    PMInfo info;
    info.good_id = 900001;
    info.onseller = onseller;
    info.goods_bid = goodsBid;
    QCOMPARE(SeaGoodShowView::goodIdOf(info), id);
}

MALL_TEST_MAIN(tst_SeaListRules)
#include "tst_SeaListRules.moc"
