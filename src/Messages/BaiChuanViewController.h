#pragma once

#include "Common/ShareVC.h"

// 客服: its own work comes with the messages subsystem; until then the screen, presented over
// the root view, shows its name and what it was given.
class BaiChuanViewController : public ShareVC
{
    Q_OBJECT

public:
    BaiChuanViewController() = default;
    void viewDidLoad() override;
};
