#pragma once

#include "sandbox/HttpResponse.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace Sandbox {

class Dispatcher;
class Editions;
class FaultList;
class Store;
struct Fault;
struct HttpRequest;
struct Reply;

// The SOAP side of the server: checks a POST to /<Service>.asmx (headers, envelope, Sign and
// credentials), plays a fault when one is set, runs the action's handler and writes the response
// envelope, and logs one line for it.
class ServiceEndpoint
{
public:
    struct Setup
    {
        Store *store = nullptr;
        const Editions *editions = nullptr;
        const Dispatcher *dispatcher = nullptr;
        FaultList *faults = nullptr;
        QString servicesNamespace;
        std::function<QString()> baseUrl;
        std::function<QDateTime()> now;
        std::function<void(const QString &)> log;
    };

    explicit ServiceEndpoint(const Setup &setup);

    HttpResponse handle(const HttpRequest &request);
    // A SOAP fault answer for a request the HTTP reader refused (too large, malformed).
    HttpResponse refuse(int status, const QString &reason, const QString &what);

private:
    HttpResponse fault(int status, const QString &faultCode, const QString &reason);
    HttpResponse play(const Fault &fault, const QString &method, const QString &resultElement,
                      const Reply &normal);
    QString expanded(const QString &text) const;
    void logLine(const QString &service, const QString &method, const QString &action,
                 const QString &outcome, qint64 elapsedNs);

    Setup m_setup;
};

} // namespace Sandbox
