#pragma once

#include "Activities/PlayEarn/Models/BigPassModel.h"
#include "Kit/Bundle.h"

#include <QString>
#include <optional>

// What the level-challenge list shows for a challenge summary: the header, the rows with their
// fill-up, each row's status, and the rules dialog's text.
namespace BigPassListRules {

// A whole number from a reply value: a number, or a text of one; nothing otherwise.
std::optional<qint64> wholeNumber(const QVariant &value);
// An amount in yuan shown without decimals, rounded half up ("%.f"); "0" when unreadable.
QString wholeYuan(const QVariant &amount);

struct Header
{
    QString message;
    QString button;
    bool enabled = true;
    // The parts coloured in the message: the level name and the amount text.
    QString levelName;
    QString amountText;
    bool running = false;
};
Header header(const BigPassModel &summary);

// The rows for a summary: the stages with their icons (the last one marked current), then,
// below six rows, locked mystery stages, the fourth being the first preview stage when there
// are three stages or fewer. `reload` is false above eleven stages: the table keeps its rows.
struct Rows
{
    BigPassListModelList rows;
    bool reload = true;
};
Rows rows(const BigPassModel &summary);

struct RowState
{
    // The status label (hidden when empty) and whether it takes taps.
    QString status;
    bool statusBold12 = false;
    bool tappable = false;
    // The status image (none when empty).
    QString stamp;
    bool progressHidden = false;
};
RowState rowState(const BigPassListModel &stage);
// "待解锁" for a reward of 0, otherwise "￥%.f现金".
QString rewardText(const QVariant &amount);
// "【提现关卡】" before a cash-out stage's requirement.
QString requirementPrefix(const BigPassListModel &stage);
// A row opens its stage unless it is locked (mystery or preview).
bool rowOpens(const BigPassListModel &stage);

// The rules dialog's text with the edition's disclaimer, and the disclaimer alone (red); an
// edition that is none shows the rules alone.
QString rulesText(Kit::Bundle::Edition edition, const QString &rules);
QString disclaimer(Kit::Bundle::Edition edition);

} // namespace BigPassListRules
