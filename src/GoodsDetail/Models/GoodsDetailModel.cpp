/*
 * Builds the goods record from a reply and answers the page's questions about price, sale window
 * and coupons. A reply passes through fromReply, which digs out the product, to fromProduct, which
 * maps it. Later, applyProduct and claimCoupon overwrite fields in place, and since the getters
 * work from the fields on each call, they show the new values at once. The JSON reader here also
 * serves the spec records.
 */
#include "GoodsDetail/Models/GoodsDetailModel.h"

#include "Common/Community/ShareMethod.h"
#include "GoodsDetail/Models/GoodsDetailProductsModel.h"
#include "Kit/RecordMapper.h"
#include "Network/ReplyValue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

KIT_REGISTER_RECORD(GoodsDeailVendorModel)
KIT_REGISTER_RECORD(GoodsDetailCouponModel)
KIT_REGISTER_RECORD(GoodsDetailPromotionModel)
KIT_REGISTER_RECORD(GoodsDetailModel)

namespace {
bool goodsDetailFlagIs(const QVariant &flag, int value)
{
    // A missing flag, or one that isNumber rejects, matches no value, not even 0.
    return !ShareMethod::isEmpty(flag) && ReplyValue::isNumber(flag)
        && ReplyValue::intValue(flag) == value;
}
} // namespace

bool GoodsDetailCouponModel::isClaimed() const
{
    // A coupon without a state counts as not yet claimed.
    return !ShareMethod::isEmpty(state) && ReplyValue::intValue(state) != 0;
}

QString GoodsDetailCouponModel::tagText() const
{
    const Money meet = Money::fromVariant(meet_amount).value_or(Money());
    const Money value = Money::fromVariant(amount).value_or(Money());
    // Half-even rounding takes a tie to the even neighbour: 99.5 and 10.5 read "满99.5减10.5" in
    // full but "满100减10" here. A missing amount prints as 0.
    return QStringLiteral("满%1减%2")
        .arg(meet.toString(0, Money::Rounding::HalfEven), value.toString(0, Money::Rounding::HalfEven));
}

std::shared_ptr<GoodsDetailModel> GoodsDetailModel::fromReply(const QVariant &reply)
{
    if (reply.typeId() != QMetaType::QVariantMap)
        return nullptr;
    const QVariant data = reply.toMap().value(QStringLiteral("Data"));
    if (data.typeId() != QMetaType::QVariantMap)
        return nullptr;
    return fromProduct(data.toMap().value(QStringLiteral("product")));
}

std::shared_ptr<GoodsDetailModel> GoodsDetailModel::fromProduct(const QVariant &product)
{
    if (product.typeId() != QMetaType::QVariantMap || ShareMethod::isEmpty(product))
        return nullptr;
    // Every field is optional, so only a product that is no object makes nothing.
    return Kit::mapRecord<GoodsDetailModel>(product);
}

std::shared_ptr<GoodsDetailStageModel> GoodsDetailModel::GetStageModel() const
{
    return GoodsDetailStageModel::fromText(stage);
}

QVariant GoodsDetailModel::toArrayOrNSDictionary(const QByteArray &data)
{
    if (data.trimmed().isEmpty())
        return QVariant();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error == QJsonParseError::NoError)
        return document.toVariant();
    // A bare value at the top level: read as the one element of a list.
    const QJsonDocument wrapped = QJsonDocument::fromJson('[' + data + ']', &error);
    // The text 5 becomes [5] and yields 5, while 1,2 becomes a list of two and is refused.
    if (error.error != QJsonParseError::NoError || wrapped.array().size() != 1)
        return QVariant();
    return wrapped.array().first().toVariant();
}

bool GoodsDetailModel::isFlashSale() const
{
    return goodsDetailFlagIs(isqg, 1);
}

bool GoodsDetailModel::isSpecialPrice() const
{
    return goodsDetailFlagIs(zis_special_price, 1);
}

Money GoodsDetailModel::minPriceMoney() const
{
    return Money::fromVariant(minPrice).value_or(Money());
}

Money GoodsDetailModel::marketPriceMoney() const
{
    return Money::fromVariant(market_price).value_or(Money());
}

QString GoodsDetailModel::saleEndText() const
{
    // The flash sale is asked first, so it wins when both flags are 1.
    if (isFlashSale())
        return b_end;
    if (isSpecialPrice())
        return special_end;
    return QString();
}

void GoodsDetailModel::applyProduct(const GoodsDetailProductsModel &product)
{
    promotion = product.promotion;
    // The product's cost price becomes the shown price; without one, minPriceMoney falls back to
    // zero.
    minPrice = product.cost_price;
    // Promotions and price have already changed by now; a goods without a vendor gets none created
    // for it.
    if (vendor.isEmpty() || !vendor.first())
        return;
    GoodsDeailVendorModel &first = *vendor.first();
    // The vendor is changed through its shared pointer, so every holder of it sees the new texts.
    first.Id = product.vendor_id;
    first.name = product.vendor_name;
    first.logo = product.vendor_logo;
    first.post_text = product.postage_desc;
    first.prompt = product.prompt;
    first.sales_service = product.sales_service;
}

void GoodsDetailModel::claimCoupon(const QVariant &couponId)
{
    if (ShareMethod::isEmpty(couponId))
        return;
    // Ids are compared as texts, so the reply may give them as number or string. The loop runs on
    // after a match to reach duplicates.
    const QString id = ReplyValue::text(couponId);
    for (const auto &coupon : coupon) {
        if (coupon && ReplyValue::text(coupon->Id) == id)
            coupon->state = 1;
    }
}
