/*
 * Turns loosely typed reply values into the fields of a merchant record. Both factories run the
 * shared filling step first and then add the keys of their own kind of entry, so fields of the
 * other kind keep their defaults. The numeric readers never report failure: unusable input becomes
 * 0, which a caller cannot tell from a real 0.
 */
#include "Promotion/Models/MyCommercialTenantModel.h"

#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>

// Text, floating-point and remaining types take separate paths. Fractions are cut towards zero in
// the first two: "12.7" fails as an integer, parses as a double and gives 12.
qint64 MyCommercialTenantModel::longValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    bool ok = false;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        const qint64 whole = text.toLongLong(&ok);
        // Whole numbers are tried first because a detour through double would lose digits above
        // 2^53.
        if (ok)
            return whole;
        const double number = text.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return 0;
        // Converting a double outside the 64-bit range is undefined behaviour; the limits lie just
        // inside it, so 1e30 becomes 9.0e18.
        return qint64(std::clamp(number, -9.0e18, 9.0e18));
    }
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double number = value.toDouble();
        return std::isfinite(number) ? qint64(std::clamp(number, -9.0e18, 9.0e18)) : 0;
    }
    const qint64 whole = value.toLongLong(&ok);
    return ok ? whole : 0;
}

int MyCommercialTenantModel::intValue(const QVariant &value)
{
    // Saturates instead of wrapping: 5000000000 becomes 2147483647.
    return int(std::clamp<qint64>(longValue(value), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QString MyCommercialTenantModel::textValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        // Prints 12.0 as "12". The bound lies just under 2^53, below which a double holds every
        // whole number exactly; larger values and fractions use the general conversion below.
        if (std::isfinite(number) && number == std::floor(number) && std::abs(number) < 9.0e15)
            return QString::number(qint64(number));
    }
    if (value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantList)
        return QString();
    return value.toString();
}

void MyCommercialTenantModel::fillCommon(const QVariantMap &entry)
{
    logoUrl = textValue(entry.value(QStringLiteral("logo_url")));
    seller_name = textValue(entry.value(QStringLiteral("seller_name")));
    shopName = textValue(entry.value(QStringLiteral("shopName")));
    level = intValue(entry.value(QStringLiteral("level")));
    mobileStr = textValue(entry.value(QStringLiteral("mobile")));
    seller_id = textValue(entry.value(QStringLiteral("seller_id")));
    rank = longValue(entry.value(QStringLiteral("rank")));
    reg_time = textValue(entry.value(QStringLiteral("reg_time")));
    isPass = intValue(entry.value(QStringLiteral("isPass")));
}

std::shared_ptr<MyCommercialTenantModel> MyCommercialTenantModel::fromListEntry(const QVariantMap &entry)
{
    auto model = std::make_shared<MyCommercialTenantModel>();
    model->fillCommon(entry);
    model->state = intValue(entry.value(QStringLiteral("state")));
    const QVariant name = entry.value(QStringLiteral("remarks_name"));
    // Recorded from the raw value, because the text alone would not tell a null remark from an
    // empty one.
    model->hasRemarksName = name.isValid() && !name.isNull();
    model->remarks_name = textValue(name);
    const QVariant note = entry.value(QStringLiteral("remarks_note"));
    model->hasRemarksNote = note.isValid() && !note.isNull();
    model->remarks_note = textValue(note);
    const QVariant kind = entry.value(QStringLiteral("online_offline"));
    if (kind.isValid() && !kind.isNull())
        model->online_offline = intValue(kind);
    return model;
}

std::shared_ptr<MyCommercialTenantModel> MyCommercialTenantModel::fromSearchEntry(const QVariantMap &entry)
{
    auto model = std::make_shared<MyCommercialTenantModel>();
    model->fillCommon(entry);
    model->score = intValue(entry.value(QStringLiteral("score")));
    model->prestige = intValue(entry.value(QStringLiteral("prestige")));
    return model;
}
