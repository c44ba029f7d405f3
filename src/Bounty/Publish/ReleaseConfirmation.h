#pragma once

#include <functional>

class QWidget;
namespace Kit {
class Button;
}

// The confirmation before a task that passed review goes online: a dimmed mask over the screen
// with a white panel, the "立即上线" picture and "确定". A tap on the mask beside the panel hides
// it. The caller keeps the mask and removes it.
namespace ReleaseConfirmation {

Kit::Button *show(QWidget *parent, QObject *context, std::function<void()> confirm, std::function<void()> hide);

} // namespace ReleaseConfirmation
