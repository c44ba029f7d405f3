#pragma once

#include "Promotion/Models/MyCommercialTenantModel.h"
#include "Promotion/Models/SupplierPosition.h"

#include <QString>
#include <QVariant>
#include <optional>

// The texts, pictures and reply reading of the my-merchants list, free of widgets.
namespace MyCommercialTenantRules {

QString countText(qint64 downCount); // "我的商户数量:%li"
// The remark name, or "设置备注信息" when there is none.
QString remarkTitle(const MyCommercialTenantModel &model);
bool showsRemarkPlaceholder(const MyCommercialTenantModel &model);
// The underline under the remark title: 85 under the placeholder, else the title's width in bold 14
// on one line.
double remarkUnderlineWidth(const MyCommercialTenantModel &model);
QString badgeImage(int isPass); // "ico-renzhen" for 1, else "ico_not-verified"
QString shopTypeImage(int onlineOffline); // "ico_estore_red" for 1, else "ico_store_red"
// "昵称:" and the nickname, or the phone number when the shop name is empty.
QString nicknameText(const MyCommercialTenantModel &model);
QString numberText(const MyCommercialTenantModel &model); // "No:%@"
QString phoneText(const MyCommercialTenantModel &model); // "电话号码:%@"
// "注册时间:" and the registration day "yyyy.MM.dd" in the device's zone (nothing after the colon
// without a date).
QString dateText(const MyCommercialTenantModel &model);

// Hearts drawn for a level: the level itself up to the five that a row has room for; 0 draws the
// dash instead.
int heartCount(int level);
constexpr int kMaxHearts = 5;
constexpr int kDashTag = 3001;
constexpr int kFirstHeartTag = 4000;

// What a merchant row opens: the certification form for no application or a rejected one,
// else the business information.
enum class RowTarget { Certification, BusinessInformation };
RowTarget targetFor(int state);

// A list reply as the page takes it.
struct ListReply
{
    enum class Kind {
        Page,    // an object with an object "Data"
        Refused, // an object whose "Code" is not "0000"
        Unread,  // anything else: no reply, not an object, a "Data" that is no object
    };
    Kind kind = Kind::Unread;
    qint64 downCount = 0;
    MyCommercialTenantModelList rows;
    QString message;
};
ListReply readList(const QVariant &reply, bool search);

// The shop positions of a reply's "Data" (nothing when the reply failed or has no entries).
SupplierPositionList readPositions(const QVariant &reply, bool succ);

} // namespace MyCommercialTenantRules
