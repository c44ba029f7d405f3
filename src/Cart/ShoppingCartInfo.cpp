/*
 * Keeps the older cart's lines in a local SQLite table, one row per line with `gouWuCheId` as its
 * key. Every column is text: numbers and flags are written as digits and converted back on
 * reading. One column list drives both the table definition and the insert, and a table on file
 * that differs from it is dropped and made anew. Each operation opens its own database object, and
 * createTable has to succeed before the others can find their table.
 */
#include "Cart/ShoppingCartInfo.h"

#include "DataBase/MallDatabase.h"
#include "DataBase/MallResultSet.h"
#include "Network/ReplyValue.h"

#include <QStringList>

namespace {

// The order matters: saveData binds its values by position, and createTable compares names and
// order with the table on file. Adding, renaming or moving a column here therefore discards the
// stored lines at the next createTable, and the value list in saveData must change with it.
const QStringList &cartInfoColumns()
{
    static const QStringList columns {
        QStringLiteral("gouWuCheId"),   QStringLiteral("goodsId"),      QStringLiteral("productsId"),
        QStringLiteral("number"),       QStringLiteral("storeNums"),    QStringLiteral("userid"),
        QStringLiteral("name"),         QStringLiteral("imgUrl"),       QStringLiteral("sellPrice"),
        QStringLiteral("content"),      QStringLiteral("vendor_id"),    QStringLiteral("zbegin_date"),
        QStringLiteral("zend_date"),    QStringLiteral("xg_begindate"), QStringLiteral("xg_enddate"),
        QStringLiteral("zis_special_price"), QStringLiteral("isCX"),    QStringLiteral("xgnum"),
        QStringLiteral("is_xg"),        QStringLiteral("buyCount"),
    };
    return columns;
}

// A text as a bound value: a null text binds NULL.
QVariant cartInfoText(const QString &text)
{
    return text.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

QVariant cartInfoFlag(bool flag)
{
    // getAll turns the text back into a flag by testing the number against 0.
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

// The column names of the table as it is on file; empty when there is none.
QStringList cartInfoColumnsOnFile(MallDatabase &db)
{
    QStringList names;
    auto rows = db.readData(QStringLiteral("PRAGMA table_info(tb_shoppingCartInfo)"));
    while (rows && rows->next())
        names << rows->stringForColumn(QStringLiteral("name"));
    return names;
}

} // namespace

bool ShoppingCartInfo::createTable()
{
    MallDatabase db;
    const QStringList onFile = cartInfoColumnsOnFile(db);
    // With no table the create below makes one, and with equal columns it changes nothing. With
    // different columns, say 19 on file against 20 here, the table is dropped with its rows first;
    // if that fails, the old table stays and the result is false.
    if (!onFile.isEmpty() && onFile != cartInfoColumns()
        && !db.DeleteData(QStringLiteral("DROP TABLE tb_shoppingCartInfo")))
        return false;
    QStringList definitions;
    // NOT NULL is spelled out because SQLite otherwise accepts NULL in a text primary key.
    for (const QString &column : cartInfoColumns())
        definitions << column + (column == u"gouWuCheId" ? QStringLiteral(" TEXT PRIMARY KEY NOT NULL") : QStringLiteral(" TEXT"));
    return db.creatreTable(QStringLiteral("CREATE TABLE IF NOT EXISTS tb_shoppingCartInfo (%1)").arg(definitions.join(u", ")));
}

bool ShoppingCartInfo::saveData(const ShoppingCartInfo &line)
{
    QStringList marks;
    // One mark per column, so the statement has twenty and needs exactly twenty values.
    for (qsizetype i = 0; i < cartInfoColumns().size(); ++i)
        marks << QStringLiteral("?");
    MallDatabase db;
    // This is a plain insert: a line whose `gouWuCheId` is already stored, or is null, violates
    // the key and is not added.
    return db.insertData(
        QStringLiteral("INSERT INTO tb_shoppingCartInfo (%1) VALUES (%2)").arg(cartInfoColumns().join(u", "), marks.join(u", ")),
        { cartInfoText(line.gouWuCheId), cartInfoText(line.goodsId), cartInfoText(line.productsId),
          cartInfoText(line.number), cartInfoText(line.storeNums), cartInfoText(line.userid),
          cartInfoText(line.name), cartInfoText(line.imgUrl), cartInfoText(line.sellPrice),
          cartInfoText(line.content), QString::number(line.vendor_id), cartInfoText(line.zbegin_date),
          cartInfoText(line.zend_date), cartInfoText(line.xg_begindate), cartInfoText(line.xg_enddate),
          cartInfoFlag(line.zis_special_price), cartInfoFlag(line.isCX), QString::number(line.xgnum),
          cartInfoFlag(line.is_xg), QString::number(line.buyCount) });
}

bool ShoppingCartInfo::deleteBYID(const QString &gouWuCheId)
{
    MallDatabase db;
    // A null id matches no row, since SQL does not treat anything as equal to NULL.
    return db.DeleteData(QStringLiteral("DELETE FROM tb_shoppingCartInfo WHERE gouWuCheId = ?"), { cartInfoText(gouWuCheId) });
}

// Expects the new quantity under "num" and the line's key under "id", and so touches at most one
// row.
bool ShoppingCartInfo::ChangeNum(const QVariantMap &change)
{
    MallDatabase db;
    return db.updateData(QStringLiteral("UPDATE tb_shoppingCartInfo SET number = ? WHERE gouWuCheId = ?"),
                         { change.value(QStringLiteral("num")), change.value(QStringLiteral("id")) });
}

// Stores "num" as the new quantity and does not add to the old one: with 2 stored and 3 more
// wanted, the caller passes 5. `productsId` is not unique in the table, so each line with that
// product gets the number.
bool ShoppingCartInfo::AddNum(const QVariantMap &change)
{
    MallDatabase db;
    return db.updateData(QStringLiteral("UPDATE tb_shoppingCartInfo SET number = ? WHERE productsId = ?"),
                         { change.value(QStringLiteral("num")), change.value(QStringLiteral("productsId")) });
}

// The query sets no order, so callers should not rely on one. A failed read gives an empty list,
// just like an empty cart.
QList<ShoppingCartInfo> ShoppingCartInfo::getAll()
{
    QList<ShoppingCartInfo> lines;
    MallDatabase db;
    auto rows = db.readData(QStringLiteral("SELECT * FROM tb_shoppingCartInfo"));
    // Both readers refer to `rows` and so see whichever row next() has moved to; they may be
    // called only inside the loop, where `rows` is known to be set.
    const auto text = [&rows](const char *column) {
        const QString name = QString::fromLatin1(column);
        return rows->stringForColumn(name);
    };
    const auto number = [&rows](const char *column) {
        return ReplyValue::intValue(rows->stringForColumn(QString::fromLatin1(column)));
    };
    while (rows && rows->next()) {
        ShoppingCartInfo line;
        // Values are fetched by column name, so the order of these assignments is free, unlike in
        // saveData.
        line.gouWuCheId = text("gouWuCheId");
        line.goodsId = text("goodsId");
        line.productsId = text("productsId");
        line.number = text("number");
        line.storeNums = text("storeNums");
        line.userid = text("userid");
        line.name = text("name");
        line.imgUrl = text("imgUrl");
        line.sellPrice = text("sellPrice");
        line.content = text("content");
        line.vendor_id = number("vendor_id");
        line.zbegin_date = text("zbegin_date");
        line.zend_date = text("zend_date");
        line.zis_special_price = number("zis_special_price") != 0;
        line.isCX = number("isCX") != 0;
        line.xg_begindate = text("xg_begindate");
        line.xg_enddate = text("xg_enddate");
        line.xgnum = number("xgnum");
        line.is_xg = number("is_xg") != 0;
        line.buyCount = number("buyCount");
        lines.append(line);
    }
    return lines;
}

bool ShoppingCartInfo::deleteAllData()
{
    MallDatabase db;
    // Removes the rows but keeps the table, so new lines can be saved without another createTable.
    return db.DeleteData(QStringLiteral("DELETE FROM tb_shoppingCartInfo"));
}
