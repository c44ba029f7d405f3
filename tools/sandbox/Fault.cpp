/*
 * Converts faults between JSON and the struct, and decides whether a fault applies to a request.
 * fromJson is where the limits on delay, count and code are enforced; a fault built directly in
 * code bypasses them. Mode names go through one table in both directions, so what toJson writes
 * can be read back.
 */
#include "sandbox/Fault.h"

#include <QJsonValue>

namespace Sandbox {

namespace {

struct ModeName
{
    Fault::Mode mode;
    const char *name;
};

// A new mode needs a row here, or modeName returns empty text for it and fromJson refuses it.
constexpr ModeName modeNames[] = {
    {Fault::Mode::Delay, "delay"},       {Fault::Mode::Timeout, "timeout"},
    {Fault::Mode::Close, "close"},       {Fault::Mode::Http500, "http500"},
    {Fault::Mode::NotUtf8, "notUtf8"},   {Fault::Mode::NoResult, "noResult"},
    {Fault::Mode::NotJson, "notJson"},   {Fault::Mode::Code, "code"},
};

} // namespace

// Empty fields act as wildcards and the filled ones must all match exactly, including letter case.
// A fault with only a service set hits every method and action of that service.
bool Fault::matches(const QString &s, const QString &m, const QString &a) const
{
    return (service.isEmpty() || service == s) && (method.isEmpty() || method == m)
        && (action.isEmpty() || action == a);
}

QString Fault::modeName(Mode mode)
{
    for (const ModeName &entry : modeNames) {
        if (entry.mode == mode)
            return QString::fromLatin1(entry.name);
    }
    return QString();
}

std::optional<Fault::Mode> Fault::modeFromName(const QString &name)
{
    for (const ModeName &entry : modeNames) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.mode;
    }
    return std::nullopt;
}

std::optional<Fault> Fault::fromJson(const QJsonObject &object, QString *error)
{
    Fault fault;
    // A missing or non-text mode reads as empty text, which is in no table row and is therefore
    // refused.
    const auto mode = modeFromName(object.value(QStringLiteral("mode")).toString());
    if (!mode) {
        if (error)
            *error = QStringLiteral("unknown mode; use delay, timeout, close, http500, notUtf8, noResult, notJson or code");
        return std::nullopt;
    }
    fault.mode = *mode;
    fault.service = object.value(QStringLiteral("service")).toString();
    fault.method = object.value(QStringLiteral("method")).toString();
    fault.action = object.value(QStringLiteral("action")).toString();
    // An absent delay or one that is not a whole number becomes 0; the upper limit is ten minutes.
    fault.delayMs = object.value(QStringLiteral("delayMs")).toInt(0);
    if (fault.delayMs < 0 || fault.delayMs > 600000) {
        if (error)
            *error = QStringLiteral("delayMs must lie between 0 and 600000");
        return std::nullopt;
    }
    // The check for presence keeps the struct's default code when the key is absent, while an
    // explicit empty text replaces it. The message works the same way.
    if (object.contains(QStringLiteral("code")))
        fault.code = object.value(QStringLiteral("code")).toString();
    if (object.contains(QStringLiteral("message")))
        fault.message = object.value(QStringLiteral("message")).toString();
    // Zero is refused because FaultList::take counts down only positive values, so a fault stored
    // with 0 would play without end.
    fault.times = object.value(QStringLiteral("times")).toInt(-1);
    if (fault.times == 0 || fault.times < -1) {
        if (error)
            *error = QStringLiteral("times must be -1 (until cleared) or at least 1");
        return std::nullopt;
    }
    // "0000" is the success code, so the reply would not be a failure. Other modes may carry it.
    if (fault.mode == Mode::Code && fault.code == QLatin1String("0000")) {
        if (error)
            *error = QStringLiteral("a code fault needs a code other than 0000");
        return std::nullopt;
    }
    return fault;
}

// For a fault held in a FaultList, times is the number of plays still left.
QJsonObject Fault::toJson() const
{
    return QJsonObject{{QStringLiteral("service"), service},
                       {QStringLiteral("method"), method},
                       {QStringLiteral("action"), action},
                       {QStringLiteral("mode"), modeName(mode)},
                       {QStringLiteral("delayMs"), delayMs},
                       {QStringLiteral("code"), code},
                       {QStringLiteral("message"), message},
                       {QStringLiteral("times"), times}};
}

} // namespace Sandbox
