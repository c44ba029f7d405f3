#pragma once

#include <QDateTime>
#include <QString>

namespace Sandbox {
class Store;

namespace Handlers {

// Files a red packet for a seller: its amount fixed now, claimable from now for `days` days.
// Answers the packet's id. Runs inside the caller's transaction.
qint64 grantRedPacket(Store &store, const QDateTime &now, qint64 sellerId, qint64 fen, const QString &name,
                      int days = 30);

// The red-packet figures of a seller from the packets and the ledger; false for a seller
// without packets (their figures stay those of the wallet).
struct RedPacketFigures
{
    qint64 received = 0; // every packet opened, in fen
    qint64 usable = 0;   // the red-packet account's balance, in fen
    int count = 0;
    int unopened = 0;
    int opened = 0;
    int expired = 0;
};
bool redPacketFigures(Store &store, const QDateTime &now, qint64 sellerId, RedPacketFigures *figures);

} // namespace Handlers
} // namespace Sandbox
