#pragma once

#include "Wallet/Models/acountInfo.h"

#include <memory>

// Receives the account the seller picks on the withdrawal-accounts page.
class DepositAccountViewDelegate
{
public:
    virtual ~DepositAccountViewDelegate() = default;
    virtual void didClick(const std::shared_ptr<acountInfo> &account) = 0;
};
