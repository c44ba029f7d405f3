/*
 * Builds the parameters of the annual-meeting requests and sorts their replies. replyOf() tests
 * the shape, isOk() the code, and acceptedReply() joins both and tells the user about a refusal.
 */
#include "Activities/Lottery/SpringMeetingRequest.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Toast.h"

namespace SpringMeetingRequest {

QVariantMap params(const QString &action)
{
    return { { QStringLiteral("AnnualMeetingAction"), action },
             { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } };
}

QVariantMap params(const QString &action, qint64 meetingId)
{
    QVariantMap map = params(action);
    map.insert(QStringLiteral("meeting_id"), meetingId);
    return map;
}

std::optional<QVariantMap> replyOf(const QVariant &data)
{
    if (ShareMethod::isEmpty(data) || data.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return data.toMap();
}

bool isOk(const QVariantMap &reply)
{
    // The code is compared as text, so a missing code or a numeric 0, which reads "0", counts as a
    // refusal.
    return reply.value(QStringLiteral("Code")).toString() == QLatin1String("0000");
}

std::optional<QVariantMap> acceptedReply(const QVariant &data)
{
    const auto reply = replyOf(data);
    // A missing reply skips this branch and is returned as nothing, without a toast.
    if (reply && !isOk(*reply)) {
        Kit::Toast::show(message(*reply));
        return std::nullopt;
    }
    return reply;
}

QString message(const QVariantMap &reply)
{
    return reply.value(QStringLiteral("Message")).toString();
}

} // namespace SpringMeetingRequest
