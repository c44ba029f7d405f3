/*
 * Adds only fixed constructor arguments to the shared news list.
 */
#include "Messages/DerivativeNewView.h"

DerivativeNewView::DerivativeNewView(const QRectF &frame, qint64 showType)
    : PlatformNewsListView(frame, showType, QStringLiteral("微商新闻"), QStringLiteral("DerivativeNewsView"), true)
{
}
