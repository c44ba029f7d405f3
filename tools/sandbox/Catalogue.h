#pragma once

#include <QJsonObject>
#include <QString>

namespace Sandbox {

class Store;

// The mall's goods as one table (data/catalogue.json): every goods a shopper can find, with its
// category, brand, shop, prices, spec groups, stock, limit, postage and installment terms. At
// each reset it fills the goods, products, goods pages, search shelves, brands and the
// guess-you-like grid. Entries marked "fixture" keep their hand-made rows from the per-table
// seeds and are only shelved and checked. A row that would make a half-made goods (no price, an
// unknown category, brand or shop, a spec value that no product carries) stops the reset with a
// message naming the row.
class Catalogue
{
public:
    // Fills the store from the catalogue document; false with *error naming the row.
    static bool fill(Store &store, const QJsonObject &catalogue, QString *error);
    // Reads and fills from a file; a missing file leaves the store as it is.
    static bool fillFromFile(Store &store, const QString &path, QString *error);

    // The address of a drawn picture ("{base}/pictures/goods/130001/400x400.png").
    static QString pictureUrl(const QString &kind, qint64 key, int width, int height, int variant = 0);
};

} // namespace Sandbox
