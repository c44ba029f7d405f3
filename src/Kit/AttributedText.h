#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <optional>

namespace Kit {

// One stretch of text with its own look; what a run leaves unset comes from the label.
struct TextRun
{
    QString text;
    std::optional<QFont> font;
    QColor color; // invalid: the label's text colour
    bool strikeOut = false;
    bool underline = false;
};

// Text made of runs, as the phone's attributed strings are used by the pages (prices in two
// sizes, a crossed-out market price, a coloured amount inside a sentence).
class AttributedText
{
public:
    AttributedText() = default;
    explicit AttributedText(const QString &text) { append(text); }

    AttributedText &append(const TextRun &run);
    AttributedText &append(const QString &text, const std::optional<QFont> &font = std::nullopt,
                           const QColor &color = QColor());

    const QList<TextRun> &runs() const { return m_runs; }
    QString string() const;
    bool isEmpty() const { return string().isEmpty(); }
    int length() const { return int(string().size()); }

    friend bool operator==(const AttributedText &a, const AttributedText &b);

private:
    QList<TextRun> m_runs;
};

} // namespace Kit
