/*
 * Shows a shop record as a banner button with the logo and name laid over it. Both overlays are
 * children of the button and take no touches, so a tap on them counts as a tap on the banner.
 */
#include "Plaza/ShopFront/PGF1Cell.h"

#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

PGF1Cell::PGF1Cell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : PGFloorCell(style, reuseIdentifier)
{
    const double W = Kit::Screen::width();
    const double h = W / 3.18;
    // At W = 318 the banner is 100 high and the logo about 41 square, its lower edge level with
    // the banner's.
    const double s = h / 2.45;
    BGIMGBtn = makeButton(QRectF(0, 10, W, h));
    // The row carries a shop record and no items, so null is reported for the item.
    BGIMGBtn->addTarget(this, [this] { report(nullptr); });
    IconIMG = new Kit::ImageView(QRectF(20, h - s, s, s));
    IconIMG->setCornerRadius(4);
    IconIMG->setClipsToBounds(true);
    IconIMG->setUserInteractionEnabled(false);
    BGIMGBtn->addSubview(IconIMG);
    // The shop's name beside the logo, on the lower edge of the banner.
    TitleLab = new Kit::Label(QRectF(30 + s, h - 28, W - s - 40, 22));
    TitleLab->setFont(Kit::boldSystemFont(15));
    TitleLab->setTextColor(Qt::white);
    TitleLab->setUserInteractionEnabled(false);
    BGIMGBtn->addSubview(TitleLab);
}

void PGF1Cell::FillCellWithModel(const std::shared_ptr<PGSectionModel> &model)
{
    PGFloorCell::FillCellWithModel(model);
    // The base has stored the row by now, so a tap still reports it even without a shop.
    if (!model || !model->shop)
        return;
    showPicture(BGIMGBtn, model->shop->bk_img);
    if (!model->shop->logo.trimmed().isEmpty())
        IconIMG->setImageWithURL(QUrl(model->shop->logo.trimmed()));
    TitleLab->setText(model->shop->name);
}
