#pragma once

#include "Common/SuperView.h"

#include <functional>

// The first-launch guide, laid full screen over the root view once. Its pictures come with the
// home subsystem; its ending (store "FirstLogin", call Login, leave) works now.
class FirstOpenImage : public SuperView
{
    Q_OBJECT

public:
    explicit FirstOpenImage(const QRectF &frame);

    // Called when the user ends the guide.
    std::function<void()> Login;
    // The guide's last button: "FirstLogin" = 1, Login, and the guide removes itself.
    void finish();

    static constexpr int StartButtonTag = 990101;

private:
    bool m_finished = false;
};
