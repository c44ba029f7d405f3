#pragma once

#include "Common/ShareView.h"

#include <QUrl>

namespace Kit {
class WebView;
}

// A plain web page of a notice: black status strip, red top bar, no title and no back button.
// It neither slides in nor adds itself: whoever makes it adds it.
class PlatformDetailView : public ShareView
{
    Q_OBJECT

public:
    PlatformDetailView(const QRectF &frame, const QString &data);

    Kit::WebView *webView = nullptr;
    // The address asked of the web view; empty when the data named no web address.
    QUrl address;
};
