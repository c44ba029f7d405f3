#include "Wallet/MineDetailView.h"

#include "Common/PlaceholderBody.h"

MineDetailView::MineDetailView(const QRectF &frame, const QVariantList &data)
    : ShareView(frame, data)
{
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("MineDetailView"), PlaceholderBody::describe(data));
}
