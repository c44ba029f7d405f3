/*
 * Builds and searches a nested table from service to method to action. Registration creates
 * missing levels as it goes, so declareMethod and add may run in either order for the same method;
 * lookups never create entries.
 */
#include "sandbox/Dispatcher.h"

namespace Sandbox {

void Dispatcher::declareMethod(const QString &service, const QString &method, const QString &actionKey)
{
    Method &entry = m_services[service][method];
    entry.service = service;
    entry.name = method;
    entry.actionKey = actionKey;
}

Action &Dispatcher::add(const QString &service, const QString &method, const QString &action,
                        Access access, Handler handler)
{
    Method &entry = m_services[service][method];
    entry.service = service;
    entry.name = method;
    // Adding the same action again replaces its name, access and handler but keeps its owner keys
    // and result element.
    Action &registered = entry.actions[action];
    registered.name = action.isEmpty() ? method : action;
    registered.access = access;
    registered.handler = std::move(handler);
    // Lets the caller adjust the remaining fields; use the reference before registering anything
    // else, as inserting can move entries.
    return registered;
}

bool Dispatcher::knowsService(const QString &service) const
{
    return m_services.contains(service);
}

const Method *Dispatcher::method(const QString &service, const QString &method) const
{
    const auto serviceIt = m_services.constFind(service);
    if (serviceIt == m_services.constEnd())
        return nullptr;
    const auto methodIt = serviceIt->constFind(method);
    return methodIt == serviceIt->constEnd() ? nullptr : &*methodIt;
}

QStringList Dispatcher::services() const
{
    return m_services.keys();
}

} // namespace Sandbox
