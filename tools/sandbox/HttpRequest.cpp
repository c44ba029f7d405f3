/*
 * Requests are cut from the front of the caller's buffer in two steps: the head once its blank
 * line has arrived, then the body once Content-Length bytes are there. m_haveHead and m_bodyLength
 * remember the step between calls, so the caller just appends bytes and calls feed() again. After
 * Ready the request must be fetched with take() before the next feed(); bytes beyond it stay in
 * the buffer for the next request.
 */
#include "sandbox/HttpRequest.h"

#include <QByteArrayList>
#include <QUrl>

namespace Sandbox {

bool HttpRequest::keepAlive() const
{
    const QByteArray connection = header("connection").toLower();
    // HTTP/1.0 closes unless the client asks to keep the connection; later 1.x versions keep it
    // unless the client asks to close.
    if (version == "HTTP/1.0")
        return connection.contains("keep-alive");
    return !connection.contains("close");
}

HttpRequestParser::State HttpRequestParser::failWith(int status, const QString &text)
{
    m_errorStatus = status;
    m_errorText = text;
    return State::Error;
}

HttpRequestParser::State HttpRequestParser::feed(QByteArray &buffer)
{
    if (!m_haveHead) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            // Without this limit a head that never ends would grow the buffer for ever. Exactly
            // 65536 bytes still wait for more.
            if (buffer.size() > maxHeaderBytes)
                return failWith(431, QStringLiteral("request header larger than 64 KB"));
            return State::NeedMore;
        }
        // Catches an oversized head that arrived complete with its blank line.
        if (end > maxHeaderBytes)
            return failWith(431, QStringLiteral("request header larger than 64 KB"));
        const QByteArray head = buffer.left(end);
        buffer.remove(0, end + 4);

        m_request = HttpRequest();
        const QByteArrayList lines = head.split('\n');
        const QByteArrayList requestLine = lines.value(0).trimmed().split(' ');
        // Two spaces in a row give an empty fourth part, so such a line is refused too.
        if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
            return failWith(400, QStringLiteral("malformed request line"));
        m_request.method = requestLine[0];
        m_request.target = requestLine[1];
        m_request.version = requestLine[2];
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            if (line.isEmpty())
                continue;
            const qsizetype colon = line.indexOf(':');
            // Position 0 would mean an empty name. Only the first colon splits: "Host: a:80" gives
            // the value "a:80".
            if (colon <= 0)
                return failWith(400, QStringLiteral("malformed header line"));
            m_request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        QByteArray rawPath = m_request.target;
        const qsizetype question = rawPath.indexOf('?');
        if (question >= 0) {
            m_request.query = rawPath.mid(question + 1);
            // The query is cut off before decoding, so an encoded question mark stays in the path:
            // "/a%3Fb?x=1" gives path "/a?b" and query "x=1".
            rawPath.truncate(question);
        }
        QString path = QUrl::fromPercentEncoding(rawPath);
        // One pass turns "////" into "//", hence the loop.
        while (path.contains(QStringLiteral("//")))
            path.replace(QStringLiteral("//"), QStringLiteral("/"));
        m_request.path = path;

        // The length of such a body is not known from Content-Length, and its chunks would be read
        // as the next request.
        if (!m_request.header("transfer-encoding").isEmpty())
            return failWith(501, QStringLiteral("chunked request bodies are not supported"));
        const QByteArray length = m_request.header("content-length");
        m_bodyLength = 0;
        if (!length.isEmpty()) {
            bool ok = false;
            m_bodyLength = length.toLongLong(&ok);
            if (!ok || m_bodyLength < 0)
                return failWith(400, QStringLiteral("malformed Content-Length"));
            if (m_bodyLength > maxBodyBytes)
                return failWith(413, QStringLiteral("request body larger than 10 MB"));
        }
        m_haveHead = true;
    }
    if (buffer.size() < m_bodyLength)
        return State::NeedMore;
    m_request.body = buffer.left(m_bodyLength);
    buffer.remove(0, m_bodyLength);
    m_haveHead = false;
    return State::Ready;
}

HttpRequest HttpRequestParser::take()
{
    HttpRequest request = std::move(m_request);
    m_request = HttpRequest();
    return request;
}

} // namespace Sandbox
