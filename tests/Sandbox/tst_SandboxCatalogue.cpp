// The mall as a shopper finds it: every goods that a discovery surface lists (home floors and
// tiles, the guess-you-like pages, hot words, category names, categories and brands) opens,
// has a product in stock, goes into a cart and through order creation. And the catalogue that
// fills the mall refuses a half-made row, naming it, so that the sandbox does not start.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Catalogue.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace SandboxTest;
namespace Seed = Sandbox::Seed;

namespace {

const QString catalogueGoodsService = QStringLiteral("GoodsWebService");
const QString catalogueGoodsMethod = QStringLiteral("getMainShowGoods");

// Returns only the reply object, so callers read Code themselves where a refusal matters.
// seller_id is sent as a number here, while the order calls below send user_id as text.
QJsonObject catalogueGoodsCall(Fixture &f, const QString &action, QJsonObject params)
{
    params.insert(QStringLiteral("goodAction"), action);
    params.insert(QStringLiteral("seller_id"), 1001);
    return f.asSeller(catalogueGoodsService, catalogueGoodsMethod, params).reply();
}

// Home replies carry their lists under keys of their own, such as banner1, F1 or an upper-case
// DATA, unlike the Data of the goods and order calls. JSON keys are case-sensitive, so the two
// spellings cannot be swapped.
QJsonObject catalogueHomeCall(Fixture &f, const QString &action, QJsonObject params = {})
{
    params.insert(QStringLiteral("ActivityAction"), action);
    return f.asSeller(QStringLiteral("MainpageService"), QStringLiteral("MainPage"), params).reply();
}

// The method varies here because the cart and the cancelling of orders sit behind different
// methods of one service. An empty action leaves orderAction out of the request altogether.
QJsonObject catalogueOrderCall(Fixture &f, const QString &method, const QString &action, QJsonObject params)
{
    if (!action.isEmpty())
        params.insert(QStringLiteral("orderAction"), action);
    params.insert(QStringLiteral("user_id"), QStringLiteral("1001"));
    return f.asSeller(QStringLiteral("OrderService"), method, params).reply();
}

// Every page of a goods list (by keyword, or by brand or category id).
QList<qint64> catalogueListAll(Fixture &f, const QJsonObject &query)
{
    // Ids are gathered as they come, with repeats kept; Finds::add drops those later.
    QList<qint64> ids;
    // offset carries the page number, counted from 1, and not a row offset. The bound stops the
    // loop after 49 pages, or 490 goods, should the list never run short.
    for (int page = 1; page < 50; ++page) {
        QJsonObject params = query;
        params.insert(QStringLiteral("offset"), page);
        params.insert(QStringLiteral("rows"), QStringLiteral("10"));
        params.insert(QStringLiteral("sort"), 0);
        const QJsonArray goods = catalogueGoodsCall(f, QStringLiteral("get_goods_list_all"), params)
                                     .value(QStringLiteral("Data"))
                                     .toArray();
        for (const QJsonValue &g : goods)
            ids << g.toObject().value(QStringLiteral("good_id")).toInteger();
        // A page with fewer than 10 goods is the last. With 20 goods, pages 1 and 2 are full and
        // page 3 comes back empty and ends the loop. A refused reply also reads as an empty page,
        // so on page 1 it gives an empty list.
        if (goods.size() < 10)
            break;
    }
    return ids;
}

// Goods found, each with the first surface it was found on.
struct Finds
{
    // Holds each id once, in the order of discovery, which is also the order in which the goods
    // are bought later. A hash alone would give no stable order.
    QList<qint64> order;
    QHash<qint64, QString> where;
    // Surfaces that listed nothing are gathered by name, so that one failure message can report
    // them together.
    QStringList emptySurfaces;
    int surfaces = 0;

