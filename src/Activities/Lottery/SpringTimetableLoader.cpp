/*
 * Requests the timetable text and hands the parsed result to a stored callback. Success, network
 * failure and timeout all end in the reply's finished signal, which leads to finish.
 */
#include "Activities/Lottery/SpringTimetableLoader.h"

#include "Activities/Lottery/SpringTimetable.h"
#include "Common/WebHosts.h"
#include "Kit/Timer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

SpringTimetableLoader::SpringTimetableLoader(QObject *page)
    : QObject(page)
    , m_manager(new QNetworkAccessManager(this))
{
}

void SpringTimetableLoader::load(std::function<void(bool loaded, std::optional<QVariantMap>)> done)
{
    m_done = std::move(done);
    QNetworkRequest request(QUrl(SpringTimetable::address(WebHosts::activityHost(), SpringTimetable::randomDigits())));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QPointer<QNetworkReply> reply = m_manager->get(request);
    // The reply owns the timer, so the timer goes when the reply is deleted.
    auto *timeOut = new Kit::Timer(reply);
    connect(timeOut, &Kit::Timer::timeout, this, [this, reply] {
        // abort makes the reply emit finished with an error, so a timeout is reported by the
        // handler below as not loaded.
        if (reply)
            reply->abort();
    });
    timeOut->start(50000, false);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (!reply)
            return;
        const bool ok = reply->error() == QNetworkReply::NoError;
        const QByteArray body = ok ? reply->readAll() : QByteArray();
        reply->deleteLater();
        finish(ok, ok ? SpringTimetable::parse(body) : std::nullopt);
    });
}

void SpringTimetableLoader::finish(bool loaded, std::optional<QVariantMap> timetable)
{
    if (!m_done)
        return;
    // The callback is taken out of the member before it runs, so it may start a new load without
    // its own callback being cleared afterwards.
    auto done = std::move(m_done);
    m_done = nullptr;
    done(loaded, std::move(timetable));
}
