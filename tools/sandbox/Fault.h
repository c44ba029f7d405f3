#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace Sandbox {

// A failure the sandbox plays on purpose for the requests of one service, method or action.
struct Fault
{
    enum class Mode {
        Delay,   // answer normally after delayMs
        Timeout, // never answer; the connection stays open
        Close,   // close the connection without an answer
        Http500, // HTTP 500 with a SOAP fault
        NotUtf8, // a body that is not UTF-8
        NoResult, // a response without the result element
        NotJson, // a result text that is not JSON
        Code     // a reply with another "Code" than "0000" and a message
    };

    // Empty matches every service, method or action.
    QString service;
    QString method;
    QString action;
    Mode mode = Mode::Delay;
    int delayMs = 0;
    QString code = QStringLiteral("9999");
    QString message = QStringLiteral("服务繁忙，请稍后再试");
    // How many matching requests it applies to; -1 for all until cleared.
    int times = -1;

    bool matches(const QString &service, const QString &method, const QString &action) const;

    static QString modeName(Mode mode);
    static std::optional<Mode> modeFromName(const QString &name);
    // {"service","method","action","mode","delayMs","code","message","times"}
    static std::optional<Fault> fromJson(const QJsonObject &object, QString *error);
    QJsonObject toJson() const;
};

} // namespace Sandbox
