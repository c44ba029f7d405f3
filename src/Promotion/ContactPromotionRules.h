#pragma once

#include <QString>
#include <QVariant>

// The promoter's rank by "class_num": its text and medal. Class 1 has no medal and its text is
// centred; unknown classes (0, 8, text that is no number) keep the medal "TuiGuang2" without text.
namespace ContactPromotionRules {

struct Rank
{
    QString text;
    QString medal; // image name; empty: the medal is hidden
    bool centred = false;
};

Rank rankFor(const QVariant &classNum);
// "tel:%@" of the promoter's number.
QString telAddress(const QString &phone);

} // namespace ContactPromotionRules
