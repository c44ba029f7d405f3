#pragma once

#include <QRectF>
#include <QString>

// What the scanner makes of a code's text, without any widget.
namespace ScanRules {

enum class Kind {
    MallGoods, // a mall link naming a goods number: handed back to the caller
    MallOther, // a mall link without "goodno=": asked as an external link
    Link,      // another text containing "http": asked as a risky link
    Text,      // anything else: shown as text
};

struct Reading
{
    Kind kind = Kind::Text;
    QString goodsNo;
    QString productNo;
    QString shopNo;
};

// The mall's site address that marks a mall link: the "mallSiteUrl" setting, or the services
// host when it is empty.
QString mallSiteAddress();
Reading classify(const QString &text, const QString &mallSite);
// The digits right after the first occurrence of the key (possibly none); empty without the key.
QString GetKeyWorkInStr(const QString &str, const QString &keyWork);
bool isPureInt(QChar character);
// Whether "前往" may hand the text to the system: an http or https address with a host.
bool isOpenableLink(const QString &text);
// The scan window of a view of that size, in fractions of the frame the preview shows whole.
QRectF regionOfInterest(const QRectF &scanWindow, const QSizeF &viewSize);
// The text as an alert shows it: long texts are cut.
QString alertText(const QString &text);

} // namespace ScanRules
