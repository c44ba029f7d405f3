/*
 * Draws one custom message as a bubble: the constructor styles the label once, then fit() measures
 * the text and sizes both bubble and label from it. The style is read from the view model in the
 * constructor alone, so fit() may be called again without touching the colours.
 */
#include "Messages/BaiChuanChatView.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

#include <QtMath>

BaiChuanChatView::BaiChuanChatView(const BaiChuanViewModel &viewModel, QWidget *parent)
    : Kit::View(QRectF(), parent)
    , m_viewModel(viewModel)
{
    setBackgroundColor(m_viewModel.bubbleStyle == BaiChuanViewModel::Outgoing
                           ? QColor(109, 169, 253)
                           : QColor(150, 150, 150));
    setCornerRadius(6);
    label = new Kit::Label(QRectF(), this);
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(Qt::white);
    label->setFont(Kit::systemFont(15));
    label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setNumberOfLines(0);
    fit();
}

QSizeF BaiChuanChatView::fit()
{
    const double width = Kit::Screen::bounds().width() - 100;
    label->setText(m_viewModel.bodyCustomize.content);
    // The height is rounded up so that a fraction of a point cannot cut the last line.
    const double h = qCeil(ShareMethod::sizeWithString(m_viewModel.bodyCustomize.content,
                                                       Kit::systemFont(15), width, 100000)
                               .height());
    const QSizeF size(width, h + 20);
    setFrame(QRectF(frame().topLeft(), size));
    setMinimumSize(size.toSize());
    label->setFrame(QRectF(0, 0, width, h + 22));
    // Centres the label, which is 2 points higher than the bubble: with h = 36 the bubble is 56
    // high and the label 58, starting at y = -1.
    label->setFrame(QRectF(width / 2 - width / 2, (h + 20) / 2 - (h + 22) / 2, width, h + 22));
    return size;
}
