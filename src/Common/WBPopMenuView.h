#pragma once

#include "Kit/View.h"

#include <QList>
#include <QPointer>
#include <functional>

// One row of the pop-up "more" menu: its text and the name of its picture.
struct WBPopMenuItem
{
    QString title;
    QString image;
};

// The pop-up "more" menu: rows on a dark grey list growing out of its top-right corner under a
// small triangle, over a backdrop of black at 10 %. The customer-service row "联系客服" shows a
// red dot while unread chat messages wait ("LiXianCount" above 0). Shown and hidden through
// showMenu()/hideMenu(): a second show first hides the menu on screen.
class WBPopMenuView : public Kit::View
{
    Q_OBJECT

public:
    using Action = std::function<void(int index)>;

    WBPopMenuView(const QRectF &frame, double menuWidth, const QList<WBPopMenuItem> &items,
                  Action action);

    // The menu over the root view, a third of the screen wide in the pages that use it.
    static WBPopMenuView *showMenu(double menuWidth, const QList<WBPopMenuItem> &items,
                                   Action action);
    static void hideMenu();
    static WBPopMenuView *currentMenu();

    double menuWidth = 0;
    QList<WBPopMenuItem> menuItem;
    Action action;

    // The list of rows (its frame at full size).
    Kit::View *tableView() const { return m_list; }
    QRectF listFrame() const;
    Kit::View *rowAt(int index) const { return m_rows.value(index); }
    // The red dot of a row, or null.
    Kit::View *dotOfRow(int index) const;

    static constexpr double kRowHeight = 40;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void choose(int index);
    void appear();
    void disappear();

    Kit::View *m_list = nullptr;
    QList<Kit::View *> m_rows;
    QList<QPointer<Kit::View>> m_dots;
    bool m_hiding = false;
};
