#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The update prompt of the version check (request 120): shown when the reply succeeded ("Code"
// "0000") with a "Data" that holds a non-empty "url".
struct VersionPrompt
{
    static constexpr int ForcedTag = 10009;
    static constexpr int OptionalTag = 10010;

    QString url;
    QString describe;
    bool forced = false; // "isupdate" 1: the one button "立即更新"

    int tag() const { return forced ? ForcedTag : OptionalTag; }
    QString title() const { return QStringLiteral("新版本更新"); }
    // "立即更新", and "稍后再说" unless forced.
    QStringList buttons() const;

    static std::optional<VersionPrompt> fromReply(const QVariant &reply);
};
