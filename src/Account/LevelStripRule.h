#pragma once

#include <QList>
#include <QRectF>
#include <QString>

// The level strip of the personal centre and the account settings: the caption "等级:", one
// icon per level digit (drawn by seller type) and, for a promoter, the grade name.
class LevelStripRule
{
public:
    struct Icon
    {
        QString name;
        QRectF frame;
    };
    struct Layout
    {
        bool hasCaption = false;
        QRectF caption; // 30 x 20
        QList<Icon> icons;
        QString grade; // promoters only; empty for an unknown grade
        QRectF gradeFrame; // 80 x 20
    };

    // The strip for a seller type (0 seller, 1 merchant, 3 promoter, 4 the fourth kind; any
    // other kind gets an empty strip) and the level text (one digit per character).
    // centred: the personal centre centres the caption and icons in the strip's width; the
    // account settings start them at its left edge.
    static Layout layout(int sellerType, const QString &leveldis, double stripWidth, bool centred);
    // The value of each character ("12" gives 1 and 2; a character that is no digit gives 0).
    static QList<int> digits(const QString &leveldis);
    // "初始认证推广" for 1 up to "钻石推广" for 7; empty for any other grade.
    static QString gradeName(int grade);
};
