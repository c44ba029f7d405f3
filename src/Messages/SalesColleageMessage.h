#pragma once

#include "Messages/LinkedMessage.h"

// A market-centre (marketing college) message: kind 1.
class SalesColleageMessage : public LinkedMessage
{
};
