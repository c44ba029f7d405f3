/*
 * Puts one picture over the whole of a pull-up footer and hands each state change to the base
 * class before the picture and the spinner follow it.
 */
#include "GoodsDetail/MJGoodsDetailFooter.h"

#include "Kit/ActivityIndicator.h"
#include "Kit/ImageView.h"

MJGoodsDetailFooter::MJGoodsDetailFooter() = default;

void MJGoodsDetailFooter::prepare()
{
    Kit::RefreshFooter::prepare();
    setHeight(50);
    auto *image = new Kit::ImageView();
    image->setBackgroundColor(Qt::transparent);
    addSubview(image);
    Logo = image;
}

void MJGoodsDetailFooter::placeSubviews()
{
    Kit::RefreshFooter::placeSubviews();
    // A QPointer reads null before prepare has stored the picture and again once that picture is
    // destroyed.
    if (!Logo)
        return;
    Logo->setFrame(QRectF(QPointF(0, 0), frame().size()));
    Logo->setContentMode(Kit::ContentMode::ScaleToFill);
    Logo->setImageNamed(QStringLiteral("shanglaxiangqing"));
}

void MJGoodsDetailFooter::setState(Kit::RefreshState state)
{
    // Setting the state it already has returns here, so neither the base nor the spinner is run
    // twice.
    if (state == this->state())
        return;
    Kit::RefreshFooter::setState(state);
    if (Logo)
        Logo->setHidden(false);
    if (!loading)
        return;
    if (state == Kit::RefreshState::Refreshing)
        loading->startAnimating();
    else
        loading->stopAnimating();
}
