#pragma once

#include "Kit/ImageView.h"

#include <functional>

namespace Kit {
class Timer;
} // namespace Kit

// A falling coin of the grab games: it starts at (z, 0), moves 1 point sideways (left when
// j < z) and 3 points down every 0.02 s on Kit::Clock, and goes when it drops into the
// collecting picture or falls past the bottom of the screen. Every touch runs `action`.
class CaseImageView : public Kit::ImageView
{
    Q_OBJECT

public:
    // random(n) answers a whole number from 0 to n - 1; unset, the application's generator.
    explicit CaseImageView(const QPixmap &image, const std::function<int(int)> &random = {});
    // A coin whose numbers were drawn already.
    CaseImageView(const QPixmap &image, int z, int j, double side);

    int z = 0;
    int j = 0;
    std::function<void(CaseImageView *coin)> action;
    void setAction(std::function<void(CaseImageView *coin)> block) { action = std::move(block); }

    // One movement step.
    void test();
    // A caught coin pauses while it flies to the collecting picture and falls on from there.
    void setFalling(bool falling);
    bool isFalling() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void creatUI(double side);

    Kit::Timer *m_timer = nullptr;
    bool m_gone = false;
};
