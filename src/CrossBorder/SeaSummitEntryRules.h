#pragma once

#include <QString>

// What a keystroke may put into the order page's fields: the deduction fields take an amount of
// at most six whole digits and two decimals; the invoice title takes anything.
class SeaSummitEntryRules
{
public:
    // `text` is the field's text before the change, `position` where the change starts, `input`
    // what is typed or pasted.
    static bool acceptsAmountInput(const QString &text, int position, const QString &input);
    static bool acceptsInvoiceTitleInput(const QString &, int, const QString &) { return true; }
};
