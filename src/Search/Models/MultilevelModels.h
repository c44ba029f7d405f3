#pragma once

#include "Common/Models/PMInfo.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

// One top-level entry of the two-level menu.
struct rightMeun
{
    QString meunName;
    QVariant PID; // sent as "pid"; null when the category came without an id
    float offsetScorller = 0; // the right side's remembered vertical offset
};

using rightMeunList = QList<std::shared_ptr<rightMeun>>;

// One child category of the selected entry.
struct GoodsRightModel
{
    QVariant Pid; // reply key "id"
    QString name;
    QString logo;
    QVariant sort;
    QString url;

    static std::shared_ptr<GoodsRightModel> fromObject(const QVariantMap &object);
};

using GoodsRightModelList = QList<std::shared_ptr<GoodsRightModel>>;

// One ad of the selected entry.
struct FLIMGModel
{
    QVariant imgid;
    QString img_url;
    QVariant type;
    QString url_address;
    QVariant order_no;
    std::shared_ptr<PMInfo> model; // only for type 3 with a goods object
    QVariant category_id; // never filled

    static std::shared_ptr<FLIMGModel> fromObject(const QVariantMap &object);
};

using FLIMGModelList = QList<std::shared_ptr<FLIMGModel>>;

namespace MultilevelReplies {

// The objects of "Data" of a reply whose "Code" is "0000"; none for any other reply, for a "Data"
// that is no list, and elements that are no objects are skipped.
QList<QVariantMap> dataObjects(const QVariant &reply);
GoodsRightModelList children(const QVariant &reply);
FLIMGModelList ads(const QVariant &reply);

} // namespace MultilevelReplies
