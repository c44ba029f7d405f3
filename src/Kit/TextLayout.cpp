/*
 * Breaks styled text into lines, measures them and paints them, putting an elided line in place of
 * the last visible one when text is cut. The constructor flattens the runs into one string with
 * matching format ranges, and layout() does the breaking for a given width and height. It has to
 * run before size, displayedText and draw have anything to report, and may be run again for
 * another space. Two Qt layouts carry the result: the main one holds the whole text, and a
 * one-line one exists only after truncation and covers the main one's last shown line.
 */
#include "Kit/TextLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <climits>
#include <cmath>

namespace Kit {

static const QChar kEllipsis(0x2026);
// Stands in for the line width when the caller gives none, wide enough that lines end only at line
// separators in ordinary texts.
static constexpr double kUnlimited = 1.0e6;

struct TextLayout::Private
{
    QString text; // paragraph breaks as line separators
    QList<QTextLayout::FormatRange> formats;
    QFont font;
    QColor color;
    Qt::Alignment alignment;
    int numberOfLines = 1;
    LineBreakMode mode = LineBreakMode::TruncateTail;
    // Cleared when a run brings a font other than the base one; eliding at the head or middle
    // measures with a single font and depends on this.
    bool singleFont = true;

    std::unique_ptr<QTextLayout> main;
    // The main layout can hold one line more than this, the one that did not fit, so loops over
    // lines must stop here and not at its own line count.
    int shownLines = 0;
    std::unique_ptr<QTextLayout> lastLine; // replaces the last shown line when it is cut
    double lastLineY = 0;
    QString lastLineText;
    QSizeF size;
    double width = 0;

    QTextOption option(bool wrap) const
    {
        QTextOption o;
        o.setAlignment(alignment);
        // The direction is fixed so that left and right alignment keep their literal meaning for
        // right-to-left text too.
        o.setTextDirection(Qt::LeftToRight);
        if (!wrap)
            o.setWrapMode(QTextOption::NoWrap);
        else if (mode == LineBreakMode::CharWrap)
            o.setWrapMode(QTextOption::WrapAnywhere);
        else
            o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return o;
    }

    // The formats of text[start, start + length), moved to start at 0.
    QList<QTextLayout::FormatRange> formatsFor(int start, int length) const
    {
        QList<QTextLayout::FormatRange> out;
        for (const QTextLayout::FormatRange &f : formats) {
            // Intersects each range with the window: a format over 4 to 10 asked for start 6 and
            // length 3 gives start 0 and length 3. Ranges that do not overlap, or are empty, drop
            // out.
            const int b = std::max(f.start, start);
            const int e = std::min(f.start + f.length, start + length);
            if (e > b)
                out.append({ b - start, e - b, f.format });
        }
        return out;
    }

