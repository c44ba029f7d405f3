#pragma once

#include "Messages/LinkedMessage.h"

// A platform message: kind 2.
class PlatformMessage : public LinkedMessage
{
};
