/*
 * Measures, cuts and edits text by grapheme clusters, so that no cut splits a visible character.
 * The edit methods build the text as it would be after the change, accept it if it is within the
 * limit, and otherwise offer a shortened one. One set counts clusters, the other UTF-16 units, and
 * both cut at cluster boundaries.
 */
#include "Account/TextLimit.h"

#include <QTextBoundaryFinder>

int TextLimit::length(const QString &text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // toNextBoundary() gives the position after the next cluster and -1 past the end, so each
    // positive answer is one character.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString TextLimit::left(const QString &text, int count)
{
    if (count <= 0)
        return QString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    qsizetype end = 0;
    while (seen < count) {
        const qsizetype next = finder.toNextBoundary();
        // The text ran out before `count` characters were seen, so it is returned whole.
        if (next < 0)
            return text;
        end = next;
        ++seen;
    }
    return text.left(end);
}

QString TextLimit::changed(const QString &text, int location, int length,
                           const QString &replacement)
{
    // The start is clamped first, then the length to what remains after it. For 5 units, location
    // 3 and length 9, the range becomes the 2 units from 3.
    const int from = qBound(0, location, int(text.size()));
    const int count = qBound(0, length, int(text.size()) - from);
    QString result = text;
    result.replace(from, count, replacement);
    return result;
}

TextLimit::Edit TextLimit::cutResult(const QString &text, int location, int length,
                                     const QString &replacement, int maxLength)
{
    const QString result = changed(text, location, length, replacement);
    if (TextLimit::length(result) <= maxLength)
        return {};
    return { false, left(result, maxLength) };
}

TextLimit::Edit TextLimit::fitReplacement(const QString &text, int location, int length,
                                          const QString &replacement, int maxLength)
{
    const QString result = changed(text, location, length, replacement);
    if (TextLimit::length(result) <= maxLength)
        return {};
    // `rest` is what stays once the range is taken out, and `room` what the limit leaves beside
    // it. Replacing 2 of 6 letters with "wxyz" under a limit of 6 gives a rest of 4 and a room of
    // 2, so "wx" goes in.
    const int rest = TextLimit::length(changed(text, location, length, QString()));
    const int room = maxLength - rest;
    if (room <= 0)
        return { false, std::nullopt };
    return { false, changed(text, location, length, left(replacement, room)) };
}

QString TextLimit::leftUnits(const QString &text, int maxUnits)
{
    if (text.size() <= maxUnits)
        return text;
    if (maxUnits <= 0)
        return QString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    // Keeps the last boundary within the limit. For "a" and a two-unit emoji with a limit of 2,
    // the boundaries are 1 and 3, so only "a" is kept.
    for (qsizetype next = finder.toNextBoundary(); next > 0 && next <= maxUnits; next = finder.toNextBoundary())
        end = next;
    return text.left(end);
}

TextLimit::Edit TextLimit::cutResultUnits(const QString &text, int location, int length,
                                          const QString &replacement, int maxUnits)
{
    const QString result = changed(text, location, length, replacement);
    if (result.size() <= maxUnits)
        return {};
    return { false, leftUnits(result, maxUnits) };
}

TextLimit::Edit TextLimit::fitReplacementUnits(const QString &text, int location, int length,
                                               const QString &replacement, int maxUnits)
{
    const QString result = changed(text, location, length, replacement);
    if (result.size() <= maxUnits)
        return {};
    const QString fits = fittingUnits(text, location, length, replacement, maxUnits);
    if (fits.isEmpty())
        return { false, std::nullopt };
    return { false, changed(text, location, length, fits) };
}

QString TextLimit::fittingUnits(const QString &text, int location, int length, const QString &replacement,
                                int maxUnits)
{
    const qsizetype rest = changed(text, location, length, QString()).size();
    // The difference is negative when the rest alone exceeds the limit; leftUnits() then returns
    // an empty string.
    return leftUnits(replacement, int(maxUnits - rest));
}
