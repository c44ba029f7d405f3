#pragma once

#include "Kit/Bundle.h"

#include <QRectF>
#include <QString>
#include <QVariant>

// The annual-meeting shake lottery's rules apart from any widget.
namespace SpringSharkRules {

// Whether the shake after `count` closed results asks the server for a prize (the 1st, 4th,
// 7th ... shake); the others get the timetable answer.
bool drawsFromServer(qint64 count);

// The result picture of a reward kind and whether `msg` shows under it.
struct RewardLook
{
    QString image;
    bool showsMessage = false;
};
RewardLook rewardLook(const QVariant &rewardType);

// The result sound for a meeting: none (the last one plays again) below meeting 1000; else
// one of "zj_rvk1..7", "zj_hb_rvk1..8" for a prize (random mod 15) or "bzj_rvk1..7" (mod 7).
QString resultSound(qint64 meetingId, bool prize, int random);

// A prize cell of the grid: i from 0, n entries, on a W × H screen.
QRectF prizeCellFrame(int i, int n, double W, double H);
// "海量" for -1, else "%1份" with the count.
QString prizeCountText(const QVariant &count);
// The prize list of a "rewardlist" text; empty for any text that is no JSON list.
QVariantList prizeList(const QVariant &rewardlist);

// The disclaimer at the foot of the page; empty without an edition.
QString disclaimer(Kit::Bundle::Edition edition);

// A draw's day-file record: the reply's "Data" with "meeting_id" and "time" set.
QVariantMap record(const QVariantMap &data, qint64 meetingId, const QString &time);

} // namespace SpringSharkRules
