/*
 * Builds a goods reply in memory and turns lists of nanosecond timings into milliseconds. The two
 * group constants fix both the number of products and the form of the price keys, so a test can
 * work out by hand which key and price a choice must give. A caller makes the reply once, outside
 * its timed part, collects its own times and passes them to the two figures at the end; nothing
 * here keeps state between calls.
 */
#pragma once

// What the buy-panel benchmarks share: a goods reply of 3 spec groups of 9 values (729
// products, every combination priced) and the median of timed runs.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <algorithm>

namespace SpecPanelBench {

constexpr int groups = 3;
// A value's position becomes one digit of the price key, so 9 is the most that keeps a key at one
// digit per group.
constexpr int values = 9;

// The reply of request 46; `taxed` adds the goods' tax rate and each product's tax (10.00).
inline QJsonObject goodsReply(bool taxed)
{
    const int ids[groups] = { 9, 21, 22 };
    const QString names[groups] = { QStringLiteral("版本"), QStringLiteral("颜色"), QStringLiteral("尺码") };
    QJsonArray spec;
    for (int g = 0; g < groups; ++g) {
        QJsonArray list;
        for (int v = 0; v < values; ++v)
            list.append(QStringLiteral("%1%2号").arg(names[g]).arg(v + 1));
        spec.append(QJsonObject { { "id", ids[g] }, { "name", names[g] }, { "value", list } });
    }
    QJsonObject price;
    QJsonArray products;
    int id = 900000;
    for (int a = 0; a < values; ++a)
        for (int b = 0; b < values; ++b)
            for (int c = 0; c < values; ++c) {
                const int pos[3] = { a, b, c };
                QString key;
                QJsonArray entries;
                for (int g = 0; g < groups; ++g) {
                    key += QString::number(pos[g] + 1);
                    entries.append(QJsonObject { { "id", ids[g] }, { "type", 1 }, { "name", names[g] },
                                                 { "value", QStringLiteral("%1%2号").arg(names[g]).arg(pos[g] + 1) } });
                }
                // First, first and ninth value give key "119" and 10 + 0 + 0 + 8 * 0.25 = 12.00;
                // "999" is the dearest at 24.00.
                price.insert(key, 10 + a + b * 0.5 + c * 0.25);
                // The braces are evaluated left to right, so `id` is raised before `products_no`
                // reads it: 900001 goes with P900001, and the last product is 900729.
                QJsonObject product {
                    { "id", ++id }, { "products_no", QStringLiteral("P%1").arg(id) },
                    { "spec_array", QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact)) },
                    { "store_nums", 50 }, { "xgnum", 5 }, { "gold_price", 1 }, { "sales_service", "七天无理由退换" },
                    { "vendor_id", 1 } };
                if (taxed)
                    product.insert("rate_price", "10.00");
                products.append(product);
            }
    // `show`, like each `spec_array`, travels as JSON text inside the JSON, so a reader has to
    // parse it a second time.
    const QJsonObject show { { "spec", spec }, { "price", price } };
    QJsonObject data { { "good", QJsonObject { { "goodid", 160099 }, { "name", "规格很多的商品" }, { "store_nums", 36450 } } },
                       { "show", QString::fromUtf8(QJsonDocument(show).toJson(QJsonDocument::Compact)) },
                       { "products", products } };
    if (taxed)
        data.insert("rate", 0.119);
    return QJsonObject { { "Code", "0000" }, { "Data", data } };
}

// The list comes by value, so sorting leaves the caller's order alone. It needs at least one run;
// 30 runs give the 16th smallest.
inline double medianMs(QList<qint64> runs)
{
    std::sort(runs.begin(), runs.end());
    return runs.at(runs.size() / 2) / 1e6;
}

inline double worstMs(const QList<qint64> &runs)
{
    return *std::max_element(runs.begin(), runs.end()) / 1e6;
}

} // namespace SpecPanelBench
