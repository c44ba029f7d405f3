#include "Cart/ShoppingCartInfo.h"

#include "DataBase/MallDatabase.h"
#include "DataBase/MallResultSet.h"

bool ShoppingCartInfo::createTable()
{
    MallDatabase db;
    return db.creatreTable(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS tb_shoppingCartInfo (gouWuCheId TEXT PRIMARY KEY NOT NULL, "
        "goods_id TEXT, products_id TEXT, num INTEGER)"));
}

bool ShoppingCartInfo::saveData(const ShoppingCartInfo &line)
{
    if (line.gouWuCheId.isEmpty())
        return false;
    MallDatabase db;
    return db.insertData(QStringLiteral("INSERT OR REPLACE INTO tb_shoppingCartInfo (gouWuCheId, "
                                        "goods_id, products_id, num) VALUES (?, ?, ?, ?)"),
                         { line.gouWuCheId, line.goods_id, line.products_id, line.num });
}

QList<ShoppingCartInfo> ShoppingCartInfo::getAll()
{
    QList<ShoppingCartInfo> lines;
    MallDatabase db;
    auto rows = db.readData(QStringLiteral("SELECT * FROM tb_shoppingCartInfo"));
    while (rows && rows->next()) {
        ShoppingCartInfo line;
        line.gouWuCheId = rows->stringForColumn(QStringLiteral("gouWuCheId"));
        line.goods_id = rows->stringForColumn(QStringLiteral("goods_id"));
        line.products_id = rows->stringForColumn(QStringLiteral("products_id"));
        line.num = rows->intForColumn(QStringLiteral("num"));
        lines.append(line);
    }
    return lines;
}

bool ShoppingCartInfo::deleteBYID(const QString &gouWuCheId)
{
    MallDatabase db;
    return db.DeleteData(QStringLiteral("DELETE FROM tb_shoppingCartInfo WHERE gouWuCheId = ?"),
                         { gouWuCheId });
}
