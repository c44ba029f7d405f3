#pragma once

#include "Common/ShareView.h"

#include <functional>

// The pay page of a one-yuan draw. Its payment comes with the lottery subsystem; until then it
// shows its name and pay number, and reports a result through payBack().
class OneIndianaPayOrderView : public ShareView
{
    Q_OBJECT

public:
    OneIndianaPayOrderView(const QRectF &frame, qint64 showType, qint64 orderId);

    // The result text: "1" paid, "0" cancelled, "-1" failed.
    void setPayBackBlock(std::function<void(const QString &result)> block) { PayBackBlock = std::move(block); }
    std::function<void(const QString &result)> PayBackBlock;
    // Reports the result to the opener and removes the page at once; without a block nothing
    // happens.
    void payBack(const QString &result);

    qint64 OrderId = 0;
};
