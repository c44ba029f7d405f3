/*
 * Tests the password fields in a fixed order and gives the message of the first rule that fails,
 * or nothing.
 */
#include "Account/UpdatePWRules.h"

bool UpdatePWRules::containsSpace(const QString &text)
{
    for (const QChar c : text) {
        // isSpace() also matches tabs, line breaks and the full-width space.
        if (c.isSpace())
            return true;
    }
    return false;
}

std::optional<QString> UpdatePWRules::check(const QString &oldPassword, const QString &newPassword,
                                            const QString &repeat)
{
    if (oldPassword.isEmpty() || newPassword.isEmpty() || repeat.isEmpty())
        return QStringLiteral("密码不能为空");
    // The repeat needs no test of its own: with a space in it, it cannot equal a new password
    // without one and fails the next check.
    if (containsSpace(oldPassword) || containsSpace(newPassword))
        return QStringLiteral("密码不允许有空格");
    if (newPassword != repeat)
        return QStringLiteral("两次密码不一致，请重新输入密码");
    if (oldPassword == newPassword)
        return QStringLiteral("新密码不能与原密码相同，请重新输入密码");
    return std::nullopt;
}
