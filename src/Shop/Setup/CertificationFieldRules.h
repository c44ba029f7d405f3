#pragma once

#include <QString>

// What a certification row does with the text left in it when editing ends.
class CertificationFieldRules
{
public:
    struct Verdict
    {
        bool accepted = false;
        QString toast; // shown when not accepted; empty for an empty field of other keys
    };
    // In this order: "card_no" of a length other than 15 or 18, "contact_phone" other than 11,
    // empty text, "contact_email" not an address. Only lengths are tested for the identity
    // number and the phone.
    static Verdict check(const QString &key, const QString &text);
    static bool isValidateEmail(const QString &text);
    // The code field: exactly 6 characters.
    static bool isVerifyCode(const QString &text) { return text.size() == 6; }
};
