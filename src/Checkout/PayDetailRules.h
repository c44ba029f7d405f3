#pragma once

#include <QString>

// What a payment's (channel kind, result code) means: 1 WeChat Pay, 2 Alipay, 3 bank-card or
// partner web payment, 4 installment web payment.
namespace PayDetailRules {

// The result text; empty for a pair outside the table.
QString payStateText(int payType, int payState);
// The channel reported paid: 1/0, 2/9000, 3/1 and 4/0.
bool channelReportsPaid(int payType, int payState);
// The channel reported paid or still processing: the order may turn paid on the server shortly.
bool mayTurnPaid(int payType, int payState);

// The text shown while the channel said paid but the server does not yet.
inline QString processingText() { return QStringLiteral("正在处理中，请稍等"); }

} // namespace PayDetailRules
