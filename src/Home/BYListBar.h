#pragma once

#include "Kit/ScrollView.h"

#include <QPointer>
#include <QStringList>
#include <functional>

namespace Kit {
class Button;
class View;
} // namespace Kit

// The category title bar: titles side by side, the chosen one white on a red-orange highlight
// that slides to it, and a scroll that keeps it in view. The page hears of each change of choice.
class BYListBar : public Kit::ScrollView
{
    Q_OBJECT

public:
    explicit BYListBar(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    // Sets the titles; only the first call builds the bar (later calls keep its buttons).
    void setVisibleItemList(const QStringList &list);
    void setListBarItemClickBlock(std::function<void(const QString &title, int index)> block)
    {
        listBarItemClickBlock = std::move(block);
    }
    // true: the next title; false: the one before. Nothing happens at the ends.
    void itemClickNext(bool next);
    void itemClickByScrollerWithIndex(int index);
    void itemClick(Kit::Button *button);
    void switchPositionWithItemName(const QString &title, int index);
    void removeItemWithTitle(const QString &title);
    int findIndexOfListsWithTitle(const QString &title) const;
    void resetFrame();
    void makeItemWithTitle(const QString &title, int btnIndex);
    // The title's width in the bar's font.
    double titleWidth(const QString &title) const;

    // The index of the chosen button in btnLists; -1 when none.
    int selectedIndex() const;

    QStringList visibleItemList;
    QList<Kit::Button *> btnLists;
    QPointer<Kit::Button> btnSelect;
    Kit::View *btnBackView = nullptr;
    double maxWidth = 0;
    std::function<void(const QString &title, int index)> listBarItemClickBlock;

private:
    void adjustScroll();
};
