/*
 * Builds the texts sent to the chat service and reads the frames it pushes. Incoming pieces are
 * first screened by isKeptFrame, a cheap look at encoding, start and end, and then walked token by
 * token in parseFrame, which returns at the first deciding end tag. The outgoing side is plain
 * text filling: XML frames closed by the end byte, and form bodies whose texts are
 * percent-encoded.
 */
#include "Messages/ChatFrameRules.h"

#include "Messages/MessageTimeRules.h"

#include <QStringDecoder>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

const char xmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

QString percent(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The integer a text starts with, as the chat service's numbers are read ("7x" is 7, "x" is 0).
int leadingInt(const QString &text)
{
    // One optional sign, then ASCII digits only: "-12ab" gives -12. Leading blanks are not
    // skipped, so the text has to be trimmed first, as parseFrame does.
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is;
        // "3000000000" is clamped to INT_MAX, and with a minus sign to INT_MIN.
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return int(negative ? -value : value);
}

bool isCollected(QStringView name)
{
    return name == u"mid" || name == u"type" || name == u"content" || name == u"sender"
        || name == u"receiver" || name == u"timestamp";
}

} // namespace

QByteArray ChatFrameRules::bindFrame(qint64 msecs, const QString &account,
                                     const QString &deviceId, const QString &device)
{
    // The four texts go into one arg call, which fills all places in a single pass, so a "%1"
    // inside an account is not replaced again.
    const QString text = QLatin1String(xmlDeclaration)
        + QStringLiteral("<sent><key>client_bind</key><timestamp>%1</timestamp><data><account>%2"
                         "</account><deviceId>%3</deviceId><channel>IOS</channel><device>%4"
                         "</device></data></sent>")
              .arg(QString::number(msecs), account, deviceId, device);
    return text.toUtf8() + frameEnd;
}

QByteArray ChatFrameRules::heartbeatFrame()
{
    return QByteArray(xmlDeclaration) + "<sent><key>client_heartbeat</key></sent>" + frameEnd;
}

bool ChatFrameRules::isKeptFrame(const QByteArray &piece)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(piece);
    // Checked before the text is looked at, since a decoder replaces bad bytes instead of
    // stopping. A piece that ends in "</reply>" does not pass the test below either.
    if (decoder.hasError())
        return false;
    const QString trimmed = text.trimmed();
    return trimmed.startsWith(QLatin1String("<?xml"))
        && trimmed.endsWith(QLatin1String("</message>"));
}

ChatFrameRules::Parsed ChatFrameRules::parseFrame(const QByteArray &frame)
{
    Parsed out;
    // An XML declaration is only allowed at the very start of a document, so blanks before it have
    // to go.
    QXmlStreamReader xml(frame.trimmed());
    bool filling = false;
    bool storing = false;
    QString working;
    ReceiveMessage record;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            // A frame that declares its own entities could grow without bound; none is needed.
            out.outcome = Outcome::Failed;
            return out;
        case QXmlStreamReader::StartElement:
            if (xml.name() == u"message") {
                record = ReceiveMessage();
                filling = true;
            }
            // Decided anew at each start tag, so the text of an element outside the six is never
            // gathered.
            storing = isCollected(xml.name());
            working.clear();
            break;
        case QXmlStreamReader::Characters:
            // The reader may hand over one element's text in several pieces, so they are joined
            // until its end tag.
            if (storing)
                working += xml.text();
            break;
        case QXmlStreamReader::EndElement: {
            const QStringView name = xml.name();
            // A field counts only inside a "message" and only when no child element came between
            // its start and end tags, because a child's tags reset storing.
            if (filling && storing && isCollected(name)) {
                const QString value = working.trimmed();
                if (name == u"mid")
                    record.messageId = value;
                else if (name == u"type")
                    record.messageType = leadingInt(value);
                else if (name == u"content")
                    record.content = value;
                else if (name == u"sender")
                    record.sender = value;
                else if (name == u"receiver")
                    record.receiver = value;
                else
                    record.time = MessageTimeRules::stringFromInterval(value);
            }
            working.clear();
            storing = false;
            if (name == u"message" && filling) {
                record.isread = 0;
                out.outcome = Outcome::Message;
                out.record = record;
                return out;
            }
            if (name == u"reply") {
                out.outcome = Outcome::Reply;
                return out;
            }
            break;
        }
        default:
            break;
        }
    }
    // Reached only when neither end tag was met; the reader also stops on an error, so the two
    // cases are told apart here.
    out.outcome = xml.hasError() ? Outcome::Failed : Outcome::Nothing;
    return out;
}

QString ChatFrameRules::sendBody(const QString &receiver, const QString &sender,
                                 const QString &content, int type)
{
    // A space becomes "%20", which a chain of separate arg calls could mistake for a place to
    // fill; the single call does not look at inserted text. Encoding also turns "&" into "%26", so
    // a message cannot break up the form.
    return QStringLiteral("receiver=%1&sender=%2&content=%3&type=%4")
        .arg(percent(receiver), percent(sender), percent(content), QString::number(type));
}

QString ChatFrameRules::receivedBody(const QString &messageId)
{
    return QStringLiteral("gid=") + percent(messageId);
}

QByteArray ChatFrameRules::contentLenght(const QString &body)
{
    // The bodies built above are pure ASCII, so for them this equals the number of UTF-8 bytes.
    return QByteArray::number(body.size());
}
