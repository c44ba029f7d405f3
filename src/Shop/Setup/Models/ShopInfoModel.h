#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// The merchant's or promoter's certification record. `status` is kept unconverted: 0 uploaded,
// 1 in review, 2 certified, 3 rejected; null or missing when the server has none.
class ShopInfoModel
{
    Q_GADGET
    Q_PROPERTY(QVariant status MEMBER status)
    Q_PROPERTY(QString shops_name MEMBER shops_name)
    Q_PROPERTY(QString shops_full_name MEMBER shops_full_name)
    Q_PROPERTY(QString legal_person MEMBER legal_person)
    Q_PROPERTY(QString card_no MEMBER card_no)
    Q_PROPERTY(QString card_photo MEMBER card_photo)
    Q_PROPERTY(QString card_photo_back MEMBER card_photo_back)
    Q_PROPERTY(QString business_license MEMBER business_license)
    Q_PROPERTY(QString contact_name MEMBER contact_name)
    Q_PROPERTY(QString contact_phone MEMBER contact_phone)
    Q_PROPERTY(QString contact_email MEMBER contact_email)
    Q_PROPERTY(QString contact_qq MEMBER contact_qq)
    Q_PROPERTY(QString contact_address MEMBER contact_address)
    Q_PROPERTY(QString shops_address MEMBER shops_address)
    Q_PROPERTY(QVariant online_offline MEMBER online_offline)
    Q_PROPERTY(QString online_shops_name MEMBER online_shops_name)
    Q_PROPERTY(QString online_website MEMBER online_website)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(QString reject_content MEMBER reject_content)

public:
    QVariant status;
    QString shops_name;
    QString shops_full_name;
    QString legal_person;
    QString card_no;
    QString card_photo;
    QString card_photo_back;
    QString business_license;
    QString contact_name;
    QString contact_phone;
    QString contact_email;
    QString contact_qq;
    QString contact_address;
    QString shops_address;
    QVariant online_offline;
    QString online_shops_name;
    QString online_website;
    QString note;
    QString reject_content;

    // A record made from a reply's "Data" object; nothing when it is not an object.
    static std::shared_ptr<ShopInfoModel> fromData(const QVariant &data);
};

using ShopInfoModelList = QList<std::shared_ptr<ShopInfoModel>>;
