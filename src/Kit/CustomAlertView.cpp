/*
 * Lays a dimmed view over the screen with a centred box in it, which holds the caller's body above
 * a row of equal buttons. show() builds the views, enters the dialog in a shared list and fades it
 * in, so body and titles have to be set before it. A tap goes through buttonTapped() to the
 * listeners, and close() fades the dialog out before it leaves the list and is disposed of.
 * m_shown and m_closing turn a repeated show() or close() into nothing.
 */
#include "Kit/CustomAlertView.h"

#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Overlay.h"
#include "Kit/Screen.h"

namespace Kit {

namespace {

constexpr double customAlertButtonHeight = 50;

// Weak pointers, so that a dialog destroyed without close() leaves a null entry, which
// visibleDialogs() skips, and not a dangling one.
QList<QPointer<CustomAlertView>> &shownDialogs()
{
    static QList<QPointer<CustomAlertView>> list;
    return list;
}

QPixmap customAlertSolid(const QColor &color)
{
    QPixmap p(4, 4);
    p.fill(color);
    return p;
}

} // namespace

CustomAlertView::CustomAlertView()
    : View(QRectF())
{
}

CustomAlertView::~CustomAlertView() = default;

// Passing the current view again keeps it; another view, or null, deletes the old body. With no
// body, build() uses an area of 300 by 150.
void CustomAlertView::setContainerView(View *view)
{
    if (m_container && m_container != view)
        delete m_container.data();
    m_container = view;
    if (view)
        view->setParent(this);
}

void CustomAlertView::setButtonTitles(const QStringList &titles)
{
    m_buttonTitles = titles;
}

// A dialog that is fading out is still in the list but no longer counts as visible.
QList<CustomAlertView *> CustomAlertView::visibleDialogs()
{
    QList<CustomAlertView *> list;
    for (const QPointer<CustomAlertView> &d : shownDialogs()) {
        if (d && !d->m_closing)
            list.append(d);
    }
    return list;
}

void CustomAlertView::build()
{
    const QRectF screen = Screen::bounds();
    setBackgroundColor(RGBColor(0, 0, 0, 0.4));
    const QSizeF body = m_container ? m_container->frame().size() : QSizeF(300, 150);
    const double width = body.width();
    const int n = int(m_buttonTitles.size());
    // A body of 220 by 150 with one button gives a box of 220 by 200, placed at (50, 184) on a 320
    // by 568 screen.
    const double height = body.height() + (n > 0 ? customAlertButtonHeight : 0);

    m_box = new View(QRectF((screen.width() - width) / 2, (screen.height() - height) / 2, width, height), this);
    m_box->setBackgroundColor(RGBColor(242, 242, 242));
    m_box->setCornerRadius(7);
    m_box->setClipsToBounds(true);
    if (m_container) {
        m_box->addSubview(m_container);
        // Only the size of the body's frame counts; its origin is replaced by the box's corner.
        m_container->setFrame(QRectF(QPointF(0, 0), body));
    }
    m_buttons.clear();
    const QColor lineColor = RGBColor(198, 198, 198);
    auto *line = new View(QRectF(0, body.height(), width, 0.5), m_box);
    line->setBackgroundColor(lineColor);
    line->setHidden(n == 0);
    for (int i = 0; i < n; ++i) {
        // Two titles in a box 220 wide give buttons of 110 at x 0 and 110.
        const double w = width / n;
        auto *button = new Button(QRectF(i * w, body.height(), w, customAlertButtonHeight), m_box);
        button->setTitle(m_buttonTitles.at(i));
        button->setTitleColor(RGBColor(0, 128, 255));
        button->titleLabel()->setFont(boldSystemFont(14));
        button->setBackgroundImage(customAlertSolid(RGBColor(224, 224, 228)), ControlState::Highlighted);
        button->setTag(i);
        button->addTarget(this, [this, i] { buttonTapped(i); });
        m_buttons.append(button);
        if (i > 0) {
            auto *divider = new View(QRectF(i * w, body.height(), 0.5, customAlertButtonHeight), m_box);
            divider->setBackgroundColor(lineColor);
        }
    }
}

void CustomAlertView::show()
{
    if (m_shown)
        return;
    m_shown = true;
    build();
    shownDialogs().append(this);
    Overlay::present(this, Screen::bounds());
    // Transparent before the animation starts, so that the fade runs from 0 to 1.
    setAlpha(0);
    animate(0.2, [this] { setAlpha(1); });
}

void CustomAlertView::buttonTapped(int index)
{
    if (m_closing)
        return;
    // A listener may delete the dialog, so each step after the delegate's call checks this pointer
    // first.
    QPointer<CustomAlertView> self(this);
    CustomAlertViewDelegate *d = delegate();
    // Noted before the calls: a listener that unsets itself while it runs still counts, and the
    // dialog does not close on its own.
    const bool heard = d || onButtonTouchUpInside;
    if (d)
        d->dialogButtonTouchUpInside(this, index);
    if (self && onButtonTouchUpInside)
        onButtonTouchUpInside(this, index);
    if (self && !heard)
        close();
}

void CustomAlertView::close()
{
    if (m_closing)
        return;
    m_closing = true;
    setUserInteractionEnabled(false);
    auto finish = [this](bool) {
        shownDialogs().removeAll(this);
        if (parentWidget())
            removeFromSuperview();
        else
            deleteLater();
    };
    // A dialog that was never shown has nothing to fade and is disposed of at once.
    if (!m_shown) {
        finish(true);
        return;
    }
    animate(0.2, [this] { setAlpha(0); }, finish);
}

} // namespace Kit
