/*
 * Turns the server's reply for one shop into the values the table shows, and answers questions
 * about its rows, titles, links and heights. readDetails checks the reply and fills a Details; the
 * row functions then work from that Details or from its online flag alone. Nothing is kept between
 * calls. The value list and the titles must stay in the same order, since a row number is turned
 * straight into a value index.
 */
#include "Promotion/BusinessInformationRules.h"

#include "Common/Community/ShareMethod.h"
#include "Promotion/Models/MyCommercialTenantModel.h"

namespace BusinessInformationRules {

namespace {

// A missing key and a JSON null both give an invalid variant, which valueText later shows as not
// filled in; other values become text.
QVariant valueOrNull(const QVariantMap &data, const char *key)
{
    const QVariant value = data.value(QLatin1String(key));
    if (!value.isValid() || value.isNull())
        return QVariant();
    return MyCommercialTenantModel::textValue(value);
}

} // namespace

// Empty also comes back when the reply is no map or carries no Code, so an empty result alone does
// not prove success; readDetails checks the data as well.
QString refusalMessage(const QVariant &reply)
{
    const QVariantMap map = reply.toMap();
    const QVariant code = map.value(QStringLiteral("Code"));
    if (reply.typeId() != QMetaType::QVariantMap || !code.isValid() || MyCommercialTenantModel::textValue(code) == u"0000")
        return QString();
    return MyCommercialTenantModel::textValue(map.value(QStringLiteral("Message")));
}

// On false both outputs stay untouched. Missing parts keep their separator: only province A and
// city B give "A B" followed by three spaces.
bool addressOf(const QVariant &shopsAddress, QString *title, QString *address)
{
    const QVariant parsed = ShareMethod::getArrayOrDic(shopsAddress);
    if (parsed.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariantMap map = parsed.toMap();
    QStringList parts;
    for (const char *key : { "province", "city", "district", "streetName", "address" })
        parts << MyCommercialTenantModel::textValue(map.value(QLatin1String(key)));
    *address = parts.join(u' ');
    *title = MyCommercialTenantModel::textValue(map.value(QStringLiteral("titile")));
    return true;
}

Details readDetails(const QVariant &reply, const QString &registrationDay)
{
    Details details;
    const QVariant data = reply.toMap().value(QStringLiteral("Data"));
    if (reply.typeId() != QMetaType::QVariantMap || !refusalMessage(reply).isEmpty()
        || data.typeId() != QMetaType::QVariantMap)
        return details;
    const QVariantMap d = data.toMap();
    details.arrived = true;
    // Slots 0 to 8 follow rowTitles(true) one to one; slot 9, the contact address, has no title
    // and belongs to the address row.
    details.values = { valueOrNull(d, "online_shops_name"), valueOrNull(d, "online_website"), valueOrNull(d, "shops_name"),
                       valueOrNull(d, "shops_full_name"),   registrationDay,                  valueOrNull(d, "legal_person"),
                       valueOrNull(d, "contact_name"),      valueOrNull(d, "contact_phone"),  valueOrNull(d, "contact_email"),
                       valueOrNull(d, "contact_address") };
    details.online_offline = MyCommercialTenantModel::intValue(d.value(QStringLiteral("online_offline")));
    details.phoneNum = MyCommercialTenantModel::textValue(d.value(QStringLiteral("contact_phone")));
    details.licenseUrl = MyCommercialTenantModel::textValue(d.value(QStringLiteral("business_license")));
    details.card_photo = MyCommercialTenantModel::textValue(d.value(QStringLiteral("card_photo")));
    details.card_photo_back = MyCommercialTenantModel::textValue(d.value(QStringLiteral("card_photo_back")));
    const QVariant shopsAddress = d.value(QStringLiteral("shops_address"));
    if (shopsAddress.isValid() && !shopsAddress.isNull())
        addressOf(shopsAddress, &details.AddressTitleStr, &details.AddressStr);
    return details;
}

QStringList rowTitles(bool online)
{
    static const QStringList all { QStringLiteral("在线平台名称"), QStringLiteral("店铺网络地址"), QStringLiteral("店铺名称"),
                                   QStringLiteral("企业全称"),     QStringLiteral("注册时间"),     QStringLiteral("法人/负责人姓名"),
                                   QStringLiteral("联系人"),       QStringLiteral("联系电话"),     QStringLiteral("E-mail") };
    // An offline shop loses the two platform titles at the front, leaving seven of nine.
    return online ? all : all.mid(2);
}

bool isOnline(const Details &details)
{
    return details.online_offline == 1;
}

int rowCount(const Details &details)
{
    return int(rowTitles(isOnline(details)).size()) + 1;
}

int valueIndex(int row, bool online)
{
    // Undoes the cut made in rowTitles: offline row 0 is the shop name, stored at index 2.
    return online ? row : row + 2;
}

QString valueText(const Details &details, int row)
{
    const QVariant value = details.values.value(valueIndex(row, isOnline(details)));
    return value.isNull() ? QStringLiteral("未填写") : value.toString();
}

RowLink linkFor(int row, bool online)
{
    // Matching by title instead of row number serves both layouts: the licence link falls on row 3
    // online and row 1 offline. The address row lies past the last title, so it gets an empty
    // title and no link.
    const QString title = rowTitles(online).value(row);
    if (title == u"企业全称")
        return RowLink::License;
    if (title == u"法人/负责人姓名")
        return RowLink::Card;
    if (title == u"联系电话")
        return RowLink::Phone;
    return RowLink::None;
}

double addressBoxHeight(bool online)
{
    return online ? 70 : 60;
}

} // namespace BusinessInformationRules
