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

// The message card: title, date (month and day), an optional picture, the HTML content
// (1 point high until it has loaded, then fitted) and an optional action line with an arrow.
// Built for one message, never reused. Its owner tags it 11000 plus its section and sets
// WebViewHeightFit, which runs once per content load, to recompute the row heights.
class ContentCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    static constexpr int kTagBase = 11000;

    explicit ContentCell(const OrderMessageFromPush &record);

    // The content's current height: 0 without content.
    double getWebViewHeight() const;
    // The card of a section among the table's views, and its content height (0 when the card
    // does not exist).
    static ContentCell *cardInTable(Kit::TableView *tableView, int section);
    static double getWebViewHeight(Kit::TableView *tableView, int section);

    // The content has loaded: the card lays itself out again and calls WebViewHeightFit.
    void webViewDidFinishLoad();

    Kit::Label *lableTitle = nullptr;
    MessageContentView *lableContent = nullptr;
    Kit::Label *lableTime = nullptr;
    Kit::ImageView *imageContent = nullptr;
    Kit::Label *lableAction = nullptr;
    Kit::ImageView *imageButton = nullptr;
    Kit::View *line = nullptr;
    OrderMessageFromPush message;
    std::function<void()> WebViewHeightFit;

private:
    // The rule and the action line under the given bottom edge.
    void placeBelow(double bottom);
};
