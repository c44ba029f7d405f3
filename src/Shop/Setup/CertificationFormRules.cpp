/*
 * Produces the rows and request parameters for two certification forms, and adapts them to a
 * stored record. Each form starts from a fresh set of blank rows; the record variants then
 * overwrite those rows in place, looking up values by the row's Key. The review state, read
 * through statusOf, decides which rows can be edited, which parameters are sent and how the submit
 * button looks. Nothing is kept between calls apart from a constant lookup table, so row keys,
 * table keys and parameter keys have to stay in step.
 */
#include "Shop/Setup/CertificationFormRules.h"

#include "Common/Community/ShareMethod.h"
#include "Shop/Setup/Models/ShopInfoModel.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

using CertRow = std::shared_ptr<ShopRenZhenModel>;

// Each row's key is also the name certRecordValue looks up, so a new row needs an entry there too,
// or a stored record will show it empty.
QList<CertRow> merchantNameRows(bool online)
{
    QList<CertRow> rows;
    if (online) {
        rows << ShopRenZhenModel::make(QStringLiteral("在线平台名称"), QStringLiteral("店铺注册网络平台"),
                                       QStringLiteral("online_shops_name"), true)
             << ShopRenZhenModel::make(QStringLiteral("店铺网络地址"), QStringLiteral("店铺主页URL地址"),
                                       QStringLiteral("online_website"), true);
    }
    rows << ShopRenZhenModel::make(QStringLiteral("店铺名称"), QStringLiteral("认证通过后不可修改"),
                                   QStringLiteral("shops_name"), true)
         << ShopRenZhenModel::make(QStringLiteral("企业全称"), QStringLiteral("营业执照上的企业名称"),
                                   QStringLiteral("shops_full_name"), true)
         << ShopRenZhenModel::make(QStringLiteral("法人/负责人姓名"), QStringLiteral("法人/负责人姓名"),
                                   QStringLiteral("legal_person"), true)
         << ShopRenZhenModel::make(QStringLiteral("身份证号码"), QStringLiteral("中国大陆15/18位身份证号码"),
                                   QStringLiteral("card_no"), true);
    return rows;
}

QList<CertRow> merchantPhotoRows()
{
    return {ShopRenZhenModel::make(QStringLiteral("法人/负责人身份证正面照片"), QStringLiteral("未选择"),
                                   QStringLiteral("photo_data"), false),
            ShopRenZhenModel::make(QStringLiteral("法人/负责人身份证反面照片"), QStringLiteral("未选择"),
                                   QStringLiteral("photo_back_data"), false),
            ShopRenZhenModel::make(QStringLiteral("企业工商营业执照"), QStringLiteral("未选择"),
                                   QStringLiteral("business_license_data"), false)};
}

QList<CertRow> merchantContactRows()
{
    return {ShopRenZhenModel::make(QStringLiteral("联系人姓名"), QStringLiteral("常用联系人姓名"),
                                   QStringLiteral("contact_name"), true),
            ShopRenZhenModel::make(QStringLiteral("联系人电话"), QStringLiteral("联系人手机号码"),
                                   QStringLiteral("contact_phone"), true),
            ShopRenZhenModel::make(QStringLiteral("E-mail"), QStringLiteral("联系人电子邮箱"),
                                   QStringLiteral("contact_email"), true)};
}

// A record's value for a row key.
QString certRecordValue(const ShopInfoModel &record, const QString &key)
{
    // Most keys equal the member's name, but the three photo keys do not: "photo_data" reads
    // card_photo, "photo_back_data" reads card_photo_back and "business_license_data" reads
    // business_license.
    static const QHash<QString, QString ShopInfoModel::*> fields{
        {QStringLiteral("online_shops_name"), &ShopInfoModel::online_shops_name},
        {QStringLiteral("online_website"), &ShopInfoModel::online_website},
        {QStringLiteral("shops_name"), &ShopInfoModel::shops_name},
        {QStringLiteral("shops_full_name"), &ShopInfoModel::shops_full_name},
        {QStringLiteral("legal_person"), &ShopInfoModel::legal_person},
        {QStringLiteral("card_no"), &ShopInfoModel::card_no},
        {QStringLiteral("contact_name"), &ShopInfoModel::contact_name},
        {QStringLiteral("contact_phone"), &ShopInfoModel::contact_phone},
        {QStringLiteral("contact_email"), &ShopInfoModel::contact_email},
        {QStringLiteral("photo_data"), &ShopInfoModel::card_photo},
        {QStringLiteral("photo_back_data"), &ShopInfoModel::card_photo_back},
        {QStringLiteral("business_license_data"), &ShopInfoModel::business_license},
        {QStringLiteral("shops_address"), &ShopInfoModel::shops_address},
        {QStringLiteral("contact_address"), &ShopInfoModel::contact_address},
    };
    // An unknown key yields a null member pointer, which must be tested before it is applied to
    // the record; the result is then an empty string.
    const auto field = fields.value(key);
    return field ? record.*field : QString();
}