    // The first surface to list a goods keeps it. Adding 5 and 7 from surface A, then 7 and 9 from
    // surface B, gives the order 5, 7, 9 with 7 still credited to A. An empty list still counts as
    // a surface.
    void add(const QString &surface, const QList<qint64> &ids)
    {
        ++surfaces;
        if (ids.isEmpty())
            emptySurfaces << surface;
        for (qint64 id : ids) {
            if (!where.contains(id)) {
                where.insert(id, surface);
                order << id;
            }
        }
    }
};

// Works in two steps: it first flattens banners, entrances and floors into one list of items, then
// follows those that open a goods list. The second step thus needs to know nothing of the
// different reply shapes.
void catalogueHomeFloors(Fixture &f, Finds &finds)
{
    QList<QJsonObject> items;
    const QJsonObject banner = catalogueHomeCall(f, QStringLiteral("get_main_page_banner"));
    for (const char *list : { "banner1", "banner2", "entrance" }) {
        for (const QJsonValue &item : banner.value(QString::fromLatin1(list)).toArray())
            items << item.toObject();
    }
    for (const char *action : { "get_worth_buy_list", "get_theme_street_list" }) {
        const QJsonObject reply = catalogueHomeCall(f, QString::fromLatin1(action));
        for (const char *list : { "F1", "F2", "F3" }) {
            for (const QJsonValue &floor : reply.value(QString::fromLatin1(list)).toArray()) {
                // A floor comes in more than one shape: with a DATA member that holds an array or
                // a single object, or as the item itself. All of them end up as plain items in the
                // same list.
                const QJsonValue data = floor.toObject().contains(QStringLiteral("DATA"))
                    ? floor.toObject().value(QStringLiteral("DATA"))
                    : floor;
                if (data.isArray()) {
                    for (const QJsonValue &item : data.toArray())
                        items << item.toObject();
                } else {
                    items << data.toObject();
                }
            }
        }
    }
    for (const QJsonObject &item : items) {
        // Type 19 tiles open the goods list of their brand or category.
        if (item.value(QStringLiteral("type")).toInt() != 19)
            continue;
        // For these tiles goods_id holds the id of a brand or category. It is passed on as
        // brand_id, the key under which the goods list is asked for either kind.
        const qint64 target = item.value(QStringLiteral("goods_id")).toInteger();
        // The item's Id and title go into the surface name, so a tile that leads to an empty list
        // can be found from the failure message.
        finds.add(QStringLiteral("home item %1 \"%2\"").arg(item.value(QStringLiteral("Id")).toInteger())
                      .arg(item.value(QStringLiteral("title")).toString()),
                  catalogueListAll(f, { { QStringLiteral("brand_id"), QString::number(target) } }));
    }
}

} // namespace

// The tests work at three levels: the shopping and picture tests call a running Fixture, the row
// tests fill an in-memory store directly, and one test starts a Server on a changed copy of the
// data.
class tst_SandboxCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every goods any surface lists answers the goods opener and the goods page, has a product
    // in stock, and one piece of it is carted, ordered and cancelled.
    void everyListedGoodsCanBeBought();
    // A row that would make a half-made goods stops the fill with a message naming the row.
    void refusesHalfMadeRows_data();
    void refusesHalfMadeRows();
    // ... and so the sandbox does not start on such a catalogue.
    void sandboxRefusesToStartOnABadRow();
    // Goods get one product per combination of spec values, less those left out on purpose.
    void productsPerCombination();
    // Pictures are drawn at the size the address asks, and an unknown one is not found.
    void picturesAtTheAskedSize_data();
    void picturesAtTheAskedSize();
};

