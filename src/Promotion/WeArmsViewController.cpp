#include "Promotion/WeArmsViewController.h"

#include "Common/PlaceholderBody.h"

void WeArmsViewController::viewDidLoad()
{
    ShareVC::viewDidLoad();
    setTitleName(QStringLiteral("分享素材"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("WeArmsViewController"), QStringLiteral("shopLogoUrl: %1").arg(shopLogoUrl));
}
