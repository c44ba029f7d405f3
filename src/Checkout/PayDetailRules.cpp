/*
 * Stateless lookups on the pair of channel kind and result code. A code has no meaning without its
 * kind: 1 is success for kind 3 but failure for kind 4, and 0 is success for kinds 1 and 4.
 */
#include "Checkout/PayDetailRules.h"

namespace PayDetailRules {

QString payStateText(int payType, int payState)
{
    switch (payType) {
    case 1:
        switch (payState) {
        case 0: return QStringLiteral("支付成功");
        case -1: return QStringLiteral("支付失败");
        case -2: return QStringLiteral("用户取消支付");
        case -3: return QStringLiteral("发送失败");
        case -4: return QStringLiteral("授权失败");
        case -5: return QStringLiteral("微信不支持");
        default: return QString();
        }
    case 2:
        switch (payState) {
        case 9000: return QStringLiteral("支付成功");
        // Alipay's 8000 shares its wording with the page's waiting state, so both read the same.
        case 8000: return processingText();
        case 4000: return QStringLiteral("支付失败");
        case 6001: return QStringLiteral("用户取消支付");
        case 6002: return QStringLiteral("网络连接出错");
        default: return QString();
        }
    case 3:
        switch (payState) {
        case 1: return QStringLiteral("支付成功");
        case 2: return QStringLiteral("支付失败");
        case 3: return QStringLiteral("用户取消支付");
        default: return QString();
        }
    case 4:
        switch (payState) {
        case 0: return QStringLiteral("支付成功");
        case 1: return QStringLiteral("支付失败");
        case 2: return QStringLiteral("用户取消支付");
        default: return QString();
        }
    default:
        return QString();
    }
}

bool channelReportsPaid(int payType, int payState)
{
    return (payType == 1 && payState == 0) || (payType == 2 && payState == 9000) || (payType == 3 && payState == 1)
        || (payType == 4 && payState == 0);
}

bool mayTurnPaid(int payType, int payState)
{
    // 2/8000 is the one pair that may turn paid without being reported paid: channelReportsPaid(2,
    // 8000) is false, mayTurnPaid(2, 8000) is true. 2/6001 gives false for both.
    return channelReportsPaid(payType, payState) || (payType == 2 && payState == 8000);
}

} // namespace PayDetailRules
