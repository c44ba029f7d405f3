#pragma once

#include "Common/Models/VersionInfo.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

// The update prompt of the version check (request 120): shown when the reply succeeded ("Code"
// "0000") with a "Data" that makes a `VersionInfo` ("isdown" and "isupdate" present) whose
// `url` is not empty.
struct VersionPrompt
{
    static constexpr int ForcedTag = 10009;
    static constexpr int OptionalTag = 10010;

    std::shared_ptr<VersionInfo> info;

    QString url() const;
    QString describe() const { return info->describe; }
    // `isupdate` 1: the one button "立即更新".
    bool forced() const { return info->isupdate == 1; }
    int tag() const { return forced() ? ForcedTag : OptionalTag; }
    QString title() const { return QStringLiteral("新版本更新"); }
    // "立即更新", and "稍后再说" unless forced.
    QStringList buttons() const;

    // The reply's "Data" as a record; null when the reply failed or "Data" makes none.
    static std::shared_ptr<VersionInfo> infoFromReply(const QVariant &reply);
    static std::optional<VersionPrompt> fromInfo(const std::shared_ptr<VersionInfo> &info);
    static std::optional<VersionPrompt> fromReply(const QVariant &reply)
    {
        return fromInfo(infoFromReply(reply));
    }
};
