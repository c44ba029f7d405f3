#pragma once

#include "Kit/Button.h"

#include <QPointer>

namespace Kit {
class Timer;
}

// A button with a 60-second countdown for verification codes ("59S" ... "0S", then "重新验证")
// and a page-chosen integer tag. Pages accept a new tap only while m_touch is true.
class ShareButton : public Kit::Button
{
    Q_OBJECT

public:
    explicit ShareButton(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    // Starts the countdown: the first tick runs at once, then one a second.
    void req();

    int m_count = 0;
    bool m_touch = true;
    int m_tag = 0;
    QPointer<Kit::Timer> timer;

private:
    void tick();
};
