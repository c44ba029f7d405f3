/*
 * Lays out one button and caption per available target and sends the image to the target tapped.
 * Buttons carry consecutive tags from firstTag; ShareClick first asks the owner to hide the panel,
 * then lets ShootShareRules translate the tag and calls the matching method. The three share
 * methods meet in shareTo, and both it and the album save end in finished, which posts the notice
 * to the owner. The view never hides or removes itself.
 */
#include "Promotion/ShootShareView.h"

#include "Common/SharePanelRules.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/PhotoAlbum.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Platform/ShareLoginClient.h"
#include "Promotion/ShootShareRules.h"

using ShootShareRules::Action;

ShootShareView::ShootShareView(const QRectF &frame, const QImage &image)
    : Kit::View(frame)
    , MainIMG(image)
{
    const double w = Kit::Screen::width();
    setBackgroundColor(Kit::RGBColor(238, 238, 238));
    auto *label = new Kit::Label(QRectF(10, 10, w, 20));
    label->setText(QStringLiteral("分享到"));
    label->setTextColor(Qt::black);
    addSubview(label);
    // Buttons and captions go into this area, so the origins from SharePanelRules count from 30
    // below the panel's top.
    auto *area = new Kit::View(QRectF(0, 30, w, frame.height() - 40));
    addSubview(area);

    const auto &client = Platform::ShareLoginClient::instance();
    const auto targets = ShootShareRules::targets(client.isWeChatInstalled(), client.isQQInstalled());
    for (int i = 0; i < targets.size(); ++i) {
        dataArray << targets.at(i).icon;
        auto *button = new Kit::Button(QRectF(SharePanelRules::buttonOrigin(i, w), QSizeF(50, 50)));
        // The tag is the position in this list, not a fixed number per target: Weibo is 6002 with
        // both clients installed and 6000 with neither. Reordering targets() changes layout and
        // meaning together.
        button->setTag(ShootShareRules::firstTag + i);
        button->setBackgroundColor(Qt::transparent);
        button->setImage(targets.at(i).icon);
        button->addTarget(this, [this, button] { ShareClick(button); });
        area->addSubview(button);
        auto *caption = new Kit::Label(QRectF(SharePanelRules::labelOrigin(i, w), QSizeF(60, 20)));
        caption->setText(targets.at(i).caption);
        caption->setTextAlignment(Qt::AlignCenter);
        caption->setTextColor(Qt::black);
        caption->setFont(Kit::systemFont(12));
        area->addSubview(caption);
    }
}

void ShootShareView::ShareClick(Kit::Button *button)
{
    // Posted before the tag is looked up, so the owner hears it even for a tag without an action.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("HideShareView"));
    // The same installed-client test as the layout, so the tag names the button shown.
    const auto &client = Platform::ShareLoginClient::instance();
    const auto action = ShootShareRules::actionForTag(button->tag(), client.isWeChatInstalled(),
                                                      client.isQQInstalled());
    if (!action)
        return;
    switch (*action) {
    case Action::WeChatTimeline:
        ShareToWXTimeLine();
        break;
    case Action::QZone:
        ShareToQQZone();
        break;
    case Action::Sina:
        ShareToSina();
        break;
    case Action::SaveToAlbum:
        SaveIMGToPhotos();
        break;
    }
}

void ShootShareView::ShareToWXTimeLine()
{
    // The platform travels as an int, since the header does not know the client's enum; shareTo
    // casts it back.
    shareTo(int(Platform::SharePlatform::WechatTimeLine));
}

void ShootShareView::ShareToQQZone()
{
    shareTo(int(Platform::SharePlatform::Qzone));
}

void ShootShareView::ShareToSina()
{
    shareTo(int(Platform::SharePlatform::Sina));
}

void ShootShareView::shareTo(int platform)
{
    Platform::ShareContent content;
    content.image = MainIMG;
    // A failed share counts as a finished one: nothing is shown.
    Platform::ShareLoginClient::instance().share(Platform::SharePlatform(platform), content, this,
                                                 [this](int) { finished(); });
}

void ShootShareView::SaveIMGToPhotos()
{
    // An empty error text means the picture was saved. The finished notice goes out before the
    // toast in both cases.
    Kit::PhotoAlbum::saveImage(MainIMG, this, [this](const QString &error) {
        finished();
        Kit::Toast::show(error.isEmpty() ? ShootShareRules::savedText()
                                         : ShootShareRules::saveFailedText());
    });
}

void ShootShareView::finished()
{
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("ShootShareView"));
}
