#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// A level challenge as a whole (the master task). Values are kept as the reply gives them.
class BigPassMastTaskModel
{
    Q_GADGET
    Q_PROPERTY(QVariant Id MEMBER Id)
    Q_PROPERTY(QVariant state MEMBER state)
    Q_PROPERTY(QVariant userid MEMBER userid)
    Q_PROPERTY(QString createtime MEMBER createtime)
    Q_PROPERTY(QString updatetime MEMBER updatetime)
    Q_PROPERTY(QString endtime MEMBER endtime)
    Q_PROPERTY(QVariant amount MEMBER amount)
    Q_PROPERTY(QVariant giveup_amount MEMBER giveup_amount)

public:
    QVariant Id;
    QVariant state;
    QVariant userid;
    QString createtime;
    QString updatetime;
    QString endtime;
    QVariant amount;
    QVariant giveup_amount;
};

using BigPassMastTaskModelList = QList<std::shared_ptr<BigPassMastTaskModel>>;
