#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// The shop address kept inside a certification as a JSON text. A record exists only when all
// seven keys are there.
class MapAddress
{
    Q_GADGET
    Q_PROPERTY(QString streetNumber MEMBER streetNumber)
    Q_PROPERTY(QString streetName MEMBER streetName)
    Q_PROPERTY(QString district MEMBER district)
    Q_PROPERTY(QString city MEMBER city)
    Q_PROPERTY(QString province MEMBER province)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(QString titile MEMBER titile)

public:
    QString streetNumber;
    QString streetName;
    QString district;
    QString city;
    QString province;
    QString address; // shown in the detailed-address field
    QString titile;  // the place's name, shown on the map-address line

    // Nothing when the value is no object or lacks one of the seven keys.
    static std::shared_ptr<MapAddress> fromData(const QVariant &data);
    // The record read from a "shops_address" text; nothing when it is empty, not JSON or
    // incomplete.
    static std::shared_ptr<MapAddress> fromShopsAddress(const QString &text);
    // The "address" of the object in a "shops_address" text, whatever else it holds (the forms
    // write that key alone); empty when there is none.
    static QString detailedAddress(const QString &text);
    // The text the forms send: an object holding "address" only (an empty object without an
    // address), pretty-printed.
    static QString addressJson(const QString &address);
};
