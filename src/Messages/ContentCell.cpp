/*
 * Lays out one pushed message as a card, from top to bottom: title, time, optional picture,
 * optional HTML text, a separating line and an optional action row. The constructor places
 * everything with a provisional text height; when the text has loaded, webViewDidFinishLoad
 * measures it, moves the lower parts and tells the owner through WebViewHeightFit. The static
 * functions let a table look up a card's text height by section.
 */
#include "Messages/ContentCell.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Messages/MessageCardRules.h"
#include "Messages/MessageContentView.h"

namespace {
const QColor kCardGrey(116, 116, 116);
}

ContentCell::ContentCell(const OrderMessageFromPush &record)
    : Kit::TableViewCell(Kit::TableViewCellStyle::Default, QString())
    , message(record)
{
    const double W = Kit::Screen::width();
    setCornerRadius(10);
    setClipsToBounds(true);
    Kit::View *content = contentView();

    lableTitle = new Kit::Label(QRectF(5, 5, W - 10, 20));
    lableTitle->setFont(Kit::systemFont(15));
    lableTitle->setText(message.title);
    content->addSubview(lableTitle);

    lableTime = new Kit::Label(QRectF(5, 25, W - 10, 20));
    lableTime->setFont(Kit::systemFont(13));
    lableTime->setTextColor(kCardGrey);
    lableTime->setText(MessageCardRules::dateText(message.timestamp));
    content->addSubview(lableTime);

    line = new Kit::View();
    line->setBackgroundColor(QColor(240, 240, 240));
    content->addSubview(line);

    // The running bottom edge, 45 at first (25 plus 20); each optional part that exists starts
    // there and pushes it down, so a missing one leaves no gap.
    double anchor = lableTime->frame().bottom();
    if (!ShareMethod::isEmpty(message.imgurl)) {
        imageContent = new Kit::ImageView(QRectF(5, anchor, W - 10, MessageCardRules::pictureHeight(W)));
        imageContent->setImageWithURL(QUrl(message.imgurl));
        content->addSubview(imageContent);
        anchor = imageContent->frame().bottom();
    }
    if (!ShareMethod::isEmpty(message.content)) {
        // The height of 1 only holds the place until the loaded text can be measured.
        lableContent = new MessageContentView(QRectF(5, anchor, W - 10, 1));
        lableContent->setBaseFontSize(15);
        lableContent->setUserInteractionEnabled(false);
        // Set before the load starts, so that a finish reported during the load call is not
        // missed.
        lableContent->finished = [this] { webViewDidFinishLoad(); };
        content->addSubview(lableContent);
        lableContent->loadHTMLString(message.content);
        anchor = lableContent->frame().bottom();
    }
    placeBelow(anchor);
}

// Runs at construction and again after the text is measured, so it must be repeatable: views are
// created once and afterwards only moved. With a bottom of 145 the line lies at 147, the action
// text at 148 and the arrow at 150.
void ContentCell::placeBelow(double bottom)
{
    const double W = Kit::Screen::width();
    line->setFrame(QRectF(5, bottom + 2, W - 10, 1));
    if (ShareMethod::isEmpty(message.action))
        return;
    if (!lableAction) {
        lableAction = new Kit::Label();
        lableAction->setFont(Kit::systemFont(13));
        lableAction->setTextColor(kCardGrey);
        lableAction->setText(message.action);
        contentView()->addSubview(lableAction);
        imageButton = new Kit::ImageView();
        imageButton->setImageNamed(QStringLiteral("xx_go_h"));
        contentView()->addSubview(imageButton);
    }
    lableAction->setFrame(QRectF(5, line->frame().bottom(), 100, 20));
    imageButton->setFrame(QRectF(W - 15, line->frame().bottom() + 2, 10, 10));
}

void ContentCell::webViewDidFinishLoad()
{
    if (!lableContent)
        return;
    // Worked out again from the views themselves, by the same rule as in the constructor: below
    // the picture if there is one, otherwise below the time.
    const double anchor = imageContent ? imageContent->frame().bottom() : lableTime->frame().bottom();
    const double fitted = lableContent->fittingHeight();
    lableContent->setFrame(QRectF(5, anchor, Kit::Screen::width() - 10, fitted));
    placeBelow(lableContent->frame().bottom());
    // Called last, when the new frames are in place, so a listener that asks for getWebViewHeight
    // gets the fitted value.
    if (WebViewHeightFit)
        WebViewHeightFit();
}

double ContentCell::getWebViewHeight() const
{
    return lableContent ? lableContent->frame().height() : 0;
}

ContentCell *ContentCell::cardInTable(Kit::TableView *tableView, int section)
{
    // The table's own index of its cells: a search by tag through every view of the table
    // would cost a walk over all cards for each row height.
    if (!tableView)
        return nullptr;
    // Each card is row 0 of its own section. The tag must match the section as well, otherwise the
    // cell is treated as not found and the height lookup gives 0.
    auto *card = qobject_cast<ContentCell *>(tableView->cellForRowAtIndexPath(Kit::IndexPath { section, 0 }));
    return card && card->tag() == kTagBase + section ? card : nullptr;
}

double ContentCell::getWebViewHeight(Kit::TableView *tableView, int section)
{
    const ContentCell *card = cardInTable(tableView, section);
    return card ? card->getWebViewHeight() : 0;
}
