/*
 * Holds a points-goods summary in public members mirrored as Qt properties; texts start empty and
 * variants invalid, so a field nobody set can be told from a zero.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// A points-goods summary, the twin of PMInfo for the points mall. Every field is optional.
class ScrollGoodsModel
{
    Q_GADGET
    Q_PROPERTY(QString good_id MEMBER good_id)
    Q_PROPERTY(QString good_no MEMBER good_no)
    Q_PROPERTY(QString good_name MEMBER good_name)
    Q_PROPERTY(QString img_url MEMBER img_url)
    Q_PROPERTY(QString good_store MEMBER good_store)
    Q_PROPERTY(QVariant zmoney MEMBER zmoney)
    Q_PROPERTY(QVariant zmoney_integral MEMBER zmoney_integral)
    Q_PROPERTY(QVariant zintegral MEMBER zintegral)
    Q_PROPERTY(QVariant zintegral_money MEMBER zintegral_money)
    Q_PROPERTY(QString p_parent_id MEMBER p_parent_id)

public:
    // Text here, while PMInfo keeps its good_id as an int, so convert before comparing the two.
    QString good_id;
    QString good_no;
    QString good_name;
    QString img_url;
    QString good_store;
    QVariant zmoney;
    QVariant zmoney_integral;
    QVariant zintegral;
    QVariant zintegral_money;
    QString p_parent_id;
};

using ScrollGoodsModelList = QList<std::shared_ptr<ScrollGoodsModel>>;
