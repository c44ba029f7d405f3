#pragma once

#include "Common/ShareView.h"

namespace Kit {
class Label;
}

// "实名认证": a sample of the real-name certification (name, identity card, state). Nothing
// opens it; the real-name checks of withdrawal live with the wallet.
class RealNameAuthentication : public ShareView
{
    Q_OBJECT

public:
    RealNameAuthentication(const QRectF &frame, qint64 showType);

    Kit::Label *labelName = nullptr;
    Kit::Label *labelCard = nullptr;
    Kit::Label *labelStatus = nullptr;

    void loadAndRefreshData() override;
};
