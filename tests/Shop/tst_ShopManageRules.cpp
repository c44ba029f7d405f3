// The shop goods list's own rules: which load a reply belongs to, the page number, the checks of
// the batch actions, moving selected goods to the top and dragging.
#include "TestMain.h"

#include "Shop/Shelf/ShopGoodsListData.h"
#include "Shop/Shelf/ShopManageRules.h"

#include <QTest>

namespace {

ShopInfoList rulesGoodsNumbered(int count, int firstId = 0)
{
    ShopInfoList list;
    for (int i = 0; i < count; ++i) {
        auto info = std::make_shared<ShopInfo>();
        info->m_id = firstId + i;
        list << info;
    }
    return list;
}

QList<int> rulesIds(const ShopInfoList &list)
{
    QList<int> out;
    for (const auto &info : list)
        out << info->m_id;
    return out;
}

} // namespace

class tst_ShopManageRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusals_data();
    void refusals();
    void moveToTop_data();
    void moveToTop();
    void selectionFollowsADrag();
    void dragBounds_data();
    void dragBounds();
    void loads_data();
    void loads();
    void noMoreStaysForGood();
};

// The checks in the order the page makes them: the toggle first, then the count.
void tst_ShopManageRules::refusals_data()
{
    QTest::addColumn<bool>("toggle");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("recommend"); // null: sent
    QTest::addColumn<QString>("moveToTop");
    QTest::newRow("nothing selected") << false << 0 << "请选择商品" << "请选择商品";
    QTest::newRow("one") << false << 1 << QString() << QString();
    QTest::newRow("ten") << false << 10 << QString() << QString();
    QTest::newRow("eleven") << false << 11 << "最多推荐十个商品" << QString();
    QTest::newRow("toggle on, nothing selected") << true << 0 << "最多推荐十个商品" << "置顶不可全选";
    QTest::newRow("toggle on, three selected") << true << 3 << "最多推荐十个商品" << "置顶不可全选";
}

void tst_ShopManageRules::refusals()
{
    QFETCH(bool, toggle);
    QFETCH(int, selected);
    QFETCH(QString, recommend);
    QFETCH(QString, moveToTop);
    QCOMPARE(ShopManageRules::recommendRefusal(toggle, selected).value_or(QString()), recommend);
    QCOMPARE(ShopManageRules::moveToTopRefusal(toggle, selected).value_or(QString()), moveToTop);
}

void tst_ShopManageRules::moveToTop_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("selected"); // rows, in selection order
    QTest::addColumn<QList<int>>("leading");  // ids first after the move
    QTest::newRow("rows 3 and 7 of 25") << 25 << QList<int> { 3, 7 } << QList<int> { 3, 7, 0, 1, 2, 4, 5, 6, 8 };
    QTest::newRow("selected backwards") << 25 << QList<int> { 7, 3 } << QList<int> { 3, 7, 0, 1, 2, 4, 5, 6, 8 };
    QTest::newRow("already first") << 5 << QList<int> { 0, 1 } << QList<int> { 0, 1, 2, 3, 4 };
    QTest::newRow("the last") << 5 << QList<int> { 4 } << QList<int> { 4, 0, 1, 2, 3 };
}

void tst_ShopManageRules::moveToTop()
{
    QFETCH(int, count);
    QFETCH(QList<int>, selected);
    QFETCH(QList<int>, leading);
    ShopInfoList list = rulesGoodsNumbered(count);
    ShopInfoList chosen;
    for (int row : selected)
        chosen << list.at(row);
    const auto moves = ShopManageRules::moveToTop(list, chosen);
    QCOMPARE(rulesIds(list).mid(0, leading.size()), leading);
    QCOMPARE(list.size(), count);
    // All the others keep their order behind the moved ones.
    QList<int> rest = rulesIds(list).mid(selected.size());
    QVERIFY(std::is_sorted(rest.begin(), rest.end()));
    // The table's moves, made one after another, give the same order.
    QList<int> rows;
    for (int i = 0; i < count; ++i)
        rows << i;
    for (const auto &[from, to] : moves)
        rows.move(from, to);
    QCOMPARE(rows, rulesIds(list));
    // The order sent with "完成": every id in the new order.
    QCOMPARE(ShopManageRules::goodsIds(list).size(), count);
    QCOMPARE(ShopManageRules::goodsIds(list).value(0).toInt(), leading.value(0));
}

