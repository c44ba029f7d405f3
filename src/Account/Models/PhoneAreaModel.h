#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

// One region of the phone-number regions a registration offers. Every field is optional.
class PhoneAreaModel
{
    Q_GADGET
    Q_PROPERTY(QString region_name MEMBER region_name)
    Q_PROPERTY(QVariant region_type MEMBER region_type)
    Q_PROPERTY(QVariant region_code MEMBER region_code)

public:
    QString region_name;
    // Stored under "RegistPhoneType" and sent as "region_type".
    QVariant region_type;
    // The international dialling code shown after "+".
    QVariant region_code;

    // The dialling code as the area box shows it: "+86"; empty without a code.
    QString areaNumberText() const;

    // The records of a region reply's "Data" in reply order; elements that are no object are
    // skipped, so that one bad entry does not hide the others.
    static QList<std::shared_ptr<PhoneAreaModel>> listFromData(const QVariant &data);
    // The region chosen when the list arrives: the last one with code 86, or none.
    static std::optional<int> preselectedIndex(const QList<std::shared_ptr<PhoneAreaModel>> &areas);
};

using PhoneAreaModelList = QList<std::shared_ptr<PhoneAreaModel>>;
