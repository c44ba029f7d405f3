#include "Bounty/Hall/TaskAnnouncementView.h"

#include "Common/HexColor.h"
#include "Common/PlaceholderBody.h"

TaskAnnouncementView::TaskAnnouncementView(const QRectF &frame, QWidget *parent)
    : Kit::View(frame, parent)
{
    setBackgroundColor(HexColor::colorWithHex(0xF0F0F0));
    PlaceholderBody::fill(this, QStringLiteral("TaskAnnouncementView"), QString(), 20);
}
