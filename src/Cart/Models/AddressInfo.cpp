/*
 * Gives the display texts of a delivery address and builds the maps that are sent to the server
 * for it. The display side prefers the record's own region names and falls back to the region
 * table by id. The sending side has one shared builder, addressObjectOf, for the common keys; each
 * public function chooses the values and adds "id" or "card_no" where its request carries them.
 * The prize parameters use different key names and are built separately.
 */
#include "Cart/Models/AddressInfo.h"

#include "Cart/Models/AreaInfo.h"
#include "Common/Community/ShareMethod.h"
#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(AddressInfo)

namespace {

// An id that is not a whole number becomes 0 in regionId, and nameOf answers 0 with the empty
// text, so a record with neither name nor id adds nothing to the line.
QString regionNameOf(const QString &name, const QVariant &id)
{
    return name.isEmpty() ? AreaTable::nameOf(AddressObject::regionId(id)) : name;
}

} // namespace

QString AddressInfo::provinceText() const
{
    return regionNameOf(province_name, province);
}

QString AddressInfo::cityText() const
{
    return regionNameOf(city_name, city);
}

QString AddressInfo::areaText() const
{
    return regionNameOf(area_name, area);
}

QString AddressInfo::regionLine() const
{
    return provinceText() + cityText() + areaText();
}

QString AddressInfo::oneLineAddress() const
{
    // Unset fields read as the empty text.
    return regionLine() + address;
}

QString AddressInfo::maskedCardNo() const
{
    // A null number is handed on as an empty, non-null text.
    return ShareMethod::CardNoHandle(card_no.isNull() ? QStringLiteral("") : card_no);
}

namespace AddressObject {

// Going through the text form lets numbers and numeric texts share one path: 230100 and " 230100 "
// both give 230100, while "12.5", an empty text or an invalid value gives 0.
int regionId(const QVariant &value)
{
    bool ok = false;
    const qlonglong id = value.toString().trimmed().toLongLong(&ok);
    return ok ? int(id) : 0;
}

// A postcode of blanks counts as none. Any other is returned untrimmed, as stored.
QString zipOf(const AddressInfo &record)
{
    return record.zip.trimmed().isEmpty() ? QStringLiteral("150000") : record.zip;
}

namespace {

// Holds the keys common to the add and change requests. "id" and "card_no" are left out on purpose
// for the callers to add, since not every request has them. "default" goes as the number 1 or 0,
// not as a boolean.
QVariantMap addressObjectOf(const QString &userId, const QString &acceptName, const QString &zip,
                            const QString &telphone, const QString &mobile, int province, int city, int area,
                            const QString &address, bool isDefault)
{
    return { { QStringLiteral("user_id"), userId },
             { QStringLiteral("accept_name"), acceptName },
             { QStringLiteral("zip"), zip },
             { QStringLiteral("telphone"), telphone },
             { QStringLiteral("country"), 0 },
             { QStringLiteral("province"), province },
             { QStringLiteral("city"), city },
             { QStringLiteral("area"), area },
             { QStringLiteral("address"), address },
             { QStringLiteral("mobile"), mobile },
             { QStringLiteral("default"), isDefault ? 1 : 0 } };
}

// Used when a stored record is picked, which is why "default" is always 1 here. "mobile" falls
// back to "telphone" only when the record has none.
QVariantMap addressObjectOfRecord(const QString &userId, const AddressInfo &record)
{
    // The record's own numbers: its "mobile" is the one orders use and must not be overwritten.
    QVariantMap out = addressObjectOf(userId, record.accept_name, zipOf(record), record.telphone,
                                      record.mobile.isEmpty() ? record.telphone : record.mobile,
                                      regionId(record.province), regionId(record.city), regionId(record.area),
                                      record.address, true);
    out.insert(QStringLiteral("id"), record.address_id);
    return out;
}

} // namespace

// The form has a single phone number, which fills both "telphone" and "mobile". There is no "id"
// key, as the address has no record yet. A first address is sent with "default" 1 even with the
// switch off.
QVariantMap forNewAddress(const QString &userId, const Form &form, bool isFirstAddress, bool switchOn)
{
    QVariantMap out = addressObjectOf(userId, form.acceptName, QStringLiteral("150000"), form.phone, form.phone,
                                      form.province, form.city, form.area, form.address,
                                      isFirstAddress || switchOn);
    out.insert(QStringLiteral("card_no"), form.cardNo);
    return out;
}

QVariantMap forChangedAddress(const QString &userId, const AddressInfo &record, const Form &form, bool switchOn)
{
    // The switch can make an address the default but cannot take that away: a record with
    // address_default 1 and the switch off is still sent as 1.
    const bool isDefault = regionId(record.address_default) != 0 || switchOn;
    QVariantMap out = addressObjectOf(userId, form.acceptName, zipOf(record), form.phone, form.phone, form.province,
                                      form.city, form.area, form.address, isDefault);
    out.insert(QStringLiteral("id"), record.address_id);
    // A field still showing the masked number, or no field at all, keeps the stored number.
    const bool keep = form.noCardField || form.cardNo.contains(QLatin1Char('*'));
    out.insert(QStringLiteral("card_no"), keep ? (record.card_no.isNull() ? QStringLiteral("") : record.card_no) : form.cardNo);
    return out;
}

QVariantMap forPick(const QString &userId, const AddressInfo &record)
{
    QVariantMap out = addressObjectOfRecord(userId, record);
    out.insert(QStringLiteral("card_no"), record.card_no.isNull() ? QStringLiteral("") : record.card_no);
    return out;
}

// Leaves the "card_no" key out altogether instead of sending it empty, which is the one difference
// from forPick.
QVariantMap forManagementPick(const QString &userId, const AddressInfo &record)
{
    return addressObjectOfRecord(userId, record);
}

// The keys differ from the address object: "name" and "postcode" in place of "accept_name" and
// "zip". The postcode is always empty, without the zipOf fallback, and "mobile" carries the
// record's telphone, not its mobile.
QVariantMap prizeParameters(const QVariant &userId, const AddressInfo &record, const QVariant &drawId,
                            const QVariant &activityId, bool withCardNo)
{
    QVariantMap out { { QStringLiteral("addressAction"), QStringLiteral("set_prize_address") },
                      { QStringLiteral("user_id"), userId },
                      { QStringLiteral("draw_id"), drawId },
                      { QStringLiteral("name"), record.accept_name },
                      { QStringLiteral("postcode"), QStringLiteral("") },
                      { QStringLiteral("province"), regionId(record.province) },
                      { QStringLiteral("city"), regionId(record.city) },
                      { QStringLiteral("area"), regionId(record.area) },
                      { QStringLiteral("address"), record.address },
                      { QStringLiteral("mobile"), record.telphone },
                      { QStringLiteral("activity_id"), activityId } };
    if (withCardNo)
        out.insert(QStringLiteral("card_no"), record.card_no.isNull() ? QStringLiteral("") : record.card_no);
    return out;
}

} // namespace AddressObject
