#pragma once

#include <QString>
#include <optional>

// Length limits of the edit pages, counted in the characters a user sees (an emoji, a flag or
// a letter with its accents is one), so that a cut never leaves half of one behind.
class TextLimit
{
public:
    // The number of user-perceived characters.
    static int length(const QString &text);
    // The first `count` user-perceived characters.
    static QString left(const QString &text, int count);
    // The text after replacing `length` UTF-16 units at `location` with `replacement`; the range
    // is clamped to the text.
    static QString changed(const QString &text, int location, int length,
                           const QString &replacement);

    // What a proposed edit of a limited field does.
    struct Edit
    {
        bool accept = true;
        // When refused: the text the field takes instead (none: the text stays as it is).
        std::optional<QString> replaceWith;
    };
    // A change whose result would be longer than `maxLength` is refused and the field takes the
    // first `maxLength` characters of that result.
    static Edit cutResult(const QString &text, int location, int length, const QString &replacement,
                          int maxLength);
    // A change whose result would be longer than `maxLength` is refused; as much of the
    // replacement's beginning as still fits goes in place of the range instead (when at least
    // one character fits).
    static Edit fitReplacement(const QString &text, int location, int length,
                               const QString &replacement, int maxLength);

    // The same limits counted in UTF-16 units, as the phone's text fields count them (an emoji
    // outside the basic plane is two). A cut still ends between characters: a character that
    // does not fit whole is left out.
    static QString leftUnits(const QString &text, int maxUnits);
    static Edit cutResultUnits(const QString &text, int location, int length,
                               const QString &replacement, int maxUnits);
    static Edit fitReplacementUnits(const QString &text, int location, int length,
                                    const QString &replacement, int maxUnits);
    // The beginning of `replacement` that fits in place of the range within `maxUnits` (all of
    // it when it fits; empty when not one character does): what fitReplacementUnits puts in.
    static QString fittingUnits(const QString &text, int location, int length, const QString &replacement,
                                int maxUnits);
};
