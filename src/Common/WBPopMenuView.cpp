/*
 * Lays a menu over the root view and reports the tapped row's index to a callback. showMenu()
 * builds the rows, registers the menu in s_menu and starts the growing animation. A tap on a row
 * runs the callback and then closes the menu; a release elsewhere closes it without the callback.
 * Both ways end in disappear(), which shrinks the list and then removes the view. A menu
 * constructed directly is not in s_menu and closes itself.
 */
#include "Common/WBPopMenuView.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/UserDefaults.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kMenuGrey = Kit::RGBColor(66, 66, 66);
QPointer<WBPopMenuView> s_menu;
} // namespace

WBPopMenuView::WBPopMenuView(const QRectF &frame, double width, const QList<WBPopMenuItem> &items,
                             Action chosen)
    : Kit::View(frame)
    , menuWidth(width)
    , menuItem(items)
    , action(std::move(chosen))
{
    setBackgroundColor(kMenuGrey);
    const double screenW = Kit::Screen::width();
    // Read once while the rows are built: a count that changes while the menu is open does not
    // alter the dot.
    const bool unread = Kit::UserDefaults::standardUserDefaults().integerForKey(
                            QStringLiteral("LiXianCount"))
        > 0;
    // Starts as a point at the list's top-right corner; appear() grows it.
    m_list = new Kit::View(listFrame());
    m_list->setBackgroundColor(kMenuGrey);
    m_list->setCornerRadius(10);
    m_list->setClipsToBounds(true);
    addSubview(m_list);
    for (int i = 0; i < menuItem.size(); ++i) {
        const WBPopMenuItem &item = menuItem.at(i);
        auto *row = new Kit::Button(QRectF(0, i * kRowHeight, menuWidth, kRowHeight));
        row->setBackgroundColor(kMenuGrey);
        row->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        row->setContentEdgeInsets({ 0, 12, 0, 0 });
        row->setImage(item.image);
        row->setTitle(item.title);
        row->setTitleColor(Qt::white);
        row->setTitleEdgeInsets({ 0, 8, 0, -8 });
        row->titleLabel()->setFont(Kit::systemFont(15));
        row->addTarget(this, [this, i] { choose(i); });
        m_list->addSubview(row);
        m_rows << row;
        QPointer<Kit::View> dot;
        if (item.title == QStringLiteral("联系客服")) {
            // The x follows the screen, not menuWidth: on a screen 375 points wide it is 375 / 3 -
            // 16 = 109, which is 16 points inside the right edge of a row 125 points wide.
            dot = new Kit::View(QRectF(screenW / 3 - 16, 11, 6, 6));
            dot->setBackgroundColor(Qt::red);
            dot->setCornerRadius(3);
            dot->setClipsToBounds(true);
            dot->setHidden(!unread);
            row->addSubview(dot);
        }
        // Rows without a dot add a null entry, so that m_dots keeps the same indexes as m_rows.
        m_dots << dot;
    }
}

QRectF WBPopMenuView::listFrame() const
{
    // Top-right corner 5 points left of the screen's edge, 70 points down.
    const double right = Kit::Screen::width() - 5;
    return QRectF(right - menuWidth, 70, menuWidth, 3 * kRowHeight);
}

Kit::View *WBPopMenuView::dotOfRow(int index) const { return m_dots.value(index); }

WBPopMenuView *WBPopMenuView::showMenu(double width, const QList<WBPopMenuItem> &items,
                                       Action chosen)
{
    hideMenu();
    Kit::View *root = ShareMethod::getRootView();
    if (!root)
        return nullptr;
    auto *menu = new WBPopMenuView(root->bounds(), width, items, std::move(chosen));
    // The service's backdrop replaces the view's own grey.
    menu->setBackgroundColor(Kit::RGBColor(0, 0, 0, 0.1));
    root->addSubview(menu);
    s_menu = menu;
    menu->appear();
    return menu;
}

void WBPopMenuView::hideMenu()
{
    // s_menu is cleared at once and not at the end of the shrinking, so currentMenu() is already
    // null while the old list is still visible, and showMenu() can register the next menu.
    if (s_menu)
        s_menu->disappear();
    s_menu = nullptr;
}

WBPopMenuView *WBPopMenuView::currentMenu() { return s_menu; }

void WBPopMenuView::appear()
{
    const QRectF full = listFrame();
    m_list->setFrame(QRectF(full.topRight(), QSizeF(0, 0)));
    Kit::animate(0.3, [this, full] { m_list->setFrame(full); });
}

void WBPopMenuView::disappear()
{
    if (m_hiding)
        return;
    m_hiding = true;
    const QRectF corner(listFrame().topRight(), QSizeF(0, 0));
    QPointer<WBPopMenuView> self(this);
    Kit::animate(
        0.15, [this, corner] { m_list->setFrame(corner); },
        [self](bool) {
            // The menu may be destroyed with its parent before the animation ends, hence the weak
            // pointer.
            if (self)
                self->removeFromSuperview();
        });
}

void WBPopMenuView::choose(int index)
{
    // The rows are still there while the list shrinks; the flag keeps a second tap from running
    // the callback again.
    if (m_hiding)
        return;
    if (action)
        action(index);
    // The callback may have shown another menu. s_menu then points to that one and hideMenu()
    // would close it, so this menu closes only itself.
    if (s_menu == this)
        hideMenu();
    else
        disappear();
}

// Accepting the press keeps it from the views below and lets the matching release arrive here.
void WBPopMenuView::mousePressEvent(QMouseEvent *event) { event->accept(); }

void WBPopMenuView::mouseReleaseEvent(QMouseEvent *event)
{
    // A touch outside the rows closes the menu.
    event->accept();
    if (s_menu == this)
        hideMenu();
    else
        disappear();
}

void WBPopMenuView::paintEvent(QPaintEvent *event)
{
    Kit::View::paintEvent(event);
    const double w = Kit::Screen::width();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    // The base lies on y 70, where the list begins. On a screen 375 points wide the tip is at x
    // 350 and the base runs from 340 to 360, inside the list's right edge at 370.
    triangle.moveTo(w - 25, 60);
    triangle.lineTo(w - 35, 70);
    triangle.lineTo(w - 15, 70);
    triangle.closeSubpath();
    p.setPen(kMenuGrey);
    p.fillPath(triangle, kMenuGrey);
    p.drawPath(triangle);
}
