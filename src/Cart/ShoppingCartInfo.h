#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// One line of the older cart page, and the keeper of the local table "tb_shoppingCartInfo" in
// the local database: twenty TEXT columns named after the fields (IsShow has none). Each
// operation opens the database, runs its statement with bound arguments and closes it.
//
// Stored forms: texts as they are (a null text as NULL, reading back null); vendor_id, xgnum and
// buyCount as decimal text, read back as the text's integer value (0 for no number); the three
// flags as "0" or "1", read back true for a non-zero number.
class ShoppingCartInfo
{
public:
    QString gouWuCheId;
    QString goodsId;
    QString productsId;
    QString number;
    QString storeNums;
    QString userid;
    QString name;
    QString imgUrl;
    QString sellPrice;
    QString content;
    int vendor_id = 0;
    QString zbegin_date;
    QString zend_date;
    bool zis_special_price = false;
    bool isCX = false;
    bool is_xg = false;
    bool IsShow = false;
    QString xg_begindate;
    QString xg_enddate;
    int xgnum = 0;
    int buyCount = 0;

    // Creates the table when missing; a table of another shape is replaced.
    static bool createTable();
    // Inserts the line; false when its id is missing or already stored.
    static bool saveData(const ShoppingCartInfo &line);
    static bool deleteBYID(const QString &gouWuCheId);
    // {"num", "id"}: the quantity of the line with that id.
    static bool ChangeNum(const QVariantMap &change);
    // {"num", "productsId"}: the quantity of every line of that product.
    static bool AddNum(const QVariantMap &change);
    static QList<ShoppingCartInfo> getAll();
    static bool deleteAllData();
};
