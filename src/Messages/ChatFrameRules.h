#pragma once

#include "Messages/ReceiveMessage.h"

#include <QByteArray>
#include <QString>

// The chat service's wire texts: the frames the client writes on the socket (UTF-8 XML, each
// ended by the byte 0x08), the reading of one frame the server pushes, and the bodies of the two
// HTTP form calls.
class ChatFrameRules
{
public:
    static constexpr char frameEnd = '\x08';

    // The bind frame, ended by 0x08. The slots are written as given (they hold ids and a model
    // name); `msecs` is written as a whole number.
    static QByteArray bindFrame(qint64 msecs, const QString &account, const QString &deviceId,
                                const QString &device);
    static QByteArray heartbeatFrame();

    // Whether one piece between two 0x08 bytes is a message frame worth reading: valid UTF-8,
    // beginning with "<?xml" and ending with "</message>" once trimmed.
    static bool isKeptFrame(const QByteArray &piece);

    enum class Outcome {
        Message, // a "message" element ended: `record` holds it
        Reply,   // a "reply" element ended the frame first
        Nothing, // a whole document without either
        Failed,  // not well-formed, or declares a DTD/entities
    };
    struct Parsed
    {
        Outcome outcome = Outcome::Nothing;
        ReceiveMessage record; // unread; its time in Beijing time
    };
    // Reads one kept frame. The six elements mid, type, content, sender, receiver and timestamp
    // are trimmed; a type that does not start with a number is 0. The first "message" or "reply"
    // end decides, so a frame is handled once whatever follows it.
    static Parsed parseFrame(const QByteArray &frame);

    // "receiver=…&sender=…&content=…&type=N", each text percent-encoded.
    static QString sendBody(const QString &receiver, const QString &sender,
                            const QString &content, int type);
    static QString receivedBody(const QString &messageId);
    // The extra length header's value: the body's length in UTF-16 code units.
    static QByteArray contentLenght(const QString &body);
};
