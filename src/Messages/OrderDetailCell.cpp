/*
 * Shows one message as a card whose height depends on its HTML content. The constructor builds the
 * views once, and setMessageContent() fills them and starts the load. When that finishes,
 * webViewDidFinishLoad() fits the content view, moves the parts below it and tells the owner
 * through WebViewHeightFit. Everything under the content is placed from its current bottom, so a
 * change of its height must be followed by placeBelowContent().
 */
#include "Messages/OrderDetailCell.h"

#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Messages/MessageCardRules.h"
#include "Messages/MessageContentView.h"

namespace {
const QColor kOrderCardGrey(116, 116, 116);
}

OrderDetailCell::OrderDetailCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier,
                                 const OrderMessageFromPush &record)
    : Kit::TableViewCell(style, reuseIdentifier)
    , message(record)
{
    const double W = Kit::Screen::width();
    setCornerRadius(10);
    setClipsToBounds(true);
    Kit::View *content = contentView();

    lableTitle = new Kit::Label(QRectF(5, 5, W - 10, 20));
    lableTitle->setFont(Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 15));
    content->addSubview(lableTitle);

    lableTime = new Kit::Label(QRectF(5, 25, W - 10, 20));
    lableTime->setFont(Kit::systemFont(13));
    lableTime->setTextColor(kOrderCardGrey);
    content->addSubview(lableTime);

    vie = new MessageContentView(QRectF(5, lableTime->frame().bottom(), W - 10, 1));
    vie->setBaseFontSize(15);
    vie->setUserInteractionEnabled(false);
    vie->finished = [this] { webViewDidFinishLoad(); };
    content->addSubview(vie);

    line = new Kit::View();
    line->setBackgroundColor(QColor(240, 240, 240));
    content->addSubview(line);

    lableAction = new Kit::Label();
    lableAction->setFont(Kit::systemFont(13));
    lableAction->setTextColor(kOrderCardGrey);
    content->addSubview(lableAction);

    imageButton = new Kit::ImageView();
    imageButton->setImageNamed(QStringLiteral("xx_go_h"));
    content->addSubview(imageButton);

    setMessageContent(record);
}

OrderDetailCell::OrderDetailCell(const OrderMessageFromPush &record)
    : OrderDetailCell(Kit::TableViewCellStyle::Default, QString(), record)
{
}

void OrderDetailCell::setMessageContent(const OrderMessageFromPush &record)
{
    message = record;
    lableTitle->setText(message.title);
    lableTime->setText(MessageCardRules::dateText(message.timestamp));
    lableAction->setText(message.action);
    // On a refill the content still has the previous message's height here; the end of the load
    // corrects it.
    placeBelowContent();
    vie->loadHTMLString(message.content);
}

void OrderDetailCell::placeBelowContent()
{
    const double W = Kit::Screen::width();
    // With the first 1 point content (45 to 46) the rule is at 48 and the action at 49; once
    // fitted to 200 points, they move to 247 and 248.
    line->setFrame(QRectF(5, vie->frame().bottom() + 2, W - 10, 1));
    lableAction->setFrame(QRectF(5, line->frame().bottom(), 100, 20));
    imageButton->setFrame(QRectF(W - 15, line->frame().bottom() + 2, 10, 10));
}

void OrderDetailCell::webViewDidFinishLoad()
{
    vie->setFrame(QRectF(5, lableTime->frame().bottom(), Kit::Screen::width() - 10, vie->fittingHeight()));
    placeBelowContent();
    // Empty until the owner sets it, and calling an empty std::function throws.
    if (WebViewHeightFit)
        WebViewHeightFit();
}

double OrderDetailCell::getWebViewHeight() const
{
    return vie->frame().height();
}

OrderDetailCell *OrderDetailCell::cardInTable(Kit::TableView *tableView, int section)
{
    if (!tableView)
        return nullptr;
    auto *card = qobject_cast<OrderDetailCell *>(tableView->cellForRowAtIndexPath(Kit::IndexPath { section, 0 }));
    // The tag must match the section: for section 3 only a card tagged 11003 counts, and any other
    // cell gives null.
    return card && card->tag() == kTagBase + section ? card : nullptr;
}
