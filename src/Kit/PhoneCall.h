#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace Kit {

// The system's phone call: a "tel:" address asks the user first (the number, 取消 and 呼叫),
// and only 呼叫 places the call. This machine has no phone, so a placed call is recorded (tests
// and the window's log read the record). Web pages reach it too: a clicked "tel:" link goes to
// the system's handler of the scheme, which this class takes over once a web view exists.
class PhoneCall : public QObject
{
    Q_OBJECT

public:
    // Asks about calling the number of a "tel:" address (or a bare number).
    static void ask(const QString &telOrNumber);
    // The numbers asked about and the calls placed, oldest first.
    static QStringList askedNumbers();
    static QStringList placedCalls();
    static void clearRecord();

    // The number of a "tel:" address, or the text itself when it has no scheme.
    static QString numberOf(const QString &telOrNumber);

    // Makes "tel:" addresses that the system is asked to open come here.
    static void takeTelAddresses();

private Q_SLOTS:
    void openUrl(const QUrl &url);

private:
    PhoneCall() = default;
};

} // namespace Kit
