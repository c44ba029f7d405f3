#pragma once

#include "Kit/Control.h"
#include "Messages/ChartMessage.h"

namespace Kit {
class ImageView;
class Label;
}
class ChartContentViewDelegate;

// A chat bubble of a picture and a label that tells its delegate of taps and long presses. The
// chat rows draw their bubbles with a button instead; this view stands ready for other bubbles.
class ChartContentView : public Kit::Control
{
    Q_OBJECT

public:
    explicit ChartContentView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    // Stretches the picture over the bounds and places the label by the message's side.
    void setFrame(const QRectF &frame) override;

    Kit::ImageView *backImageView = nullptr;
    Kit::Label *contentLabel = nullptr;
    ChartMessage chartMessage;
    // Not owned; the owner clears it before it goes.
    ChartContentViewDelegate *delegate = nullptr;

    // The label's frame inside the bubble for a message side (own 0, partner 1, other values).
    static QRectF labelFrame(const QSizeF &bubble, int messageType);
};
