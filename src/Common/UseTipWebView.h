#pragma once

#include "Common/ShareView.h"

// The generic titled web page. Its web view comes with the page framework's web page; until
// then it shows its name, title and address.
class UseTipWebView : public ShareView
{
    Q_OBJECT

public:
    UseTipWebView(const QRectF &frame, const QString &url, const QString &title);

    QString url;
};