// A text row as a record shows it: editable with the value as its text, or read-only with the
// value as its placeholder. Every row starts valid, so an unchanged record can be sent back.
void certFillFromRecord(ShopRenZhenModel &row, const ShopInfoModel &record, bool editable, bool valid = true)
{
    const QString value = certRecordValue(record, row.Key);
    row.IsNeedEditng = editable;
    // Merchant rows rely on the default of true; promoter rows pass false unless the record was
    // rejected.
    row.IsVaild = valid;
    if (editable)
        row.InputStr = value;
    else
        row.PlaceHolder = value;
}

// Turns a photo row into a link to the stored picture: the placeholder invites a tap and IMGUrl
// holds the record's value. It is never editable as text, whatever the state; only its validity
// varies.
void certFillPhoto(ShopRenZhenModel &row, const ShopInfoModel &record, bool valid)
{
    row.PlaceHolder = QStringLiteral("点击查看");
    row.IMGUrl = certRecordValue(record, row.Key);
    row.IsNeedEditng = false;
    row.IsVaild = valid;
}

} // namespace

int CertificationFormRules::statusOf(const QVariant &status)
{
    bool ok = false;
    const qlonglong value = status.toLongLong(&ok);
    // Falling back to 0 means a record without a readable status is treated as uploaded, which
    // locks the submit button on both pages. A status given as the text "3" still reads as 3.
    return ok ? int(value) : 0;
}

bool CertificationFormRules::isOffline(const QVariant &onlineOffline)
{
    bool ok = false;
    // The conversion has to stand on the left, since it sets ok before ok is tested.
    return onlineOffline.toLongLong(&ok) == 2 && ok;
}

ShopRenZhenRows CertificationFormRules::merchantRows(bool online)
{
    // The section order is relied on by merchantRecordRows, which picks names, photos and contacts
    // by the positions 0, 1 and 2.
    return {merchantNameRows(online), merchantPhotoRows(), merchantContactRows()};
}

// The "1" and "2" written here are the kinds isOffline tells apart when a record comes back. The
// contact address has no row in the form, so it goes out as an empty value.
QVariantMap CertificationFormRules::merchantParams(const QString &sellerId, const QString &shopId, bool online)
{
    return {{QStringLiteral("UploadAction"), QStringLiteral("set_shops_auth")},
            {QStringLiteral("seller_id"), sellerId},
            {QStringLiteral("shops_id"), shopId},
            {QStringLiteral("online_offline"), online ? QStringLiteral("1") : QStringLiteral("2")},
            {QStringLiteral("business_license"), QStringLiteral("business_licensePicture.png")},
            {QStringLiteral("card_name"), QStringLiteral("card_namePicture.png")},
            {QStringLiteral("card_back_name"), QStringLiteral("card_back_namePicture.png")},
            {QStringLiteral("contact_qq"), QString()},
            {QStringLiteral("contact_address"), QString()}};
}

// Fills fresh merchant rows by state. A rejected record (3) opens both names and contacts; a
// certified one (2) keeps the names read-only, shown as placeholders, and opens the contacts;
// states 0 and 1 lock both. Photos can be viewed in every state.
ShopRenZhenRows CertificationFormRules::merchantRecordRows(const ShopInfoModel &record, bool online)
{
    const int status = statusOf(record.status);
    ShopRenZhenRows rows = merchantRows(online);
    for (const CertRow &row : rows[0])
        certFillFromRecord(*row, record, status == 3);
    for (const CertRow &row : rows[1])
        certFillPhoto(*row, record, true);
    for (const CertRow &row : rows[2])
        certFillFromRecord(*row, record, status != 0 && status != 1);
    return rows;
}

