#pragma once

class QObject;

// "推荐好友": asks for the share address (request 101 "get_share_url"); a "Code" of "0000" opens
// the partner-recommendation page (not from the level challenge), another code shows a toast,
// a failed exchange does nothing. The answer is dropped when `context` is gone.
namespace PartnerRecommendation {

// What the toast of a refusal says: the code itself (the personal centre, the plaza and the
// home routes) or the reply's "Message" (the pocket-money grab pages).
enum class RefusalToast { Code, Message };

void open(QObject *context, RefusalToast toast = RefusalToast::Code);

} // namespace PartnerRecommendation
