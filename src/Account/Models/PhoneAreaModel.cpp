/*
 * Reads a reply's region list into records and answers two questions about them, the label of a
 * dialling code and the region to preselect, both through the same text form of the loosely typed
 * code.
 */
#include "Account/Models/PhoneAreaModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(PhoneAreaModel)

namespace {

QString numberText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Whole numbers lose their fraction, so 86, 86.0 and "86" all give "86" and compare equal;
    // other text is kept, trimmed.
    if (ok && number == double(qint64(number)))
        return QString::number(qint64(number));
    return value.toString().trimmed();
}

} // namespace

QString PhoneAreaModel::areaNumberText() const
{
    const QString code = numberText(region_code);
    return code.isEmpty() ? QString() : QStringLiteral("+%1").arg(code);
}

QList<std::shared_ptr<PhoneAreaModel>> PhoneAreaModel::listFromData(const QVariant &data)
{
    QList<std::shared_ptr<PhoneAreaModel>> areas;
    if (data.typeId() != QMetaType::QVariantList)
        return areas;
    for (const QVariant &item : data.toList()) {
        if (auto area = Kit::mapRecord<PhoneAreaModel>(item))
            areas.append(std::move(area));
    }
    return areas;
}

std::optional<int> PhoneAreaModel::preselectedIndex(const QList<std::shared_ptr<PhoneAreaModel>> &areas)
{
    std::optional<int> chosen;
    for (int i = 0; i < areas.size(); ++i) {
        // The search goes on after a match, which is what makes the last one win.
        if (numberText(areas.at(i)->region_code) == QLatin1String("86"))
            chosen = i;
    }
    return chosen;
}
