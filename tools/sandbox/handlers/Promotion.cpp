// Promotion: the reports of finished tasks (wealth and share tasks live in ShareTasks.cpp).
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/handlers/Common.h"

#include <QJsonArray>
#include <QJsonObject>

namespace Sandbox::Handlers {

namespace {

Reply taskFinished(Context &c)
{
    c.store().insert(QStringLiteral("INSERT INTO task_reports (seller_id, t_type, n_task_id, share_type, share_true, "
                                    "reported_at) VALUES (?, ?, ?, ?, ?, ?)"),
                     {c.sellerId(), c.params().value(QStringLiteral("t_type")).toVariant(),
                      c.params().value(QStringLiteral("n_task_id")).toVariant(),
                      c.params().value(QStringLiteral("share_type")).toVariant(),
                      c.params().value(QStringLiteral("share_true")).toVariant(), c.beijingText()});
    return Reply::ok();
}

} // namespace

void registerPromotion(Dispatcher &d)
{
    const QString service = QStringLiteral("ActivityService");
    const QString method = QStringLiteral("ActivityMain");
    d.add(service, method, QStringLiteral("set_total_task_finished"), Access::Seller, taskFinished);
}

} // namespace Sandbox::Handlers
