/*
 * Appends each recorded entry to one list in order of arrival, which a test reads back whole or
 * reduced to its events.
 */
#pragma once

#include "Platform/AnalyticsClient.h"

#include <QList>

namespace Platform {

// The analytics test backend: keeps the entries in memory.
class TestAnalyticsClient : public AnalyticsClient
{
    Q_OBJECT

public:
    explicit TestAnalyticsClient(const QString &name, QObject *parent = nullptr)
        : AnalyticsClient(name, parent)
    {
    }
    QList<QVariantMap> entries() const { return m_entries; }
    // Filters anew on each call; an entry that has no "kind" is left out.
    QList<QVariantMap> events() const
    {
        QList<QVariantMap> out;
        for (const QVariantMap &e : m_entries) {
            if (e.value(QStringLiteral("kind")) == QLatin1String("event"))
                out.append(e);
        }
        return out;
    }

protected:
    void record(const QVariantMap &entry) override { m_entries.append(entry); }

private:
    QList<QVariantMap> m_entries;
};

} // namespace Platform
