#pragma once

#include "Account/TextLimit.h"

#include <QString>
#include <optional>

// The one-field edit page's modes: 1 nickname, 2 new phone number, 3 login-password check,
// 4 shop name, 5 shop notice.
class NickNameRules
{
public:
    struct Mode
    {
        QString title;
        QString label1; // caption of the current value (empty in mode 3)
        QString label3; // caption of the input
        QString hint; // the input's hint (shown as a placeholder, never sent)
        QString button;
        int limit = 0; // characters the input may hold (0: no limit)
    };
    // The mode's texts; mode 1's for an unknown mode.
    static Mode mode(int superType);

    // The input before sending: the toast to show, or nothing when it may be sent. The hint is
    // never data: an input equal to it counts as empty.
    static std::optional<QString> check(int superType, const QString &input);

    // Modes 1 and 4: a text longer than the limit is cut to it, except while an input method
    // composes.
    static QString limitedText(int superType, const QString &text, bool composing);
    // Mode 3: a change whose result would pass 18 characters is refused and the field takes the
    // first 18 characters of that result.
    static TextLimit::Edit passwordEdit(const QString &text, int location, int length,
                                        const QString &replacement);

    static constexpr int nameLimit = 10;
    static constexpr int passwordLimit = 18;
};
