#pragma once

#include "Common/ShareVC.h"

// 分享素材: its own work comes with the promotion subsystem; until then the screen, presented over
// the root view, shows its name and what it was given.
class WeArmsViewController : public ShareVC
{
    Q_OBJECT

public:
    WeArmsViewController() = default;
    void viewDidLoad() override;
    void setShopLogoUrl(const QString &url) { shopLogoUrl = url; }
    QString shopLogoUrl;
};
