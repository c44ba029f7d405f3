/*
 * Fades a dark rounded box with turning spokes and an optional text line in over another widget,
 * and out again. A timer advances the spoke step while painting reads that step and the box
 * rectangle that layoutBox() left behind. Layout is put off while the HUD is fully transparent and
 * caught up from the alpha callback, so setting a text early costs nothing. Once hide() has begun,
 * the HUD counts as gone for lookups although it stays on the view until the fade ends.
 */
#include "Kit/ProgressHUD.h"

#include "Kit/Animation.h"
#include "Kit/Font.h"
#include "Kit/Label.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <cmath>

namespace Kit {

namespace {
constexpr double kIndicator = 37;
constexpr double kMargin = 20;
constexpr int kHudSpokes = 12;
} // namespace

ProgressHUD::ProgressHUD(QWidget *view)
    : View(QRectF(), nullptr)
{
    m_label = new Label(QRectF(), this);
    m_label->setFont(boldSystemFont(16));
    m_label->setTextColor(Qt::white);
    m_label->setTextAlignment(Qt::AlignHCenter);
    m_spin = new QTimer(this);
    m_spin->setInterval(80);
    // Twelve steps of 80 ms make one turn in 960 ms; only the box is repainted, not the whole
    // covered view.
    connect(m_spin, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kHudSpokes;
        update(m_boxRect.toAlignedRect());
    });
    if (view)
        moveTo(view);
}

ProgressHUD::~ProgressHUD() = default;

ProgressHUD *ProgressHUD::showHUDAddedTo(QWidget *view, const QString &text)
{
    // Transparent from the start: its text is laid out once it shows, off the way of whatever
    // the caller does next (the first text of a start waits for the fonts).
    auto *hud = new ProgressHUD(nullptr);
    hud->setAlpha(0);
    hud->setLabelText(text);
    hud->moveTo(view);
    hud->show(true);
    return hud;
}

ProgressHUD *ProgressHUD::HUDForView(QWidget *view)
{
    if (!view)
        return nullptr;
    const QList<ProgressHUD *> huds = view->findChildren<ProgressHUD *>(Qt::FindDirectChildrenOnly);
    // Later children lie on top, so the search runs backwards. A HUD already fading out is
    // skipped, so a second hideHUDForView() reaches the next one below or returns false.
    for (auto it = huds.crbegin(); it != huds.crend(); ++it) {
        if (!(*it)->isHiding())
            return *it;
    }
    return nullptr;
}

bool ProgressHUD::hideHUDForView(QWidget *view, bool animated)
{
    ProgressHUD *hud = HUDForView(view);
    if (!hud)
        return false;
    hud->hide(animated);
    return true;
}

QString ProgressHUD::labelText() const { return m_label->text(); }

void ProgressHUD::setLabelText(const QString &text)
{
    m_label->setText(text);
    layoutBox();
}

void ProgressHUD::moveTo(QWidget *view)
{
    if (!view)
        return;
    if (auto *kitView = qobject_cast<View *>(view))
        kitView->addSubview(this);
    else {
        // setParent() hides a widget, so it must be shown again. The call names QWidget because a
        // plain show() would pick this class's own and restart the fade.
        setParent(view);
        QWidget::show();
        raise();
    }
    setFrame(QRectF(QPointF(0, 0), QSizeF(view->size())));
    layoutBox();
}

void ProgressHUD::show(bool animated)
{
    m_hiding = false;
    setHidden(false);
    m_spin->start();
    setAlpha(0);
    animate(animated ? 0.3 : 0, [this] { setAlpha(1); });
}

void ProgressHUD::hide(bool animated)
{
    if (m_hiding)
        return;
    m_hiding = true;
    setUserInteractionEnabled(false);
    // The HUD may be destroyed during the fade, for instance with its parent; the guarded pointer
    // then reads null and the completion does nothing.
    QPointer<ProgressHUD> self(this);
    animate(animated ? 0.3 : 0, [this] { setAlpha(0); }, [self](bool) {
        if (!self)
            return;
        self->m_spin->stop();
        if (self->parentWidget())
            self->removeFromSuperview();
        else
            self->deleteLater();
    });
}

void ProgressHUD::layoutSubviews() { layoutBox(); }

void ProgressHUD::presentationAlphaChanged()
{
    if (m_boxPending && presentationAlpha() > 0)
        layoutBox();
}

void ProgressHUD::layoutBox()
{
    // Nothing of the box shows while it is transparent: its text waits until it does.
    m_boxPending = presentationAlpha() <= 0;
    if (m_boxPending)
        return;
    const QRectF b = bounds();
    const QSizeF text = m_label->text().isEmpty()
            ? QSizeF(0, 0)
            : m_label->sizeThatFits(QSizeF(b.width() - 4 * kMargin, 0));
    // Text is capped at the view width less 80, which leaves 20 inside and 20 outside the box on
    // either side. In a 320 x 480 view, a 100 x 20 text gives a 140 x 101 box at (90, 189.5) with
    // the label at (110, 250.5).
    const double textWidth = std::min(text.width(), std::max(0.0, b.width() - 4 * kMargin));
    const double w = std::max(kIndicator, textWidth) + 2 * kMargin;
    const double h = kIndicator + (text.isEmpty() ? 0 : text.height() + 4) + 2 * kMargin;
    m_boxRect = QRectF((b.width() - w) / 2, (b.height() - h) / 2, w, h);
    m_label->setFrame(QRectF(m_boxRect.x() + (w - textWidth) / 2,
                             m_boxRect.y() + kMargin + kIndicator + 4, textWidth, text.height()));
    update();
}

void ProgressHUD::paintEvent(QPaintEvent *event)
{
    View::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 204));
    p.drawRoundedRect(m_boxRect, 9, 9);
    // The spinning spokes of the indicator.
    const QPointF c(m_boxRect.center().x(), m_boxRect.y() + kMargin + kIndicator / 2);
    for (int i = 0; i < kHudSpokes; ++i) {
        // Age counts steps since a spoke was brightest; adding the spoke count keeps the remainder
        // from going negative. At step 3, spoke 3 has age 0 and full opacity, while spoke 4 has
        // age 11 and about 0.36.
        const int age = (kHudSpokes + m_step - i) % kHudSpokes;
        QColor color(Qt::white);
        color.setAlphaF(1.0 - 0.7 * age / double(kHudSpokes));
        p.save();
        p.translate(c);
        p.rotate(i * 360.0 / kHudSpokes);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(-1.5, -kIndicator / 2, 3, kIndicator / 4), 1.5, 1.5);
        p.restore();
    }
}

void ProgressHUD::mousePressEvent(QMouseEvent *event)
{
    // The view under the HUD takes no touches while it is shown.
    event->accept();
}

} // namespace Kit
