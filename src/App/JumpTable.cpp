/*
 * Maps a Typeid to a tab, testing the open range up to 5, negatives included, before single
 * values.
 */
#include "App/JumpTable.h"

#include "App/TabBarLayout.h"

int JumpTable::tabIndexFor(int typeId)
{
    if (typeId <= 5)
        return TabBarLayout::Mine;
    switch (typeId) {
    case 6:
        return TabBarLayout::Home;
    case 7:
    case 8:
        return TabBarLayout::Cart;
    default:
        return -1;
    }
}
