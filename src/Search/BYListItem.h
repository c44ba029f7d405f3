#pragma once

#include "Kit/View.h"
#include "Search/SortBarRules.h"

#include <QList>
#include <functional>

namespace Kit {
class Button;
}
class ButtonWithPic;

// The sort bar above goods result lists: "综合", "价格", "利润", "销量". A tap marks the button
// and reports (sort index, price up) through sortButtonClicked.
class BYListItem : public Kit::View
{
    Q_OBJECT

public:
    explicit BYListItem(const QRectF &frame, QWidget *parent = nullptr);

    void setSortButtonClicked(std::function<void(int index, bool priceUp)> block);
    void btnClicked(Kit::Button *button);

    QList<Kit::Button *> arrayItem;
    Kit::Button *btnZH = nullptr;
    ButtonWithPic *priceButton = nullptr;
    std::function<void(int index, bool priceUp)> sortButtonClicked;

private:
    SortBarRules::State m_state;
};
