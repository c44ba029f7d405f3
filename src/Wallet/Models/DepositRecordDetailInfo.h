/*
 * Holds display text only: each field is a QString, the amount and both times included, so nothing
 * here is ready for arithmetic or date comparison. A field that was not filled stays an empty
 * string. The list alias shares its records between copies.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// The eight rows of a cash-out record's detail in display form; every field optional.
class DepositRecordDetailInfo
{
    Q_GADGET
    Q_PROPERTY(QString amount MEMBER amount)
    Q_PROPERTY(QString way MEMBER way)
    Q_PROPERTY(QString accountName MEMBER accountName)
    Q_PROPERTY(QString state MEMBER state)
    Q_PROPERTY(QString applyTime MEMBER applyTime)
    Q_PROPERTY(QString applyPeople MEMBER applyPeople)
    Q_PROPERTY(QString number MEMBER number)
    Q_PROPERTY(QString time MEMBER time)

public:
    QString amount;
    QString way;
    QString accountName;
    QString state;
    QString applyTime;
    QString applyPeople;
    QString number;
    QString time;
};

using DepositRecordDetailInfoList = QList<std::shared_ptr<DepositRecordDetailInfo>>;