QVariantMap CertificationFormRules::merchantRecordParams(const ShopInfoModel &record, const QString &sellerId,
                                                         bool online)
{
    QVariantMap params{{QStringLiteral("UploadAction"), QStringLiteral("set_shops_auth")},
                       {QStringLiteral("seller_id"), sellerId}};
    // Short form for a record that was not rejected: it carries none of the record's own values.
    if (statusOf(record.status) != 3) {
        params.insert(QStringLiteral("shops_id"), sellerId);
        params.insert(QStringLiteral("note"), QString());
        return params;
    }
    params.insert(QStringLiteral("online_offline"), online ? QStringLiteral("1") : QStringLiteral("2"));
    // Both kinds end with 21 keys: 7 fixed, 9 from the record and 3 photos make 19, then an
    // offline store adds shops_id and note while an online shop adds its platform name and web
    // address below.
    if (!online) {
        params.insert(QStringLiteral("shops_id"), sellerId);
        params.insert(QStringLiteral("note"), QString());
    }
    params.insert(QStringLiteral("business_license"), QStringLiteral("business_license.png"));
    params.insert(QStringLiteral("card_name"), QStringLiteral("card_namePicture.png"));
    params.insert(QStringLiteral("card_back_name"), QStringLiteral("card_back_namePicture.png"));
    params.insert(QStringLiteral("contact_qq"), QString());
    QStringList fromRecord{QStringLiteral("shops_name"),     QStringLiteral("shops_full_name"),
                           QStringLiteral("legal_person"),   QStringLiteral("card_no"),
                           QStringLiteral("contact_name"),   QStringLiteral("contact_phone"),
                           QStringLiteral("contact_email"),  QStringLiteral("shops_address"),
                           QStringLiteral("contact_address")};
    if (online)
        fromRecord << QStringLiteral("online_shops_name") << QStringLiteral("online_website");
    // Values are copied from the record so that fields left untouched are still sent. They are
    // read straight from the record, not from the rows, so edits made in the rows do not appear
    // here.
    for (const QString &key : std::as_const(fromRecord))
        params.insert(key, certRecordValue(record, key));
    // The record holds locations of pictures rather than picture data, so these keys go in with
    // empty text instead of the stored values.
    for (const char *photo : {"photo_data", "photo_back_data", "business_license_data"})
        params.insert(QLatin1String(photo), QString());
    return params;
}

// Two sections, the second mixing a text row with two photo rows. That mix is why
// promoterRecordRows decides row by row, where the merchant page can treat a whole section alike.
ShopRenZhenRows CertificationFormRules::promoterRows()
{
    return {{ShopRenZhenModel::make(QStringLiteral("真实姓名"), QStringLiteral("推广本人真实姓名"),
                                    QStringLiteral("contact_name"), true),
             ShopRenZhenModel::make(QStringLiteral("移动电话"), QStringLiteral("手机号码"),
                                    QStringLiteral("contact_phone"), true),
             ShopRenZhenModel::make(QStringLiteral("E-Mail"), QStringLiteral("有效电子邮箱"),
                                    QStringLiteral("contact_email"), true)},
            {ShopRenZhenModel::make(QStringLiteral("身份证号码"), QStringLiteral("中国大陆15或十八位身份证号码"),
                                    QStringLiteral("card_no"), true),
             ShopRenZhenModel::make(QStringLiteral("身份证正面照片"), QStringLiteral("请选择"),
                                    QStringLiteral("photo_data"), false),
             ShopRenZhenModel::make(QStringLiteral("身份证反面照片"), QStringLiteral("请选择"),
                                    QStringLiteral("photo_back_data"), false)}};
}

// Also the base of promoterRecordParams, so a key added here reaches both the first submission and
// the resubmission.
QVariantMap CertificationFormRules::promoterParams(const QString &sellerId)
{
    return {{QStringLiteral("UploadAction"), QStringLiteral("set_extension_auth")},
            {QStringLiteral("seller_id"), sellerId},
            {QStringLiteral("card_name"), QStringLiteral("card_namePicture.png")},
            {QStringLiteral("card_back_name"), QStringLiteral("card_back_namePicture.png")}};
}

