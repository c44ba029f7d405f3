/*
 * Computes where the parts of the level strip go, without drawing anything. layout splits the
 * level text with digits, picks icon name, size and total width by seller type, then places
 * caption, icons and, for a promoter, the grade name from left to right.
 */
#include "Account/LevelStripRule.h"

QList<int> LevelStripRule::digits(const QString &leveldis)
{
    QList<int> values;
    for (const QChar c : leveldis)
        values.append(QString(c).toInt());
    return values;
}

QString LevelStripRule::gradeName(int grade)
{
    switch (grade) {
    case 1:
        return QStringLiteral("初始认证推广");
    case 2:
        return QStringLiteral("铁牌推广");
    case 3:
        return QStringLiteral("铜牌推广");
    case 4:
        return QStringLiteral("银牌推广");
    case 5:
        return QStringLiteral("金牌推广");
    case 6:
        return QStringLiteral("铂金推广");
    case 7:
        return QStringLiteral("钻石推广");
    default:
        return QString();
    }
}

LevelStripRule::Layout LevelStripRule::layout(int sellerType, const QString &leveldis,
                                              double stripWidth, bool centred)
{
    Layout out;
    const QList<int> values = digits(leveldis);
    const double n = double(values.size());
    QString pattern;
    bool sideBySide = false;
    double side = 15;
    // The width covers the icons plus a fixed share for the caption and, for promoters, the grade
    // name. It matters just for centring: a merchant with "12" has 15 * 2 + 40 = 70, so in a
    // 300-point strip the caption starts at 115.
    double contentWidth = 15 * n + 40;
    switch (sellerType) {
    case 0:
        pattern = QStringLiteral("SmallB%1");
        sideBySide = true;
        break;
    case 1:
        pattern = QStringLiteral("ShopLevel%1");
        sideBySide = true;
        break;
    case 3:
        pattern = QStringLiteral("TuiGuang%1");
        side = 25;
        contentWidth = 25 * n + 90;
        break;
    case 4:
        pattern = QStringLiteral("v%1");
        break;
    // Returns before hasCaption is set, so an unknown type has neither caption nor icons.
    default:
        return out;
    }
    const double x = centred ? (stripWidth - contentWidth) / 2 : 0;
    out.hasCaption = true;
    out.caption = QRectF(x, 0, 30, 20);
    const double start = out.caption.right();
    for (int i = 0; i < values.size(); ++i) {
        // For a merchant with "12", not centred, ShopLevel1 lies at 30 and ShopLevel2 at 45.
        const double left = sideBySide ? start + side * i : start;
        out.icons.append(
            { pattern.arg(values.at(i)), QRectF(left, side == 15 ? 2 : 0, side, side) });
    }
    if (sellerType == 3 && !values.isEmpty()) {
        const int grade = values.last();
        out.grade = gradeName(grade);
        // The initial grade shows its name in place of the icon.
        if (grade == 1)
            out.icons.last().frame.setWidth(0);
        // Read after the width may have been set to 0, since the name starts at the icon's right
        // edge. Not centred, "4" puts it at 30 + 25 = 55 and "1" at 30.
        const QRectF last = out.icons.last().frame;
        out.gradeFrame = QRectF(last.right(), 0, 80, 20);
    }
    return out;
}
