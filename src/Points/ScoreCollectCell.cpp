/*
 * Builds the views of one goods item and reports taps on its cart button. Each fill deletes the
 * previous views and makes new ones, placed downwards from the picture by the frame of the view
 * above. The model stays in `info`, from which BuyClick() takes the id for the action set through
 * setBuyBtnClick().
 */
#include "Points/ScoreCollectCell.h"

#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Points/ScoreGoodsBuyRules.h"
#include "Points/ScoreMallRules.h"

#include <QUrl>

ScoreCollectCell::ScoreCollectCell(const QRectF &frame, QWidget *parent)
    : Kit::CollectionViewCell(frame, parent)
{
}

Kit::AttributedText ScoreCollectCell::GetStr(const QString &part, const QString &whole)
{
    return ScoreMallRules::GetStr(part, whole);
}

void ScoreCollectCell::FillCellWith(const std::shared_ptr<ScrollGoodsModel> &model)
{
    info = model;
    Kit::View *content = contentView();
    // Direct children only: deleting a widget deletes its own children as well, so a recursive
    // list would hold pointers already freed. The QPointer members that pointed to these views
    // turn null by themselves.
    const auto children = content->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        delete *it;
    // A content view that has no width yet would give a picture of size 0, so the item's own frame
    // stands in. With w = 180 the picture ends at 180, the name at 200, and the cart button starts
    // at x 145.
    const double w = content->bounds().width() > 0 ? content->bounds().width() : frame().width();
    const ScrollGoodsModel empty;
    // A null model is drawn as default goods, so the code below needs no null tests.
    const ScrollGoodsModel &goods = model ? *model : empty;

    IMG = new Kit::ImageView(QRectF(0, 0, w, w));
    IMG->setContentMode(Kit::ContentMode::ScaleAspectFit);
    IMG->setImageWithURL(QUrl(goods.img_url.trimmed()), ScoreMallRules::placeholderImage());
    content->addSubview(IMG);

    TitleLab = new Kit::Label(QRectF(5, IMG->frame().bottom(), w, 20));
    TitleLab->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    TitleLab->setTextColor(Qt::black);
    TitleLab->setFont(Kit::boldSystemFont(15));
    TitleLab->setText(goods.good_name);
    content->addSubview(TitleLab);

    HuanIMG = new Kit::ImageView(QRectF(5, TitleLab->frame().bottom() + 2, 15, 15));
    HuanIMG->setImageNamed(QStringLiteral("换"));
    content->addSubview(HuanIMG);

    UseScroeLab = new Kit::Label(QRectF(HuanIMG->frame().right() + 5, TitleLab->frame().bottom(), w / 2, 20));
    UseScroeLab->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    UseScroeLab->setTextColor(Qt::gray);
    UseScroeLab->setFont(Kit::systemFont(12));
    UseScroeLab->setAttributedText(
        GetStr(ScoreGoodsBuyRules::numberAsGiven(goods.zintegral_money),
               ScoreMallRules::gridPointsAndCash(goods.zintegral_money, goods.zmoney_integral)));
    content->addSubview(UseScroeLab);

    BuyBtn = new Kit::Button(QRectF(w - 35, TitleLab->frame().bottom(), 25, 20));
    BuyBtn->setImage(QStringLiteral("iconfont-gouwuche"));
    BuyBtn->addTarget(this, [this] { BuyClick(); });
    content->addSubview(BuyBtn);
}

void ScoreCollectCell::setBuyBtnClick(std::function<void(const QString &goodsId)> action)
{
    BuyBtnClick = std::move(action);
}

void ScoreCollectCell::BuyClick()
{
    // Without an action the tap does nothing; without goods the action receives an empty id.
    if (BuyBtnClick)
        BuyBtnClick(info ? info->good_id : QString());
}
