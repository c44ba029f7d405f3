/*
 * Supplies the look of the tab bar as functions of a button index and the screen size, keeping no
 * state besides constant tables. The width is shared out in equal columns, and the insets are
 * picked by exact screen height.
 */
#include "App/TabBarLayout.h"

#include "Kit/Font.h"

const QStringList &TabBarLayout::homeBtnNameArray()
{
    static const QStringList names { QStringLiteral("首页"), QStringLiteral("广场"),
                                     QStringLiteral("玩赚"), QStringLiteral("购物车"),
                                     QStringLiteral("我的") };
    return names;
}

QFont TabBarLayout::titleFont()
{
    return Kit::boldSystemFont(10);
}

QString TabBarLayout::pageName(int index)
{
    static const char *const names[tabCount]
        = { "FirstPage", "PlayGroundView", "PlayAndEarnView", "MyShoppingCartView", "Mine" };
    // An index outside 0 to 4 gives an empty name instead of reading past the table.
    return index >= 0 && index < tabCount ? QString::fromLatin1(names[index]) : QString();
}

QString TabBarLayout::normalImage(int index)
{
    return QStringLiteral("xx_tabbar_n%1").arg(index);
}

QString TabBarLayout::selectedImage(int index)
{
    return QStringLiteral("xx_tabbar_s%1").arg(index);
}

QRectF TabBarLayout::buttonFrame(int index, double screenWidth, double screenHeight)
{
    const double w = hWidth(screenWidth);
    // On a 375 by 667 screen each button is 75 wide, so index 2 starts at x 150 and y 618.
    return QRectF(index * w, m_height(screenHeight), w, barHeight);
}

Kit::EdgeInsets TabBarLayout::imageInsets(double screenHeight)
{
    if (screenHeight == 736)
        return Kit::EdgeInsetsMake(-15, 25, 0, 20);
    return Kit::EdgeInsetsMake(-15, 20, 0, 10);
}

Kit::EdgeInsets TabBarLayout::titleInsets(int index, double screenHeight)
{
    // The cart's title has three characters where the others have two, so it gets its own insets.
    const bool cart = index == Cart;
    if (screenHeight == 667)
        return cart ? Kit::EdgeInsetsMake(0, -18, -30, 7) : Kit::EdgeInsetsMake(0, -20, -30, 5);
    if (screenHeight == 736)
        return cart ? Kit::EdgeInsetsMake(0, -18, -30, 8) : Kit::EdgeInsetsMake(0, -20, -30, 10);
    return cart ? Kit::EdgeInsetsMake(0, -22, -30, -2) : Kit::EdgeInsetsMake(0, -24, -30, 0);
}
