/*
 * Holds the wheel's set-up as a value record with properties bound to its members. The prizes are
 * nested records held by shared pointer, so copying the set-up shares them; a fresh record has an
 * empty prize list and invalid variants.
 */
#pragma once

#include "Activities/Lottery/Models/RotaryPrizeModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

// The lottery wheel's set-up: its prizes in sector order, pictures, sectors, draws and points.
class RotaryInfoModel
{
    Q_GADGET
    Q_PROPERTY(QList<std::shared_ptr<RotaryPrizeModel>> prize MEMBER prize)
    Q_PROPERTY(QVariantMap img MEMBER img)
    Q_PROPERTY(QVariant size MEMBER size)
    Q_PROPERTY(QVariant residue MEMBER residue)
    Q_PROPERTY(QVariant integral MEMBER integral)
    Q_PROPERTY(QString msg MEMBER msg)

public:
    QList<std::shared_ptr<RotaryPrizeModel>> prize;
    QVariantMap img;
    QVariant size;
    QVariant residue;
    QVariant integral;
    QString msg;
};

using RotaryInfoModelList = QList<std::shared_ptr<RotaryInfoModel>>;
