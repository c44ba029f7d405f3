#pragma once

#include "Kit/TableViewCell.h"
#include "Messages/OrderMessageFromPush.h"

#include <functional>

class MessageContentView;
namespace Kit {
class ImageView;
class Label;
class TableView;
class View;
} // namespace Kit

// The card of the order and account messages: bold title, date (month and day), the HTML
// content (always made, 1 point high until it has loaded, then fitted; an empty text is an
// empty page) and the action line with its arrow, even when the action is empty. Reusable:
// setMessageContent() refills it for another message. Its owner tags it 11000 plus its section
// and sets WebViewHeightFit, which runs after every load, to recompute the row heights.
class OrderDetailCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    static constexpr int kTagBase = 11000;

    OrderDetailCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier,
                    const OrderMessageFromPush &record);
    // A card without reuse identifier.
    explicit OrderDetailCell(const OrderMessageFromPush &record);

    void setMessageContent(const OrderMessageFromPush &record);
    double getWebViewHeight() const;
    // The card of a section among the table's cells (null when it has none).
    static OrderDetailCell *cardInTable(Kit::TableView *tableView, int section);

    void webViewDidFinishLoad();

    Kit::Label *lableTitle = nullptr;
    MessageContentView *vie = nullptr;
    Kit::Label *lableTime = nullptr;
    Kit::Label *lableAction = nullptr;
    Kit::ImageView *imageButton = nullptr;
    Kit::View *line = nullptr;
    OrderMessageFromPush message;
    std::function<void()> WebViewHeightFit;

private:
    void placeBelowContent();
};
