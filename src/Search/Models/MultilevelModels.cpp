/*
 * Builds the two-level menu's child and ad records from replies by hand, field by field.
 * `dataObjects` checks the reply and picks its objects, `children` and `ads` turn each into a
 * record, and the two helpers below settle the type of each value, so a field of an unexpected
 * type becomes empty or null instead of losing the whole record.
 */
#include "Search/Models/MultilevelModels.h"

#include "Kit/RecordMapper.h"

namespace {

// Text stays as it is and a number becomes its text, so 5 gives "5"; a bool, list, object or null
// gives a null string.
QString multilevelText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong
        || value.typeId() == QMetaType::Int)
        return value.toString();
    return {};
}

// A number of a reply (or a text holding one); null otherwise.
QVariant multilevelNumber(const QVariant &value)
{
    bool ok = false;
    if (value.typeId() == QMetaType::QString) {
        // Spaces around the number are allowed: " 12 " gives 12.0, while "12a" or an empty text
        // gives null.
        const double number = value.toString().trimmed().toDouble(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong
        || value.typeId() == QMetaType::Int || value.typeId() == QMetaType::Bool)
        return value;
    return {};
}

} // namespace

std::shared_ptr<GoodsRightModel> GoodsRightModel::fromObject(const QVariantMap &object)
{
    auto model = std::make_shared<GoodsRightModel>();
    model->Pid = multilevelNumber(object.value(QStringLiteral("id")));
    model->name = multilevelText(object.value(QStringLiteral("name")));
    model->logo = multilevelText(object.value(QStringLiteral("logo")));
    model->sort = multilevelNumber(object.value(QStringLiteral("sort")));
    model->url = multilevelText(object.value(QStringLiteral("url")));
    return model;
}

std::shared_ptr<FLIMGModel> FLIMGModel::fromObject(const QVariantMap &object)
{
    auto model = std::make_shared<FLIMGModel>();
    model->imgid = multilevelNumber(object.value(QStringLiteral("imgid")));
    model->img_url = multilevelText(object.value(QStringLiteral("img_url")));
    model->type = multilevelNumber(object.value(QStringLiteral("type")));
    model->url_address = multilevelText(object.value(QStringLiteral("url_address")));
    model->order_no = multilevelNumber(object.value(QStringLiteral("order_no")));
    const QVariant goods = object.value(QStringLiteral("model"));
    // `type` has already been through `multilevelNumber`, so the text "3" counts as well as the
    // number 3. For other types `model` stays null, and readers must check it.
    if (model->type.isValid() && model->type.toDouble() == 3
        && goods.typeId() == QMetaType::QVariantMap)
        model->model = Kit::mapRecord<PMInfo>(goods);
    return model;
}

namespace MultilevelReplies {

QList<QVariantMap> dataObjects(const QVariant &reply)
{
    // `toMap` gives an empty map for a reply that is no object, so reading it ahead of the type
    // check does no harm.
    const QVariantMap map = reply.toMap();
    if (reply.typeId() != QMetaType::QVariantMap
        || map.value(QStringLiteral("Code")).toString() != QLatin1String("0000"))
        return {};
    const QVariant data = map.value(QStringLiteral("Data"));
    if (data.typeId() != QMetaType::QVariantList)
        return {};
    QList<QVariantMap> out;
    for (const QVariant &item : data.toList()) {
        if (item.typeId() == QMetaType::QVariantMap)
            out.append(item.toMap());
    }
    return out;
}

GoodsRightModelList children(const QVariant &reply)
{
    GoodsRightModelList out;
    for (const QVariantMap &object : dataObjects(reply))
        out.append(GoodsRightModel::fromObject(object));
    return out;
}

FLIMGModelList ads(const QVariant &reply)
{
    FLIMGModelList out;
    for (const QVariantMap &object : dataObjects(reply))
        out.append(FLIMGModel::fromObject(object));
    return out;
}

} // namespace MultilevelReplies
