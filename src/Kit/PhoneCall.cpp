/*
 * Turns a phone address into a question and, when the answer has index 1, into an entry of a
 * record. Direct callers and addresses that Qt routes to the registered handler meet in ask().
 * Both records are shared by the whole process and grow until cleared.
 */
#include "Kit/PhoneCall.h"

#include "Kit/AlertView.h"

#include <QDesktopServices>
#include <QUrl>

namespace Kit {

namespace {

QStringList &askedRecord()
{
    static QStringList asked;
    return asked;
}

QStringList &placedRecord()
{
    static QStringList placed;
    return placed;
}

} // namespace

QString PhoneCall::numberOf(const QString &telOrNumber)
{
    // Drops the four characters of the scheme and decodes the rest: "tel:%2B123" gives "+123".
    // Other text comes back undecoded.
    if (telOrNumber.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
        return QUrl::fromPercentEncoding(telOrNumber.mid(4).toUtf8());
    return telOrNumber;
}

void PhoneCall::ask(const QString &telOrNumber)
{
    const QString number = numberOf(telOrNumber);
    askedRecord() << number;
    auto *alert = new AlertView(number, QString(), nullptr, QStringLiteral("取消"), { QStringLiteral("呼叫") });
    alert->clicked = [number](int index) {
        if (index == 1)
            placedRecord() << number;
    };
    alert->show();
}

QStringList PhoneCall::askedNumbers()
{
    return askedRecord();
}

QStringList PhoneCall::placedCalls()
{
    return placedRecord();
}

void PhoneCall::takeTelAddresses()
{
    static PhoneCall *handler = nullptr;
    if (handler)
        return;
    handler = new PhoneCall();
    // Qt calls the slot by this name, so renaming openUrl breaks the route.
    QDesktopServices::setUrlHandler(QStringLiteral("tel"), handler, "openUrl");
}

void PhoneCall::openUrl(const QUrl &url)
{
    ask(url.toString());
}

void PhoneCall::clearRecord()
{
    askedRecord().clear();
    placedRecord().clear();
}

} // namespace Kit
