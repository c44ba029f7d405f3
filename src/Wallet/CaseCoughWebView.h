#pragma once

#include "Common/ShareView.h"

namespace Kit {
class WebView;
} // namespace Kit

// "活动细则": the pocket-money grab's rules, a web page of the mall's web host.
class CaseCoughWebView : public ShareView
{
    Q_OBJECT

public:
    CaseCoughWebView(const QRectF &frame, qint64 showType);

    // The rules page's address on the mall's web host.
    static QString rulesAddress();

    Kit::WebView *webView = nullptr;
};
