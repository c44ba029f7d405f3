/*
 * Configures the shared news list with the label picture box.
 */
#include "Messages/PlatformNewsView.h"

PlatformNewsView::PlatformNewsView(const QRectF &frame, qint64 showType)
    : PlatformNewsListView(frame, showType, QStringLiteral("平台消息"), QStringLiteral("indentify"), false)
{
}
