/*
 * Holds the figures and texts of a shop overview as one plain record, readable both as fields and
 * as Qt properties. It has no logic of its own: the values are just what was put in, and nothing
 * here checks that the counts agree with each other.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// The seller's shop overview: order counts, customers, goods, visitors, sales, name, notice,
// pictures and price settings. The whole numbers and `profit_value` are required.
class ShopPreviewInfo
{
    // Every property names its field through MEMBER, so a renamed field needs its property changed
    // too. Unlike CustomInfo, no property is given a different JSON key.
    Q_GADGET
    Q_PROPERTY(int SendgoodsOrder MEMBER SendgoodsOrder)
    Q_PROPERTY(int accomplishorder MEMBER accomplishorder)
    Q_PROPERTY(int allorder MEMBER allorder)
    Q_PROPERTY(int clientnum MEMBER clientnum)
    Q_PROPERTY(int closeOrder MEMBER closeOrder)
    Q_PROPERTY(int consignmentOrder MEMBER consignmentOrder)
    Q_PROPERTY(int goodsnum MEMBER goodsnum)
    Q_PROPERTY(int obligationOrder MEMBER obligationOrder)
    Q_PROPERTY(QString paper_img MEMBER paper_img)
    Q_PROPERTY(QString salenum MEMBER salenum)
    Q_PROPERTY(int visitors MEMBER visitors)
    Q_PROPERTY(QString zannouncement MEMBER zannouncement)
    Q_PROPERTY(QString zshop_name MEMBER zshop_name)
    Q_PROPERTY(QString zshoplogo MEMBER zshoplogo)
    Q_PROPERTY(int is_default MEMBER is_default)
    Q_PROPERTY(int profit_type MEMBER profit_type)
    Q_PROPERTY(double profit_value MEMBER profit_value)
    Q_PROPERTY(int pricing_strategy MEMBER pricing_strategy)

public:
    // The numbers start at zero, so a zero alone does not tell a fresh record from a real count of
    // none.
    int SendgoodsOrder = 0;
    int accomplishorder = 0;
    int allorder = 0;
    int clientnum = 0;
    int closeOrder = 0;
    int consignmentOrder = 0;
    int goodsnum = 0;
    int obligationOrder = 0;
    QString paper_img;
    // Kept as text, unlike the counts around it, so it must be converted before any arithmetic.
    QString salenum;
    int visitors = 0;
    QString zannouncement;
    QString zshop_name;
    QString zshoplogo;
    int is_default = 0;
    int profit_type = 0;
    double profit_value = 0;
    int pricing_strategy = 0;
};

using ShopPreviewInfoList = QList<std::shared_ptr<ShopPreviewInfo>>;
