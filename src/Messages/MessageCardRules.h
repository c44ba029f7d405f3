#pragma once

#include <QString>

class OrderMessageFromPush;

// The message card's texts and sizes, without any widget.
class MessageCardRules
{
public:
    // The card's date: month and day without leading zeros ("3月5日") of a
    // "yyyy-MM-dd HH:mm:ss" time read in the device's zone; any other text stays as it is.
    static QString dateText(const QString &timestamp);
    // The picture's height: half of (width − 10).
    static double pictureHeight(double screenWidth);
    // 66, plus the picture's height when there is one, plus the content's height when there is
    // content ("empty" as the mall's blank test).
    static double cardHeight(const OrderMessageFromPush &card, double screenWidth, double contentHeight);
};
