#include "Activities/Lottery/ShakeActivity.h"

#include "Common/PlaceholderBody.h"

ShakeActivity::ShakeActivity(const QString &url, int type, const QString &overUrl)
    : shakeUrl(url)
    , shaketype(type)
    , shakeOverUrl(overUrl)
{
}

void ShakeActivity::viewDidLoad()
{
    ShareVC::viewDidLoad();
    setTitleName(QStringLiteral("摇一摇"));
    setIsBackBtn(true);
    PlaceholderBody::fill(
        this, QStringLiteral("ShakeActivity"),
        QStringLiteral("%1\nshaketype: %2\n%3").arg(shakeUrl, QString::number(shaketype), shakeOverUrl));
}
