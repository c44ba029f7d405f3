/*
 * Shows one menu at a time over the whole screen, growing out of an anchor point and shrinking
 * back into it. showMenu() builds a list of rows and showContent() takes a ready view; both go
 * through open(). A tap on a row reaches choose(), a tap elsewhere on the overlay reaches close(),
 * and the menu deletes itself once the shrinking is done. While the size changes, paintEvent()
 * draws a snapshot in place of the hidden content.
 */
#include "Kit/PopMenu.h"

#include "Kit/Animation.h"
#include "Kit/ClockAnimation.h"
#include "Kit/Font.h"
#include "Kit/Image.h"
#include "Kit/Overlay.h"
#include "Kit/Screen.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace Kit {

// Set by open() and cleared as soon as that menu starts to close, so a shrinking menu no longer
// counts as the current one.
static QPointer<PopMenu> s_current;

// The rows of a menu made by showMenu, with the arrow above them.
class PopMenuList : public View
{
public:
    PopMenuList(const QList<PopMenuItem> &items, const QRectF &frame)
        : View(frame)
        , m_items(items)
    {
    }
    static constexpr double arrow = 10;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor grey(66, 66, 66);
        const double w = frame().width();
        // The arrow's tip 20 points left of the list's right edge.
        QPainterPath tip;
        tip.moveTo(w - 20, 0);
        tip.lineTo(w - 30, arrow);
        tip.lineTo(w - 10, arrow);
        tip.closeSubpath();
        p.fillPath(tip, grey);
        QPainterPath body;
        body.addRoundedRect(QRectF(0, arrow, w, frame().height() - arrow), 10, 10);
        p.fillPath(body, grey);
        p.setClipPath(body);
        p.setFont(systemFont(15));
        for (int i = 0; i < m_items.size(); ++i) {
            const QRectF row(0, arrow + i * PopMenu::rowHeight, w, PopMenu::rowHeight);
            double x = 15;
            const QPixmap image = Image::named(m_items.at(i).image);
            if (!image.isNull()) {
                // The picture is fitted into 20 x 20 with its proportions kept: 40 x 20 becomes 20
                // x 10, centred in the row's height.
                const QSizeF s = Image::size(image).scaled(QSizeF(20, 20), Qt::KeepAspectRatio);
                p.drawPixmap(QRectF(QPointF(x, row.center().y() - s.height() / 2), s), image,
                             QRectF(image.rect()));
                x += 30;
            }
            p.setPen(Qt::white);
            // Text starts at 15, or at 45 after a picture.
            p.drawText(row.adjusted(x, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       m_items.at(i).title);
            if (i > 0) {
                p.setPen(QPen(QColor(90, 90, 90), 0.5));
                p.drawLine(QPointF(10, row.top()), QPointF(w - 10, row.top()));
            }
        }
    }
    // Accepting the press brings the release here too; passed on to the menu, it would close it
    // without a choice.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const double y = event->position().y() - arrow;
        // The arrow's strip is tested apart because int() cuts toward zero and would turn a small
        // negative value into row 0.
        const int index = y < 0 ? -1 : int(y / PopMenu::rowHeight);
        if (index >= 0 && index < m_items.size()) {
            // The PopMenu constructor makes itself the parent of its content, so the cast finds
            // the menu that owns this list.
            if (auto *menu = qobject_cast<PopMenu *>(parentWidget()))
                menu->choose(index);
        }
    }

private:
    QList<PopMenuItem> m_items;
};

PopMenu::PopMenu(View *content, const QPointF &anchor)
    : View(Screen::bounds())
    , m_content(content)
    , m_anchor(anchor)
{
    // The menu now owns the content, which is destroyed with it. Reparenting a widget hides it,
    // hence the show().
    content->setParent(this);
    content->show();
}

PopMenu *PopMenu::current()
{
    return s_current && !s_current->m_closing ? s_current.data() : nullptr;
}

