/*
 * Notes a reply's code and message before the base class handles it, then checks whether the
 * completion ran and calls undelivered if it did not.
 */
#include "App/CodeAwareNet.h"

#include <QJsonObject>
#include <memory>

void CodeAwareNet::requestComplete(const QJsonValue &data, bool succ, bool networkError)
{
    m_replied = data.isObject();
    const QJsonValue code = data.toObject().value(QStringLiteral("Code"));
    // A numeric code becomes text, so 200 reads as "200"; other types leave it empty.
    m_code = code.isString() ? code.toString()
        : code.isDouble()    ? QString::number(code.toDouble())
                             : QString();
    const QJsonValue message = data.toObject().value(QStringLiteral("Message"));
    m_message = message.isString() ? message.toString() : QString();
    if (!undelivered) {
        X_Net::requestComplete(data, succ, networkError);
        return;
    }
    // Shared, because the wrapper holding it may outlive this call.
    auto delivered = std::make_shared<bool>(false);
    const Completion original = completion;
    completion = [delivered, original](const QVariant &reply, bool ok, bool failed) {
        *delivered = true;
        if (original)
            original(reply, ok, failed);
    };
    X_Net::requestComplete(data, succ, networkError);
    if (!*delivered)
        undelivered(loadVerdict(networkError));
}
