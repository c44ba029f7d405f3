#pragma once

#include <QObject>

#include <functional>

namespace Kit {
class Timer;
}

// Whether a payment that the pay client reported reached the mall: the mall is asked at once,
// then every two seconds, at most five times more, until it says paid. A pay client's word alone
// is no payment. A child of its page, so it asks nothing once the page is gone.
class PaidCheck : public QObject
{
    Q_OBJECT

public:
    static constexpr int intervalMs = 2000;
    static constexpr int retries = 5;

    // `ask` sends one question and calls `heard` once with the mall's answer (false too when the
    // request failed); `paid` runs once, when the mall first says paid.
    using Ask = std::function<void(std::function<void(bool paid)> heard)>;
    PaidCheck(QObject *page, Ask ask, std::function<void()> paid);

    void start();
    bool isPaid() const { return m_paid; }
    // Questions answered so far (tests wait for them).
    int answers() const { return m_answers; }
    // Still asking: started, not paid, and not all questions answered.
    bool isChecking() const;

private:
    void askOnce();

    Ask m_ask;
    std::function<void()> m_onPaid;
    Kit::Timer *m_timer = nullptr;
    int m_asked = 0;
    int m_answers = 0;
    bool m_paid = false;
};
