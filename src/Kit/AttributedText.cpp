/*
 * Collects text runs in order, joins them into a plain string on request and compares two texts
 * run by run.
 */
#include "Kit/AttributedText.h"

namespace Kit {

AttributedText &AttributedText::append(const TextRun &run)
{
    // Empty runs are dropped, so a text without runs and a text without characters are the same
    // thing.
    if (!run.text.isEmpty())
        m_runs.append(run);
    return *this;
}

AttributedText &AttributedText::append(const QString &text, const std::optional<QFont> &font,
                                       const QColor &color)
{
    // Strike-out and underline stay false on this path; a run that needs them goes through the
    // other overload.
    return append(TextRun { text, font, color });
}

QString AttributedText::string() const
{
    QString s;
    for (const TextRun &r : m_runs)
        s += r.text;
    return s;
}

bool operator==(const AttributedText &a, const AttributedText &b)
{
    // The division into runs counts: "ab" in one run differs from "a" followed by "b", though
    // string() gives the same for both.
    if (a.m_runs.size() != b.m_runs.size())
        return false;
    for (qsizetype i = 0; i < a.m_runs.size(); ++i) {
        const TextRun &x = a.m_runs[i];
        const TextRun &y = b.m_runs[i];
        if (x.text != y.text || x.font != y.font || x.color != y.color
            || x.strikeOut != y.strikeOut || x.underline != y.underline)
            return false;
    }
    return true;
}

} // namespace Kit
