#pragma once

#include "Common/ShareView.h"

namespace Kit {
class WebView;
}

// One help topic's web page: the address and title it was given, nothing but the back button.
class UseHelpWebView : public ShareView
{
    Q_OBJECT

public:
    UseHelpWebView(const QRectF &frame, const QString &url, const QString &title);

    QString url;
    Kit::WebView *webView = nullptr;
};
