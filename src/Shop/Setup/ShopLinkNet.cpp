/*
 * Asks for the configured shop address, then either passes on a link made from it or, if wanted,
 * shows the reason for its absence.
 */
#include "Shop/Setup/ShopLinkNet.h"

#include "Kit/Toast.h"
#include "Shop/Setup/ShopSharePanel.h"

#include <QJsonObject>

void ShopLinkNet::request(const QString &sellerId)
{
    // Stored for requestComplete, which needs it to make the link.
    m_sellerId = sellerId;
    RequestData(48, { { QStringLiteral("key"), QStringLiteral("shopurl") } });
}

void ShopLinkNet::requestComplete(const QJsonValue &data, bool succ, bool networkError)
{
    const auto link = data.isString() ? ShopSharePanel::link(data.toString(), m_sellerId)
                                      : std::nullopt;
    if (link) {
        if (linkArrived)
            linkArrived(*link);
    } else if (tellFailure) {
        // A reply that is no object reads as an empty message here.
        const QString message = data.toObject().value(QStringLiteral("Message")).toString().trimmed();
        if (!message.isEmpty())
            Kit::Toast::show(message);
        else if (!networkError)
            Kit::Toast::show(QStringLiteral("网络异常"));
    }
    X_Net::requestComplete(data, succ, networkError);
}
