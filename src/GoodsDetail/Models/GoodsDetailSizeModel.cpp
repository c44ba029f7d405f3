/*
 * Reads the spec reply and turns the JSON texts nested inside it into records when asked. The
 * reply is mapped once, but spec groups, installment rule and product values stay as text and are
 * parsed anew on each call, so callers should keep a result they use repeatedly. The chosen
 * product's values then feed the text that GoodsDetailSizeBackModel shows.
 */
#include "GoodsDetail/Models/GoodsDetailSizeModel.h"

#include "Common/Community/ShareMethod.h"
#include "GoodsDetail/Models/GoodsDetailModel.h"
#include "GoodsDetail/Models/GoodsDetailSizeBackModel.h"
#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(GoodsDetailSizeShowModel)
KIT_REGISTER_RECORD(GoodsDetailSpecModel)
KIT_REGISTER_RECORD(GoodsDetailGoodsModel)
KIT_REGISTER_RECORD(GoodsDetailProductsModel)
KIT_REGISTER_RECORD(GoodsDetailSizeModel)

namespace {

// The elements of a list that map to records; other elements are left out.
template<class T> QList<std::shared_ptr<T>> goodsSizeRecords(const QVariant &list)
{
    QList<std::shared_ptr<T>> out;
    if (list.typeId() != QMetaType::QVariantList)
        return out;
    for (const QVariant &item : list.toList()) {
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        // A failed mapping is dropped as well, so callers may dereference each element without a
        // null check.
        if (auto record = Kit::mapRecord<T>(item))
            out.append(std::move(record));
    }
    return out;
}

} // namespace

std::shared_ptr<GoodsDetailSizeModel> GoodsDetailSizeModel::fromReply(const QVariant &reply)
{
    if (reply.typeId() != QMetaType::QVariantMap)
        return nullptr;
    const QVariantMap map = reply.toMap();
    // The code is compared as text, so a numeric 0, which reads "0", is not a success.
    if (map.value(QStringLiteral("Code")).toString() != u"0000")
        return nullptr;
    const QVariant data = map.value(QStringLiteral("Data"));
    if (data.typeId() != QMetaType::QVariantMap || ShareMethod::isEmpty(data))
        return nullptr;
    return Kit::mapRecord<GoodsDetailSizeModel>(data);
}

GoodsDetailSizeShowModelList GoodsDetailSizeModel::GetShowModel() const
{
    const QVariant parsed = toArrayOrNSDictionary(show.toUtf8());
    if (ShareMethod::isEmpty(parsed) || parsed.typeId() != QMetaType::QVariantMap)
        return {};
    // The groups sit under "spec" in an object; a bare list at the top level gives no groups.
    return goodsSizeRecords<GoodsDetailSizeShowModel>(parsed.toMap().value(QStringLiteral("spec")));
}

std::shared_ptr<GoodsDetailStageModel> GoodsDetailSizeModel::GetStageModel() const
{
    return GoodsDetailStageModel::fromText(stage);
}

QVariant GoodsDetailSizeModel::toArrayOrNSDictionary(const QByteArray &data)
{
    return GoodsDetailModel::toArrayOrNSDictionary(data);
}

GoodsDetailSpecModelList GoodsDetailProductsModel::GetSizeSpecModel() const
{
    if (spec_array.trimmed().isEmpty())
        return {};
    // Text that parses to something other than a list also ends up empty, through the type check
    // in goodsSizeRecords.
    return goodsSizeRecords<GoodsDetailSpecModel>(toArrayOrNSDictionary(spec_array.toUtf8()));
}

QVariant GoodsDetailProductsModel::toArrayOrNSDictionary(const QByteArray &data)
{
    return GoodsDetailModel::toArrayOrNSDictionary(data);
}

void GoodsDetailSizeBackModel::apply(const std::shared_ptr<GoodsDetailProductsModel> &product,
                                     int quantity)
{
    Model = product;
    SelectNum = quantity;
    // The text is a snapshot: changing Model or SelectNum directly leaves it stale, so go through
    // apply. A null product is allowed and leaves just the quantity.
    SizeStr = sizeText(product.get(), quantity);
}

QString GoodsDetailSizeBackModel::sizeText(const GoodsDetailProductsModel *product, int quantity)
{
    QStringList values;
    if (product) {
        // Values keep the order of the product's list: 红 and XL with quantity 2 give "红，XL，2件".
        for (const auto &spec : product->GetSizeSpecModel())
            values.append(spec->value);
    }
    // A product without spec values reads as its quantity alone ("1件"), not after a stray comma.
    values.append(QStringLiteral("%1件").arg(quantity));
    return values.join(QStringLiteral("，"));
}
