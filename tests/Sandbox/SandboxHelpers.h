#pragma once

// Shared pieces of the sandbox's tests: a fresh server per test and signed calls as a seeded
// account, as the guest or without credentials.
#include "WaitLimit.h"
#include "sandbox/RequestEnvelope.h"
#include "sandbox/SeedAccounts.h"
#include "sandbox/Server.h"
#include "sandbox/SoapClient.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>
#include <memory>

namespace SandboxTest {

inline Sandbox::RequestEnvelope signedAs(const QString &method, const QJsonObject &params,
                                         const Sandbox::SeedAccount &account)
{
    Sandbox::RequestEnvelope envelope(method, params);
    envelope.credentials(QString(account.mobile), QString(account.passwordMd5));
    return envelope;
}

inline Sandbox::RequestEnvelope anonymous(const QString &method, const QJsonObject &params)
{
    Sandbox::RequestEnvelope envelope(method, params);
    envelope.credentials(QString(), QString());
    return envelope;
}

// A running sandbox with its own fresh state and a client pointed at it.
struct Fixture
{
    Fixture()
    {
        port = server.start(0);
        client = std::make_unique<Sandbox::SoapClient>(server.baseUrl());
    }

    Sandbox::SoapClient::Result call(const QString &service, const Sandbox::RequestEnvelope &envelope,
                                     int timeoutMs = TestSupport::waitLimitMs)
    {
        return client->call(service, envelope, timeoutMs);
    }
    Sandbox::SoapClient::Result asSeller(const QString &service, const QString &method, const QJsonObject &params,
                                         const Sandbox::SeedAccount &account = Sandbox::Seed::seller)
    {
        return call(service, signedAs(method, params, account));
    }

    Sandbox::Server server;
    quint16 port = 0;
    std::unique_ptr<Sandbox::SoapClient> client;
};

} // namespace SandboxTest
