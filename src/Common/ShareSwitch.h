#pragma once

#include "Kit/Switch.h"

// A switch that carries a number of the page's choosing (the row or setting it stands for).
class ShareSwitch : public Kit::Switch
{
public:
    using Kit::Switch::Switch;

    int m_tag = 0;
};
