/*
 * Holds the decisions behind the merchant list, apart from any view: the texts, images and
 * measures of a row, the page a row leads to, and the reading of replies. Replies pass through the
 * tolerant readers of MyCommercialTenantModel, so badly typed fields become 0 or empty text and do
 * not fail the whole list. The row functions then work on the finished records and change nothing.
 */
#include "Promotion/MyCommercialTenantRules.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Font.h"

#include <QFontMetricsF>
#include <algorithm>

namespace MyCommercialTenantRules {

QString countText(qint64 downCount)
{
    return QStringLiteral("我的商户数量:%1").arg(downCount);
}

// A null and an empty remark count alike here. Records from a search never set the flag, so they
// show the placeholder.
bool showsRemarkPlaceholder(const MyCommercialTenantModel &model)
{
    return !model.hasRemarksName || model.remarks_name.isEmpty();
}

QString remarkTitle(const MyCommercialTenantModel &model)
{
    return showsRemarkPlaceholder(model) ? QStringLiteral("设置备注信息") : model.remarks_name;
}

double remarkUnderlineWidth(const MyCommercialTenantModel &model)
{
    if (showsRemarkPlaceholder(model))
        return 85;
    // Only the first line is measured: "Ann\nVIP" gives the width of "Ann". The font must match
    // the remark label's in the cell, or the line and the text differ in length.
    const QString line = model.remarks_name.section(u'\n', 0, 0);
    return QFontMetricsF(Kit::boldSystemFont(14)).horizontalAdvance(line);
}

QString badgeImage(int isPass)
{
    return isPass == 1 ? QStringLiteral("ico-renzhen") : QStringLiteral("ico_not-verified");
}

QString shopTypeImage(int onlineOffline)
{
    return onlineOffline == 1 ? QStringLiteral("ico_estore_red") : QStringLiteral("ico_store_red");
}

QString nicknameText(const MyCommercialTenantModel &model)
{
    return QStringLiteral("昵称:") + (model.shopName.isEmpty() ? model.mobileStr : model.seller_name);
}

QString numberText(const MyCommercialTenantModel &model)
{
    return QStringLiteral("No:") + model.seller_id;
}

QString phoneText(const MyCommercialTenantModel &model)
{
    return QStringLiteral("电话号码:") + model.mobileStr;
}

QString dateText(const MyCommercialTenantModel &model)
{
    return QStringLiteral("注册时间:") + ShareMethod::GetHBUseDate(model.reg_time, QStringLiteral("yyyy.MM.dd"));
}

int heartCount(int level)
{
    // The upper limit also protects the cell's cleanup, which looks for just kMaxHearts heart
    // tags; a further heart would stay behind on reuse.
    return std::clamp(level, 0, kMaxHearts);
}

// States -1 and 3 lead to certification, everything else to the business information. A missing
// state reads as 0, and search entries carry none, so both take the second way.
RowTarget targetFor(int state)
{
    return state == -1 || state == 3 ? RowTarget::Certification : RowTarget::BusinessInformation;
}

// Checks run from the outside in, and each early return leaves the result as far as it was filled.
// A reply or "Data" that is no object returns the initial kind, without rows.
ListReply readList(const QVariant &reply, bool search)
{
    ListReply out;
    if (reply.typeId() != QMetaType::QVariantMap)
        return out;
    const QVariantMap map = reply.toMap();
    const QVariant code = map.value(QStringLiteral("Code"));
    // A missing code is let through to the data check. A present one must read exactly "0000" as
    // text, so a numeric 0 becomes "0" and counts as refused.
    if (code.isValid() && MyCommercialTenantModel::textValue(code) != u"0000") {
        out.kind = ListReply::Kind::Refused;
        out.message = MyCommercialTenantModel::textValue(map.value(QStringLiteral("Message")));
        return out;
    }
    const QVariant data = map.value(QStringLiteral("Data"));
    if (data.typeId() != QMetaType::QVariantMap)
        return out;
    out.kind = ListReply::Kind::Page;
    const QVariantMap d = data.toMap();
    out.downCount = MyCommercialTenantModel::longValue(d.value(QStringLiteral("downCount")));
    // A "downList" that is no list holds no entries; an entry that is no object is skipped.
    for (const QVariant &entry : d.value(QStringLiteral("downList")).toList()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        out.rows << (search ? MyCommercialTenantModel::fromSearchEntry(entry.toMap())
                            : MyCommercialTenantModel::fromListEntry(entry.toMap()));
    }
    return out;
}

// A failed request or a reply that is no object gives an empty list.
SupplierPositionList readPositions(const QVariant &reply, bool succ)
{
    SupplierPositionList positions;
    if (!succ || reply.typeId() != QMetaType::QVariantMap)
        return positions;
    for (const QVariant &entry : reply.toMap().value(QStringLiteral("Data")).toList()) {
        // An entry that is no object becomes an empty map and still adds a position with empty
        // texts, unlike in readList, which skips it.
        const QVariantMap row = entry.toMap();
        SupplierPosition position;
        position.name = MyCommercialTenantModel::textValue(row.value(QStringLiteral("shops_name")));
        // The address is nested one level deeper; if the converted value is no object, the text
        // stays empty.
        const QVariantMap address = ShareMethod::getArrayOrDic(row.value(QStringLiteral("shops_address"))).toMap();
        position.address = MyCommercialTenantModel::textValue(address.value(QStringLiteral("address")));
        position.mobile = MyCommercialTenantModel::textValue(row.value(QStringLiteral("contact_phone")));
        positions << position;
    }
    return positions;
}

} // namespace MyCommercialTenantRules
