#pragma once

#include "Kit/EdgeInsets.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

// The five-button tab bar: titles, tags, page tags, logged page names, images, colours and the
// geometry for a screen size.
class TabBarLayout
{
public:
    static constexpr int tabCount = 5;
    static constexpr double barHeight = 49;
    static constexpr int firstButtonTag = 100;
    static constexpr int firstPageTag = 1000001;
    enum Tab { Home = 0, Plaza = 1, PlayAndEarn = 2, Cart = 3, Mine = 4 };

    static const QStringList &homeBtnNameArray();
    static int buttonTag(int index) { return firstButtonTag + index; }
    static int pageTag(int index) { return firstPageTag + index; }
    static bool isPageTag(int tag) { return tag >= firstPageTag && tag < firstPageTag + tabCount; }
    // "FirstPage", "PlayGroundView", "PlayAndEarnView", "MyShoppingCartView", "Mine".
    static QString pageName(int index);
    static QString normalImage(int index); // "xx_tabbar_n%d"
    static QString selectedImage(int index); // "xx_tabbar_s%d"
    static QColor normalTitleColor() { return QColor(116, 116, 116); }
    static QColor selectedTitleColor() { return QColor(255, 61, 0); }
    static QColor buttonBackground() { return QColor(247, 247, 247); }
    static QFont titleFont();

    // The top edge of the bar (and the height of every tab page): the screen height less 49.
    static double m_height(double screenHeight) { return screenHeight - barHeight; }
    static double hWidth(double screenWidth) { return screenWidth / tabCount; }
    static QRectF buttonFrame(int index, double screenWidth, double screenHeight);
    // The red dot on the last button.
    static QRectF noticeFrame(double screenWidth)
    {
        return QRectF(hWidth(screenWidth) - 20, 5, 8, 8);
    }

    // Insets by screen height: 667, 736, and the rest as 480 and 568.
    static Kit::EdgeInsets imageInsets(double screenHeight);
    static Kit::EdgeInsets titleInsets(int index, double screenHeight);
};
