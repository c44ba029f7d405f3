#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// Customer-service contact information. Every field is optional.
class KFInfoModel
{
    Q_GADGET
    Q_PROPERTY(QString logoImg MEMBER logoImg)
    Q_PROPERTY(QString telephone MEMBER telephone)
    Q_PROPERTY(QString publicNo MEMBER publicNo)
    Q_PROPERTY(QString address MEMBER address)

public:
    QString logoImg;
    QString telephone;
    QString publicNo;
    QString address;
};

using KFInfoModelList = QList<std::shared_ptr<KFInfoModel>>;
