/*
 * Turns the version check's reply into a prompt or nothing, in two steps: infoFromReply() unpacks
 * the record and fromInfo() insists on an address. A prompt made this way holds a record, which
 * its other members read without checking.
 */
#include "App/VersionPrompt.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/RecordMapper.h"

QString VersionPrompt::url() const
{
    return info->url.trimmed();
}

QStringList VersionPrompt::buttons() const
{
    QStringList titles { QStringLiteral("立即更新") };
    if (!forced())
        titles.append(QStringLiteral("稍后再说"));
    return titles;
}

std::shared_ptr<VersionInfo> VersionPrompt::infoFromReply(const QVariant &reply)
{
    if (reply.typeId() != QMetaType::QVariantMap)
        return nullptr;
    const QVariantMap map = reply.toMap();
    if (map.value(QStringLiteral("Code")).toString() != u"0000")
        return nullptr;
    QVariant data = map.value(QStringLiteral("Data"));
    // "Data" may come as text holding the structure; it is parsed first so that both forms meet
    // the same checks below.
    if (data.typeId() == QMetaType::QString)
        data = ShareMethod::getArrayOrDic(data);
    if (ShareMethod::isEmpty(data) || data.typeId() != QMetaType::QVariantMap)
        return nullptr;
    return Kit::mapRecord<VersionInfo>(data);
}

std::optional<VersionPrompt> VersionPrompt::fromInfo(const std::shared_ptr<VersionInfo> &info)
{
    if (!info || ShareMethod::isEmpty(info->url))
        return std::nullopt;
    return VersionPrompt { info };
}
