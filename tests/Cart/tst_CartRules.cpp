/*
 * Calls MyShoppingCartRules directly on hand-built shop groups, without opening a page. rulesLine
 * and rulesGroup build the input, rulesNow takes the place of the clock, and the bought count is
 * supplied by a callback, so a result depends on the arguments alone. Groups hold shared pointers
 * to their lines, so a selection made by a rule shows in the test's own list, and two lists can be
 * compared by identity.
 */
#include "TestMain.h"

#include "Cart/MyShoppingCartRules.h"

#include <QJsonDocument>
#include <QTest>

// The cart page's rules over shop groups: the reply mapping, selection by line, shop and all,
// exact totals, the checkout groups and the checks before the order confirmation.
class tst_CartRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replyMapping_data();
    void replyMapping();
    void selectionByShopAndAll();
    void totals_data();
    void totals();
    void checkoutGroupsTakeSelectedLines();
    void removeLinesDropsEmptyGroups();
    void endedActivity_data();
    void endedActivity();
    void purchaseLimit_data();
    void purchaseLimit();
    void firstFailedCountStopsTheWalk();
    void goodsAddressTemplate_data();
    void goodsAddressTemplate();
};

namespace {

// The price is a QVariant so that a row can pass a number or a text, as the reply may carry
// either. Selected is touched only on request; otherwise the line keeps the record's default. The
// name is built from the id (9 gives 商品9), and the expected refusal texts rely on that.
std::shared_ptr<MyShoppingCartModel> rulesLine(int id, const QVariant &price, int number, bool selected = false)
{
    auto line = std::make_shared<MyShoppingCartModel>();
    line->Id = id;
    line->cost_price = price;
    line->number = number;
    line->name = QStringLiteral("商品%1").arg(id);
    if (selected)
        line->Selected = true;
    return line;
}

// The vendor id goes into the postage record, since the group has no vendor field set here.
// selectShop finds its groups by that id.
std::shared_ptr<MyAllShopChatModel> rulesGroup(int vendor, MyShoppingCartModelList lines)
{
    auto group = std::make_shared<MyAllShopChatModel>();
    group->PostageInfo = std::make_shared<PostageModel>();
    group->PostageInfo->vendor_id = vendor;
    group->ProductCartInfo = std::move(lines);
    return group;
}

// Held in UTC, while the date texts in the tables carry no zone and mean Beijing time. Comparing
// bare clock readings would put 13:59:59 after 06:00:00 and fail the first activity row.
const QDateTime rulesNow = QDateTime(QDate(2026, 12, 17), QTime(6, 0, 0), QTimeZone::utc()); // 14:00 Beijing

} // namespace

void tst_CartRules::replyMapping_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("groups"); // -1: not a cart
    QTest::addColumn<int>("lines");
    QTest::newRow("two groups") << QByteArray(R"([{"ProductCartInfo":[{"Id":1,"cost_price":12.5,"number":2}],"PostageInfo":{"vendor_id":1}},
        {"ProductCartInfo":[{"Id":2,"cost_price":"3.33","number":1},{"Id":3,"cost_price":1,"number":1}],"PostageInfo":{"vendor_id":2}}])")
                                << 2 << 3;
    // An empty array is a valid cart with no groups, which must stay distinct from the "not a
    // cart" result of the next two rows.
    QTest::newRow("empty") << QByteArray("[]") << 0 << 0;
    QTest::newRow("an object") << QByteArray(R"({"ProductCartInfo":[]})") << -1 << 0;
    QTest::newRow("a text") << QByteArray(R"("暂无数据")") << -1 << 0;
    // One line has no id, one has no price and one has a price that is not a number. All three are
    // dropped, and the group left without lines goes with them.
    QTest::newRow("lines without id or price") << QByteArray(R"([{"ProductCartInfo":[{"cost_price":1},{"Id":5},{"Id":6,"cost_price":"abc"}],"PostageInfo":{}}])")
                                               << 0 << 0;
    // Neither defect costs the line. replyMapping also requires a postage record in each mapped
    // group, so a missing one has to be filled in.
    QTest::newRow("spec that is no JSON, no postage") << QByteArray(R"([{"ProductCartInfo":[{"Id":1,"cost_price":2,"spec_array":"{bad"}]}])")
                                                      << 1 << 1;
    // The 5 is skipped and the group after it is still read: one bad element does not spoil the
    // reply.
    QTest::newRow("group of the wrong kind") << QByteArray(R"([5, {"ProductCartInfo":[{"Id":1,"cost_price":2}]}])") << 1 << 1;
}

