/*
 * Lays a text label over a bubble picture and passes taps and long presses to the delegate, with
 * the text the label holds at that moment. Without a delegate, presses do nothing.
 */
#include "Messages/ChartContentView.h"

#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Messages/ChartContentViewDelegate.h"

ChartContentView::ChartContentView(const QRectF &frame, QWidget *parent)
    : Kit::Control(frame, parent)
{
    backImageView = new Kit::ImageView();
    backImageView->setUserInteractionEnabled(true);
    addSubview(backImageView);
    contentLabel = new Kit::Label();
    contentLabel->setNumberOfLines(0);
    contentLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    contentLabel->setFont(Kit::fontWithName(QStringLiteral("HelveticaNeue"), 13));
    addSubview(contentLabel);
    addLongPressTarget(this, [this] {
        if (delegate)
            delegate->chartContentViewLongPress(this, contentLabel->text());
    });
    addTarget(this, [this] {
        if (delegate)
            delegate->chartContentViewTapPress(this, contentLabel->text());
    });
    // Repeated now that the subviews exist: the base constructor could not reach this class's
    // setFrame().
    setFrame(frame);
}

QRectF ChartContentView::labelFrame(const QSizeF &bubble, int messageType)
{
    // An own bubble 200 wide has its label from 20 to 190, a partner's from 12.5 to 182.5.
    const double x = messageType == ChartMessage::Own ? 20 : messageType == ChartMessage::Partner ? 12.5 : 0;
    return QRectF(x, -3, bubble.width() - 30, bubble.height());
}

void ChartContentView::setFrame(const QRectF &frame)
{
    Kit::Control::setFrame(frame);
    if (!backImageView)
        return;
    backImageView->setFrame(QRectF(QPointF(), frame.size()));
    // The message's side is read here, so after changing chartMessage the frame must be set again.
    contentLabel->setFrame(labelFrame(frame.size(), chartMessage.messageType));
}
