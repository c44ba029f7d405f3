#pragma once

#include <QString>
#include <optional>

// The change-of-password form's checks, in order; the toast of the first that fails.
class UpdatePWRules
{
public:
    static std::optional<QString> check(const QString &oldPassword, const QString &newPassword,
                                        const QString &repeat);
    static bool containsSpace(const QString &text);
};
