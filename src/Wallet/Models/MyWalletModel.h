#pragma once

#include <QString>

// One row of the wallet overview: filled by the page from the wallet reply, never mapped.
class MyWalletModel
{
public:
    QString IconIMG; // the row's icon image name
    QString Title;   // the account's name as shown
    QString Amount;  // the amount, formatted for display
};
