#include "Messages/BaiChuanViewController.h"

#include "App/PlaceholderBody.h"

void BaiChuanViewController::viewDidLoad()
{
    ShareVC::viewDidLoad();
    setTitleName(QStringLiteral("客服"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("BaiChuanViewController"), QString());
}
