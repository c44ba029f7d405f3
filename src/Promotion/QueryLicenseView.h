#pragma once

#include "Common/ShareView.h"

namespace Kit {
class ImageView;
}

// 营业执照: a down-line merchant's business licence picture under the privacy notice. The
// picture is another person's document: it is kept in memory only, never in the disk cache.
class QueryLicenseView : public ShareView
{
    Q_OBJECT

public:
    QueryLicenseView(const QRectF &frame, const QString &licenseUrl);

    // The notice and its image that both document pages show under the top bar.
    static void addPrivacyNotice(ShareView *page);
    // An image view for a private picture: no placeholder, memory cache only.
    static Kit::ImageView *privateImage(const QRectF &frame, const QString &url);

    QString business_license;
    Kit::ImageView *licenseImageView = nullptr;
};
