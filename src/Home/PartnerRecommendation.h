#pragma once

class QObject;

// "推荐好友": asks for the share address (request 101 "get_share_url"); a "Code" of "0000" opens
// the partner-recommendation page (not from the level challenge), another code shows that code
// as a toast, a failed exchange does nothing. The answer is dropped when `context` is gone.
namespace PartnerRecommendation {
void open(QObject *context);
}