void tst_CartRules::replyMapping()
{
    QFETCH(QByteArray, data);
    QFETCH(int, groups);
    QFETCH(int, lines);
    // QJsonDocument is built around an object or an array at the top, so a bare text such as
    // "暂无数据" is wrapped in brackets first and then taken out again as the first element.
    const auto mapped = MyShoppingCartRules::groupsFromReply(QJsonDocument::fromJson("[" + data + "]").array().first().toVariant());
    if (groups < 0) {
        QVERIFY(!mapped);
        return;
    }
    QVERIFY(mapped);
    QCOMPARE(mapped->size(), groups);
    int count = 0;
    for (const auto &g : *mapped) {
        QVERIFY(g->PostageInfo);
        count += int(g->ProductCartInfo.size());
    }
    QCOMPARE(count, lines);
}

void tst_CartRules::selectionByShopAndAll()
{
    // Vendor 1 owns the first and the third group, so selecting the shop must reach both of them
    // and leave vendor 2 between them alone.
    const MyAllShopChatModelList groups { rulesGroup(1, { rulesLine(1, 1, 1), rulesLine(2, 1, 1) }),
                                          rulesGroup(2, { rulesLine(3, 1, 1) }),
                                          rulesGroup(1, { rulesLine(4, 1, 1) }) };
    QCOMPARE(MyShoppingCartRules::allSelected(groups), false);
    MyShoppingCartRules::selectShop(groups, 1, true);
    QVERIFY(MyShoppingCartRules::groupSelected(*groups[0]));
    QVERIFY(MyShoppingCartRules::groupSelected(*groups[2]));
    QVERIFY(!MyShoppingCartRules::groupSelected(*groups[1]));
    // The ids come in cart order: 1 and 2 from the first group, 4 from the third.
    QCOMPARE(MyShoppingCartRules::selectedIds(groups), (QVariantList { 1, 2, 4 }));
    groups[1]->ProductCartInfo[0]->Selected = true; // by hand
    QCOMPARE(MyShoppingCartRules::allSelected(groups), true);
    MyShoppingCartRules::selectAll(groups, false);
    QVERIFY(MyShoppingCartRules::selectedIds(groups).isEmpty());
    // An empty cart gives neither true nor false, so a caller must handle the missing value
    // separately.
    QCOMPARE(MyShoppingCartRules::allSelected({}), std::nullopt);
}

void tst_CartRules::totals_data()
{
    QTest::addColumn<MyAllShopChatModelList>("groups");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("count");
    // 12.50 × 2 = 25.00, plus 3.33 makes 28.33. The count adds up pieces, not lines: 2 + 1 = 3.
    // One price is a number and the other a text, and both must add exactly.
    QTest::newRow("12.50 × 2 + 3.33") << MyAllShopChatModelList { rulesGroup(1, { rulesLine(1, 12.5, 2, true), rulesLine(2, QStringLiteral("3.33"), 1, true) }) }
                                      << "28.33" << 3;
    // The unselected line at 5 adds nothing to the amount or to the count. The trailing zero of
    // 59.70 must survive.
    QTest::newRow("19.90 × 3") << MyAllShopChatModelList { rulesGroup(2, { rulesLine(3, 19.9, 3, true), rulesLine(4, 5, 1) }) } << "59.70" << 3;
    // Single precision would give 699999.94.
    QTest::newRow("99999.99 × 7, exact") << MyAllShopChatModelList { rulesGroup(2, { rulesLine(3, QStringLiteral("99999.99"), 7, true) }) } << "699999.93" << 7;
    // In double arithmetic 0.1 × 3 is 0.30000000000000004, so the price has to become a decimal
    // amount before it is multiplied.
    QTest::newRow("0.10 × 3, no binary drift") << MyAllShopChatModelList { rulesGroup(2, { rulesLine(3, 0.1, 3, true) }) } << "0.30" << 3;
    QTest::newRow("nothing selected") << MyAllShopChatModelList { rulesGroup(1, { rulesLine(1, 12.5, 2) }) } << "0.00" << 0;
    QTest::newRow("no groups") << MyAllShopChatModelList {} << "0.00" << 0;
}

void tst_CartRules::totals()
{
    QFETCH(MyAllShopChatModelList, groups);
    const auto totals = MyShoppingCartRules::totals(groups);
    QTEST(totals.amount.toString(), "amount");
    QTEST(totals.count, "count");
}

