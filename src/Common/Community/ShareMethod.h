#pragma once

#include <QString>
#include <QVariant>

// Class utilities shared by almost every page. This file holds the pure helpers that the reply
// decoders use: emptiness tests, JSON texts inside replies, MD5 and the server's date texts.
class ShareMethod
{
public:
    ShareMethod() = delete;

    // YES for no value, the JSON null, a text of white space only, an empty list or an empty
    // dictionary; NO for any other value (a number included).
    static bool isEmpty(const QVariant &value);

    // The JSON list or dictionary held as text in a reply field; nothing for a blank text or a
    // text that does not parse. A value that already is a list or a dictionary is returned as
    // it is.
    static QVariant getArrayOrDic(const QVariant &text);

    // MD5 of the text's UTF-8 bytes as 32 upper-case hexadecimal digits.
    static QString md5(const QString &text);
    static QString md5(const QByteArray &bytes);

    // The server's date texts carry the milliseconds since 1970 between "(" and ")"; anything
    // after the digits (a zone suffix) is ignored.
    // "yyyy-MM-dd HH:mm:ss" in Beijing time; an empty text for no text or an empty text.
    static QString stringFromInterval(const QString &text);
    // "yyyy/MM/dd" in Beijing time; an empty text for no text or an empty text.
    static QString stringFromInterval2(const QString &text);
    // The month key "yyyyMM" in the device's time zone.
    static QString GetIntTimeFromStr(const QString &text);
    // The month title "yyyy年MM月" in the device's time zone.
    static QString GetTimeFromStr(const QString &text);

    // The millisecond count of a server date text, when it has one.
    static std::optional<qint64> millisecondsFromServerDate(const QString &text);
};