PopMenu *PopMenu::showMenu(const QPointF &anchor, double width, const QList<PopMenuItem> &items,
                           QObject *context, std::function<void(int)> action)
{
    const double h = PopMenuList::arrow + rowHeight * items.size();
    // The anchor is the list's top right corner: anchor x 300 and width 120 give a list from 180
    // to 300, with the arrow's tip at 280.
    auto *list = new PopMenuList(items, QRectF(anchor.x() - width, anchor.y(), width, h));
    auto *menu = new PopMenu(list, anchor);
    menu->m_context = context;
    menu->m_hasContext = context != nullptr;
    menu->m_action = std::move(action);
    menu->open();
    return menu;
}

PopMenu *PopMenu::showContent(View *content, const QPointF &anchor)
{
    auto *menu = new PopMenu(content, anchor);
    menu->open();
    return menu;
}

void PopMenu::hide()
{
    if (s_current)
        s_current->close();
}

QRectF PopMenu::rowRect(int index) const
{
    if (!m_content)
        return {};
    const QRectF f = m_content->frame();
    return QRectF(f.x(), f.y() + PopMenuList::arrow + index * rowHeight, f.width(), rowHeight);
}

void PopMenu::open()
{
    // The old menu closes before s_current is replaced; it shrinks away on its own while the new
    // one grows.
    if (s_current && s_current != this)
        s_current->close();
    s_current = this;
    Overlay::present(this, Screen::bounds());
    // The picture is taken once here and scaled for each frame, so the content itself is not laid
    // out at odd sizes.
    m_snapshot = m_content->grab();
    m_content->QWidget::hide();
    runScale(0, 1, showSeconds, [this] {
        // Without a snapshot, paintEvent() draws only the dimmed background and leaves the rest to
        // the content.
        m_snapshot = QPixmap();
        if (m_content && !m_closing)
            m_content->QWidget::setVisible(!m_content->isHidden());
    });
}

void PopMenu::close()
{
    if (m_closing)
        return;
    m_closing = true;
    if (s_current == this)
        s_current = nullptr;
    if (m_content) {
        m_snapshot = m_content->grab();
        m_content->QWidget::hide();
    }
    // Starts from the current scale, so a menu closed while still growing at 0.6 shrinks from 0.6
    // without a jump. The deletion is deferred because close() can run inside the menu's own mouse
    // handler.
    runScale(m_scale, 0, hideSeconds, [this] { deleteLater(); });
}

void PopMenu::runScale(double from, double to, double seconds, std::function<void()> done)
{
    // An animation stopped midway does not emit finished, so the interrupted run's done is not
    // called.
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
        m_animation = nullptr;
    }
    if (animationsFinishAtOnce()) {
        m_scale = to;
        update();
        // In this mode done runs before runScale() returns, so callers must have their state set
        // beforehand.
        done();
        return;
    }
    m_scale = from;
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(from);
    m_animation->setEndValue(to);
    m_animation->setDuration(int(seconds * 1000));
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_scale = v.toDouble();
        update();
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this, done] {
        // The animation deletes itself after stopping, so the pointer is dropped before done can
        // start another run.
        m_animation = nullptr;
        done();
    });
    playOnClock(m_animation, QAbstractAnimation::DeleteWhenStopped);
}

void PopMenu::choose(int index)
{
    // A second tap while the menu shrinks is not a second choice.
    if (m_closing)
        return;
    // The action and the context's state are taken before close(), and the action runs after it,
    // so an action may open a new menu without this one being current any more.
    auto action = m_action;
    const bool live = !m_hasContext || m_context;
    close();
    if (action && live)
        action(index);
}

void PopMenu::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, int(255 * 0.1)));
    if (m_snapshot.isNull() || !m_content)
        return;
    // While growing or shrinking, a picture of the menu scaled about the anchor.
    const QRectF f = m_content->frame();
    // The anchor stays in place at every scale. With the anchor at (300, 60) and the content's
    // corner at (180, 60), scale 0.5 puts the corner at (240, 60) and halves the size.
    const QRectF scaled(m_anchor + (f.topLeft() - m_anchor) * m_scale, f.size() * m_scale);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(scaled, m_snapshot, QRectF(m_snapshot.rect()));
}

void PopMenu::mousePressEvent(QMouseEvent *event)
{
    // The press must be accepted for the release, which does the closing, to arrive here.
    event->accept();
}

void PopMenu::mouseReleaseEvent(QMouseEvent *event)
{
    // A touch outside the menu closes it.
    close();
}

} // namespace Kit
