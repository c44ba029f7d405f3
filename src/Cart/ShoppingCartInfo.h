#pragma once

#include <QList>
#include <QString>

// A local cart line, kept in "tb_shoppingCartInfo" of the local database. Each operation
// opens the database, runs one statement and closes it.
class ShoppingCartInfo
{
public:
    QString gouWuCheId;
    QString goods_id;
    QString products_id;
    int num = 0;

    static bool createTable();
    static bool saveData(const ShoppingCartInfo &line);
    static QList<ShoppingCartInfo> getAll();
    static bool deleteBYID(const QString &gouWuCheId);
};
