#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One coupon offered for points. A field is set only from a value that is not blank, as the
// reply gives it.
class ScoreDuiHuanModel
{
    Q_GADGET
    Q_CLASSINFO("json:CuponsID", "id")
    Q_PROPERTY(QVariant CuponsID MEMBER CuponsID)
    Q_PROPERTY(QVariant amount MEMBER amount)
    Q_PROPERTY(QString start_time MEMBER start_time)
    Q_PROPERTY(QString end_time MEMBER end_time)
    Q_PROPERTY(QVariant seller_id MEMBER seller_id)
    Q_PROPERTY(QString create_date MEMBER create_date)
    Q_PROPERTY(QVariant point MEMBER point)
    Q_PROPERTY(QVariant coupons_nums MEMBER coupons_nums)
    Q_PROPERTY(QVariant use_nums MEMBER use_nums)
    Q_PROPERTY(QString img MEMBER img)
    Q_PROPERTY(QString ad_img MEMBER ad_img)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(QString information MEMBER information)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QVariant meet_amount MEMBER meet_amount)
    Q_PROPERTY(QVariant is_visible MEMBER is_visible)
    Q_PROPERTY(QString promo_code MEMBER promo_code)
    Q_PROPERTY(QString company_name MEMBER company_name)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QVariant EntityState MEMBER EntityState)
    Q_PROPERTY(QVariant EntityKey MEMBER EntityKey)

public:
    // One coupon from an element of the coupon list or the "Data" of a coupon's detail: each
    // field takes its key's value only when that value is not blank (absent, null, blank text,
    // empty list or object).
    static std::shared_ptr<ScoreDuiHuanModel> fromJson(const QJsonObject &object);

    QVariant CuponsID;
    QVariant amount;
    QString start_time;
    QString end_time;
    QVariant seller_id;
    QString create_date;
    QVariant point;
    QVariant coupons_nums;
    QVariant use_nums;
    QString img;
    QString ad_img;
    QString note;
    QString information;
    QString content;
    QVariant meet_amount;
    QVariant is_visible;
    QString promo_code;
    QString company_name;
    QString title;
    QVariant EntityState;
    QVariant EntityKey;
};

using ScoreDuiHuanModelList = QList<std::shared_ptr<ScoreDuiHuanModel>>;
