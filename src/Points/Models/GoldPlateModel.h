#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

// One gold ticket of the user as the ticket list gives it. Every field keeps the value of its
// key as the reply gives it (number or text); nothing is converted here.
class GoldPlateModel
{
    Q_GADGET
    Q_PROPERTY(QVariant goldID MEMBER goldID)
    Q_PROPERTY(QVariant amount MEMBER amount)
    Q_PROPERTY(QVariant totalamount MEMBER totalamount)
    Q_PROPERTY(QVariant state MEMBER state)
    Q_PROPERTY(QString beginDt MEMBER beginDt)
    Q_PROPERTY(QString endDt MEMBER endDt)
    Q_PROPERTY(QString btn_txt MEMBER btn_txt)

public:
    QVariant goldID;      // "goldSpId"
    QVariant amount;      // balance, yuan
    QVariant totalamount; // face value, yuan
    QVariant state;       // 1: the user may act on it
    QString beginDt;
    QString endDt;
    QString btn_txt;

    // A record from one element of "goldstamps"; a missing key leaves its field empty.
    static std::shared_ptr<GoldPlateModel> fromElement(const QVariantMap &element);
    // The records of a "goldstamps" value; anything but a list gives none, elements that are
    // no object are passed over.
    static QList<std::shared_ptr<GoldPlateModel>> listFrom(const QVariant &goldstamps);
};

using GoldPlateModelList = QList<std::shared_ptr<GoldPlateModel>>;
