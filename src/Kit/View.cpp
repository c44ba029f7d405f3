#include "Kit/View.h"

#include "Kit/Animator.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <cmath>

namespace Kit {

static QPointer<View> s_rootView;

View::View(const QRectF &frame, QWidget *parent)
    : QWidget(parent)
    , m_frame(frame)
    , m_displayFrame(frame)
{
    // The phone draws nothing for a view without a colour; children paint over the parent.
    setAttribute(Qt::WA_NoSystemBackground);
    applyGeometry();
    // Made inside a superview, a view is visible at once (it is not hidden), as after addSubview.
    if (parent)
        QWidget::show();
}

View::~View() = default;

void View::setFrame(const QRectF &frame)
{
    const bool resized = frame.size() != m_frame.size();
    const QRectF shown = m_displayFrame;
    m_frame = frame;
    // Inside an animation block the change is recorded and the screen follows over time.
    if (!Animator::recordFrame(this, shown, frame))
        setDisplayFrame(frame);
    if (resized)
        layoutSubviews();
}

void View::setDisplayFrame(const QRectF &frame)
{
    m_displayFrame = frame;
    applyGeometry();
}

void View::setCenter(const QPointF &center)
{
    QRectF f = m_frame;
    f.moveCenter(center);
    setFrame(f);
}

void View::applyGeometry()
{
    // Widgets sit on whole pixels; the fractional frame is kept for arithmetic.
    const QRectF &f = m_displayFrame;
    const int x = int(std::floor(f.x() + 0.5));
    const int y = int(std::floor(f.y() + 0.5));
    const int w = std::max(0, int(std::floor(f.right() + 0.5)) - x);
    const int h = std::max(0, int(std::floor(f.bottom() + 0.5)) - y);
    setGeometry(x, y, w, h);
}

void View::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void View::setAlpha(double alpha)
{
    alpha = std::clamp(alpha, 0.0, 1.0);
    const double shown = m_displayAlpha;
    m_alpha = alpha;
    if (!Animator::recordAlpha(this, shown, alpha))
        setDisplayAlpha(alpha);
    updateTouchTransparency();
}

void View::setDisplayAlpha(double alpha)
{
    const double before = m_displayAlpha;
    m_displayAlpha = alpha;
    applyOpacity();
    if (before != alpha)
        presentationAlphaChanged();
}

void View::applyOpacity()
{
    if (m_displayAlpha >= 1.0) {
        if (m_opacity) {
            setGraphicsEffect(nullptr); // deletes the effect
            m_opacity = nullptr;
        }
    } else {
        if (!m_opacity) {
            m_opacity = new QGraphicsOpacityEffect(this);
            setGraphicsEffect(m_opacity);
        }
        m_opacity->setOpacity(m_displayAlpha);
    }
}

void View::updateTouchTransparency()
{
    // A (nearly) transparent view takes no touches, as on the phone; the end value of an
    // animation counts, not the value on screen.
    setAttribute(Qt::WA_TransparentForMouseEvents, !m_interaction || m_alpha < 0.01);
}

void View::setHidden(bool hidden)
{
    m_hidden = hidden;
    QWidget::setVisible(!hidden);
}

void View::setUserInteractionEnabled(bool enabled)
{
    m_interaction = enabled;
    updateTouchTransparency();
}

void View::setClipsToBounds(bool clips)
{
    m_clips = clips;
    applyMask();
}

void View::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    applyMask();
    update();
}

void View::setBorderWidth(double width)
{
    m_borderWidth = width;
    update();
}

void View::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void View::applyMask()
{
    // Subviews are always cut at the bounds by Qt; rounded corners cut them only when the
    // view clips, as on the phone.
    if (m_clips && m_cornerRadius > 0 && width() > 0 && height() > 0) {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    } else {
        clearMask();
    }
}

void View::addSubview(QWidget *view)
{
    if (!view)
        return;
    if (view->parentWidget() != this)
        view->setParent(this);
    view->raise();
    auto *kv = qobject_cast<View *>(view);
    if (!kv || !kv->isHidden())
        view->show();
}

void View::insertSubviewBelow(QWidget *view, QWidget *sibling)
{
    addSubview(view);
    if (sibling && sibling->parentWidget() == this)
        view->stackUnder(sibling);
}

void View::removeFromSuperview()
{
    if (!parentWidget())
        return;
    hide();
    setParent(nullptr);
    deleteLater();
}

void View::bringSubviewToFront(QWidget *view)
{
    if (view && view->parentWidget() == this)
        view->raise();
}

void View::sendSubviewToBack(QWidget *view)
{
    if (view && view->parentWidget() == this)
        view->lower();
}

View *View::superview() const { return qobject_cast<View *>(parentWidget()); }

QList<QWidget *> View::subviews() const
{
    // Children in stacking order, back to front, as Qt keeps them.
    QList<QWidget *> list;
    for (QObject *child : children()) {
        if (auto *w = qobject_cast<QWidget *>(child); w && !w->isWindow())
            list.append(w);
    }
    return list;
}

View *View::viewWithTag(int tag)
{
    if (m_tag == tag)
        return this;
    for (QWidget *w : subviews()) {
        if (auto *v = qobject_cast<View *>(w)) {
            if (View *found = v->viewWithTag(tag))
                return found;
        }
    }
    return nullptr;
}

QPointF View::convertPointToView(const QPointF &point, const QWidget *view) const
{
    if (!view)
        return mapToGlobal(point);
    return view->mapFromGlobal(mapToGlobal(point));
}

View *View::rootView() { return s_rootView.data(); }
void View::setRootView(View *view) { s_rootView = view; }

void View::paintEvent(QPaintEvent *)
{
    if (!m_backgroundColor.isValid() && m_borderWidth <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, m_cornerRadius > 0);
    const QRectF r = QRectF(rect()).adjusted(m_borderWidth / 2, m_borderWidth / 2,
                                             -m_borderWidth / 2, -m_borderWidth / 2);
    p.setPen(m_borderWidth > 0 ? QPen(m_borderColor, m_borderWidth) : Qt::NoPen);
    p.setBrush(m_backgroundColor.isValid() ? QBrush(m_backgroundColor) : Qt::NoBrush);
    if (m_cornerRadius > 0)
        p.drawRoundedRect(r, m_cornerRadius, m_cornerRadius);
    else
        p.drawRect(r);
}

void View::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The mask follows the size on screen, which moves during an animation.
    if (m_clips && m_cornerRadius > 0)
        applyMask();
}

} // namespace Kit
