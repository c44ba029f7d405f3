#pragma once

#include "Common/ShareView.h"

namespace Kit {
class WebView;
}

// The bounty FAQ page, opened from the question mark of each publishing step.
class MoneyRewardFAndQ : public ShareView
{
    Q_OBJECT

public:
    MoneyRewardFAndQ(const QRectF &frame, qint64 showType);

    static QString address();

    Kit::WebView *webView = nullptr;
};
