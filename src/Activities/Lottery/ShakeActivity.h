#pragma once

#include "Common/ShareVC.h"

// The shake activity, presented over the root view. Shaking comes with the lottery subsystem;
// until then it shows its name and what it was opened with.
class ShakeActivity : public ShareVC
{
    Q_OBJECT

public:
    // initShake:shaketype:shakeOverUrl:
    ShakeActivity(const QString &shakeUrl, int shaketype, const QString &shakeOverUrl);
    void viewDidLoad() override;

    QString shakeUrl;
    int shaketype = 0;
    QString shakeOverUrl;
};
