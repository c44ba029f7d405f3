#pragma once

#include "Platform/AnalyticsClient.h"

namespace Platform {

// An analytics client of this machine: sessions and events are appended, one JSON object a
// line, to "analytics-<name>.log" in the caches folder; a log past maxLogBytes moves to
// "analytics-<name>.log.1" (the one before is dropped).
class LocalAnalyticsClient : public AnalyticsClient
{
    Q_OBJECT

public:
    explicit LocalAnalyticsClient(const QString &name, QObject *parent = nullptr);

    QString logPath() const;
    static constexpr qint64 maxLogBytes = 1024 * 1024;

protected:
    void record(const QVariantMap &entry) override;
};

} // namespace Platform
