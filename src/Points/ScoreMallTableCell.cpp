/*
 * Builds a goods row once and fills it from a model as often as needed. The constructor creates
 * the subviews with empty frames, and FillCellWith() places them by the screen width and sets
 * their contents. The model is kept in info so that BuyClick() can hand its id to the callback set
 * from outside.
 */
#include "Points/ScoreMallTableCell.h"

#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Points/ScoreMallRules.h"

#include <QUrl>

namespace {

// Adds the label to the parent with no size yet; FillCellWith() gives it its frame.
Kit::Label *scoreRowLabel(Kit::View *parent, const QFont &font, const QColor &color)
{
    auto *label = new Kit::Label(QRectF());
    label->setFont(font);
    label->setTextColor(color);
    parent->addSubview(label);
    return label;
}

} // namespace

ScoreMallTableCell::ScoreMallTableCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier,
                                       QWidget *parent)
    : Kit::TableViewCell(style, reuseIdentifier, parent)
{
    Kit::View *content = contentView();
    IMG = new Kit::ImageView(QRectF());
    IMG->setContentMode(Kit::ContentMode::ScaleAspectFit);
    content->addSubview(IMG);
    TitleLab = scoreRowLabel(content, Kit::systemFont(15), Qt::black);
    HuanIMG = new Kit::ImageView(QRectF());
    HuanIMG->setImageNamed(QStringLiteral("换"));
    content->addSubview(HuanIMG);
    UseScroeLab = scoreRowLabel(content, Kit::systemFont(12), QColor(130, 130, 130));
    OnlyUseScroeLab = scoreRowLabel(content, Kit::systemFont(12), QColor(130, 130, 130));
    OnlyUseMoneyLab = scoreRowLabel(content, Kit::systemFont(12), QColor(130, 130, 130));
    BuyBtn = new Kit::Button(QRectF());
    BuyBtn->setImage(QStringLiteral("iconfont-gouwuche"));
    BuyBtn->addTarget(this, [this] { BuyClick(); });
    content->addSubview(BuyBtn);
}

Kit::AttributedText ScoreMallTableCell::GetStr(const QString &part, const QString &whole)
{
    return ScoreMallRules::GetStr(part, whole);
}

// Sets each frame, text and picture anew, so nothing of an earlier model remains when the row is
// filled again.
void ScoreMallTableCell::FillCellWith(const std::shared_ptr<ScrollGoodsModel> &model)
{
    BuyBtn->setHidden(true);
    info = model;
    const double W = Kit::Screen::width();
    IMG->setFrame(QRectF(5, 5, 90, 90));
    TitleLab->setFrame(QRectF(105, 5, W - 110, 20));
    HuanIMG->setFrame(QRectF(105, 35, 15, 15));
    UseScroeLab->setFrame(QRectF(125, 35, W - 130, 20));
    OnlyUseScroeLab->setFrame(QRectF(105, 55, W - 110, 20));
    OnlyUseMoneyLab->setFrame(QRectF(105, 75, W - 110, 20));
    BuyBtn->setFrame(QRectF(W - 40, 65, 30, 25));

    // Stands in for a null model, so the lines below need no checks and the row shows default
    // values. It must be declared before the reference that may bind to it.
    const ScrollGoodsModel empty;
    const ScrollGoodsModel &goods = model ? *model : empty;
    IMG->setImageWithURL(QUrl(goods.img_url.trimmed()), ScoreMallRules::placeholderImage());
    TitleLab->setText(goods.good_name);
    // Both arguments format the points with twoDecimals(), which is what lets GetStr() find them:
    // "100.00" is matched at the start of "100.00积分(+5.00元)".
    UseScroeLab->setAttributedText(
        GetStr(ScoreMallRules::twoDecimals(goods.zintegral_money),
               ScoreMallRules::listPointsAndCash(goods.zintegral_money, goods.zmoney_integral)));
    OnlyUseScroeLab->setText(ScoreMallRules::listOnlyPoints(goods.zintegral));
    OnlyUseMoneyLab->setText(ScoreMallRules::listCash(goods.zmoney));
}

void ScoreMallTableCell::setBuyBtnClick(std::function<void(const QString &goodsId)> action)
{
    BuyBtnClick = std::move(action);
}

// Does nothing until a callback is set, since calling an empty std::function throws. A row without
// a model reports an empty id.
void ScoreMallTableCell::BuyClick()
{
    if (BuyBtnClick)
        BuyBtnClick(info ? info->good_id : QString());
}
