#pragma once

#include "Common/ShareView.h"

namespace Kit {
class WebView;
} // namespace Kit

// 使用帮助: the red-packet hand-out's help page from the mall's web root.
class RedWebView : public ShareView
{
    Q_OBJECT

public:
    RedWebView(const QRectF &frame, qint64 showType);

    QString url;
    Kit::WebView *webView = nullptr;
};
