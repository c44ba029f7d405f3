#pragma once

#include "Common/ShareView.h"

namespace Kit {
class Label;
}

// The personal-centre tab page. Its rows come with the account subsystem; until then it shows
// its name, the task it is to show and how often it was asked to refresh ("RefreshMineView").
class MineView : public ShareView
{
    Q_OBJECT

public:
    explicit MineView(const QRectF &frame);

    // The task number (7 or 8) the page is to show, and showing it.
    int isNOviceTaskView = 0;
    void NoviceTaskViewShow();
    int refreshCount() const { return m_refreshes; }
    bool noviceTaskShown() const { return m_noviceShown; }

private:
    void refreshPlaceholder();
    Kit::Label *m_data = nullptr;
    int m_refreshes = 0;
    bool m_noviceShown = false;
};
