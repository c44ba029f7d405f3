/*
 * Keeps the order to be sent and answers each tap with a Step that the caller must carry out.
 */
#include "Search/GoodsListSort.h"

GoodsListSort::Step GoodsListSort::tapTab(int tag)
{
    Step step;
    if (tag >= Overall && tag <= Price) {
        selectedTab = tag;
        step.moveUnderline = true;
    }
    // This must be set before menuReset runs: an entry reported during the reset then changes only
    // the title in chooseEntry() and leaves Sort alone.
    isSelectFiltrate = true;
    switch (tag) {
    case Overall:
        // The order in force stays until an entry of the drop-down is chosen.
        isSelectFiltrate = false;
        PriceIsHigh = false;
        step.toggleMenu = true;
        break;
    case Sales:
        if (menuReset)
            menuReset();
        Sort = 1;
        step.reload = true;
        break;
    case Price:
        if (menuReset)
            menuReset();
        // Repeated taps give 3, 4, 3 and so on; a tap on Overall makes the next one 3 again.
        if (!PriceIsHigh) {
            Sort = 3;
            priceImage = QStringLiteral("ico_down_pressed");
        } else {
            Sort = 4;
            priceImage = QStringLiteral("ico_up_pressed");
        }
        PriceIsHigh = !PriceIsHigh;
        step.reload = true;
        break;
    case Filter:
        if (menuReset)
            menuReset();
        step.openFilter = true;
        break;
    default:
        break;
    }
    return step;
}

bool GoodsListSort::chooseEntry(const PullDownMenuModel &entry)
{
    firstTabTitle = entry.KeyWord;
    if (isSelectFiltrate)
        return false;
    Sort = entry.Sort.toInt();
    return true;
}
