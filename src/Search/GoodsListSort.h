#pragma once

#include "Search/Models/PullDownMenuModel.h"

#include <functional>

// The sort tabs of the goods list (综合 with its drop-down, 销量, 价格, 筛选) as a state
// machine: what a tap or a drop-down choice does to the order sent, and whether it reloads.
class GoodsListSort
{
public:
    enum Tag { Overall = 100, Sales = 101, Price = 102, Filter = 103 };

    struct Step
    {
        bool reload = false;        // load again from the first page
        bool toggleMenu = false;    // open the drop-down, or close it when open
        bool openFilter = false;    // slide the filter panel in
        bool moveUnderline = false; // the underline goes under the tapped tab
    };

    // The drop-down's reset: unticks its entries and reports the first through chooseEntry.
    std::function<void()> menuReset;

    Step tapTab(int tag);
    // A drop-down report; true when the list loads again with the entry's order.
    bool chooseEntry(const PullDownMenuModel &entry);

    int Sort = 0;
    bool PriceIsHigh = false;
    bool isSelectFiltrate = false;
    int selectedTab = Overall;
    QString firstTabTitle = QStringLiteral("综合");
    // The 价格 tab's selected image after the last tap on it.
    QString priceImage;
};