void tst_CartRules::checkoutGroupsTakeSelectedLines()
{
    // The first group keeps one of its two lines, the second has nothing selected and disappears,
    // and the third passes whole.
    const MyAllShopChatModelList cart { rulesGroup(1, { rulesLine(1, 1, 1, true), rulesLine(2, 1, 1) }),
                                        rulesGroup(2, { rulesLine(3, 1, 1) }),
                                        rulesGroup(3, { rulesLine(4, 1, 1, true) }) };
    const auto chosen = MyShoppingCartRules::checkoutGroups(cart);
    QCOMPARE(chosen.size(), 2);
    // Shared pointers compare by address, so this asks for the very same postage record, not an
    // equal copy. The line checks below work the same way.
    QCOMPARE(chosen[0]->PostageInfo, cart[0]->PostageInfo);
    QCOMPARE(chosen[1]->PostageInfo, cart[2]->PostageInfo);
    QCOMPARE(chosen[0]->ProductCartInfo, MyShoppingCartModelList { cart[0]->ProductCartInfo[0] });
    QCOMPARE(chosen[1]->ProductCartInfo, MyShoppingCartModelList { cart[2]->ProductCartInfo[0] });
    QVERIFY(!chosen[0]->StageModel);
    QVERIFY(MyShoppingCartRules::checkoutGroups({ rulesGroup(1, { rulesLine(1, 1, 1) }) }).isEmpty());
}

void tst_CartRules::removeLinesDropsEmptyGroups()
{
    MyAllShopChatModelList cart { rulesGroup(1, { rulesLine(1, 1, 1), rulesLine(2, 1, 1) }), rulesGroup(2, { rulesLine(3, 1, 1) }) };
    MyShoppingCartRules::removeLines(cart, { QStringLiteral("3"), 1 });
    QCOMPARE(cart.size(), 1);
    QCOMPARE(cart[0]->ProductCartInfo.size(), 1);
    QCOMPARE(cart[0]->ProductCartInfo[0]->Id.toInt(), 2);
}

void tst_CartRules::endedActivity_data()
{
    QTest::addColumn<QVariant>("kind");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("ended");
    // rulesNow is 2026-12-17 14:00:00 Beijing time.
    QTest::newRow("special, a second ago") << QVariant(1) << "2026-12-17 13:59:59" << true;
    // The end moment itself still belongs to the activity; it is over only once now is later than
    // the end.
    QTest::newRow("special, now") << QVariant(1) << "2026-12-17 14:00:00" << false;
    // The millisecond form is built from rulesNow, one second to either side, so it needs no zone.
    QTest::newRow("promotion, millisecond form") << QVariant(2) << QStringLiteral("/Date(%1)/").arg(rulesNow.toMSecsSinceEpoch() - 1000) << true;
    QTest::newRow("promotion, later") << QVariant(2) << QStringLiteral("/Date(%1)/").arg(rulesNow.toMSecsSinceEpoch() + 1000) << false;
    // Kind 0 has no activity, so an end date long past is ignored.
    QTest::newRow("ordinary line") << QVariant(0) << "2020-01-01 00:00:00" << false;
    QTest::newRow("missing end") << QVariant(1) << "" << false;
    // An end that cannot be read counts as not ended, so bad data does not hold up the order.
    QTest::newRow("unreadable end") << QVariant(1) << "soon" << false;
}

void tst_CartRules::endedActivity()
{
    QFETCH(QVariant, kind);
    QFETCH(QString, end);
    QFETCH(bool, ended);
    auto line = rulesLine(9, 1, 1, true);
    line->zis_special_price = kind;
    line->zend_date = end;
    const auto name = MyShoppingCartRules::GetExpriedGood({ rulesGroup(1, { rulesLine(8, 1, 1, true), line }) }, rulesNow);
    QCOMPARE(name.has_value(), ended);
    if (ended)
        QCOMPARE(*name, QStringLiteral("商品9"));
}

void tst_CartRules::purchaseLimit_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("bought"); // the server's text; "-" for a failed request
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("queries");
    QTest::addColumn<QString>("refusal");
    // 3 now plus 2 bought is exactly the limit of 5 and passes; in the next row 4 + 2 = 6 is
    // refused.
    QTest::newRow("3 + 2 of 5") << 3 << "2" << "2026-01-01 00:00:00" << "2027-12-31 23:59:59" << 1 << "";
    QTest::newRow("4 + 2 of 5") << 4 << "2" << "2026-01-01 00:00:00" << "2027-12-31 23:59:59" << 1
                                << "商品9限购,已购数量2,购买数量超过了最大限购数量5!";
    // With nothing bought earlier, the message leaves out its "已购数量" part.
    QTest::newRow("6 + 0 of 5") << 6 << "0" << "" << "" << 1 << "商品9限购,购买数量超过了最大限购数量5!";
    // Outside its window the limit does not apply: 9 pieces pass and no count is asked for.
    QTest::newRow("window ended yesterday") << 9 << "0" << "2026-01-01 00:00:00" << "2026-12-16 23:59:59" << 0 << "";
    // The end is midnight, 14 hours before rulesNow, yet the limit still holds: the end counts by
    // its day, not by its time.
    QTest::newRow("window ends today") << 9 << "0" << "" << "2026-12-17 00:00:00" << 1 << "商品9限购,购买数量超过了最大限购数量5!";
    QTest::newRow("window opens tomorrow") << 9 << "0" << "2026-12-18 00:00:00" << "" << 0 << "";
    QTest::newRow("window in millisecond form")
        << 9 << "0" << QStringLiteral("/Date(%1)/").arg(rulesNow.addDays(-1).toMSecsSinceEpoch()) << "" << 1
        << "商品9限购,购买数量超过了最大限购数量5!";
    // Without a usable count the order is refused even for a single piece. The reply in the next
    // row is treated the same, as its text is not a number.
    QTest::newRow("failed request") << 1 << "-" << "" << "" << 1 << "请求异常，请检查网络是否正常";
    QTest::newRow("a refusal instead of a count") << 1 << R"({"Code":"9999","Message":"服务繁忙"})" << "" << "" << 1
                                                  << "请求异常，请检查网络是否正常";
}

