#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// Reading the notifications that reach the application: remote notifications (fields at the top
// level beside "aps"), push-service messages (the Typeid inside "extras") and local
// notifications (the Typeid in the user information).
class PushPayload
{
public:
    // Typeids that mean something of their own.
    static constexpr int HomeTypeid = 6;
    static constexpr int ShakeTypeid = 7;
    static constexpr int SignInTypeid = 8;
    static constexpr int LoggedInElsewhereTypeid = 111;
    static constexpr int LastMessageTypeid = 5;

    // A "Typeid" value: a whole number given as a number or as decimal text (spaces around it
    // allowed). No value counts as 0, a message record. Anything else (text that is no whole
    // number, a fraction, a list, a number out of range) reads as nothing: the notification is
    // ignored.
    static std::optional<int> typeidFromValue(const QVariant &value);
    // The Typeid of a remote notification or local notification's user information.
    static std::optional<int> typeidOf(const QVariantMap &payload);
    // The Typeid of a push-service message, read from its "extras".
    static std::optional<int> messageTypeidOf(const QVariantMap &message);

    // Typeids 5 and below name a message record that is fetched into the local table.
    static bool fetchesMessageRecord(int typeId) { return typeId <= LastMessageTypeid; }

    // The launch Typeid: 6 when no notification launched the application; a launching remote
    // notification's Typeid (111 becomes 6); then a launching local notification's Typeid.
    // *fetchRecord tells whether the remote notification's message record is to be fetched.
    static int launchTypeid(const QVariantMap &remoteNotification,
                            const QVariantMap &localNotificationInfo, bool *fetchRecord = nullptr);

    // The other device's identifier and platform of a Typeid 111 payload.
    static QString deviceOf(const QVariantMap &payload);
    static QString platformOf(const QVariantMap &payload);
};
