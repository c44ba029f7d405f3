#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

namespace Sandbox {

// Builds a request envelope as the mall client sends it, for tests, benchmarks and scripts:
// SecurityHeader fields, then "Timestamp" and "Sign", and the method element with "jsonStr".
class RequestEnvelope
{
public:
    RequestEnvelope(const QString &method, const QJsonObject &params);

    // The login fields of the SecurityHeader ("username", "Pwd", "key", "usertype").
    RequestEnvelope &credentials(const QString &username, const QString &pwd, const QString &userType = QStringLiteral("0"),
                                 const QString &clientKey = QStringLiteral("versionCode=162;clienttype=ios"));
    // Signs with this key (an edition's "SecrectKey"); the Tovima key unless set.
    RequestEnvelope &signingKey(const QString &key);
    RequestEnvelope &timestamp(const QString &milliseconds);
    // Sends this parameter text instead of the JSON of the parameters (the Sign covers it).
    RequestEnvelope &parameterText(const QString &text);
    // Sends this Sign instead of the computed one.
    RequestEnvelope &sign(const QString &sign);
    RequestEnvelope &servicesNamespace(const QString &ns);

    QString method() const { return m_method; }
    QString text() const;
    QString computedSign() const;
    QByteArray toXml() const;

private:
    QString m_method;
    QString m_text;
    QList<QPair<QString, QString>> m_fields;
    QString m_key = QStringLiteral("tvm-sandbox-key-7f3a");
    QString m_timestamp;
    QString m_sign;
    QString m_namespace = QStringLiteral("http://tempuri.org/");
};

} // namespace Sandbox
