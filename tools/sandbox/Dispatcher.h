#pragma once

#include "sandbox/Reply.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace Sandbox {

class Context;

using Handler = std::function<Reply(Context &)>;

// Who may call an action: anyone with a valid signature, or only a request whose SecurityHeader
// credentials name an account.
enum class Access { Public, Seller };

struct Action
{
    QString name;
    Access access = Access::Seller;
    // Parameters that, when present and not empty, must name the seller of the credentials.
    QStringList ownerKeys{QStringLiteral("seller_id"), QStringLiteral("user_id"), QStringLiteral("uid")};
    // A parameter that names the seller by phone number, checked the same way.
    QString ownerMobileKey;
    // The result element when it is not named after the method (injected faults use it too).
    QString resultElement;
    Handler handler;
};

// One SOAP method of a service: the parameter that names its server actions (empty when the
// method is the action itself), the result element and the actions registered for it.
struct Method
{
    QString service;
    QString name;
    QString actionKey;
    QHash<QString, Action> actions;
};

// The dispatch table: service, method and action key to handler.
class Dispatcher
{
public:
    void declareMethod(const QString &service, const QString &method, const QString &actionKey);
    // Registers a handler; action is empty for a method without an action key.
    Action &add(const QString &service, const QString &method, const QString &action, Access access,
                Handler handler);

    bool knowsService(const QString &service) const;
    const Method *method(const QString &service, const QString &method) const;
    QStringList services() const;

private:
    QHash<QString, QHash<QString, Method>> m_services;
};

} // namespace Sandbox
