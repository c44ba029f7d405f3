#pragma once

#include "Common/ShareVC.h"

// 客服: the white page every customer-service button presents, with a title and a way back of
// its own (a page the conversation could not cover would otherwise keep the user). Loading it clears the
// unread chat count, opens the conversation with the seller's customer-service account on top
// of it (inside it, so that the two leave together however the page is closed) and marks the
// seller's chat records read; the conversation's back button closes both.
class BaiChuanViewController : public ShareVC
{
    Q_OBJECT

public:
    BaiChuanViewController() = default;
    void viewDidLoad() override;
};
