#pragma once

#include "Common/ShareView.h"

namespace Kit {
class WebView;
}

// 金票使用说明: the mall's help page on gold tickets.
class GoldenHelpView : public ShareView
{
    Q_OBJECT

public:
    GoldenHelpView(const QRectF &frame, qint64 showType);

    QString url;
    Kit::WebView *webView = nullptr;
};
