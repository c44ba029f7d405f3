#pragma once

#include <QPixmap>

// Receives the picture cut by the crop screen.
class PassImageDelegate
{
public:
    virtual ~PassImageDelegate() = default;
    virtual void passImage(const QPixmap &image) = 0;
};
