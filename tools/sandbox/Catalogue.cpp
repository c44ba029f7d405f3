#include "sandbox/Catalogue.h"

#include "sandbox/Store.h"
#include "sandbox/Values.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace Sandbox {

namespace {

// A refusal that names the row; caught once in fill().
struct CatalogueRefusal
{
    QString message;
};

QString compactJson(const QJsonValue &value)
{
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

std::optional<qint64> catalogueFen(const QJsonValue &value)
{
    if (value.isString())
        return fenFromYuanText(value.toString().trimmed());
    if (value.isDouble())
        return fenFromYuanText(QString::number(value.toDouble(), 'f', 2));
    return std::nullopt;
}

struct SpecGroup
{
    QString id;
    QString name;
    QStringList values;
    QList<qint64> extraFen; // added to the price by each value
};

struct Product
{
    QList<int> choice; // value index per group
    qint64 priceFen = 0;
};

class CatalogueFiller
{
public:
    explicit CatalogueFiller(Store &store)
        : m_store(store)
    {
    }

    void run(const QJsonObject &catalogue)
    {
        fillBrands(catalogue.value(QStringLiteral("brands")).toArray());
        fillColours(catalogue.value(QStringLiteral("colours")).toObject());
        const QJsonArray goods = catalogue.value(QStringLiteral("goods")).toArray();
        for (int i = 0; i < goods.size(); ++i)
            fillGoods(i + 1, goods.at(i).toObject());
        fillGuessLike(catalogue.value(QStringLiteral("guess_like")).toArray());
    }

private:
    [[noreturn]] void refuse(const QString &row, const QString &what) const
    {
        throw CatalogueRefusal { QStringLiteral("catalogue %1: %2").arg(row, what) };
    }

    void fillBrands(const QJsonArray &brands)
    {
        for (int i = 0; i < brands.size(); ++i) {
            const QJsonObject brand = brands.at(i).toObject();
            const auto id = integerValue(brand.value(QStringLiteral("id")));
            const QString name = brand.value(QStringLiteral("name")).toString().trimmed();
            if (!id || name.isEmpty())
                refuse(QStringLiteral("brand row %1").arg(i + 1), QStringLiteral("a brand needs an id and a name"));
            m_store.insert(QStringLiteral("INSERT INTO brands (brand_id, name) VALUES (?, ?)"), { *id, name });
            m_brands.insert(*id, name);
        }
    }

    void fillColours(const QJsonObject &colours)
    {
        for (auto it = colours.begin(); it != colours.end(); ++it) {
            if (m_store.exec(QStringLiteral("UPDATE categories SET colour = ? WHERE category_id = ?"),
                             { it.value().toString(), it.key().toLongLong() })
                == 0)
                refuse(QStringLiteral("colour of %1").arg(it.key()), QStringLiteral("unknown category"));
        }
    }

    void fillGoods(int index, const QJsonObject &entry)
    {
        const auto id = integerValue(entry.value(QStringLiteral("id")));
        const QString name = entry.value(QStringLiteral("name")).toString().trimmed();
        const QString row = id ? QStringLiteral("row %1 (goods %2%3)")
                                     .arg(index)
                                     .arg(*id)
                                     .arg(name.isEmpty() ? QString() : QStringLiteral(" ") + name)
                               : QStringLiteral("row %1").arg(index);
        if (!id || *id <= 0)
            refuse(row, QStringLiteral("no goods id"));
        if (m_seen.contains(*id))
            refuse(row, QStringLiteral("goods id listed twice"));
        m_seen.insert(*id);

        const auto category = integerValue(entry.value(QStringLiteral("category")));
        const QVariantMap categoryRow = category
            ? m_store.one(QStringLiteral("SELECT * FROM categories WHERE category_id = ?"), { *category })
            : QVariantMap();
        if (categoryRow.isEmpty())
            refuse(row, QStringLiteral("unknown category %1").arg(entry.value(QStringLiteral("category")).toVariant().toString()));
        const auto brand = integerValue(entry.value(QStringLiteral("brand")));
        if (!brand || !m_brands.contains(*brand))
            refuse(row, QStringLiteral("unknown brand %1").arg(entry.value(QStringLiteral("brand")).toVariant().toString()));
        const qint64 rank = integerValue(entry.value(QStringLiteral("rank"))).value_or(1000 + index);

        if (entry.value(QStringLiteral("fixture")).toBool())
            checkFixture(row, *id);
        else
            fillFullGoods(row, *id, name, entry, categoryRow);
        m_store.insert(QStringLiteral("INSERT INTO search_goods (good_id, brand_id, category_id, rank) VALUES (?, ?, ?, ?)"),
                       { *id, *brand, *category, rank });
    }

    // A goods with hand-made rows: it must exist and have a product in stock.
    void checkFixture(const QString &row, qint64 id)
    {
        if (m_store.one(QStringLiteral("SELECT good_id FROM goods WHERE good_id = ?"), { id }).isEmpty())
            refuse(row, QStringLiteral("fixture goods without a goods row"));
        if (m_store.value(QStringLiteral("SELECT COUNT(*) FROM goods_products WHERE goods_id = ? AND store_nums > 0"), { id })
                .toLongLong()
            == 0)
            refuse(row, QStringLiteral("fixture goods without a product in stock"));
    }

    QList<SpecGroup> specGroups(const QString &row, const QJsonObject &entry) const
    {
        QList<SpecGroup> groups;
        const QJsonArray specs = entry.value(QStringLiteral("specs")).toArray();
        for (int g = 0; g < specs.size(); ++g) {
            const QJsonObject spec = specs.at(g).toObject();
            SpecGroup group;
            group.id = spec.contains(QStringLiteral("id")) ? textValue(spec.value(QStringLiteral("id")))
                                                           : QString::number(g + 1);
            group.name = spec.value(QStringLiteral("name")).toString().trimmed();
            for (const QJsonValue &value : spec.value(QStringLiteral("values")).toArray())
                group.values << value.toString().trimmed();
            if (group.name.isEmpty() || group.values.isEmpty() || group.values.contains(QString()))
                refuse(row, QStringLiteral("spec group %1 needs a name and values").arg(g + 1));
            if (QSet<QString>(group.values.begin(), group.values.end()).size() != group.values.size())
                refuse(row, QStringLiteral("spec group %1 lists a value twice").arg(group.name));
            const QJsonArray extras = spec.value(QStringLiteral("add")).toArray();
            for (int v = 0; v < group.values.size(); ++v) {
                const auto fen = v < extras.size() ? catalogueFen(extras.at(v)) : std::optional<qint64>(0);
                if (!fen || *fen < 0)
                    refuse(row, QStringLiteral("spec value %1 has no amount to add").arg(group.values.at(v)));
                group.extraFen << *fen;
            }
            groups << group;
        }
        if (groups.isEmpty()) // a goods of one kind still has its spec, so that the panel can complete it
            groups << SpecGroup { QStringLiteral("1"), QStringLiteral("规格"), { QStringLiteral("标准装") }, { 0 } };
        return groups;
    }

    // Every combination of values, less those left out on purpose ("missing").
    QList<Product> products(const QString &row, const QList<SpecGroup> &groups, qint64 priceFen,
                            const QJsonArray &missing) const
    {
        QSet<QString> leftOut;
        for (const QJsonValue &combination : missing) {
            QStringList values;
            for (const QJsonValue &v : combination.toArray())
                values << v.toString();
            if (values.size() != groups.size())
                refuse(row, QStringLiteral("missing combination %1 names no product").arg(values.join(QLatin1Char('/'))));
            for (int g = 0; g < groups.size(); ++g) {
                if (!groups.at(g).values.contains(values.at(g)))
                    refuse(row, QStringLiteral("missing combination %1 names no product").arg(values.join(QLatin1Char('/'))));
            }
            leftOut.insert(values.join(QLatin1Char('/')));
        }
        QList<Product> out;
        QList<int> choice(groups.size(), 0);
        while (true) {
            QStringList values;
            Product product { choice, priceFen };
            for (int g = 0; g < groups.size(); ++g) {
                values << groups.at(g).values.at(choice.at(g));
                product.priceFen += groups.at(g).extraFen.at(choice.at(g));
            }
            if (!leftOut.contains(values.join(QLatin1Char('/'))))
                out << product;
            int g = groups.size() - 1;
            while (g >= 0 && ++choice[g] == groups.at(g).values.size())
                choice[g--] = 0;
            if (g < 0)
                break;
        }
        for (int g = 0; g < groups.size(); ++g) {
            for (int v = 0; v < groups.at(g).values.size(); ++v) {
                const bool carried = std::any_of(out.begin(), out.end(), [&](const Product &p) { return p.choice.at(g) == v; });
                if (!carried)
                    refuse(row, QStringLiteral("spec value %1 has no product").arg(groups.at(g).values.at(v)));
            }
        }
        if (out.size() > 99)
            refuse(row, QStringLiteral("more than 99 products"));
        return out;
    }

    // The goods' price less its supply price ("goods" "shops_price"), 0 without one; a supply
    // price above the price or a suggested markup ("avg_profits") that says otherwise stops the
    // reset.
    qint64 supplyMarkup(const QString &row, const QJsonObject &entry, qint64 priceFen) const
    {
        const QJsonObject columns = entry.value(QStringLiteral("goods")).toObject();
        if (!columns.contains(QStringLiteral("shops_price")))
            return 0;
        const auto supply = catalogueFen(columns.value(QStringLiteral("shops_price")));
        if (!supply || *supply <= 0 || *supply > priceFen)
            refuse(row, QStringLiteral("supply price is no amount from 0.01 up to the price"));
        if (columns.contains(QStringLiteral("avg_profits"))
            && catalogueFen(columns.value(QStringLiteral("avg_profits"))) != priceFen - *supply)
            refuse(row, QStringLiteral("suggested markup is not the price less the supply price"));
        return priceFen - *supply;
    }

    static qint64 minFenOf(const QList<Product> &items)
    {
        qint64 least = items.first().priceFen;
        for (const Product &p : items)
            least = qMin(least, p.priceFen);
        return least;
    }

    static QString stageText()
    {
        return QStringLiteral("{\"Data\": [{\"stage\": 3, \"charges\": \"0.00\"}, {\"stage\": 6, \"charges\": \"12.50\"},"
                              " {\"stage\": 12, \"charges\": \"36.00\"}], \"remark\": \"支持分期\"}");
    }

    QString parametersHtml(const QString &name, const QString &brand, const QString &category, const QString &shop,
                           const QList<SpecGroup> &groups, const QString &postage) const
    {
        QStringList rows { QStringLiteral("<tr><td>品名</td><td>%1</td></tr>").arg(name.toHtmlEscaped()),
                           QStringLiteral("<tr><td>品牌</td><td>%1</td></tr>").arg(brand.toHtmlEscaped()),
                           QStringLiteral("<tr><td>分类</td><td>%1</td></tr>").arg(category.toHtmlEscaped()) };
        for (const SpecGroup &group : groups)
            rows << QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                        .arg(group.name.toHtmlEscaped(), group.values.join(QStringLiteral(" / ")).toHtmlEscaped());
        rows << QStringLiteral("<tr><td>店铺</td><td>%1</td></tr>").arg(shop.toHtmlEscaped())
             << QStringLiteral("<tr><td>运费</td><td>%1</td></tr>").arg(postage.toHtmlEscaped());
        return QStringLiteral("<table>") + rows.join(QString()) + QStringLiteral("</table>");
    }

    void fillFullGoods(const QString &row, qint64 id, const QString &name, const QJsonObject &entry,
                       const QVariantMap &categoryRow)
    {
        if (name.isEmpty())
            refuse(row, QStringLiteral("no name"));
        const auto priceFen = catalogueFen(entry.value(QStringLiteral("price")));
        if (!priceFen || *priceFen <= 0)
            refuse(row, entry.contains(QStringLiteral("price")) ? QStringLiteral("price is no amount")
                                                                 : QStringLiteral("missing price"));
        const auto marketFen = entry.contains(QStringLiteral("market_price"))
            ? catalogueFen(entry.value(QStringLiteral("market_price")))
            : priceFen;
        if (!marketFen)
            refuse(row, QStringLiteral("market price is no amount"));
        const qint64 shop = integerValue(entry.value(QStringLiteral("shop"))).value_or(0);
        const QVariantMap vendor = m_store.one(QStringLiteral("SELECT * FROM goods_vendors WHERE Id = ?"), { shop });
        if (vendor.isEmpty())
            refuse(row, QStringLiteral("unknown shop %1").arg(shop));
        const auto postageFen = entry.contains(QStringLiteral("postage")) ? catalogueFen(entry.value(QStringLiteral("postage")))
                                                                           : std::optional<qint64>(0);
        const auto freeFen = entry.contains(QStringLiteral("free_from"))
            ? catalogueFen(entry.value(QStringLiteral("free_from")))
            : std::optional<qint64>(0);
        if (!postageFen || !freeFen)
            refuse(row, QStringLiteral("postage terms are no amounts"));
        const qint64 stock = integerValue(entry.value(QStringLiteral("stock"))).value_or(100);
        const qint64 limit = integerValue(entry.value(QStringLiteral("limit"))).value_or(0);
        if (stock < 0 || limit < 0)
            refuse(row, QStringLiteral("stock and limit are whole numbers from 0"));
        // A goods without stock is listed only as the sold-out case it says it is.
        const QString listedCase = entry.value(QStringLiteral("case")).toString();
        if (!listedCase.isEmpty() && listedCase != QLatin1String("sold out"))
            refuse(row, QStringLiteral("unknown case %1").arg(listedCase));
        if ((stock == 0) != (listedCase == QLatin1String("sold out")))
            refuse(row, stock == 0 ? QStringLiteral("no stock (mark it \"case\": \"sold out\")")
                                   : QStringLiteral("sold out with stock"));

        const QList<SpecGroup> groups = specGroups(row, entry);
        const QList<Product> items = products(row, groups, *priceFen, entry.value(QStringLiteral("missing")).toArray());
        // A reseller's cost of every product is the supply price the catalogue shows it
        // ("shops_price", the goods' price less the suggested markup), so that at the mall's
        // price the profit is that markup.
        const qint64 markupFen = supplyMarkup(row, entry, minFenOf(items));

        // The top category gives the goods its place and picture colour.
        const qint64 categoryId = categoryRow.value(QStringLiteral("category_id")).toLongLong();
        const qint64 parent = categoryRow.value(QStringLiteral("parent_id")).toLongLong();
        const qint64 top = parent == 0 ? categoryId : parent;

        qint64 minFen = -1;
        qint64 minProduct = 0;
        QJsonObject priceTable;
        for (int n = 0; n < items.size(); ++n) {
            const Product &p = items.at(n);
            const qint64 productId = id * 100 + n + 1;
            QJsonArray specArray;
            for (int g = 0; g < groups.size(); ++g)
                specArray.append(QJsonObject { { QStringLiteral("id"), groups.at(g).id },
                                               { QStringLiteral("type"), QStringLiteral("1") },
                                               { QStringLiteral("value"), groups.at(g).values.at(p.choice.at(g)) },
                                               { QStringLiteral("name"), groups.at(g).name } });
            const qint64 productMarket = qMax(*marketFen + (p.priceFen - *priceFen), p.priceFen);
            // The price table of the goods' spec show: the 1-based value positions to the price.
            QString key;
            for (int g = 0; g < groups.size(); ++g)
                key += QString::number(p.choice.at(g) + 1);
            priceTable.insert(key, yuanText(p.priceFen));
            // "tax": the import tax per piece of cross-border goods.
            const auto taxFen = entry.contains(QStringLiteral("tax")) ? catalogueFen(entry.value(QStringLiteral("tax")))
                                                                       : std::optional<qint64>(0);
            if (!taxFen)
                refuse(row, QStringLiteral("tax is no amount"));
            m_store.insert(QStringLiteral("INSERT INTO goods_products (id, goods_id, products_no, spec_array, cost_price,"
                                          " sell_price, supply_price, market_price, store_nums, xgnum, vendor_id, postage_amount,"
                                          " free_amount, rate_amount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           { productId, id, QStringLiteral("C%1").arg(productId), compactJson(specArray), p.priceFen,
                             p.priceFen, p.priceFen - markupFen, productMarket, stock, limit, shop, *postageFen, *freeFen, *taxFen });
            if (minFen < 0 || p.priceFen < minFen) {
                minFen = p.priceFen;
                minProduct = productId;
            }
        }

        const QString card = Catalogue::pictureUrl(QStringLiteral("goods"), id, 400, 400);
        const qint64 allStock = stock * items.size();
        // The small labels of list rows: free postage, new, installments.
        QJsonArray labels;
        const auto label = [&labels](int which) {
            labels.append(QJsonObject { { QStringLiteral("imgurl"), Catalogue::pictureUrl(QStringLiteral("label"), which, 96, 36) },
                                        { QStringLiteral("order"), labels.size() + 1 } });
        };
        if (*postageFen == 0 || (*freeFen > 0 && minFenOf(items) >= *freeFen))
            label(1);
        if (integerValue(entry.value(QStringLiteral("new"))).value_or(0) == 1)
            label(2);
        if (entry.value(QStringLiteral("installment")).toBool())
            label(3);
        m_store.insert(
            QStringLiteral("INSERT INTO goods (good_id, good_no, good_type, good_name, sell_price, market_price, shops_price,"
                           " img_url, img_str, sku_nums, store_nums, sell_num, good_store, is_new, p_parent_id)"
                           " VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { id, QString::number(id), name, minFen, *marketFen, minFen, card,
              compactJson(labels), qint64(items.size()),
              allStock, integerValue(entry.value(QStringLiteral("sold"))).value_or(0), allStock > 0 ? QStringLiteral("有库存")
                                                                                                  : QStringLiteral("无库存"),
              integerValue(entry.value(QStringLiteral("new"))).value_or(0), QString::number(top) });
        overlayGoodsColumns(row, id, entry.value(QStringLiteral("goods")).toObject());
        if (!entry.value(QStringLiteral("goods")).toObject().contains(QStringLiteral("avg_profits")))
            m_store.exec(QStringLiteral("UPDATE goods SET avg_profits = ? WHERE good_id = ?"), { markupFen, id });

        QJsonObject show;
        QJsonArray spec;
        for (const SpecGroup &group : groups)
            spec.append(QJsonObject { { QStringLiteral("id"), group.id },
                                      { QStringLiteral("name"), group.name },
                                      { QStringLiteral("value"), QJsonArray::fromStringList(group.values) } });
        show.insert(QStringLiteral("spec"), spec);
        show.insert(QStringLiteral("price"), priceTable);
        const QString postage = *postageFen == 0
            ? QStringLiteral("包邮")
            : (*freeFen > 0 ? QStringLiteral("运费%1元，满%2元包邮").arg(yuanText(*postageFen), yuanText(*freeFen))
                            : QStringLiteral("运费%1元").arg(yuanText(*postageFen)));
        const bool installment = entry.value(QStringLiteral("installment")).toBool();
        const QString caption = entry.contains(QStringLiteral("caption"))
            ? entry.value(QStringLiteral("caption")).toString()
            : QStringLiteral("%1 · %2").arg(vendor.value(QStringLiteral("name")).toString(), postage);
        QJsonArray pictures;
        for (int v = 0; v < 3; ++v)
            pictures.append(Catalogue::pictureUrl(QStringLiteral("goods"), id, 750, 750, v));
        QJsonArray intro;
        for (int v = 1; v <= 2; ++v)
            intro.append(Catalogue::pictureUrl(QStringLiteral("goods"), id, 750, 500, v));
        m_store.insert(
            QStringLiteral("INSERT INTO goods_details (good_id, pName, caption, minPrice, price, market_price, stage,"
                           " stage_remark, service_img, pImage, vendor_id, minPrice_product, spec_show, share_price,"
                           " pIntro, introImage) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { id, name, caption, minFen, minFen, *marketFen, installment ? stageText() : QString(),
              installment ? QStringLiteral("最高可享12期分期") : QString(),
              Catalogue::pictureUrl(QStringLiteral("shop"), shop, 750, 120), compactJson(pictures), shop, minProduct,
              compactJson(show), minFen,
              parametersHtml(name, m_brands.value(integerValue(entry.value(QStringLiteral("brand"))).value_or(0)),
                             categoryRow.value(QStringLiteral("name")).toString(),
                             vendor.value(QStringLiteral("name")).toString(), groups, postage),
              compactJson(intro) });

        for (const QJsonValue &value : entry.value(QStringLiteral("promotions")).toArray()) {
            const QJsonObject promotion = value.toObject();
            const auto amount = catalogueFen(promotion.value(QStringLiteral("amount")));
            if (!amount || promotion.value(QStringLiteral("name")).toString().isEmpty())
                refuse(row, QStringLiteral("a promotion needs a name and an amount"));
            m_store.insert(QStringLiteral("INSERT INTO goods_promotions (good_id, products_id, img_url, amount, type, name)"
                                          " VALUES (?, 0, '', ?, ?, ?)"),
                           { id, *amount, integerValue(promotion.value(QStringLiteral("type"))).value_or(1),
                             promotion.value(QStringLiteral("name")).toString() });
        }
        for (const QJsonValue &value : entry.value(QStringLiteral("coupons")).toArray()) {
            const QJsonObject coupon = value.toObject();
            const auto couponId = integerValue(coupon.value(QStringLiteral("id")));
            const auto amount = catalogueFen(coupon.value(QStringLiteral("amount")));
            const auto meet = catalogueFen(coupon.value(QStringLiteral("meet")));
            if (!couponId || !amount || !meet)
                refuse(row, QStringLiteral("a coupon needs an id, an amount and a threshold"));
            m_store.insert(QStringLiteral("INSERT INTO goods_coupons (Id, good_id, amount, meet_amount, begin_date,"
                                          " end_date, content, promo_code) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                           { *couponId, id, *amount, *meet, coupon.value(QStringLiteral("begin")).toString(),
                             coupon.value(QStringLiteral("end")).toString(), coupon.value(QStringLiteral("content")).toString(),
                             coupon.value(QStringLiteral("code")).toString() });
        }
    }

    // Columns of the goods row an entry sets as they stand (odd cases: special price, points).
    void overlayGoodsColumns(const QString &row, qint64 id, const QJsonObject &columns)
    {
        if (columns.isEmpty())
            return;
        if (m_goodsColumns.isEmpty()) {
            for (const QVariantMap &column : m_store.all(QStringLiteral("PRAGMA table_info(goods)")))
                m_goodsColumns.insert(column.value(QStringLiteral("name")).toString(),
                                      column.value(QStringLiteral("type")).toString().toUpper());
        }
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            if (!m_goodsColumns.contains(it.key()) || it.key() == QLatin1String("good_id"))
                refuse(row, QStringLiteral("unknown goods column %1").arg(it.key()));
            QVariant value = it.value().toVariant();
            if (m_goodsColumns.value(it.key()) == QLatin1String("MONEY")) {
                const auto fen = catalogueFen(it.value());
                if (!fen)
                    refuse(row, QStringLiteral("%1 is no amount").arg(it.key()));
                value = *fen;
            }
            m_store.exec(QStringLiteral("UPDATE goods SET \"%1\" = ? WHERE good_id = ?").arg(it.key()), { value, id });
        }
    }

    void fillGuessLike(const QJsonArray &ids)
    {
        for (int i = 0; i < ids.size(); ++i) {
            const auto id = integerValue(ids.at(i));
            const QVariantMap goods = id ? m_store.one(QStringLiteral("SELECT * FROM goods WHERE good_id = ?"), { *id })
                                         : QVariantMap();
            if (goods.isEmpty())
                refuse(QStringLiteral("guess-you-like row %1").arg(i + 1), QStringLiteral("unknown goods"));
            // A points goods has no money price of its own: the tile shows its cash price.
            const bool points = goods.value(QStringLiteral("good_type")).toInt() == 1;
            m_store.insert(QStringLiteral("INSERT INTO guess_like_goods (position, goods_id, name, img, cost_price, state,"
                                          " title) VALUES (?, ?, ?, ?, ?, 1, '猜你喜欢')"),
                           { i, *id, goods.value(QStringLiteral("good_name")), goods.value(QStringLiteral("img_url")),
                             goods.value(points ? QStringLiteral("zmoney") : QStringLiteral("sell_price")) });
        }
    }

    Store &m_store;
    QHash<qint64, QString> m_brands;
    QSet<qint64> m_seen;
    QHash<QString, QString> m_goodsColumns;
};

} // namespace

bool Catalogue::fill(Store &store, const QJsonObject &catalogue, QString *error)
{
    try {
        CatalogueFiller(store).run(catalogue);
        return true;
    } catch (const CatalogueRefusal &refusal) {
        if (error)
            *error = refusal.message;
    } catch (const StoreError &storeError) {
        if (error)
            *error = QStringLiteral("catalogue: %1").arg(QString::fromStdString(storeError.what()));
    }
    return false;
}

bool Catalogue::fillFromFile(Store &store, const QString &path, QString *error)
{
    QFile in(path);
    if (!in.exists())
        return true;
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll(), &parseError);
    if (!document.isObject()) {
        if (error)
            *error = QStringLiteral("%1: not a JSON object (%2)").arg(path, parseError.errorString());
        return false;
    }
    return fill(store, document.object(), error);
}

QString Catalogue::pictureUrl(const QString &kind, qint64 key, int width, int height, int variant)
{
    return QStringLiteral("{base}/pictures/%1/%2/%3x%4%5.png")
        .arg(kind)
        .arg(key)
        .arg(width)
        .arg(height)
        .arg(variant > 0 ? QStringLiteral("-%1").arg(variant) : QString());
}

} // namespace Sandbox
