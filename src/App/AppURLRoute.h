#pragma once

#include <QString>

// Where a URL opened in the application goes, decided by its host and text in a fixed order:
// the Alipay hosts, the WeChat Pay host, the editions' goods links, and else the share client.
class AppURLRoute
{
public:
    enum Kind {
        AlipayPayment, // host "safepay"
        AlipayAuth, // host "platformapi"
        WeChat, // host "pay"
        GoodsLink, // an edition's scheme with "pid=": open goods `goodsNo`
        EditionLink, // an edition's scheme without "pid=": accepted, nothing opens
        ShareClient, // anything else
    };

    Kind kind = ShareClient;
    qint64 goodsNo = 0;

    static AppURLRoute decide(const QString &urlText);

    // The host of a URL text: between "://" and the next "/", "?" or "#", without a port or
    // user part, in lower case. Texts such as "tvm://pid=12" keep "pid=12" as their host.
    static QString hostOf(const QString &urlText);
    // The text after the first `keyWork` up to its second occurrence (or the end), cut to its
    // leading characters for which isPureInt holds: the run of decimal digits.
    static QString GetKeyWorkInStr(const QString &text, const QString &keyWork);
    // Whether the whole text is one integer (an optional sign, then digits).
    static bool isPureInt(const QString &text);
    // The goods number of a digit text: 0 for no digits or a number too long to be one.
    static qint64 goodsNumberOf(const QString &digits);
};