    // One line of text with the given formats, laid out in `lineWidth`.
    std::unique_ptr<QTextLayout> singleLine(const QString &s,
                                            const QList<QTextLayout::FormatRange> &f,
                                            double lineWidth) const
    {
        auto l = std::make_unique<QTextLayout>(s, font);
        l->setFormats(f);
        l->setTextOption(option(false));
        l->beginLayout();
        QTextLine line = l->createLine();
        if (line.isValid()) {
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, 0));
        }
        l->endLayout();
        return l;
    }

    // Cuts the text from `start` on to one line of `lineWidth` ending in "…".
    void truncateFrom(int start, double lineWidth)
    {
        QString rest = text.mid(start);
        // The rest may span several paragraphs, and a separator left in would break the single
        // line.
        rest.replace(QChar::LineSeparator, QLatin1Char(' '));
        // Text in mixed fonts cannot be measured with one QFontMetricsF, so it falls through and
        // is cut at the tail, whatever the mode.
        if ((mode == LineBreakMode::TruncateHead || mode == LineBreakMode::TruncateMiddle)
            && singleFont) {
            const QFontMetricsF fm(font);
            lastLineText = fm.elidedText(rest,
                                         mode == LineBreakMode::TruncateHead ? Qt::ElideLeft
                                                                             : Qt::ElideMiddle,
                                         lineWidth);
            lastLine = singleLine(lastLineText, formatsFor(start, 1), lineWidth);
            return;
        }
        // The longest beginning that fits with the ellipsis after it, in the look of its end.
        auto build = [&](int k) {
            QString s = rest.left(k);
            // Blanks before the cut are dropped, so cutting "foo bar" after 4 characters shows
            // "foo…" and not "foo …".
            while (!s.isEmpty() && s.back().isSpace())
                s.chop(1);
            QList<QTextLayout::FormatRange> f = formatsFor(start, int(s.size()));
            // The ellipsis takes the format of the last character kept, or of the first cut
            // character when nothing is kept.
            const QList<QTextLayout::FormatRange> tail
                    = formatsFor(start + std::max<int>(0, int(s.size()) - 1), 1);
            if (!tail.isEmpty())
                f.append({ int(s.size()), 1, tail.first().format });
            s += kEllipsis;
            return std::make_pair(s, singleLine(s, f, lineWidth));
        };
        // Binary search for the largest count that fits. Each trial lays out the real string, so
        // mixed fonts and the ellipsis are measured as they will be drawn. If not even one
        // character fits, the count stays 0 and the ellipsis stands alone.
        int lo = 0, hi = int(rest.size());
        while (lo < hi) {
            // Rounding up is needed for the loop to end: with lo 3 and hi 4, rounding down would
            // try 3 again and again.
            const int mid = (lo + hi + 1) / 2;
            if (build(mid).second->lineAt(0).naturalTextWidth() <= lineWidth + 0.5)
                lo = mid;
            else
                hi = mid - 1;
        }
        auto [s, l] = build(lo);
        lastLineText = s;
        lastLine = std::move(l);
    }
};

TextLayout::TextLayout(const AttributedText &text, const QFont &font, const QColor &color,
                       Qt::Alignment alignment, int numberOfLines, LineBreakMode mode)
    : d(std::make_unique<Private>())
{
    d->font = font;
    d->color = color;
    d->alignment = alignment & Qt::AlignHorizontal_Mask;
    // Anything but centre or right, justified included, becomes left.
    if (!(d->alignment & (Qt::AlignHCenter | Qt::AlignRight)))
        d->alignment = Qt::AlignLeft;
    // Zero, and any negative number raised to it, means no limit on lines.
    d->numberOfLines = std::max(0, numberOfLines);
    d->mode = mode;
    int pos = 0;
    for (const TextRun &run : text.runs()) {
        QString part = run.text;
        part.replace(QLatin1Char('\n'), QChar::LineSeparator);
        // Done after line feeds became separators, so "\r\n" leaves exactly one break.
        part.remove(QLatin1Char('\r'));
        QTextCharFormat format;
        if (run.font) {
            format.setFont(*run.font);
            if (*run.font != font)
                d->singleFont = false;
        }
        if (run.color.isValid())
            format.setForeground(run.color);
        if (run.strikeOut)
            format.setFontStrikeOut(true);
        if (run.underline)
            format.setFontUnderline(true);
        // Positions count the cleaned text, not run.text. Using the original length would shift
        // the formats of later runs after each removed carriage return.
        d->formats.append({ pos, int(part.size()), format });
        d->text += part;
        pos += int(part.size());
    }
}

TextLayout::~TextLayout() = default;

