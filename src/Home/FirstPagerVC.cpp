#include "Home/FirstPagerVC.h"

#include "App/PlaceholderBody.h"
#include "Kit/Label.h"

FirstPagerVC::FirstPagerVC(const QRectF &frame)
    : ShareVC(frame)
{
}

void FirstPagerVC::viewDidLoad()
{
    ShareVC::viewDidLoad();
    setIsSP(true);
    setTitleName(QStringLiteral("首页"));
    m_data = PlaceholderBody::fill(this, pageName(), QString());
    refreshPlaceholder();
}

void FirstPagerVC::refreshPlaceholder()
{
    if (m_data)
        m_data->setText(QStringLiteral("isNOviceTaskView: %1").arg(isNOviceTaskView));
}
