/*
 * Draws styled text in a view and measures it, keeping two caches. One is the layout for the
 * current bounds, rebuilt on demand when painting or when displayedText() is asked; the other is
 * the last measured size with its width. Setters store their value and pass through changed(),
 * which drops what the change made stale, repaints and signals listeners. Measuring uses the full
 * font, while drawing may use a shrunken one.
 */
#include "Kit/Label.h"

#include "Kit/Font.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

namespace Kit {

Label::Label(const QRectF &frame, QWidget *parent)
    : View(frame, parent)
    , m_font(systemFont(17))
{
    setUserInteractionEnabled(false);
}

Label::~Label() = default;

QString Label::text() const { return m_text.string(); }

void Label::setText(const QString &text)
{
    if (m_text == AttributedText(text))
        return;
    m_text = AttributedText(text);
    changed();
}

void Label::setAttributedText(const AttributedText &text)
{
    m_text = text;
    changed();
}

void Label::setFont(const QFont &font)
{
    // Fonts can compare equal and still differ in which attributes were set explicitly, so the
    // masks are compared too.
    if (font == m_font && font.resolveMask() == m_font.resolveMask())
        return;
    m_font = font;
    changed();
}

void Label::setTextColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    changed(false);
}

void Label::setTextAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    changed(false);
}

void Label::setNumberOfLines(int lines)
{
    // A negative count becomes 0, which means no line limit.
    m_lines = std::max(0, lines);
    changed();
}

void Label::setLineBreakMode(LineBreakMode mode)
{
    m_mode = mode;
    changed();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjusts = adjusts;
    changed();
}

void Label::setMinimumScaleFactor(double factor)
{
    m_minimumScale = std::clamp(factor, 0.0, 1.0);
    changed();
}

void Label::changed(bool sizeChanged)
{
    // The layout below is dropped even for a colour or alignment, because it was built with them.
    if (sizeChanged)
        m_fit.reset();
    m_layout.reset();
    update();
    Q_EMIT contentChanged();
}

QFont Label::fittingFont() const
{
    if (!m_adjusts || m_lines != 1 || width() <= 0)
        return m_font;
    TextLayout natural(m_text, m_font, m_color, m_alignment, 1, m_mode);
    natural.layout(0);
    const double needed = natural.size().width();
    const double available = width();
    if (needed <= available)
        return m_font;
    // With 200 needed, 150 available and size 17, the scale is 0.75 and 12.75 is floored to 12
    // pixels. A minimum scale of 0.9 gives 15 instead, and the text may still be cut.
    const double scale = std::max(m_minimumScale, available / needed);
    QFont f = m_font;
    const double size = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF();
    f.setPixelSize(std::max(1, int(std::floor(size * scale))));
    return f;
}

TextLayout &Label::layoutForBounds() const
{
    if (!m_layout) {
        m_layout = std::make_unique<TextLayout>(m_text, fittingFont(), m_color, m_alignment,
                                                m_lines, m_mode);
        // The size on screen, which differs from the frame while an animation runs.
        m_layout->layout(std::max(1, width()), height());
    }
    return *m_layout;
}

QSizeF Label::sizeThatFits(const QSizeF &size) const
{
    const double width = m_lines == 1 ? 0 : size.width();
    // The height plays no part in the result, so the width alone is the key; one-line labels share
    // the key 0.
    if (m_fit && m_fit->first == width)
        return m_fit->second;
    TextLayout l(m_text, m_font, m_color, m_alignment, m_lines, m_mode);
    l.layout(width);
    m_fit = std::make_pair(width, l.size());
    return l.size();
}

void Label::sizeToFit()
{
    const QSizeF s = sizeThatFits(QSizeF(m_lines == 1 ? 0 : frame().width(), 0));
    setFrame(QRectF(frame().topLeft(), s));
}

QString Label::displayedText() const { return layoutForBounds().displayedText(); }

QSizeF Label::textSize(const QString &text, const QFont &font, const QSizeF &maxSize)
{
    TextLayout l(AttributedText(text), font, Qt::black, Qt::AlignLeft, 0, LineBreakMode::WordWrap);
    l.layout(maxSize.width(), maxSize.height());
    return l.size();
}

void Label::paintEvent(QPaintEvent *event)
{
    View::paintEvent(event);
    if (m_text.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    layoutForBounds().draw(&p, QRectF(rect()));
}

void Label::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // The measured size stays: it belongs to the width asked for, not to the bounds.
    m_layout.reset();
}

} // namespace Kit
