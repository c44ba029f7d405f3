#pragma once

#include "Kit/View.h"

// The user's own published tasks, drawn inside the hall on its publish tab. Its own work comes
// later; until then it shows its name.
class TaskAnnouncementView : public Kit::View
{
    Q_OBJECT

public:
    explicit TaskAnnouncementView(const QRectF &frame, QWidget *parent = nullptr);
};
