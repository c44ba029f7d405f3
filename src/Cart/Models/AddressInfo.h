#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One delivery address of the user. Every field is optional; the three region names are
// never null after decoding (the empty text stands for a null).
class AddressInfo
{
    Q_GADGET
    Q_CLASSINFO("json:address_id", "id")
    Q_CLASSINFO("json:address_default", "default")
    Q_PROPERTY(QVariant address_id MEMBER address_id)
    Q_PROPERTY(QString accept_name MEMBER accept_name)
    Q_PROPERTY(QString zip MEMBER zip)
    Q_PROPERTY(QString telphone MEMBER telphone)
    Q_PROPERTY(QVariant country MEMBER country)
    Q_PROPERTY(QVariant province MEMBER province)
    Q_PROPERTY(QString province_name MEMBER province_name)
    Q_PROPERTY(QVariant city MEMBER city)
    Q_PROPERTY(QString city_name MEMBER city_name)
    Q_PROPERTY(QVariant area MEMBER area)
    Q_PROPERTY(QString area_name MEMBER area_name)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QVariant address_default MEMBER address_default)
    Q_PROPERTY(QString card_no MEMBER card_no)

public:
    QVariant address_id;
    QString accept_name;
    QString zip;
    QString telphone;
    QVariant country;
    QVariant province;
    QString province_name;
    QVariant city;
    QString city_name;
    QVariant area;
    QString area_name;
    QString address;
    QString mobile;
    QVariant address_default;
    QString card_no;

    // Province, city and district names and the street address, joined without separators.
    QString oneLineAddress() const;
    // The identity-card number as shown: 15 or 18 characters keep the first and last 4.
    QString maskedCardNo() const;
};

using AddressInfoList = QList<std::shared_ptr<AddressInfo>>;
