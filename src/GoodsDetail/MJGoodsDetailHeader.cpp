/*
 * Shows one picture, scaled to fit, as the whole of a pull-down header; layout only stretches its
 * frame to the header's current size.
 */
#include "GoodsDetail/MJGoodsDetailHeader.h"

#include "Kit/ActivityIndicator.h"
#include "Kit/ImageView.h"

MJGoodsDetailHeader::MJGoodsDetailHeader() = default;

void MJGoodsDetailHeader::prepare()
{
    Kit::RefreshHeader::prepare();
    setHeight(50);
    auto *image = new Kit::ImageView();
    image->setContentMode(Kit::ContentMode::ScaleAspectFit);
    image->setImageNamed(QStringLiteral("xialaxiangqing"));
    addSubview(image);
    logo = image;
}

void MJGoodsDetailHeader::placeSubviews()
{
    Kit::RefreshHeader::placeSubviews();
    if (logo)
        logo->setFrame(QRectF(QPointF(0, 0), frame().size()));
}

void MJGoodsDetailHeader::setState(Kit::RefreshState state)
{
    if (state == this->state())
        return;
    Kit::RefreshHeader::setState(state);
    // The spinner stops only on Idle or Pulling; any other state leaves it as it was.
    if (loading && (state == Kit::RefreshState::Idle || state == Kit::RefreshState::Pulling))
        loading->stopAnimating();
}
