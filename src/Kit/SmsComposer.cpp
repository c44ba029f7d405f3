/*
 * Stands in for a message sheet by recording what was presented and reporting a preset result to
 * the callback.
 */
#include "Kit/SmsComposer.h"

#include <QPointer>
#include <QTimer>

namespace Kit {

namespace {
std::optional<SmsComposer::Result> g_testResult;
QString g_lastBody;
QStringList g_lastRecipients;
int g_presented = 0;
} // namespace

bool SmsComposer::canSendText()
{
    return g_testResult.has_value();
}

void SmsComposer::present(const QString &body, const QStringList &recipients, QObject *context,
                          std::function<void(Result)> finished)
{
    g_lastBody = body;
    g_lastRecipients = recipients;
    ++g_presented;
    // The result is fixed now, so a later setTestResult() does not alter this call; with none set
    // it is Failed.
    const Result result = g_testResult.value_or(Result::Failed);
    QPointer<QObject> guard(context);
    // Tells a context that was destroyed, which cancels the callback, from one never given.
    const bool hadContext = context != nullptr;
    QTimer::singleShot(0, [guard, hadContext, finished, result] {
        if ((hadContext && !guard) || !finished)
            return;
        finished(result);
    });
}

void SmsComposer::setTestResult(std::optional<Result> result)
{
    g_testResult = result;
}

QString SmsComposer::lastBody()
{
    return g_lastBody;
}

QStringList SmsComposer::lastRecipients()
{
    return g_lastRecipients;
}

int SmsComposer::presentedCount()
{
    return g_presented;
}

} // namespace Kit
