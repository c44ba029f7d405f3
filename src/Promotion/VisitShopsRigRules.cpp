/*
 * Plain functions of their arguments, one naming the first form check that fails and one deciding
 * how far the keyboard pushes the page.
 */
#include "Promotion/VisitShopsRigRules.h"

namespace VisitShopsRigRules {

QString checkRegistration(const QString &phone, const QString &code, const QString &password, const QString &repeat)
{
    const auto passwordLength = [](const QString &text) { return text.size() >= 6 && text.size() <= 18; };
    if (phone.size() != 11)
        return QStringLiteral("手机号错误");
    if (code.size() != 6)
        return QStringLiteral("验证码错误");
    if (!passwordLength(password) || !passwordLength(repeat))
        return QStringLiteral("密码长度应为6～18位");
    if (password != repeat)
        return QStringLiteral("两次输入密码不一致");
    return QString();
}

double lift(double keyboard, double screenHeight, double fieldBottom)
{
    // On a screen 667 high, a field ending at 500 leaves 67, so a keyboard of 216 lifts the page
    // by 216; a field ending at 300 leaves 267 and the page stays.
    return keyboard > screenHeight - (fieldBottom + 100) ? keyboard : 0;
}

} // namespace VisitShopsRigRules
