/*
 * Turns the raw values of a top-up order into what the pages show: button titles, state pictures,
 * records, payment lines and texts. The functions share no state and can be called in any order.
 * Server values arrive as QVariants, so each function decides for itself what a missing or oddly
 * typed value gives, mostly an empty result or a skipped element.
 */
#include "PhoneTopUp/PhoneTopUpOrderRules.h"

#include "Common/Money.h"
#include "Kit/RecordMapper.h"
#include "Orders/Models/PayInfo.h"

#include <QLocale>

namespace PhoneTopUpOrderRules {

Buttons buttonsFor(const QVariant &state)
{
    // This test has to come before toInt(), which would turn a missing state into 0 and offer
    // "再次购买" for it.
    if (!state.isValid() || state.isNull() || state.toString().isEmpty())
        return {};
    if (state.toInt() == 1)
        return { QStringLiteral("去支付"), true };
    return { QStringLiteral("再次购买"), false };
}

QString stateImage(const QVariant &state)
{
    if (!state.isValid() || state.isNull())
        return {};
    // A state without a case, such as 4, or a text that is no number and so reads as 0, has no
    // picture.
    switch (state.toInt()) {
    case 1: return QStringLiteral("pic_phone-bill_1");
    case 2: return QStringLiteral("pic_phone-bill_3");
    case 3: return QStringLiteral("pic_cancel_list");
    case 5: return QStringLiteral("pic_phone-bill_6");
    default: return {};
    }
}

PhoneRecordModelList recordsFrom(const QVariant &data)
{
    PhoneRecordModelList records;
    const auto elements = Kit::RecordMapping::elements(data);
    if (!elements)
        return records;
    for (const QVariant &element : *elements) {
        // A missing key yields an invalid QVariant, which fails these tests just as an explicit
        // null does, so one bad element is skipped and the rest of the page survives.
        const QVariantMap map = element.toMap();
        // The item and its seller are required as the other fields are.
        if (!map.value(QStringLiteral("good")).canConvert<QVariantMap>() || map.value(QStringLiteral("good")).isNull()
            || !map.value(QStringLiteral("vendor")).canConvert<QVariantMap>() || map.value(QStringLiteral("vendor")).isNull())
            continue;
        if (auto record = Kit::mapRecord<PhoneRecordModel>(element))
            records.append(record);
    }
    return records;
}

PayLines payLines(const QVariant &payInfo)
{
    PayLines lines;
    const auto elements = Kit::RecordMapping::elements(payInfo);
    if (!elements)
        return lines;
    for (const QVariant &element : *elements) {
        const QVariantMap map = element.toMap();
        if (!map.contains(QStringLiteral("name")) || map.value(QStringLiteral("name")).isNull())
            continue;
        const auto info = Kit::mapRecord<PayInfo>(element);
        if (!info)
            continue;
        // A shown element names the payment method and never becomes a deduction; with several of
        // them the last one wins.
        if (info->is_show) {
            lines.method = QStringLiteral("付款方式:%1").arg(info->name);
            continue;
        }
        // An amount that cannot be read falls back to a default Money, so the deduction keeps its
        // line.
        const Money amount = Money::fromVariant(map.value(QStringLiteral("amount"))).value_or(Money());
        lines.deductions.append({ QStringLiteral("%1:").arg(info->name), QStringLiteral("- ¥%1").arg(amount.toString()) });
    }
    return lines;
}

QString areaText(const QVariant &mobileservice)
{
    const QString area = mobileservice.toString();
    return QStringLiteral("归属地区: %1").arg(area.isEmpty() ? QStringLiteral("无") : area);
}

QString faceText(const QVariant &goodsPrice)
{
    QString sent = goodsPrice.toString();
    // A double is written in plain notation with the fewest digits that keep its value, so 100.0
    // becomes "100" and 49.9 stays "49.9"; a large value gets no exponent. A string such as
    // "100.00" passes through unchanged.
    if (goodsPrice.typeId() == QMetaType::Double)
        sent = QString::number(goodsPrice.toDouble(), 'f', QLocale::FloatingPointShortest);
    return QStringLiteral("充值面额: %1元").arg(sent);
}

} // namespace PhoneTopUpOrderRules
