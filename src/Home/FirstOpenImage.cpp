#include "Home/FirstOpenImage.h"

#include "App/PlaceholderBody.h"
#include "Common/Community/ShareMethod.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/UserDefaults.h"

FirstOpenImage::FirstOpenImage(const QRectF &frame)
    : SuperView(frame)
{
    setBackgroundColor(Qt::white);
    // The usage-log upload counts its hours from the first launch (calendar year, 24-hour clock).
    Kit::UserDefaults::standardUserDefaults().setObject(ShareMethod::GetNowData(),
                                                        QStringLiteral("Last_UpInfo_Time"));
    PlaceholderBody::fill(this, QStringLiteral("FirstOpenImage"), QString(), frame.height() / 3);
    auto *start = new Kit::Button(QRectF(frame.width() / 2 - 70, frame.height() - 120, 140, 40));
    start->setTag(StartButtonTag);
    start->setTitle(QStringLiteral("立即体验"));
    start->setTitleColor(Qt::white);
    start->setBackgroundColor(QColor(255, 61, 0));
    start->setCornerRadius(20);
    start->titleLabel()->setFont(Kit::boldSystemFont(15));
    start->addTarget(this, [this] { finish(); });
    addSubview(start);
}

void FirstOpenImage::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    Kit::UserDefaults::standardUserDefaults().setObject(1, QStringLiteral("FirstLogin"));
    if (Login)
        Login();
    removeFromSuperview();
}
