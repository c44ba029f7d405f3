/*
 * Builds a receiver from a reply object key by key: amount and flag stay variants as given, while
 * the other values become text, empty when missing or null.
 */
#include "Activities/PlayEarn/Models/RedModel.h"

namespace {

QString redText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

std::shared_ptr<RedModel> RedModel::fromMap(const QVariantMap &map)
{
    auto model = std::make_shared<RedModel>();
    model->amount = map.value(QStringLiteral("amount"));
    model->is_new = map.value(QStringLiteral("is_new"));
    model->logo = redText(map.value(QStringLiteral("logo")));
    model->mobile = redText(map.value(QStringLiteral("mobile")));
    model->time = redText(map.value(QStringLiteral("time")));
    return model;
}
