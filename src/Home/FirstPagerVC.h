#pragma once

#include "Common/ShareVC.h"

#include <QVariantMap>

namespace Kit {
class Label;
}

// The home tab's controller (its view is the home tab page). The home floors come with the
// home subsystem; until then the page shows its name and what the root controller gave it.
class FirstPagerVC : public ShareVC
{
    Q_OBJECT

public:
    explicit FirstPagerVC(const QRectF &frame = QRectF());
    void viewDidLoad() override;

    // Emptied by the root controller at every choice of the tab.
    QVariantMap mDic2;
    // The task number the home page is to show (2: the novice task).
    int isNOviceTaskView = 0;
    // Redraws the shown data (the root controller changes it between choices).
    void refreshPlaceholder();

private:
    Kit::Label *m_data = nullptr;
};
