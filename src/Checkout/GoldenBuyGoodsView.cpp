#include "Checkout/GoldenBuyGoodsView.h"

#include "Common/PlaceholderBody.h"

GoldenBuyGoodsView::GoldenBuyGoodsView(const QRectF &frame, qint64 type,
                                       const QList<MySubmitOrderAmounts::GoldTicket> &chosen,
                                       const QVariantList &selection)
    : ShareView(frame, type)
    , ModelMutArray(chosen)
    , SelectArr(selection)
{
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    QVariantList tickets;
    for (const auto &ticket : chosen)
        tickets.append(QVariantMap { { QStringLiteral("goldID"), ticket.goldID },
                                     { QStringLiteral("amount"),
                                       ticket.amount ? QVariant(ticket.amount->toString()) : QVariant() } });
    PlaceholderBody::fill(this, QStringLiteral("GoldenBuyGoodsView"),
                          PlaceholderBody::describe(QVariantMap { { QStringLiteral("chosen"), tickets },
                                                                  { QStringLiteral("selection"), selection } }));
}
