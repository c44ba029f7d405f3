#pragma once

#include "Kit/View.h"

#include <functional>

namespace Kit {
class Button;
class ImageView;
class Timer;
} // namespace Kit

// One image full screen over the root view: it grows out of the top-left corner in 1 s while
// turning once in 10° steps of 0.03 s, and shrinks back the same way when it closes. Type 1
// offers a delete button: the viewer closes, then hands its position to buttonBlock, once.
// Runs on Kit::Clock.
class MoneyRewardImage : public Kit::View
{
    Q_OBJECT

public:
    MoneyRewardImage(const QRectF &frame, int type, QWidget *parent = nullptr);

    void setI(int position) { i = position; }
    void setButtonBlock(std::function<void(int)> block) { buttonBlock = std::move(block); }

    // A tap on the image: closes.
    void tapAction();
    // The delete button: closes, then calls the block with the position.
    void deleteAction();
    bool isClosing() const { return m_closing; }

    int type = 0;
    int angle = 0;
    int i = 0;
    std::function<void(int)> buttonBlock;
    Kit::ImageView *imageView = nullptr;
    Kit::Button *deleteButton = nullptr;

    static constexpr int growMs = 1000;
    static constexpr int stepMs = 30;

private:
    void startTurn();
    void turnStep();
    void close(bool deleted);

    Kit::Timer *m_turn = nullptr;
    bool m_closing = false;
};