// Fills the promoter's rows from a record. Unlike the merchant page, a single condition governs
// everything: rejected makes text rows editable and all rows valid, while any other state makes
// them read-only and not valid.
ShopRenZhenRows CertificationFormRules::promoterRecordRows(const ShopInfoModel &record)
{
    const bool rejected = statusOf(record.status) == 3;
    ShopRenZhenRows rows = promoterRows();
    for (const auto &section : std::as_const(rows)) {
        for (const CertRow &row : section) {
            // The flag still has the value promoterRows gave it and tells text rows from photo
            // rows. Both fill functions overwrite it, so it must be read first, and rows already
            // filled from a locked record could not be sorted this way again.
            if (row->IsNeedEditng)
                certFillFromRecord(*row, record, rejected, rejected);
            else
                certFillPhoto(*row, record, rejected);
        }
    }
    return rows;
}

QVariantMap CertificationFormRules::promoterRecordParams(const ShopInfoModel &record, const QString &sellerId)
{
    // An empty map stands for nothing to resubmit. A rejected record gives 10 keys: 4 fixed, 4
    // text values and 2 empty photo entries.
    if (statusOf(record.status) != 3)
        return {};
    QVariantMap params = promoterParams(sellerId);
    for (const char *key : {"contact_name", "contact_phone", "contact_email", "card_no"})
        params.insert(QLatin1String(key), certRecordValue(record, QLatin1String(key)));
    params.insert(QStringLiteral("photo_data"), QString());
    params.insert(QStringLiteral("photo_back_data"), QString());
    return params;
}

// State 2 shares the active button with state 3, which fits merchantRecordRows leaving the
// contacts editable after certification. A state outside 0 to 3 gives an active button with an
// empty title.
CertificationFormRules::SubmitLook CertificationFormRules::merchantSubmitLook(int status)
{
    switch (status) {
    case 0: return {QStringLiteral("已上传....."), false};
    case 1: return {QStringLiteral("认证中....."), false};
    case 2:
    case 3: return {QStringLiteral("保存并提交修改"), true};
    default: return {QString(), true};
    }
}

// Certified is final here, so state 2 is inactive, unlike on the merchant page. Rejected (3) falls
// to the default, together with unknown states, and can be submitted.
CertificationFormRules::SubmitLook CertificationFormRules::promoterSubmitLook(int status)
{
    switch (status) {
    case 0: return {QStringLiteral("已上传....."), false};
    case 1: return {QStringLiteral("审核中....."), false};
    case 2: return {QStringLiteral("已认证....."), false};
    default: return {QStringLiteral("确认提交认证"), true};
    }
}

std::optional<QString> CertificationFormRules::rejectReason(const QString &rejectContent)
{
    // A raw line break inside a JSON string makes the parse fail, so the text is flattened before
    // it is read.
    const QString flat = ShareMethod::ReplacingNewLineAndWhitespaceCharactersFromJson(rejectContent);
    const QJsonDocument doc = QJsonDocument::fromJson(flat.toUtf8());
    // Text that fails to parse gives a document that is not an object, so it leaves here too.
    // Callers can tell this apart from a reason that is present but empty.
    if (!doc.isObject() || !doc.object().contains(QStringLiteral("CONTENT")))
        return std::nullopt;
    const QJsonValue content = doc.object().value(QStringLiteral("CONTENT"));
    // A reason that is not a string goes through QVariant, so the number 12 comes out as "12".
    return content.isString() ? content.toString() : content.toVariant().toString();
}

// A stored photo wins whatever the flag says; without one, canXiuGai chooses between the record's
// picture and the sample.
CertificationFormRules::OpeningPicture CertificationFormRules::openingPicture(bool hasStoredPhoto, bool canXiuGai)
{
    if (hasStoredPhoto)
        return OpeningPicture::Stored;
    return canXiuGai ? OpeningPicture::OnRecord : OpeningPicture::Sample;
}

// With canXiuGai false a photo can be chosen without any record. Otherwise the record must exist
// and be rejected; the pointer is tested first because the status is read through it.
bool CertificationFormRules::canChoosePhoto(bool canXiuGai, const std::shared_ptr<ShopInfoModel> &record)
{
    if (!canXiuGai)
        return true;
    return record && !record->status.isNull() && statusOf(record->status) == 3;
}
