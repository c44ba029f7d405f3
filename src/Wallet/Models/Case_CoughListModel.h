#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One pocket-money entry. Every field is optional (numbers kept as they come); `DateInt` and
// `DateStr` are set by its statement from `create_date`.
class Case_CoughListModel
{
    Q_GADGET
    Q_PROPERTY(QString create_date MEMBER create_date)
    Q_PROPERTY(QVariant month MEMBER month)
    Q_PROPERTY(QVariant amount MEMBER amount)
    Q_PROPERTY(QVariant activity_type MEMBER activity_type)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(QVariant order_id MEMBER order_id)
    Q_PROPERTY(QVariant type MEMBER type)
    Q_PROPERTY(QString type_txt MEMBER type_txt)
    Q_PROPERTY(QString DateInt MEMBER DateInt)
    Q_PROPERTY(QString DateStr MEMBER DateStr)

public:
    QString create_date;
    QVariant month;
    QVariant amount;
    QVariant activity_type;
    QString note;
    QVariant order_id;
    QVariant type;
    QString type_txt;
    QString DateInt;
    QString DateStr;
};

using Case_CoughListModelList = QList<std::shared_ptr<Case_CoughListModel>>;
