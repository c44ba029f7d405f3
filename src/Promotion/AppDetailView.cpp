/*
 * Shows one promoted app on a single page built once from its record: icon, name and version, a
 * band of four feature buttons, screenshots and an introduction. The constructor settles the
 * record first, then build() stacks the sections from top to bottom. Image addresses come from
 * AppDetailRules, and a tap on a feature button only records its tag.
 */
#include "Promotion/AppDetailView.h"

#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/TextView.h"
#include "Promotion/AppDetailRules.h"

namespace {

const QColor appDetailGrey(0x74, 0x74, 0x74);

} // namespace

// A null record is replaced by an empty one, so bountyInfo can be dereferenced everywhere and the
// page still builds with blank fields.
AppDetailView::AppDetailView(const QRectF &frame, std::shared_ptr<BountyInfo> info)
    : ::ShareView(frame, qint64(1))
    , bountyInfo(info ? std::move(info) : std::make_shared<BountyInfo>())
{
    setIsBackBtn(true);
    setTitleName(bountyInfo->name);
    build();
}

void AppDetailView::build()
{
    const double W = Kit::Screen::width();
    // A quarter of the width in whole points, shared by buttons and screenshots so that their
    // columns line up. A width of 375 gives 93 and leaves 3 points free at the right.
    const int Q = int(W / 4);
    const BountyInfo &info = *bountyInfo;

    // Section positions are fixed and follow on from each other: 60 + 80 = 140, 140 + 65 = 205,
    // 205 + 160 = 365. A change to one height means moving all sections below it.
    auto *header = new Kit::View(QRectF(0, 60, W, 80));
    header->setBackgroundColor(Qt::white);
    addSubview(header);
    iconView = new Kit::ImageView(QRectF(10, 10, 60, 60));
    iconView->setTag(1100);
    iconView->setImageWithURL(QUrl(AppDetailRules::imageAddress(info.imgprefix, info.title_image)));
    header->addSubview(iconView);
    nameLabel = new Kit::Label(QRectF(80, 20, 200, 30));
    nameLabel->setTag(1101);
    nameLabel->setText(info.name);
    nameLabel->setTextColor(Qt::black);
    nameLabel->setFont(Kit::systemFont(20));
    header->addSubview(nameLabel);
    versionLabel = new Kit::Label(QRectF(80, 50, 200, 20));
    versionLabel->setTag(1102);
    versionLabel->setText(QStringLiteral("版本 : %1版").arg(info.version));
    versionLabel->setTextColor(appDetailGrey);
    versionLabel->setFont(Kit::systemFont(12));
    header->addSubview(versionLabel);

    auto *band = new Kit::View(QRectF(0, 140, W, 65));
    band->setBackgroundColor(QColor(0xDE, 0xDE, 0xDE));
    addSubview(band);
    const QStringList images = { QStringLiteral("xx_reward_sj"), QStringLiteral("xx_reward_hd"),
                                 QStringLiteral("xx_reward_sm"), QStringLiteral("xx_reward_kd") };
    const QStringList captions = { QStringLiteral("下载到本机"), QStringLiteral("活动分享"), QStringLiteral("公网扫描"),
                                   QStringLiteral("零流量快传") };
    // Images and captions are matched by position, so both lists need the same order and four
    // entries. The tag 6000 + i tells the buttons apart later.
    for (int i = 0; i < 4; ++i) {
        dataArray << images.at(i);
        auto *button = new Kit::Button(QRectF(i * Q + 10, 5, Q - 20, 40));
        button->setTag(6000 + i);
        button->setBackgroundColor(Qt::transparent);
        button->setImage(images.at(i));
        button->addTarget(this, [this, button] { BtnClicked(button); });
        band->addSubview(button);
        auto *caption = new Kit::Label(QRectF(i * Q + 10, 45, Q - 20, 20));
        caption->setText(captions.at(i));
        caption->setTextAlignment(Qt::AlignCenter);
        caption->setTextColor(appDetailGrey);
        caption->setFont(Kit::systemFont(12));
        band->addSubview(caption);
    }

    screenshotsView = new Kit::ScrollView(QRectF(0, 205, 4 * W, 160));
    screenshotsView->setBackgroundColor(Qt::white);
    // The content is as large as the frame, so there is nothing to scroll.
    screenshotsView->setContentSize(QSizeF(4 * W, 160));
    addSubview(screenshotsView);
    const QStringList names = AppDetailRules::screenshotNames(info.imgs);
    // At most four names come back, and with a pitch of Q the last picture ends at 4 * Q - 5,
    // still within the screen width. Missing or unreadable JSON simply leaves the area white.
    for (int i = 0; i < names.size(); ++i) {
        auto *shot = new Kit::ImageView(QRectF(i * Q + 10, 5, Q - 15, 150));
        shot->setTag(7000 + i);
        shot->setContentMode(Kit::ContentMode::ScaleToFill);
        shot->setImageWithURL(QUrl(AppDetailRules::imageAddress(info.imgprefix, names.at(i))));
        screenshotsView->addSubview(shot);
        screenshots << shot;
    }

    auto *intro = new Kit::View(QRectF(0, 365, W, 180));
    intro->setBackgroundColor(QColor(0xDE, 0xDE, 0xDE));
    addSubview(intro);
    auto *heading = new Kit::Label(QRectF(10, 0, 200, 30));
    heading->setText(QStringLiteral("应用简介"));
    heading->setTextColor(Qt::black);
    heading->setFont(Kit::systemFont(20));
    intro->addSubview(heading);
    introView = new Kit::TextView(QRectF(0, 30, W, 150));
    introView->setFont(Kit::systemFont(14));
    introView->setTextColor(appDetailGrey);
    introView->setBackgroundColor(Qt::transparent);
    introView->setEditable(false);
    // The text is for display alone: besides not being editable, it takes no touches.
    introView->setUserInteractionEnabled(false);
    introView->setText(info.content);
    intro->addSubview(introView);
}

// Remembers the tag of the tapped button, 6002 for the third; a null button resets it to 0.
void AppDetailView::BtnClicked(Kit::Button *button)
{
    lastFeatureTag = button ? button->tag() : 0;
}