// Gathers the goods from all surfaces first, then takes each through opener, page, specs, cart,
// order and cancelling. Problems are collected as text instead of stopping at the first, so one
// run names every goods that fails.
void tst_SandboxCatalogue::everyListedGoodsCanBeBought()
{
    Fixture f;
    checkoutPrepare(f);
    Sandbox::Store &store = f.server.store();
    // Seeded lines would count towards the quantity when the same product is added again, and
    // could push it past stock or limit.
    store.exec(QStringLiteral("DELETE FROM cart_lines WHERE seller_id = 1001"));

    Finds finds;
    catalogueHomeFloors(f, finds);
    // Pages are read until one comes back empty, and that closing page is not recorded as an empty
    // surface. The bound allows 19 pages of 10.
    for (int page = 1; page < 20; ++page) {
        const QJsonArray goods = catalogueHomeCall(f, QStringLiteral("get_guess_like_list"),
                                                   { { QStringLiteral("CurPage"), page }, { QStringLiteral("PageSize"), 10 } })
                                     .value(QStringLiteral("DATA"))
                                     .toArray();
        if (goods.isEmpty())
            break;
        QList<qint64> ids;
        for (const QJsonValue &g : goods)
            ids << g.toObject().value(QStringLiteral("goods_id")).toInteger();
        finds.add(QStringLiteral("guess-you-like page %1").arg(page), ids);
    }
    // A hot word is followed the way a shopper would use it: its name2 text becomes the search
    // keyword.
    for (const QJsonValue &word : catalogueGoodsCall(f, QStringLiteral("get_key_words"), {}).value(QStringLiteral("Data")).toArray()) {
        const QString name = word.toObject().value(QStringLiteral("name2")).toString();
        finds.add(QStringLiteral("hot word %1").arg(name), catalogueListAll(f, { { QStringLiteral("keyword"), name } }));
    }
    const QJsonArray tops = catalogueGoodsCall(f, QStringLiteral("get_category_all"), {}).value(QStringLiteral("Data")).toArray();
    // Without this check an empty category reply would skip the whole loop below and nothing would
    // report it.
    QVERIFY(!tops.isEmpty());
    for (const QJsonValue &top : tops) {
        const qint64 topId = top.toObject().value(QStringLiteral("category_id")).toInteger();
        const QString topName = top.toObject().value(QStringLiteral("name")).toString();
        // Each category name is also used as a search word, so a category whose name finds no
        // goods is reported even if its own list is full.
        finds.add(QStringLiteral("search %1").arg(topName), catalogueListAll(f, { { QStringLiteral("keyword"), topName } }));
        const QJsonArray children = catalogueGoodsCall(f, QStringLiteral("get_category_children_all"),
                                                       { { QStringLiteral("pid"), topId } })
                                        .value(QStringLiteral("Data"))
                                        .toArray();
        // Written straight to the list and not through add, so a category without children is
        // reported but does not raise the surface count.
        if (children.isEmpty())
            finds.emptySurfaces << QStringLiteral("category %1 has no sub-categories").arg(topName);
        for (const QJsonValue &child : children) {
            const QString name = child.toObject().value(QStringLiteral("name")).toString();
            const qint64 id = child.toObject().value(QStringLiteral("id")).toInteger();
            // The category id travels under brand_id here too, as with the home tiles.
            finds.add(QStringLiteral("category %1/%2").arg(topName, name),
                      catalogueListAll(f, { { QStringLiteral("brand_id"), QString::number(id) } }));
            finds.add(QStringLiteral("search %1").arg(name), catalogueListAll(f, { { QStringLiteral("keyword"), name } }));
        }
    }
    // Brands are read from the table and not from a service reply, so a brand that has no goods at
    // all is still asked for and reported.
    for (const QVariantMap &brand : store.all(QStringLiteral("SELECT brand_id, name FROM brands ORDER BY brand_id")))
        finds.add(QStringLiteral("brand %1").arg(brand.value(QStringLiteral("name")).toString()),
                  catalogueListAll(f, { { QStringLiteral("brand_id"), brand.value(QStringLiteral("brand_id")).toString() } }));
    // Checked before the buying starts, because a surface without goods adds nothing to the loop
    // below and would go unnoticed there.
    QVERIFY2(finds.emptySurfaces.isEmpty(), qPrintable(finds.emptySurfaces.join(QStringLiteral("; "))));
    // A lower bound on the goods found, so the test cannot pass by looking at only a handful.
    QVERIFY(finds.order.size() >= 90);

    // Goods the catalogue lists as sold out on purpose.
    QSet<qint64> soldOut;
    {
        // The expected set comes from the data file itself and not from the sandbox's replies, so
        // a goods that wrongly runs out of stock is not excused.
        QFile file(QDir(Sandbox::Server::defaultDataDir()).filePath(QStringLiteral("catalogue.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        for (const QJsonValue &row : QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("goods")).toArray())
            if (row.toObject().value(QStringLiteral("case")).toString() == u"sold out")
                soldOut.insert(row.toObject().value(QStringLiteral("id")).toInteger());
        // An empty set would mean that the sold-out branch below is never taken.
        QVERIFY(!soldOut.isEmpty());
    }

    QStringList failures;
    int bought = 0;
    // as_const keeps the range loop from detaching the list, which a loop over a non-const Qt
    // container may do.
    for (qint64 id : std::as_const(finds.order)) {
        const QString who = QStringLiteral("goods %1 (%2)").arg(id).arg(finds.where.value(id));
        const QJsonObject opened = catalogueGoodsCall(f, QStringLiteral("get_good_showmodel"),
                                                      { { QStringLiteral("good_id"), QString::number(id) } });
        // From here on each goods stops at its first failing step, since every later step uses
        // what the earlier one returned. It therefore adds at most one entry to the failures.
        if (opened.value(QStringLiteral("Code")).toString() != u"0000") {
            failures << who + QStringLiteral(": the goods opener answers ") + opened.value(QStringLiteral("Message")).toString();
            continue;
        }
        // Points goods open their own page and are paid with points, not through the cart.
        if (opened.value(QStringLiteral("Data")).toObject().value(QStringLiteral("good_type")).toInt() == 1)
            continue;
        const QJsonObject info = catalogueGoodsCall(f, QStringLiteral("get_goods_info"), { { QStringLiteral("goods_id"), id } });
        const QJsonObject product = info.value(QStringLiteral("Data")).toObject().value(QStringLiteral("product")).toObject();
        // The page is judged by its product record and not by Code: a missing record reads as an
        // empty pName.
        if (product.value(QStringLiteral("pName")).toString().isEmpty()) {
            failures << who + QStringLiteral(": the goods page has no record");
            continue;
        }
        // Each goods action is sent the id under its own key: good_id as text to the opener,
        // goods_id to the page and goodid here.
        const QJsonObject specs = catalogueGoodsCall(f, QStringLiteral("get_goodseller_info"), { { QStringLiteral("goodid"), id } })
                                      .value(QStringLiteral("Data"))
                                      .toObject();
        // Takes the first product with stock and stays empty when there is none; the checks below
        // rely on that emptiness.
        QJsonObject chosen;
        for (const QJsonValue &p : specs.value(QStringLiteral("products")).toArray()) {
            if (p.toObject().value(QStringLiteral("store_nums")).toInt() > 0) {
                chosen = p.toObject();
                break;
            }
        }
        // A goods marked as sold out must still list its products, all of them without stock. It
        // then leaves the loop without counting as bought, since there is nothing to order.
        if (soldOut.contains(id)) {
            // Shown and opened, but nothing to buy.
            if (!chosen.isEmpty())
                failures << who + QStringLiteral(": listed as sold out, yet a product has stock");
            else if (specs.value(QStringLiteral("products")).toArray().isEmpty())
                failures << who + QStringLiteral(": sold out without its products");
            continue;
        }
        if (chosen.isEmpty()) {
            failures << who + QStringLiteral(": no product in stock");
            continue;
        }
        const qint64 productId = chosen.value(QStringLiteral("id")).toInteger();
        // One piece of the chosen product, so a refusal here does not come from asking for more
        // than the stock found above.
        const QJsonObject added = catalogueOrderCall(f, QStringLiteral("ShoppingCartInfo"), QStringLiteral("addcart_info"),
                                                     { { QStringLiteral("goods_id"), id },
                                                       { QStringLiteral("products_id"), productId },
                                                       { QStringLiteral("goods_nums"), 1 } });
        if (added.value(QStringLiteral("Code")).toString() != u"0000") {
            failures << who + QStringLiteral(": the cart refuses it: ") + added.value(QStringLiteral("Message")).toString();
            continue;
        }
        // The reply gives yuan as floating-point numbers. Formatting with two decimals and parsing
        // to whole fen makes the comparison and the sum exact: 35.5 becomes "35.50" and then 3550.
        const auto priceFen = Sandbox::fenFromYuanText(
            QString::number(chosen.value(QStringLiteral("cost_price")).toDouble(), 'f', 2));
        const qint64 postage = *Sandbox::fenFromYuanText(
            QString::number(chosen.value(QStringLiteral("postage_amount")).toDouble(), 'f', 2));
        const qint64 freeFrom = *Sandbox::fenFromYuanText(
            QString::number(chosen.value(QStringLiteral("free_amount")).toDouble(), 'f', 2));
        // Freight is due only below the threshold; reaching it exactly is already free. With
        // postage 8.00 and free from 50.00, a price of 20.00 gives freight 8.00 and a total of
        // 28.00, while a price of 50.00 gives freight 0.
        const qint64 freight = *priceFen < freeFrom ? postage : 0;
        const QString price = Sandbox::yuanText(*priceFen);
        const qint64 vendor = chosen.value(QStringLiteral("vendor_id")).toInteger();
        // The amounts are price, freight and their sum, all turned back into text from the same
        // fen values, so they agree to the last digit.
        const QJsonObject order = checkoutOrder(price, Sandbox::yuanText(freight), Sandbox::yuanText(*priceFen + freight));
        // With a single piece, goods_price and real_price equal the goods amount of the order. The
        // one invoice entry names the product's own vendor, and its title is filled for vendor 2
        // and left empty for the others.
        const QJsonObject body {
            { QStringLiteral("order"), order },
            { QStringLiteral("goods"),
              QJsonArray { QJsonObject { { QStringLiteral("product_id"), QString::number(productId) },
                                         { QStringLiteral("goods_id"), QString::number(id) },
                                         { QStringLiteral("goods_price"), price },
                                         { QStringLiteral("real_price"), price },
                                         { QStringLiteral("goods_nums"), QStringLiteral("1") } } } },
            { QStringLiteral("pay"), QJsonObject() },
            { QStringLiteral("invoice_list"),
              QJsonArray { QJsonObject { { QStringLiteral("vendor_id"), vendor },
                                         { QStringLiteral("invoice_title"), vendor == 2 ? QStringLiteral("某某科技有限公司") : QString() },
                                         { QStringLiteral("zinvoice_type"), QStringLiteral("日用品") },
                                         { QStringLiteral("note"), QString() } } } } };
        // Sent through asSeller directly, because the order helper would add a user_id to the
        // body.
        const QJsonObject placed = f.asSeller(QStringLiteral("OrderService"), QStringLiteral("InsertOrderInfo"), body).reply();
        if (placed.value(QStringLiteral("Code")).toString() != u"0000") {
            failures << who + QStringLiteral(": the order is refused: ") + placed.value(QStringLiteral("Message")).toString();
            continue;
        }
        // The reply spells the key pay_orderId, while the cancel request below takes pay_orderid.
        const QString payId = placed.value(QStringLiteral("Data")).toObject().value(QStringLiteral("pay_orderId")).toString();
        // Each order is cancelled before the next goods is tried, so orders do not pile up over
        // the run. Only a goods whose order was also cancelled counts as bought.
        const QJsonObject cancelled = catalogueOrderCall(f, QStringLiteral("OrderActionMain"), QStringLiteral("cancelorder_info"),
                                                         { { QStringLiteral("pay_orderid"), payId } });
        if (cancelled.value(QStringLiteral("Code")).toString() != u"0000")
            failures << who + QStringLiteral(": the order cannot be cancelled: ")
                    + cancelled.value(QStringLiteral("Message")).toString();
        else
            ++bought;
    }
    // The sizes are cast because %d expects an int and Qt's size type is wider on 64-bit
    // platforms. The last number counts the catalogue rows marked as sold out, whether or not a
    // surface listed them.
    qInfo("%d goods found on %d surfaces; %d bought and cancelled, %d sold out on purpose", int(finds.order.size()),
          finds.surfaces, bought, int(soldOut.size()));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    // Points goods and sold-out goods leave the loop without a failure, so an empty failure list
    // alone would not show that enough goods were really bought.
    QVERIFY(bought >= 90);
}

void tst_SandboxCatalogue::refusesHalfMadeRows_data()
{
    QTest::addColumn<QJsonArray>("goods");
    QTest::addColumn<QString>("message");
    // A complete row. Each case built from it by the helper below changes one field, so the
    // message can only come from that field.
    const QJsonObject good { { QStringLiteral("id"), 990001 }, { QStringLiteral("name"), QStringLiteral("试样茶") },
                             { QStringLiteral("category"), 5101 }, { QStringLiteral("brand"), 91 },
                             { QStringLiteral("shop"), 1 }, { QStringLiteral("price"), QStringLiteral("12.00") },
                             { QStringLiteral("specs"),
                               QJsonArray { QJsonObject { { QStringLiteral("name"), QStringLiteral("规格") },
                                                          { QStringLiteral("values"), QJsonArray { QStringLiteral("50g"),
                                                                                                   QStringLiteral("100g") } } } } } };
    // Works on a copy of the row for each case. An undefined value takes the key out, any other
    // value replaces or adds it, and the result is wrapped as a catalogue of one row.
    auto with = [good](const QString &key, const QJsonValue &value) {
        QJsonObject row = good;
        if (value.isUndefined())
            row.remove(key);
        else
            row.insert(key, value);
        return QJsonArray { row };
    };
    // Rows are counted from 1 in the messages, and the id and name follow so that the row can be
    // found in the file.
    const QString named = QStringLiteral("catalogue row 1 (goods 990001 试样茶): ");
    QTest::newRow("missing price") << with(QStringLiteral("price"), QJsonValue(QJsonValue::Undefined))
                                   << named + QStringLiteral("missing price");
    // Three decimals cannot be held in whole fen, so the text is refused and not rounded.
    QTest::newRow("price no amount") << with(QStringLiteral("price"), QStringLiteral("12.345"))
                                     << named + QStringLiteral("price is no amount");
    QTest::newRow("unknown category") << with(QStringLiteral("category"), 7777) << named + QStringLiteral("unknown category 7777");
    QTest::newRow("unknown brand") << with(QStringLiteral("brand"), 7) << named + QStringLiteral("unknown brand 7");
    QTest::newRow("unknown shop") << with(QStringLiteral("shop"), 99) << named + QStringLiteral("unknown shop 99");
    // With a single spec, leaving out 100g removes the only product that has this value. The inner
    // array is wrapped in a QJsonValue so that the braces build an array of arrays and do not copy
    // the inner one.
    QTest::newRow("spec value without a product")
        << with(QStringLiteral("missing"), QJsonArray { QJsonValue(QJsonArray { QStringLiteral("100g") }) })
        << named + QStringLiteral("spec value 100g has no product");
    // The opposite mistake: 1kg is not among the values 50g and 100g, so the entry leaves out
    // nothing.
    QTest::newRow("left out a value it does not have")
        << with(QStringLiteral("missing"), QJsonArray { QJsonValue(QJsonArray { QStringLiteral("1kg") }) })
        << named + QStringLiteral("missing combination 1kg names no product");
    // Zero stock is accepted only when the row says it is meant, and the message tells how to say
    // so.
    QTest::newRow("no stock") << with(QStringLiteral("stock"), 0)
                              << named + QStringLiteral("no stock (mark it \"case\": \"sold out\")");
    // The first of the two equal rows is fine by itself, so the message names row 2, where the
    // repeat shows.
    QTest::newRow("a goods id twice") << QJsonArray { good, good }
                                      << QStringLiteral("catalogue row 2 (goods 990001 试样茶): goods id listed twice");
    // A fixture row relies on a goods row that is already in the store, and 990002 has none. The
    // row has no name either, so the message gives the id alone.
    QTest::newRow("fixture without rows") << QJsonArray { QJsonObject { { QStringLiteral("id"), 990002 },
                                                                        { QStringLiteral("fixture"), true },
                                                                        { QStringLiteral("category"), 5101 },
                                                                        { QStringLiteral("brand"), 91 } } }
                                          << QStringLiteral("catalogue row 1 (goods 990002): fixture goods without a goods row");
}

void tst_SandboxCatalogue::refusesHalfMadeRows()
{
    QFETCH(QJsonArray, goods);
    QFETCH(QString, message);
    // A fresh in-memory database for each case, so a fill that was refused leaves nothing behind
    // for the next one.
    Sandbox::Store store;
    QString error;
    QVERIFY2(store.open(QStringLiteral(":memory:"), Sandbox::Server::defaultDataDir(), true, &error), qPrintable(error));
    // A second catalogue over the seeded mall, with a brand of its own.
    const QJsonObject catalogue {
        { QStringLiteral("brands"),
          QJsonArray { QJsonObject { { QStringLiteral("id"), 91 }, { QStringLiteral("name"), QStringLiteral("试样") } } } },
        { QStringLiteral("goods"), goods } };
    // The whole message is compared, not a part of it, because the row number and the goods name
    // are what the reader of the error needs.
    QVERIFY(!Sandbox::Catalogue::fill(store, catalogue, &error));
    QCOMPARE(error, message);
}

// Follows the same refusal through a server start, on a copy of the data directory, so the shared
// catalogue is never changed.
void tst_SandboxCatalogue::sandboxRefusesToStartOnABadRow()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir from(Sandbox::Server::defaultDataDir());
    for (const QString &name : from.entryList({ QStringLiteral("*.json"), QStringLiteral("*.sql") }, QDir::Files))
        QVERIFY(QFile::copy(from.filePath(name), QDir(dir.path()).filePath(name)));
    QFile file(QDir(dir.path()).filePath(QStringLiteral("catalogue.json")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject catalogue = QJsonDocument::fromJson(file.readAll()).object();
    // The same QFile is opened again for writing below, which needs it closed first.
    file.close();
    QJsonArray goods = catalogue.value(QStringLiteral("goods")).toArray();
    // Index 2 is row 3 in the message, which counts from 1. The object and the array are copies,
    // so the changed row has to be put back into the array and the array back into the catalogue.
    QJsonObject third = goods.at(2).toObject();
    third.remove(QStringLiteral("price"));
    goods.replace(2, third);
    catalogue.insert(QStringLiteral("goods"), goods);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(catalogue).toJson());
    // Closing writes out what is still buffered, so the server reads the complete file.
    file.close();

    Sandbox::Server::Options options;
    options.dataDir = dir.path();
    Sandbox::Server server(options);
    // A port of 0 is how start reports that it failed; the reason is then in errorString.
    QCOMPARE(server.start(0), quint16(0));
    // The id and name come from the row as it was read, so the check holds whatever goods stands
    // third. It looks for the message inside the error, which leaves room for other text around
    // it.
    QVERIFY2(server.errorString().contains(QStringLiteral("catalogue row 3 (goods %1 %2): missing price")
                                               .arg(third.value(QStringLiteral("id")).toInteger())
                                               .arg(third.value(QStringLiteral("name")).toString())),
             qPrintable(server.errorString()));
}

void tst_SandboxCatalogue::productsPerCombination()
{
    Sandbox::Store store;
    QString error;
    QVERIFY2(store.open(QStringLiteral(":memory:"), Sandbox::Server::defaultDataDir(), true, &error), qPrintable(error));
    // Two specs with two values each give four combinations, and the missing entry takes out 50g
    // with 礼盒, which leaves three products. Only the first spec has add amounts, one for each
    // value in the same order, so the packaging does not change the price.
    const QJsonObject row {
        { QStringLiteral("id"), 990010 }, { QStringLiteral("name"), QStringLiteral("两组规格的茶") },
        { QStringLiteral("category"), 5102 }, { QStringLiteral("brand"), 92 }, { QStringLiteral("shop"), 1 },
        { QStringLiteral("price"), QStringLiteral("20.00") }, { QStringLiteral("stock"), 7 }, { QStringLiteral("limit"), 2 },
        { QStringLiteral("postage"), QStringLiteral("8.00") }, { QStringLiteral("free_from"), QStringLiteral("50.00") },
        { QStringLiteral("specs"),
          QJsonArray { QJsonObject { { QStringLiteral("name"), QStringLiteral("规格") },
                                     { QStringLiteral("values"), QJsonArray { QStringLiteral("50g"), QStringLiteral("100g") } },
                                     { QStringLiteral("add"), QJsonArray { QStringLiteral("0"), QStringLiteral("15.50") } } },
                       QJsonObject { { QStringLiteral("name"), QStringLiteral("包装") },
                                     { QStringLiteral("values"), QJsonArray { QStringLiteral("简装"), QStringLiteral("礼盒") } } } } },
        { QStringLiteral("missing"), QJsonArray { QJsonValue(QJsonArray { QStringLiteral("50g"), QStringLiteral("礼盒") }) } } };
    const QJsonObject catalogue {
        { QStringLiteral("brands"), QJsonArray { QJsonObject { { QStringLiteral("id"), 92 }, { QStringLiteral("name"), QStringLiteral("试样") } } } },
        { QStringLiteral("goods"), QJsonArray { row } } };
    QVERIFY2(Sandbox::Catalogue::fill(store, catalogue, &error), qPrintable(error));
    QStringList products;
    // Each product is folded into one line of text: spec values, price, stock/limit and
    // postage+free amount. One list comparison then checks number, order and contents together.
    for (const QVariantMap &p : store.all(QStringLiteral("SELECT * FROM goods_products WHERE goods_id = 990010 ORDER BY id"))) {
        QStringList values;
        for (const QJsonValue &v : QJsonDocument::fromJson(p.value(QStringLiteral("spec_array")).toByteArray()).array())
            values << v.toObject().value(QStringLiteral("value")).toString();
        products << QStringLiteral("%1 %2 %3/%4 %5+%6")
                        .arg(values.join(QLatin1Char('/')), Sandbox::yuanText(p.value(QStringLiteral("cost_price")).toLongLong()))
                        .arg(p.value(QStringLiteral("store_nums")).toInt())
                        .arg(p.value(QStringLiteral("xgnum")).toInt())
                        .arg(Sandbox::yuanText(p.value(QStringLiteral("postage_amount")).toLongLong()),
                             Sandbox::yuanText(p.value(QStringLiteral("free_amount")).toLongLong()));
    }
    // 100g adds 15.50 to the base of 20.00, which gives 35.50 with either packaging. Stock, limit
    // and postage are taken over by each product from the row.
    QCOMPARE(products, (QStringList { QStringLiteral("50g/简装 20.00 7/2 8.00+50.00"),
                                      QStringLiteral("100g/简装 35.50 7/2 8.00+50.00"),
                                      QStringLiteral("100g/礼盒 35.50 7/2 8.00+50.00") }));
    // The goods row sums up its products: the price is the lowest, 20.00 or 2000 fen, and the
    // stock is 3 times 7, or 21. The parent 501 is not in the row and has to come from category
    // 5102.
    const QVariantMap goods = store.one(QStringLiteral("SELECT * FROM goods WHERE good_id = 990010"));
    QCOMPARE(goods.value(QStringLiteral("sell_price")).toLongLong(), qint64(2000));
    QCOMPARE(goods.value(QStringLiteral("store_nums")).toLongLong(), qint64(21));
    QCOMPARE(goods.value(QStringLiteral("p_parent_id")).toString(), QStringLiteral("501"));
    const QVariantMap detail = store.one(QStringLiteral("SELECT * FROM goods_details WHERE good_id = 990010"));
    // The expected id equals 990010 * 100 + 1, and it belongs to the product at the lowest price.
    QCOMPARE(detail.value(QStringLiteral("minPrice_product")).toLongLong(), qint64(99001001));
    // The introduction is built from the row: brand name, spec values and postage terms must all
    // appear in its text, the amounts with two decimals.
    const QString intro = detail.value(QStringLiteral("pIntro")).toString();
    QVERIFY(intro.contains(QStringLiteral("<td>品牌</td><td>试样</td>")));
    QVERIFY(intro.contains(QStringLiteral("<td>规格</td><td>50g / 100g</td>")));
    QVERIFY(intro.contains(QStringLiteral("运费8.00元，满50.00元包邮")));
    QCOMPARE(QJsonDocument::fromJson(detail.value(QStringLiteral("introImage")).toByteArray()).array().size(), 2);
    // The search table is filled in the same step; without its row the goods would exist but not
    // be listed under its category.
    QCOMPARE(store.value(QStringLiteral("SELECT category_id FROM search_goods WHERE good_id = 990010")).toLongLong(), qint64(5102));
}

void tst_SandboxCatalogue::picturesAtTheAskedSize_data()
{
    // Addresses have the form kind/id/WIDTHxHEIGHT.png, and the goods page picture adds a number
    // after the size. Each refused row keeps the rest of the address well-formed and spoils one
    // part, such as the kind, the id or the size.
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QSize>("size");
    QTest::newRow("goods card") << "/pictures/goods/130001/400x400.png" << 200 << QSize(400, 400);
    QTest::newRow("goods page picture") << "/pictures/goods/130001/750x750-2.png" << 200 << QSize(750, 750);
    QTest::newRow("category icon") << "/pictures/category/5101/120x120.png" << 200 << QSize(120, 120);
    QTest::newRow("banner") << "/pictures/banner/9100/750x300.png" << 200 << QSize(750, 300);
    QTest::newRow("shop") << "/pictures/shop/1/750x120.png" << 200 << QSize(750, 120);
    QTest::newRow("list label") << "/pictures/label/1/96x36.png" << 200 << QSize(96, 36);
    QTest::newRow("invitation poster") << "/pictures/poster/1/750x1100.png" << 200 << QSize(750, 1100);
    QTest::newRow("invitation button") << "/pictures/poster/2/300x45.png" << 200 << QSize(300, 45);
    // The size is the one that poster 2 is served at, so only the id can be the reason for the
    // 404.
    QTest::newRow("unknown poster") << "/pictures/poster/3/300x45.png" << 404 << QSize();
    QTest::newRow("unknown goods") << "/pictures/goods/999999/400x400.png" << 404 << QSize();
    QTest::newRow("unknown label") << "/pictures/label/9/96x36.png" << 404 << QSize();
    QTest::newRow("unknown kind") << "/pictures/secret/1/400x400.png" << 404 << QSize();
    // A size that is well-formed but too big is answered like an unknown picture and is not cut
    // down to a limit.
    QTest::newRow("too large") << "/pictures/goods/130001/9000x9000.png" << 404 << QSize();
    QTest::newRow("no size") << "/pictures/goods/130001/big.png" << 404 << QSize();
}

void tst_SandboxCatalogue::picturesAtTheAskedSize()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QSize, size);
    Fixture f;
    const auto response = f.client->get(path);
    QCOMPARE(response.status, status);
    // Refused addresses end here: their size column is an invalid QSize and there is no picture to
    // decode.
    if (status != 200)
        return;
    QImage image;
    QVERIFY(image.loadFromData(response.body, "PNG"));
    // The size is taken from the decoded picture, so it shows what was really drawn and not what
    // the address promised.
    QCOMPARE(image.size(), size);
    // Drawn, not blank: the card's colour differs from the page's.
    QVERIFY(image.pixelColor(size.width() / 2, size.height() / 2) != image.pixelColor(1, 1));
    // Asked again, the same picture.
    QCOMPARE(f.client->get(path).body, response.body);
}

MALL_TEST_MAIN(tst_SandboxCatalogue)
#include "tst_SandboxCatalogue.moc"
