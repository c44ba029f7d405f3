/*
 * Draws one goods tile, rebuilt from scratch on each fill. FillCellWith deletes the old views,
 * then stacks picture, name and price by the tile's width, passing the price through priceText and
 * GetFrommatStr. It keeps the model in `info`, from which BuyClick later takes the goods id.
 */
#include "GoodsDetail/GuessLikeCell.h"

#include "Common/Community/ShareMethod.h"
#include "Common/EditionLogo.h"
#include "Common/Money.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"

GuessLikeCell::GuessLikeCell(const QRectF &frame, QWidget *parent)
    : Kit::CollectionViewCell(frame, parent)
{
}

QString GuessLikeCell::placeholderName()
{
    return editionLogo(QStringLiteral("TVMYULIU"));
}

QString GuessLikeCell::priceText(const QVariant &costPrice)
{
    const auto amount = Money::fromVariant(costPrice);
    return QStringLiteral("￥") + (amount ? amount->toString(2) : QStringLiteral("0.00"));
}

Kit::AttributedText GuessLikeCell::GetFrommatStr(const QString &text)
{
    const int point = int(text.indexOf(QLatin1Char('.')));
    Kit::AttributedText out;
    // In "￥128.50" the point is at index 4, so "￥128." stays plain and "50" is styled; "￥128."
    // ends at its point and goes out whole.
    if (point < 0 || point + 1 >= text.size()) {
        out.append(text);
        return out;
    }
    out.append(text.left(point + 1));
    out.append(text.mid(point + 1), Kit::systemFont(12), Kit::RGBColor(255, 61, 0));
    return out;
}

void GuessLikeCell::FillCellWith(const std::shared_ptr<GuessLikeModel> &model)
{
    info = model;
    // Direct children only: deleting one also deletes what it holds, so a nested view in this list
    // would be deleted twice.
    const auto children = contentView()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        delete *it;
    // The button is a child of the cell, not of the content view, so the loop above misses it. On
    // the first fill it is null and the delete does nothing.
    delete BuyBtn;
    // Falls back to the cell's own width while the content view has none.
    const double cw = contentView()->bounds().width() > 0 ? contentView()->bounds().width()
                                                          : frame().width();
    IMG = new Kit::ImageView(QRectF(10, 5, cw - 20, cw - 20));
    IMG->setContentMode(Kit::ContentMode::ScaleAspectFit);
    const QString address = model ? model->img.trimmed() : QString();
    if (address.isEmpty()) {
        if (!placeholderName().isEmpty())
            IMG->setImageNamed(placeholderName());
    } else {
        IMG->setImageWithURL(QUrl(address), placeholderName());
    }
    contentView()->addSubview(IMG);

    const QFont nameFont = Kit::systemFont(12);
    const QString name = model ? model->name : QString();
    const double h = ShareMethod::sizeWithString(name, nameFont, cw - 10, 40).height();
    TitleLab = new Kit::Label(QRectF(5, IMG->frame().bottom() + 10, cw - 20, h));
    TitleLab->setFont(nameFont);
    TitleLab->setTextColor(Qt::black);
    TitleLab->setTextAlignment(Qt::AlignLeft);
    TitleLab->setNumberOfLines(2);
    TitleLab->setText(name);
    contentView()->addSubview(TitleLab);

    // Placed from the picture, not from the name, so prices line up whatever the name's length. At
    // a width of 180 the picture ends at 165, the name starts at 175 and the price at 215.
    UseScroeLab = new Kit::Label(QRectF(5, IMG->frame().bottom() + 50, cw - 20, 20));
    UseScroeLab->setFont(Kit::systemFont(16));
    UseScroeLab->setTextColor(Kit::RGBColor(255, 61, 0));
    UseScroeLab->setTextAlignment(Qt::AlignLeft);
    UseScroeLab->setAttributedText(GetFrommatStr(priceText(model ? model->cost_price : QVariant())));
    contentView()->addSubview(UseScroeLab);

    // Made but not placed on the tile: the tile shows picture, name and price only.
    BuyBtn = new Kit::Button(QRectF(cw - 35, TitleLab->frame().bottom(), 25, 20), this);
    BuyBtn->setImage(QStringLiteral("iconfont-gouwuche"));
    BuyBtn->addTarget(this, [this] { BuyClick(); });
    BuyBtn->setHidden(true);
}

void GuessLikeCell::BuyClick()
{
    // Without a model the callback gets an empty id.
    if (BuyBtnClick)
        BuyBtnClick(info ? info->goods_id : QVariant());
}
