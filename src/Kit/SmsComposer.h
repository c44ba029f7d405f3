#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Kit {

// The system's text-message composer. This machine sends no text messages, so it behaves as a
// phone without SMS: canSendText() is false and a composer that is shown anyway reports Failed.
// A test backend can stand in for a phone that sends.
class SmsComposer
{
public:
    enum class Result { Cancelled, Sent, Failed };

    // Whether a composer exists at all (it does; only sending is impossible).
    static bool isAvailable() { return true; }
    static bool canSendText();

    // Shows the composer with the body and recipients. `finished` runs once, on a later turn of
    // the event loop, unless the context object is gone by then.
    static void present(const QString &body, const QStringList &recipients, QObject *context,
                        std::function<void(Result)> finished);

    // Test backend: with a result set, canSendText() is true and every composer answers with
    // that result; std::nullopt returns to the machine's behaviour.
    static void setTestResult(std::optional<Result> result);
    // What the last composer was given.
    static QString lastBody();
    static QStringList lastRecipients();
    static int presentedCount();
};

} // namespace Kit
