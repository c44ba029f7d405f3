/*
 * Shows a line of text centred when it fits and scrolls it endlessly to the left when it is too
 * wide. The measured text size decides between the two; a timer then moves _XOffset and repaints,
 * and paintEvent() draws from that offset.
 */
#include "Common/TextFlowView.h"

#include "Kit/Font.h"
#include "Kit/Timer.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

TextFlowView::TextFlowView(const QRectF &frame, const QString &text, QWidget *parent)
    : Kit::View(frame, parent)
    , _text(text)
    , _font(Kit::systemFont(16))
{
    measure();
    if (frame.width() < _textSize.width()) {
        _needFlow = true;
        startRun();
    }
}

void TextFlowView::measure()
{
    if (_text.isEmpty()) {
        _textSize = QSizeF(0, 0);
        return;
    }
    const QFontMetricsF metrics(_font);
    // The 10000-wide box keeps ordinary text from wrapping, so the width measured is that of the
    // whole line.
    _textSize = metrics.boundingRect(QRectF(0, 0, 10000, 100), Qt::TextWordWrap, _text).size();
}

void TextFlowView::setText(const QString &text, const QRectF &frame)
{
    _text = text;
    measure();
    // The passed frame serves only for this comparison; the view's own geometry is not changed.
    if (_textSize.width() > frame.width()) {
        _needFlow = true;
        startRun();
    } else {
        _needFlow = false;
        cancelRun();
    }
    update();
}

void TextFlowView::setFont(const QFont &font)
{
    _font = font;
    update();
}

void TextFlowView::startRun()
{
    // One timer at a time: a new run replaces the running one.
    cancelRun();
    _timer = new Kit::Timer(this);
    connect(_timer, &Kit::Timer::timeout, this, &TextFlowView::tick);
    _timer->start(50, true);
}

void TextFlowView::cancelRun()
{
    if (_timer) {
        _timer->stop();
        _timer->deleteLater();
        _timer = nullptr;
    }
}

bool TextFlowView::isRunning() const { return _timer && _timer->isActive(); }

void TextFlowView::tick()
{
    _XOffset -= 1;
    // At this point the first copy has just left on the left. A 300-wide text at offset -300 jumps
    // to kGap, exactly where the second copy stood, so the jump is invisible.
    if (_XOffset + _textSize.width() <= 0)
        _XOffset += _textSize.width() + kGap;
    update();
}

void TextFlowView::paintEvent(QPaintEvent *event)
{
    Kit::View::paintEvent(event);
    if (_text.isEmpty())
        return;
    QPainter p(this);
    p.setFont(_font);
    p.setPen(Qt::black);
    const double y = (height() - _textSize.height()) / 2;
    if (!_needFlow) {
        p.drawText(QRectF((width() - _textSize.width()) / 2, y, _textSize.width(),
                          _textSize.height()),
                   Qt::AlignLeft | Qt::AlignTop, _text);
        return;
    }
    // Copies follow each other at text width plus kGap until the right edge is passed. A 300-wide
    // text at offset -250 is drawn at -250 and again at 50 + kGap, if that still lies within the
    // view.
    for (double x = _XOffset; x <= width(); x += _textSize.width() + kGap)
        p.drawText(QRectF(x, y, width() - x, _textSize.height()), Qt::AlignLeft | Qt::AlignTop,
                   _text);
}

bool TextFlowView::event(QEvent *event)
{
    // Taken off its page (removeFromSuperview): the scroll stops at once.
    if (event->type() == QEvent::ParentChange && !parentWidget())
        cancelRun();
    return Kit::View::event(event);
}
