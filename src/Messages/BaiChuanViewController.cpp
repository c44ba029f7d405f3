#include "Messages/BaiChuanViewController.h"

#include "Common/PlaceholderBody.h"

void BaiChuanViewController::viewDidLoad()
{
    ShareVC::viewDidLoad();
    setTitleName(QStringLiteral("客服"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("BaiChuanViewController"), QString());
}
