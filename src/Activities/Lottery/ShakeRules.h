#pragma once

#include "Kit/Bundle.h"

#include <QColor>
#include <QString>
#include <QVariant>

class ShakeShake;

// What the shake page shows for a result and an edition, apart from any widget, and the
// page's reaction to the phases of a shake.
namespace ShakeRules {

// The result picture and prize text of a reward kind.
struct RewardLook
{
    QString image;            // bundle picture; empty for none
    bool prizeText = false;   // whether the prize label is shown
    QString text;             // its text
    QColor textColor;
    double textTopAboveMiddle = 0; // the label's top lies this far above the image's middle
    bool shareButton = false;
};
// `rewardType` absent counts as 0; -1 is "none left today".
RewardLook rewardLook(const QVariant &rewardType, const QString &msg, Kit::Bundle::Edition edition);

// The edition's picture of reward kinds 1 to 3; empty otherwise or without an edition.
QString editionImage(int kind, Kit::Bundle::Edition edition);

// "当日摇一摇次数已用完" for kind -1, else "当日摇一摇还剩%d次" with total − finished.
QString countText(const ShakeShake &result);

// The disclaimer at the foot of the page; empty without an edition.
QString disclaimer(Kit::Bundle::Edition edition);

// The page's reaction to one phase of a shake, given whether a beginning may start the sound.
// Every reaction first checks that the services are reachable.
struct ShakeReaction
{
    bool checksServices = false;
    bool startsSound = false;     // after a good check: the shake sound (unless playing) and the old result goes
    bool stopsSound = false;      // at once
    bool draws = false;           // after a good check
    bool canShakeAfter = true;    // the flag after this phase
};
ShakeReaction onBegan(bool canShake);
ShakeReaction onEnded(bool canShake);
ShakeReaction onCancelled(bool canShake);

} // namespace ShakeRules
