/*
 * Builds the three subviews of a chat row once and refills them whenever the table hands the cell
 * another row. The rectangles come ready from a ChartCellFrame, whose message must have been set
 * before it is passed in. Because cells are reused, setMessageFrame() overwrites everything that
 * depends on the message.
 */
#include "Messages/ChartCell.h"

#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Messages/ChatBubbleImage.h"

#include <QUrl>

ChartCell::ChartCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);

    timeBtn = new Kit::Button();
    // The time label is a button that cannot be pressed. Being disabled, it needs its black title
    // set for that state too, and its picture kept from dimming.
    timeBtn->setEnabled(false);
    timeBtn->setTitleColor(Qt::black, Kit::ControlState::Normal);
    timeBtn->setTitleColor(Qt::black, Kit::ControlState::Disabled);
    timeBtn->titleLabel()->setFont(Kit::systemFont(12));
    timeBtn->setAdjustsImageWhenDisabled(false);
    timeBtn->setBackgroundImage(QStringLiteral("chat_timeline_bg.png"), Kit::ControlState::Normal);
    contentView()->addSubview(timeBtn);

    iconView = new Kit::ImageView();
    iconView->setClipsToBounds(true);
    contentView()->addSubview(iconView);

    contentBtn = new Kit::Button();
    contentBtn->setTitleColor(Qt::black, Kit::ControlState::Normal);
    contentBtn->titleLabel()->setFont(Kit::systemFont(16));
    contentBtn->titleLabel()->setNumberOfLines(0);
    contentView()->addSubview(contentBtn);
}

void ChartCell::setMessageFrame(const ChartCellFrame &frame)
{
    m_messageFrame = frame;
    const ChartMessage &message = frame.message();

    timeBtn->setTitle(message.time, Kit::ControlState::Normal);
    timeBtn->setFrame(frame.timeF());
    // A row without a time has a null rectangle. Hiding by that test also brings the label back
    // when a reused cell gets a row with a time.
    timeBtn->setHidden(frame.timeF().isEmpty());

    iconView->setImageWithURL(QUrl(message.icon), QStringLiteral("xx_tabbar_s3"));
    iconView->setFrame(frame.iconF());

    contentBtn->setTitle(message.content, Kit::ControlState::Normal);
    // Either set of insets adds up to 40 across and 25 down, the margins ChartCellFrame adds to
    // the text: a text 180 wide gets exactly 180 inside a bubble of 220. Change them together.
    const bool own = message.messageType == ChartMessage::Own;
    // The wider inset is on the side of the bubble's tail.
    contentBtn->setContentEdgeInsets(own ? Kit::EdgeInsets{10, 15, 15, 25}
                                         : Kit::EdgeInsets{10, 25, 15, 15});
    contentBtn->setFrame(frame.contentF());
    const QString normal = own ? QStringLiteral("chatto_bg_normal.png")
                               : QStringLiteral("chatfrom_bg_normal.png");
    const QString focused = own ? QStringLiteral("chatto_bg_focused.png")
                                : QStringLiteral("chatfrom_bg_focused.png");
    // The pictures are stretched for this bubble's size, so both are made again for each row.
    const QSizeF size = frame.contentF().size();
    contentBtn->setBackgroundImage(
        ChatBubbleImage::stretched(normal, leftCapFraction, topCapFraction, size),
        Kit::ControlState::Normal);
    contentBtn->setBackgroundImage(
        ChatBubbleImage::stretched(focused, leftCapFraction, topCapFraction, size),
        Kit::ControlState::Highlighted);
}