void TextLayout::layout(double width, double height)
{
    d->width = width;
    // The cut line belongs to the previous width; without the reset a text that now fits would
    // still be reported and drawn as truncated.
    d->lastLine.reset();
    d->lastLineText.clear();
    const bool limited = width > 0;
    const double lineWidth = limited ? width : kUnlimited;
    // A one-line text is not wrapped, so its line can run past the width and be elided by how much
    // fits, not at a word break.
    const bool wrap = limited && d->numberOfLines != 1;
    const int maxLines = d->numberOfLines > 0 ? d->numberOfLines : INT_MAX;

    d->main = std::make_unique<QTextLayout>(d->text, d->font);
    d->main->setFormats(d->formats);
    d->main->setTextOption(d->option(wrap));
    d->main->setCacheEnabled(true);
    d->main->beginLayout();
    double y = 0;
    int n = 0;
    bool more = false;
    for (;;) {
        QTextLine line = d->main->createLine();
        if (!line.isValid())
            break;
        // The width must be set before the height is read, since it decides what the line
        // contains.
        line.setLineWidth(lineWidth);
        // The first line is kept even if it is taller than the space. With height 50 and lines of
        // 20, the third would end at 60, so two are shown and the rest counts as cut; half a unit
        // is allowed for rounding.
        if (n >= maxLines || (height > 0 && n >= 1 && y + line.height() > height + 0.5)) {
            more = true;
            break;
        }
        line.setPosition(QPointF(0, y));
        y += line.height();
        ++n;
    }
    d->main->endLayout();
    d->shownLines = n;

    double w = 0;
    for (int i = 0; i < n; ++i)
        w = std::max(w, d->main->lineAt(i).naturalTextWidth());
    if (n == 0) {
        // An empty text still has the height of one line of the font.
        d->size = QSizeF(0, d->text.isEmpty() ? 0 : std::ceil(QFontMetricsF(d->font).height()));
        return;
    }
    const QTextLine last = d->main->lineAt(n - 1);
    // Catches a single unwrapped line that is too long, where no further line exists to signal the
    // cut.
    const bool overflows = limited && last.naturalTextWidth() > lineWidth + 0.5;
    const bool truncating = d->mode == LineBreakMode::TruncateTail
            || d->mode == LineBreakMode::TruncateHead || d->mode == LineBreakMode::TruncateMiddle;
    // Modes that do not truncate just stop at the last line that fits, without an ellipsis, and
    // isTruncated() stays false.
    if (truncating && limited && (more || overflows)) {
        d->lastLineY = last.y();
        // Starts at the last shown line's first character and takes in all the text after it, so
        // the elided line can hold words that had wrapped below.
        d->truncateFrom(last.textStart(), lineWidth);
        // Measured afresh, because the replaced line no longer counts and may have been the
        // widest.
        w = 0;
        for (int i = 0; i < n - 1; ++i)
            w = std::max(w, d->main->lineAt(i).naturalTextWidth());
        w = std::max(w, d->lastLine->lineAt(0).naturalTextWidth());
    }
    if (limited)
        w = std::min(w, lineWidth);
    // Rounds up to whole units so the text fits its reported size, but ignores tiny excesses: 20.3
    // gives 21 and 20.004 gives 20.
    d->size = QSizeF(std::ceil(w - 0.01), std::ceil(y - 0.01));
}

QSizeF TextLayout::size() const { return d->size; }
int TextLayout::lineCount() const { return d->shownLines; }
bool TextLayout::isTruncated() const { return d->lastLine != nullptr; }

QString TextLayout::displayedText() const
{
    if (!d->main)
        return QString();
    QStringList lines;
    for (int i = 0; i < d->shownLines; ++i) {
        const QTextLine line = d->main->lineAt(i);
        if (d->lastLine && i == d->shownLines - 1) {
            lines.append(d->lastLineText);
            break;
        }
        QString s = d->text.mid(line.textStart(), line.textLength());
        // Separators that ended a paragraph are removed here, as the join already puts one line
        // feed between shown lines.
        s.remove(QChar::LineSeparator);
        lines.append(s);
    }
    return lines.join(QLatin1Char('\n'));
}

void TextLayout::draw(QPainter *painter, const QRectF &rect) const
{
    if (!d->main || d->shownLines == 0)
        return;
    double textHeight = 0;
    for (int i = 0; i < d->shownLines; ++i)
        textHeight += d->main->lineAt(i).height();
    // Centres the shown lines vertically; text taller than the rectangle sticks out equally above
    // and below. Horizontal alignment was already settled by the width given to layout(), so the
    // rectangle should have that width.
    const QPointF origin(rect.left(), rect.top() + (rect.height() - textHeight) / 2);
    painter->save();
    // Applies to text whose format has no colour of its own.
    painter->setPen(d->color);
    const int plain = d->lastLine ? d->shownLines - 1 : d->shownLines;
    for (int i = 0; i < plain; ++i)
        d->main->lineAt(i).draw(painter, origin);
    // The elided line was laid out at 0, so it is moved down to where the line it replaces stood.
    if (d->lastLine)
        d->lastLine->lineAt(0).draw(painter, origin + QPointF(0, d->lastLineY));
    painter->restore();
}

} // namespace Kit
