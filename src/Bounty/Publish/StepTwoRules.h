#pragma once

#include "Bounty/Publish/Models/MoneyRewardTypeModel.h"

#include <QDateTime>
#include <QString>

class MoneyRewardAddModel;

// The reward settings' rules: what the two number fields take, the clamp of the reward, the
// platforms, the deadline and the checks of "下一步".
namespace StepTwoRules {

constexpr int sharesMax = 10000;
// The earliest deadline: three days after now.
constexpr qint64 deadlineLeadSeconds = 259200;

// The option reply's "Data": the body is built only from an object that is not empty; a list
// that is missing, null or no list gives no rows.
struct Options
{
    bool build = false;
    MoneyRewardTypeModelList taskTypes;
    MoneyRewardTypeModelList rewardTypes;
};
Options readOptions(const QVariant &data);

// Shares: deletions always; otherwise digits, and the result a whole number from 1 to 10000.
bool sharesChange(const QString &text, int location, int length, const QString &replacement);
// Reward: one ".", never in front; digits otherwise, at most two after the "."; deletions always.
bool rewardChange(const QString &text, int location, int length, const QString &replacement);
// A reward with more than two decimals rounded to the fen as the summary and the mall count it
// ("1.234" is "1.23"); any other text as it is.
QString rewardInFen(const QString &text);
// The reward when its editing ends: below 0.10 (or unreadable) "0.1", above 1000 "1000",
// otherwise as typed, in fen. Compared in exact fen.
QString rewardAfterEditing(const QString &text);

// The platforms after a box changed: both 10, Android only 0, iOS only 1; with neither, iOS
// comes back on.
struct Platforms
{
    bool ios = false;
    bool android = false;
    int clientType() const { return ios && android ? 10 : android ? 0 : 1; }
};
Platforms settle(Platforms boxes);
// The boxes a stored choice starts with: unset both, 0 Android, 1 iOS, 10 (or other) both.
Platforms initialPlatforms(const QVariant &clientType);

// The row to start on: the option whose TYPE equals the stored value, the first when none is
// stored; -1 when there is no such row.
int initialIndex(const MoneyRewardTypeModelList &options, const QVariant &stored);
// The online row to start on: 3002 (by hand) for 0, 3001 otherwise.
int initialOnlineTag(const QVariant &isAuto);

// Dates as the deadline shows them ("yyyy-MM-dd", Beijing time).
QString deadlineText(const QDateTime &moment);
// The earliest deadline from now.
QString earliestDeadline(const QDateTime &now);
// A stored deadline as the page shows it: kept unless it is earlier than three days from now
// (an unreadable text is kept), else the earliest deadline.
QString CompareTime(const QString &stored, const QDateTime &now);

// What "下一步" found, in the order it checks.
enum class Step { Nothing, SharesEmpty, RewardEmpty, NoDeadline, Open };
// Writes the shares and the reward (in fen) into the draft as they pass.
Step goOn(const QString &shares, const QString &reward, MoneyRewardAddModel &draft);
QString stepMessage(Step step);

} // namespace StepTwoRules
