#include "Messages/MessageRequestParams.h"

bool MessageRequestParams::isAbsent(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    return value.typeId() == QMetaType::QString && value.toString().isEmpty();
}

QVariantMap MessageRequestParams::build(const Pairs &pairs)
{
    QVariantMap params;
    for (const auto &[key, value] : pairs) {
        if (isAbsent(value))
            break;
        params.insert(key, value);
    }
    return params;
}
