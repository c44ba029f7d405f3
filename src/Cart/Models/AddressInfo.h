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

    // The region names as shown: the record's own, or, where the server sent none, the name
    // the region table gives the record's id.
    QString provinceText() const;
    QString cityText() const;
    QString areaText() const;
    // The three region names as shown, joined without separators.
    QString regionLine() const;
    // Province, city and district names and the street address, joined without separators.
    QString oneLineAddress() const;
    // The identity-card number as shown: 15 or 18 characters keep the first and last 4.
    QString maskedCardNo() const;
};

using AddressInfoList = QList<std::shared_ptr<AddressInfo>>;

// The address object sent under "Address" by the add and change requests, one function per
// sender, and the parameters of "set_prize_address". Region ids go as integers.
namespace AddressObject {

// What the editor's form holds when it saves.
struct Form
{
    QString acceptName;
    QString phone;
    QString cardNo;
    // The form shows no identity field (ordinary form): the record's own number is kept.
    bool noCardField = false;
    QString address;
    int province = 0;
    int city = 0;
    int area = 0;
};

// A region id as an integer (a JSON number and a numeric text alike; 0 otherwise).
int regionId(const QVariant &value);
// The postcode sent for a record: its own, "150000" when it has none.
QString zipOf(const AddressInfo &record);

// The editor's new address: "default" 1 for the user's first address, else the switch.
QVariantMap forNewAddress(const QString &userId, const Form &form, bool isFirstAddress, bool switchOn);
// The editor's changed address: "id" the record's, "default" 1 for a default record, else the
// switch.
QVariantMap forChangedAddress(const QString &userId, const AddressInfo &record, const Form &form,
                              bool switchOn);
// Picking a record in the address list: the record as stored, made the default.
QVariantMap forPick(const QString &userId, const AddressInfo &record);
// Picking a record in the management list: the same without "card_no".
QVariantMap forManagementPick(const QString &userId, const AddressInfo &record);
// "set_prize_address" for a picked record (without "card_no" from the management list).
QVariantMap prizeParameters(const QVariant &userId, const AddressInfo &record, const QVariant &drawId,
                            const QVariant &activityId, bool withCardNo);

} // namespace AddressObject
