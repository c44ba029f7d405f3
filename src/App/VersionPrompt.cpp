#include "App/VersionPrompt.h"

#include "App/PushPayload.h"
#include "Common/Community/ShareMethod.h"

QStringList VersionPrompt::buttons() const
{
    QStringList titles { QStringLiteral("立即更新") };
    if (!forced)
        titles.append(QStringLiteral("稍后再说"));
    return titles;
}

std::optional<VersionPrompt> VersionPrompt::fromReply(const QVariant &reply)
{
    if (reply.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = reply.toMap();
    if (map.value(QStringLiteral("Code")).toString() != u"0000")
        return std::nullopt;
    QVariant data = map.value(QStringLiteral("Data"));
    if (data.typeId() == QMetaType::QString)
        data = ShareMethod::getArrayOrDic(data);
    if (ShareMethod::isEmpty(data) || data.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap info = data.toMap();
    const QVariant url = info.value(QStringLiteral("url"));
    if (ShareMethod::isEmpty(url) || url.typeId() == QMetaType::QVariantMap
        || url.typeId() == QMetaType::QVariantList)
        return std::nullopt;
    VersionPrompt prompt;
    prompt.url = url.toString().trimmed();
    const QVariant describe = info.value(QStringLiteral("describe"));
    prompt.describe = describe.isNull() ? QString() : describe.toString();
    const QVariant isupdate = info.value(QStringLiteral("isupdate"));
    prompt.forced = !isupdate.isNull() && PushPayload::typeidFromValue(isupdate) == 1;
    return prompt;
}
