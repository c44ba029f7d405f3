#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The input checks and text limits of the login, registration, password-reset and phone-change
// forms. Each check answers the toast to show, or nothing when the input passes.
class AccountInputRules
{
public:
    // Login form: empty phone "账号不能为空!", then empty password "密码不能为空!".
    static std::optional<QString> checkLogin(const QString &phone, const QString &password);
    // A phone number of 11 or 8 characters (the server checks the rest).
    static std::optional<QString> checkTel(const QString &phone);
    // A registration code of exactly 6 characters.
    static std::optional<QString> checkCode(const QString &code);
    // New password and its confirmation, in this order: empty, different, length 6 to 18, space.
    static std::optional<QString> checkPasswords(const QString &password, const QString &confirmation);
    // Phone change: a code, then a new number other than the prompt text.
    static std::optional<QString> checkPhoneChange(const QString &code, const QString &newPhone);

    // What a proposed edit of a field does: accepted as typed, or refused (then the field may
    // take a replacement text and the page may show a toast).
    struct Edit
    {
        bool accept = true;
        std::optional<QString> replaceWith;
        std::optional<QString> toast;
    };
    // The text after replacing `length` characters at `location` with `replacement`.
    static QString changedText(const QString &text, int location, int length, const QString &replacement);
    // A field limited to `maxLength` characters: a change that makes the text longer is
    // refused and the field takes the first `maxLength` characters of the changed text.
    static Edit limitLength(const QString &text, int location, int length, const QString &replacement,
                            int maxLength);
    // The login page's password field: one space typed at position 18 or earlier is refused.
    static Edit loginPasswordEdit(int location, const QString &replacement);
    // The phone-change code field: changes from position 6 on are refused.
    static Edit phoneChangeCodeEdit(int location);
    // The login button is enabled while the phone has 2 characters or more and the password is
    // not empty (judged on the texts before the change); otherwise the page empties the password.
    static bool loginButtonEnabled(const QString &phone, const QString &password);
    // A nickname is cut to its first 10 characters (not while an input method composes).
    static QString limitNickname(const QString &text, bool composing);

    static constexpr int phoneLimit = 11;
    static constexpr int codeLimit = 6;
    static constexpr int passwordLimit = 18;
    static constexpr int nicknameLimit = 10;
    // The prompt text of the new-phone field of the one-field edit page.
    static QString newPhonePrompt();
};
