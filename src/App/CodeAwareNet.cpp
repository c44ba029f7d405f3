#include "App/CodeAwareNet.h"

#include <QJsonObject>

void CodeAwareNet::requestComplete(const QJsonValue &data, bool succ, bool networkError)
{
    m_replied = data.isObject();
    const QJsonValue code = data.toObject().value(QStringLiteral("Code"));
    m_code = code.isString() ? code.toString()
        : code.isDouble()    ? QString::number(code.toDouble())
                             : QString();
    const QJsonValue message = data.toObject().value(QStringLiteral("Message"));
    m_message = message.isString() ? message.toString() : QString();
    X_Net::requestComplete(data, succ, networkError);
}
