#pragma once

#include <QString>
#include <optional>

// Where a request type goes: the web service, the SOAP method and the result element that is
// cut out of the response.
struct RequestRoute
{
    QString service;
    QString method;
    QString element;
};

// The fixed table of request types 0 to 190.
class RequestTable
{
public:
    RequestTable() = delete;

    static constexpr qint64 LastType = 190;

    // The row of a type; nothing for 102, 178 and every number outside 0 to 190.
    static std::optional<RequestRoute> route(qint64 type);
    // The synchronous form knows only type 46, which goes to the upload service.
    static std::optional<RequestRoute> synchronousRoute(qint64 type);
    // The services that have an address.
    static bool isKnownService(const QString &service);
};
