#pragma once

#include "Common/ShareView.h"

namespace Kit {
class Label;
}

// The play-and-earn tab page. Its web page comes with its subsystem; until then it shows its name
// and the task it is to show.
class PlayAndEarnView : public ShareView
{
    Q_OBJECT

public:
    explicit PlayAndEarnView(const QRectF &frame);

    // The task number (3 to 6) the page is to show.
    int isNOviceTaskView = 0;
    void setIsNOviceTaskView(int task);

protected:
    void refreshPlaceholder();
    Kit::Label *m_data = nullptr;
};
