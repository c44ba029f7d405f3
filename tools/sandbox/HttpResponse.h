#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace Sandbox {

// What a connection does with one request: answer it (after an optional delay), close without an
// answer, or hold it unanswered.
struct HttpResponse
{
    enum class Delivery { Answer, Close, Hold };

    int status = 200;
    QByteArray contentType = "text/xml; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    Delivery delivery = Delivery::Answer;
    int delayMs = 0;
    bool closeAfter = false;

    QByteArray serialized(bool headOnly = false) const;
    static QByteArray reasonPhrase(int status);
};

} // namespace Sandbox
