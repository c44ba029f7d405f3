/*
 * Prepares a logged-in account with its message tables, and counts badge notices in `badges` from
 * then on. A test calls push(), which blocks until the sandbox answers, then passes the returned
 * bytes through payloadOf() and msgIdOf() to learn the id of the announced message.
 */
#pragma once

#include "MineFixture.h"

#include "Kit/NotificationCenter.h"
#include "Messages/MessageBaseInfo.h"
#include "Messages/ReceiveMessage.h"
#include "sandbox/SeedAccounts.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

// A logged-in seed seller over a fresh sandbox, the message tables made, and the sandbox's
// control call that adds a message and answers the push that announces it.
struct MessagesFixture : MineFixture
{
    explicit MessagesFixture(const Sandbox::SeedAccount &account = Sandbox::Seed::seller)
    {
        storeLogin(account, 0);
        MessageBaseInfo::createDataTable();
        ReceiveMessage::createDataTable();
        // The lambda keeps `this`, so the fixture must stay where it was built: a copy's own
        // counter would never move.
        Kit::NotificationCenter::defaultCenter().addObserver(
            &observer, QStringLiteral("showPushNoticebtn"), [this](const Kit::Notification &) { ++badges; });
    }

    // POST /sandbox/push: the payload's JSON text (empty when the sandbox refused).
    QByteArray push(qint64 seller, int type, const QString &title)
    {
        QNetworkAccessManager manager;
        QNetworkRequest request(QUrl(sandbox.servicesUrl() + QStringLiteral("sandbox/push")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        const QJsonObject body { { QStringLiteral("seller"), seller },
                                 { QStringLiteral("type"), type },
                                 { QStringLiteral("title"), title } };
        QNetworkReply *reply = manager.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Waiting on a reply that had already finished would never end, as its signal is past.
        // While the loop runs, other queued events are handled too.
        if (!reply->isFinished())
            loop.exec();
        const QByteArray answer = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
        reply->deleteLater();
        return answer;
    }
    static QVariantMap payloadOf(const QByteArray &json)
    {
        // Empty or malformed JSON gives an empty map, so a refused push ends as an empty id in
        // msgIdOf().
        return QJsonDocument::fromJson(json).object().toVariantMap();
    }
    static QString msgIdOf(const QVariantMap &payload)
    {
        return payload.value(QStringLiteral("extras")).toMap().value(QStringLiteral("Msg_id")).toString();
    }

    QObject observer;
    int badges = 0; // "showPushNoticebtn" posts
};
