#pragma once

#include "Common/ShareView.h"

namespace Kit {
class Button;
class WebView;
} // namespace Kit

// The bounty service agreement, the way into publishing a task: the mall's agreement page and
// "同意并继续", which opens the task form in its place.
class MoneyRewardServiceProtocolView : public ShareView
{
    Q_OBJECT

public:
    MoneyRewardServiceProtocolView(const QRectF &frame, qint64 showType);

    // "同意并继续": the task form opens and this page goes at once.
    void AgreeAndGoOn();

    // The page's address under the mall web root.
    static QString address();

    Kit::WebView *webView = nullptr;
    Kit::Button *agreeButton = nullptr;
};
