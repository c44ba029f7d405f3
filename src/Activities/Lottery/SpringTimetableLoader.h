#pragma once

#include <QObject>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace Kit {
class Timer;
} // namespace Kit

class QNetworkAccessManager;

// Fetches the activity timetable once, from the activity host, past every cache, giving up
// after 50 s on Kit::Timer. The answer comes once: whether a document loaded, and the timetable
// or nothing for a text of another shape. A child of its page, so nothing answers a page that went.
class SpringTimetableLoader : public QObject
{
    Q_OBJECT

public:
    explicit SpringTimetableLoader(QObject *page);
    void load(std::function<void(bool loaded, std::optional<QVariantMap>)> done);

private:
    void finish(bool loaded, std::optional<QVariantMap> timetable);

    QNetworkAccessManager *m_manager = nullptr;
    std::function<void(bool loaded, std::optional<QVariantMap>)> m_done;
};
