#include "Bounty/Hall/TaskAnnouncementView.h"

#include "Common/PlaceholderBody.h"

TaskAnnouncementView::TaskAnnouncementView(const QRectF &frame, QWidget *parent)
    : Kit::View(frame, parent)
{
    setBackgroundColor(QColor(QRgb(0xF0F0F0)));
    PlaceholderBody::fill(this, QStringLiteral("TaskAnnouncementView"), QString(), 20);
}