// The selection holds goods: after a drag the same goods are selected, at their new rows.
void tst_ShopManageRules::selectionFollowsADrag()
{
    ShopInfoList list = rulesGoodsNumbered(6);
    const ShopInfoList chosen { list.at(4), list.at(1) };
    ShopManageRules::move(list, 5, 0);
    ShopManageRules::moveToTop(list, chosen);
    QCOMPARE(rulesIds(list), (QList<int> { 1, 4, 5, 0, 2, 3 }));
}

void tst_ShopManageRules::dragBounds_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("down") << 1 << 3 << QList<int> { 0, 2, 3, 1 };
    QTest::newRow("above the first") << 2 << 0 << QList<int> { 2, 0, 1, 3 };
    QTest::newRow("in place") << 2 << 2 << QList<int> { 0, 1, 2, 3 };
    QTest::newRow("outside the list") << 1 << 9 << QList<int> { 0, 1, 2, 3 };
    QTest::newRow("negative") << -1 << 0 << QList<int> { 0, 1, 2, 3 };
}

void tst_ShopManageRules::dragBounds()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, order);
    ShopInfoList list = rulesGoodsNumbered(4);
    ShopManageRules::move(list, from, to);
    QCOMPARE(rulesIds(list), order);
}

// Replies in the order they arrive: what the list holds after each, and the page number.
void tst_ShopManageRules::loads_data()
{
    QTest::addColumn<QString>("script"); // steps: F first, P pull-down, M more; then replies r<n>:<count>|none
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<int>("dataFrom");
    // Requests are numbered from 0 in the order sent; "r1:3" answers request 1 with 3 goods.
    QTest::newRow("first then more") << "F M r0:10 r1:10" << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109 } << 2;
    QTest::newRow("a first load without a list keeps the list") << "F r0:2 F r1:none" << QList<int> { 0, 1 } << 1;
    QTest::newRow("a pull-down without a list empties it") << "F r0:2 P r1:none" << QList<int> {} << 1;
    QTest::newRow("a late page after a pull-down is dropped") << "F r0:10 M P r2:3 r1:10" << QList<int> { 200, 201, 202 } << 1;
    QTest::newRow("a late first load after a pull-down is dropped") << "F P r1:2 r0:10" << QList<int> { 100, 101 } << 1;
    QTest::newRow("an empty more keeps the advanced page") << "F r0:10 M r1:0" << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 } << 2;
}

void tst_ShopManageRules::loads()
{
    QFETCH(QString, script);
    QFETCH(QList<int>, shown);
    QFETCH(int, dataFrom);
    ShopGoodsListData data;
    QList<ShopGoodsListData::Ticket> sent;
    for (const QString &step : script.split(QLatin1Char(' '))) {
        if (step == u"F")
            sent << data.reload(ShopGoodsListData::Load::First);
        else if (step == u"P")
            sent << data.reload(ShopGoodsListData::Load::PullDown);
        else if (step == u"M")
            sent << data.loadMore();
        else {
            const int request = step.mid(1, step.indexOf(u':') - 1).toInt();
            const QString count = step.mid(step.indexOf(u':') + 1);
            const bool listed = count != u"none";
            data.receive(sent.at(request), rulesGoodsNumbered(listed ? count.toInt() : 0, request * 100), listed);
        }
    }
    QCOMPARE(rulesIds(data.m_dataArray), shown);
    QCOMPARE(data.dataFrom, dataFrom);
}

// Once a load-more brought nothing, the list has no more pages, even after a pull-down.
void tst_ShopManageRules::noMoreStaysForGood()
{
    ShopGoodsListData data;
    const auto first = data.reload(ShopGoodsListData::Load::First);
    QCOMPARE(data.receive(first, rulesGoodsNumbered(10), true), ShopGoodsListData::Outcome::Replaced);
    const auto more = data.loadMore();
    QCOMPARE(more.page, 2);
    QCOMPARE(data.receive(more, {}, false), ShopGoodsListData::Outcome::NoMore);
    const auto pull = data.reload(ShopGoodsListData::Load::PullDown);
    QCOMPARE(data.receive(pull, rulesGoodsNumbered(10), true), ShopGoodsListData::Outcome::Replaced);
    QVERIFY(data.noMoreData());
}

MALL_TEST_GUILESS_MAIN(tst_ShopManageRules)
#include "tst_ShopManageRules.moc"
