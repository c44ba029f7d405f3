#pragma once

#include "Kit/AttributedText.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <memory>

class QPainter;

namespace Kit {

enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

// Lays out a label's text as the phone does: a number of lines (0: as many as needed), words
// kept whole where they fit, Chinese broken between any two characters, the last line shown cut
// with "…" when the text does not fit. Touches no widget.
class TextLayout
{
public:
    TextLayout(const AttributedText &text, const QFont &font, const QColor &color,
               Qt::Alignment alignment, int numberOfLines, LineBreakMode mode);
    ~TextLayout();
    TextLayout(const TextLayout &) = delete;
    TextLayout &operator=(const TextLayout &) = delete;

    // Width <= 0: no limit (one line per paragraph). Height <= 0: no limit; otherwise only the
    // lines that fit show (at least one).
    void layout(double width, double height = 0);

    // Size of the shown lines, rounded up to whole points.
    QSizeF size() const;
    int lineCount() const;
    bool isTruncated() const;
    // The text as shown, lines joined by "\n", "…" included.
    QString displayedText() const;
    // Draws the shown lines centred vertically in the rectangle, aligned horizontally.
    void draw(QPainter *painter, const QRectF &rect) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Kit
