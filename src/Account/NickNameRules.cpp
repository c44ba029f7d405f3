/*
 * Holds what differs between the modes of the one-field edit page, with no state of its own.
 * mode() supplies the texts, check() judges the input when the button is pressed, and the two
 * limiting functions work while the user types. check() reads the hint from mode(), so a changed
 * hint is followed there without a second edit.
 */
#include "Account/NickNameRules.h"

NickNameRules::Mode NickNameRules::mode(int superType)
{
    const QString confirm = QStringLiteral("确定修改");
    const QString next = QStringLiteral("下一步");
    switch (superType) {
    case 2:
        return { QStringLiteral("修改手机号"),
                 QStringLiteral("已绑定手机号"),
                 QStringLiteral("新手机号"),
                 QStringLiteral("请输入新手机号"),
                 next,
                 0 };
    case 3:
        return { QStringLiteral("修改手机号"),
                 QString(),
                 QStringLiteral("登录密码"),
                 QString(),
                 next,
                 passwordLimit };
    case 4:
        return { QStringLiteral("修改店铺名称"),
                 QStringLiteral("原店铺名"),
                 QStringLiteral("新店铺名"),
                 QStringLiteral("建议少于10个字符"),
                 confirm,
                 nameLimit };
    case 5:
        return { QStringLiteral("修改店铺公告"),
                 QStringLiteral("原公告"),
                 QStringLiteral("新公告"),
                 QStringLiteral("建议少于50个字符"),
                 confirm,
                 0 };
    default:
        return { QStringLiteral("修改昵称"),
                 QStringLiteral("原昵称"),
                 QStringLiteral("新昵称"),
                 QStringLiteral("建议少于10个字符"),
                 confirm,
                 nameLimit };
    }
}

std::optional<QString> NickNameRules::check(int superType, const QString &input)
{
    const Mode m = mode(superType);
    // The first test keeps a mode without a hint from taking an empty input for an untouched one.
    const bool untouched = !m.hint.isEmpty() && input == m.hint;
    switch (superType) {
    case 2:
        if (input.isEmpty() || untouched)
            return QStringLiteral("新手机号不能为空");
        // Only the length counts here: 11 or 8 characters pass, 10 do not.
        if (input.size() != 11 && input.size() != 8)
            return QStringLiteral("请输入正确的手机号码");
        return std::nullopt;
    case 3:
        return std::nullopt;
    case 4:
        if (input.trimmed().isEmpty() || untouched)
            return QStringLiteral("新店铺名不能为空");
        return std::nullopt;
    case 5:
        // An empty notice clears the notice; the untouched hint is no notice.
        if (untouched)
            return QStringLiteral("新公告不能为空");
        return std::nullopt;
    default:
        if (input.isEmpty() || untouched)
            return QStringLiteral("新昵称不能为空");
        return std::nullopt;
    }
}

QString NickNameRules::limitedText(int superType, const QString &text, bool composing)
{
    if (superType != 1 && superType != 4)
        return text;
    // While an input method composes, the text is still provisional, and cutting it would disturb
    // the composition. The limit takes hold at the next call with composing false: 12 characters
    // then become the first 10.
    if (composing || TextLimit::length(text) <= nameLimit)
        return text;
    return TextLimit::left(text, nameLimit);
}

TextLimit::Edit NickNameRules::passwordEdit(const QString &text, int location, int length,
                                            const QString &replacement)
{
    // Judges the result before the change is applied: 17 characters plus 3 pasted at the end would
    // make 20, so the edit is refused and the first 18 are offered instead.
    return TextLimit::cutResult(text, location, length, replacement, passwordLimit);
}
