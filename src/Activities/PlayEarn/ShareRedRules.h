#pragma once

#include <QString>
#include <QVariant>

// The hand-out page's rules: the red-packet phrase, the hand-out's state from a reply and the
// steps behind the hand-out button.
namespace ShareRedRules {

constexpr int maxPhraseLength = 10;
constexpr int minPhraseLength = 4;

// An edit that begins at the 11th position or later is refused.
bool acceptsEditAt(int rangeStart);
// The phrase as kept when editing ends: its first ten characters.
QString cutPhrase(const QString &text);
// A phrase the server already holds: four characters or more.
bool isPhraseSet(const QString &contents);

// The check of the hand-out button: "" when the phrase passes, else the toast.
QString phraseProblem(const QString &text);

// What a "get_receive_list" reply makes of the page.
enum class Load { Running, Closed, NotStarted, Failed };
Load loadOutcome(const QVariantMap &reply);

// What the hand-out button does once the phrase has passed.
enum class HandOut { Login, Confirm, Send };
HandOut handOutStep(bool isGuest, bool phraseLocked);

// The texts of the running hand-out.
QString totalText(const QVariant &count);
QString receivedText(const QVariant &received, const QVariant &count);
// A number from the server as the page writes it ("%@").
QString numberText(const QVariant &value);
// "%@元" of a receiver's amount.
QString receiverAmountText(const QVariant &amount);

} // namespace ShareRedRules
