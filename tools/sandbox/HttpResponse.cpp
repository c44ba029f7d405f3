/*
 * Writes a response as the bytes of an HTTP/1.1 answer: status line, headers, blank line and body.
 */
#include "sandbox/HttpResponse.h"

namespace Sandbox {

QByteArray HttpResponse::reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Payload Too Large";
    case 415:
        return "Unsupported Media Type";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    // A status not listed still gets a phrase: 302 gives "HTTP/1.1 302 Status".
    default:
        return "Status";
    }
}

QByteArray HttpResponse::serialized(bool headOnly) const
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    out += "Server: mall-sandbox\r\n";
    if (!contentType.isEmpty())
        out += "Content-Type: " + contentType + "\r\n";
    for (const auto &header : headers)
        out += header.first + ": " + header.second + "\r\n";
    // The length is that of the body even when headOnly leaves the body out, so HEAD reports what
    // GET would send. On a kept connection the client needs it to know where the answer ends.
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += closeAfter ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    out += "\r\n";
    if (!headOnly)
        out += body;
    return out;
}

} // namespace Sandbox
