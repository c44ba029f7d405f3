#pragma once

#include <QString>

// One bubble of the socket chat page.
struct ChartMessage
{
    enum Side { Own = 0, Partner = 1 };
    int messageType = Own; // the side of the bubble
    QString icon;          // avatar URL
    QString time;          // display time above the bubble
    QString msgID;         // finds a message already shown
    QString content;
    int type = 0;          // the stored message's type (0 chat text)
    bool isSendOK = false; // just sent by this page
};
