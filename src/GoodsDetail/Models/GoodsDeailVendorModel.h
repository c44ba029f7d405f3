#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// The vendor (shop) that sells a goods: its name, logo, after-sales, notice and freight texts.
class GoodsDeailVendorModel
{
    Q_GADGET
    Q_PROPERTY(QVariant Id MEMBER Id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString sales_service MEMBER sales_service)
    Q_PROPERTY(QString prompt MEMBER prompt)
    Q_PROPERTY(QString logo MEMBER logo)
    Q_PROPERTY(QString post_text MEMBER post_text)

public:
    QVariant Id;
    QString name;
    QString sales_service;
    QString prompt;
    QString logo;
    QString post_text;
};

using GoodsDeailVendorModelList = QList<std::shared_ptr<GoodsDeailVendorModel>>;
