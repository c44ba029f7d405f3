#pragma once

#include "Kit/AttributedText.h"
#include "Kit/TextLayout.h"
#include "Kit/View.h"

#include <QFont>
#include <memory>
#include <optional>
#include <utility>

namespace Kit {

// A label as on the phone: one line by default (0 lines: as many as the text needs, wrapped at
// words), text centred vertically, cut with "…" at the end when it does not fit. It takes no
// touches unless enabled.
class Label : public View
{
    Q_OBJECT

public:
    explicit Label(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    ~Label() override;

    QString text() const;
    void setText(const QString &text);
    // Setting runs replaces the text; setText replaces the runs.
    AttributedText attributedText() const { return m_text; }
    void setAttributedText(const AttributedText &text);

    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor textColor() const { return m_color; }
    void setTextColor(const QColor &color);
    // Horizontal: Qt::AlignLeft (default), Qt::AlignHCenter / Qt::AlignCenter, Qt::AlignRight.
    Qt::Alignment textAlignment() const { return m_alignment; }
    void setTextAlignment(Qt::Alignment alignment);
    int numberOfLines() const { return m_lines; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return m_mode; }
    void setLineBreakMode(LineBreakMode mode);
    // One-line labels: shrink the font (down to the factor) before cutting the text.
    bool adjustsFontSizeToFitWidth() const { return m_adjusts; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    double minimumScaleFactor() const { return m_minimumScale; }
    void setMinimumScaleFactor(double factor);

    // The size the text needs within `size` (a one-line label ignores the width, as on the
    // phone); rounded up to whole points.
    QSizeF sizeThatFits(const QSizeF &size) const;
    // Resizes the label to its text, keeping its origin.
    void sizeToFit();
    // The text as it is drawn now (lines joined by "\n", "…" where it is cut).
    QString displayedText() const;

    // The size a text needs in a font within a maximum size (height 0: any), wrapped at words.
    static QSizeF textSize(const QString &text, const QFont &font, const QSizeF &maxSize);

Q_SIGNALS:
    // The text or its look changed (so that a button can lay itself out again).
    void contentChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // sizeChanged: whether the change can move the text's size (a colour or an alignment cannot).
    void changed(bool sizeChanged = true);
    QFont fittingFont() const;
    TextLayout &layoutForBounds() const;

    AttributedText m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    int m_lines = 1;
    LineBreakMode m_mode = LineBreakMode::TruncateTail;
    bool m_adjusts = false;
    double m_minimumScale = 0;
    mutable std::unique_ptr<TextLayout> m_layout; // for the current bounds
    // The last size that fits and the width it was asked for: a button asks again with every
    // change of its title's colour, image and insets.
    mutable std::optional<std::pair<double, QSizeF>> m_fit;
};

} // namespace Kit
