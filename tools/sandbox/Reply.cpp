/*
 * Builds a handler's answer and reads it back. Each factory sets the kind and the fields that go
 * with it, and code() and resultText() choose by that kind, so a Reply filled by hand must keep
 * kind and fields in step.
 */
#include "sandbox/Reply.h"
#include "sandbox/Values.h"

#include <QJsonDocument>

namespace Sandbox {

Reply Reply::ok(const QJsonValue &data, const QString &message)
{
    // A new Reply already has the Json kind, so only the other factories set it.
    Reply reply;
    reply.json.insert(QStringLiteral("Code"), QStringLiteral("0000"));
    reply.json.insert(QStringLiteral("Message"), message);
    reply.json.insert(QStringLiteral("Data"), data);
    return reply;
}

Reply Reply::fail(const QString &code, const QString &message, const QJsonValue &data)
{
    Reply reply;
    reply.json.insert(QStringLiteral("Code"), code);
    reply.json.insert(QStringLiteral("Message"), message);
    reply.json.insert(QStringLiteral("Data"), data);
    return reply;
}

Reply Reply::plainText(const QString &text)
{
    Reply reply;
    reply.kind = Kind::Text;
    reply.text = text;
    return reply;
}

Reply Reply::refuse(const QString &reason)
{
    Reply reply;
    reply.kind = Kind::Fault;
    reply.faultString = reason;
    return reply;
}

// Only JSON replies carry a code; the other kinds are named by a fixed word.
QString Reply::code() const
{
    switch (kind) {
    case Kind::Json:
        return json.value(QStringLiteral("Code")).toString();
    case Kind::Text:
        return QStringLiteral("text");
    case Kind::Fault:
        return QStringLiteral("fault");
    }
    return QString();
}

QString Reply::resultText() const
{
    // A fault's reason is not returned here; it stays in faultString.
    if (kind == Kind::Text)
        return text;
    // Compact: the client cuts the result out of a single line.
    return QString::fromUtf8(jsonText(json));
}

} // namespace Sandbox
