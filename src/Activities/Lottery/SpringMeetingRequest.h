#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// The annual-meeting pages' requests (174, "AnnualMeetingAction") and how they read a reply.
namespace SpringMeetingRequest {

// The action with the logged-in seller's "seller_id".
QVariantMap params(const QString &action);
// The same with "meeting_id".
QVariantMap params(const QString &action, qint64 meetingId);

// The reply object when one came; nothing for an empty reply or a text.
std::optional<QVariantMap> replyOf(const QVariant &data);
bool isOk(const QVariantMap &reply);
// A "0000" reply; a refusal shows its "Message" as a toast and gives nothing, as does no reply.
std::optional<QVariantMap> acceptedReply(const QVariant &data);
QString message(const QVariantMap &reply);

} // namespace SpringMeetingRequest
