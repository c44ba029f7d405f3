#pragma once

#include "Network/X_Net.h"

#include <functional>

// The shop link request ("shopurl") of the shop pages. The configured value arrives as plain
// text and only a usable one reaches `linkArrived`, with the shop link made from it. With
// `tellFailure` (a tap of the user waits for it) the user is told why no link came: the
// server's message for a refusal, "网络异常" otherwise (unless the service client said so).
class ShopLinkNet : public X_Net
{
    Q_OBJECT

public:
    using X_Net::X_Net;

    // Sends the request for the seller's link.
    void request(const QString &sellerId);

    std::function<void(const QString &link)> linkArrived;
    bool tellFailure = false;

protected:
    void requestComplete(const QJsonValue &data, bool succ, bool networkError) override;

private:
    QString m_sellerId;
};