void tst_CartRules::purchaseLimit()
{
    QFETCH(int, number);
    QFETCH(QString, bought);
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QString, refusal);
    auto line = rulesLine(9, 1, number, true);
    line->is_xg = 1;
    line->xgnum = 5;
    line->xg_begindate = begin;
    line->xg_enddate = end;
    int queries = 0;
    const auto result = MyShoppingCartRules::GetXGGood({ rulesGroup(1, { line }) }, rulesNow, [&](const MyShoppingCartModel &asked) -> std::optional<QString> {
        // A question about any other line would add 100, so the expected 0 or 1 also proves which
        // line was asked about.
        queries += asked.Id.toInt() == 9 ? 1 : 100;
        if (bought == u"-")
            return std::nullopt;
        return bought;
    });
    QTEST(queries, "queries");
    // No refusal becomes an empty text here, which is how the table writes a pass.
    QCOMPARE(result.value_or(QString()), refusal);
}

void tst_CartRules::firstFailedCountStopsTheWalk()
{
    auto first = rulesLine(1, 1, 1, true);
    auto second = rulesLine(2, 1, 1, true);
    auto plain = rulesLine(3, 1, 1, true);
    for (const auto &l : { first, second }) {
        l->is_xg = 1;
        l->xgnum = 5;
    }
    QList<int> asked;
    // Builds a callback that notes the id of the line asked about and gives one fixed answer. The
    // inner lambda copies the answer because it outlives this call's parameter; the list is shared
    // by reference so that the test can read it.
    auto count = [&](std::optional<QString> answer) {
        return [&asked, answer](const MyShoppingCartModel &line) {
            asked.append(line.Id.toInt());
            return answer;
        };
    };
    const MyAllShopChatModelList groups { rulesGroup(1, { first, plain }), rulesGroup(2, { second }) };
    QCOMPARE(MyShoppingCartRules::GetXGGood(groups, rulesNow, count(std::nullopt)).value_or(QString()),
             QStringLiteral("请求异常，请检查网络是否正常"));
    QCOMPARE(asked, QList<int> { 1 });
    asked.clear();
    QVERIFY(!MyShoppingCartRules::GetXGGood(groups, rulesNow, count(QStringLiteral("0"))));
    QCOMPARE(asked, (QList<int> { 1, 2 }));
}

void tst_CartRules::goodsAddressTemplate_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    // The {pid} placeholder keeps its raw braces, and a port and a fragment are allowed. The check
    // must accept the template before the id is filled in.
    QTest::newRow("http template") << QVariant(QStringLiteral("http://127.0.0.1:8080/goods.html?pid={pid}#from=app")) << true;
    QTest::newRow("https") << QVariant(QStringLiteral("https://m.example.com/g?pid={pid}")) << true;
    QTest::newRow("not JSON text") << QVariant(QStringLiteral("this is not JSON {")) << false;
    QTest::newRow("empty") << QVariant(QString()) << false;
    QTest::newRow("other scheme") << QVariant(QStringLiteral("javascript:alert(1)")) << false;
    // Three slashes leave the host empty, so the right scheme alone is not enough.
    QTest::newRow("no host") << QVariant(QStringLiteral("http:///goods.html")) << false;
    QTest::newRow("a reply object") << QVariant(QVariantMap { { QStringLiteral("Code"), QStringLiteral("404") } }) << false;
    // A number could be converted to the text "48"; it has to be refused all the same.
    QTest::newRow("a number") << QVariant(48) << false;
}

void tst_CartRules::goodsAddressTemplate()
{
    QFETCH(QVariant, value);
    QTEST(MyShoppingCartRules::isGoodsAddressTemplate(value), "accepted");
}

MALL_TEST_GUILESS_MAIN(tst_CartRules)
#include "tst_CartRules.moc"
