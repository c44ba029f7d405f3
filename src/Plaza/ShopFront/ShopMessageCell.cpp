/*
 * Shows one caption with a wrapped text beside it. The constructor sets fonts and colours once,
 * and FillCellWithModel then places and fills the text for each model. The static measuring
 * functions use the labels' 15-pt font, so heights asked for in advance follow the same layout.
 */
#include "Plaza/ShopFront/ShopMessageCell.h"

#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

#include <QFontMetricsF>

ShopMessageCell::ShopMessageCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(Qt::white);
    Titile = new Kit::Label(QRectF(20, 10, captionWidth(), 20));
    Titile->setFont(Kit::systemFont(15));
    Titile->setTextColor(Qt::black);
    Titile->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    contentView()->addSubview(Titile);
    // The frame stays empty until FillCellWithModel knows the text and its height.
    ContentLab = new Kit::Label(QRectF());
    ContentLab->setFont(Kit::systemFont(15));
    ContentLab->setTextColor(Kit::RGBColor(116, 116, 116));
    ContentLab->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    ContentLab->setNumberOfLines(0);
    contentView()->addSubview(ContentLab);
}

double ShopMessageCell::captionWidth()
{
    const QFontMetricsF metrics(Kit::systemFont(15));
    return metrics.boundingRect(QRectF(0, 0, 1000, 20), Qt::AlignLeft, QStringLiteral("店铺简介")).width();
}

double ShopMessageCell::contentWidth(double W)
{
    // With a caption 60 wide, W = 375 gives 375 - 80 - 30 = 265: the text runs from 90 to 355,
    // leaving 20 at the right.
    return W - (20 + captionWidth()) - 30;
}

double ShopMessageCell::textHeight(const QString &text, double width)
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF metrics(Kit::systemFont(15));
    return metrics.boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap, text).height();
}

void ShopMessageCell::FillCellWithModel(const PGShopModel &model)
{
    Titile->setText(model.Title);
    const double x = Titile->frame().right() + 10;
    const double width = contentWidth(Kit::Screen::width());
    ContentLab->setFrame(QRectF(x, 10, width, textHeight(model.Content, width)));
    ContentLab->setText(model.Content);
}
