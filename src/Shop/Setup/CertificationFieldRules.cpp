/*
 * Judges one field's text by its key and returns at the first rule that fails, with the message to
 * show.
 */
#include "Shop/Setup/CertificationFieldRules.h"

#include <QRegularExpression>

CertificationFieldRules::Verdict CertificationFieldRules::check(const QString &key, const QString &text)
{
    // The two length rules come before the empty test, so an empty identity number or phone gets
    // its message while other empty fields are refused silently.
    if (key == u"card_no" && text.size() != 15 && text.size() != 18)
        return {false, QStringLiteral("请输入正确的身份证号")};
    if (key == u"contact_phone" && text.size() != 11)
        return {false, QStringLiteral("请输入正确的手机号")};
    if (text.isEmpty())
        return {false, QString()};
    if (key == u"contact_email" && !isValidateEmail(text))
        return {false, QStringLiteral("请输入正确的邮箱")};
    return {true, QString()};
}

bool CertificationFieldRules::isValidateEmail(const QString &text)
{
    // Anchored, so the whole text must match; the last part takes 2 to 4 letters.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}")));
    return pattern.match(text).hasMatch();
}
