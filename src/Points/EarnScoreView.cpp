/*
 * Fills a scroll area under the top bar with picture buttons and turns a tap into navigation. The
 * constructor lists the picture names, initview makes one button per name, and GoView hands the
 * button's tag to EarnScoreRules and carries out the action it gets back. Where that action leaves
 * the panel, the panels come off the root view first and the notification or next page follows.
 */
#include "Points/EarnScoreView.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Points/EarnScoreRules.h"
#include "Promotion/QDDView.h"

EarnScoreView::EarnScoreView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setTitleName(QStringLiteral("赚积分"));
    setIsBackBtn(true);
    // Must be filled before initview, which makes as many tiles as there are names here.
    for (int i = 1; i <= EarnScoreRules::tileCount; ++i)
        DataSource.append(QStringLiteral("Earn%1").arg(i));
    const double W = Kit::Screen::bounds().width();
    const double top = topImageView->frame().bottom();
    ScorllView = new Kit::ScrollView(QRectF(0, top, W, frame.height() - top), this);
    ScorllView->setShowsVerticalScrollIndicator(false);
    ScorllView->setShowsHorizontalScrollIndicator(false);
    ScorllView->setBounces(false);
    initview();
}

void EarnScoreView::initview()
{
    const double W = Kit::Screen::bounds().width();
    for (int tag = 1; tag <= DataSource.size(); ++tag) {
        auto *tile = new Kit::Button(EarnScoreRules::tileFrame(tag, W), ScorllView);
        tile->setBackgroundColor(Qt::transparent);
        tile->setBackgroundImage(DataSource.at(tag - 1));
        tile->setTag(tag);
        tile->addTarget(this, [this, tile] { GoView(tile); });
    }
    ScorllView->setContentSize(QSizeF(W, EarnScoreRules::contentHeight(W)));
}

void EarnScoreView::removeAllFromRoot()
{
    Kit::View *root = ShareMethod::getRootView();
    if (!root)
        return;
    // findChildren returns a list of its own, so taking panels off the root inside the loop does
    // not disturb the iteration.
    for (EarnScoreView *panel : root->findChildren<EarnScoreView *>(QString(), Qt::FindDirectChildrenOnly))
        panel->removeFromSuperview();
}

void EarnScoreView::GoView(Kit::Button *tile)
{
    auto &center = Kit::NotificationCenter::defaultCenter();
    switch (EarnScoreRules::actionForTag(tile->tag())) {
    case EarnScoreRules::Action::ToMine:
        removeAllFromRoot();
        center.postNotificationName(QStringLiteral("mineView"));
        break;
    case EarnScoreRules::Action::ToMineThenInvite: {
        // This panel may be among those removed, so the steps after this use only locals, not
        // members or the tile.
        removeAllFromRoot();
        center.postNotificationName(QStringLiteral("mineView"));
        auto *invite = new QDDView(Kit::Screen::bounds(), qint64(1));
        invite->setIsfromDaChuangGuan(false);
        invite->present();
        break;
    }
    case EarnScoreRules::Action::ToChooser:
        removeAllFromRoot();
        center.postNotificationName(QStringLiteral("ShowChoose"));
        break;
    case EarnScoreRules::Action::ComingSoon:
        Kit::Toast::show(QStringLiteral("敬请期待"));
        break;
    case EarnScoreRules::Action::None:
        break;
    }
}
