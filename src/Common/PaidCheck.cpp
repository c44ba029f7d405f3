/*
 * Repeats a question on a timer until an answer is yes or six questions are out, and reports
 * payment at most once. An answer that arrives after the last question was sent still counts.
 */
#include "Common/PaidCheck.h"

#include "Kit/Timer.h"

#include <QPointer>

PaidCheck::PaidCheck(QObject *page, Ask ask, std::function<void()> paid)
    : QObject(page)
    , m_ask(std::move(ask))
    , m_onPaid(std::move(paid))
{
    m_timer = new Kit::Timer(this);
    connect(m_timer, &Kit::Timer::timeout, this, [this] {
        if (m_asked > retries)
            m_timer->stop();
        else
            askOnce();
    });
}

void PaidCheck::start()
{
    if (m_asked > 0)
        return;
    askOnce();
    // The first answer may already come inside askOnce(), and then no timer is needed.
    if (!m_paid)
        m_timer->start(intervalMs, true);
}

bool PaidCheck::isChecking() const
{
    return m_asked > 0 && !m_paid && m_answers < retries + 1;
}

void PaidCheck::askOnce()
{
    if (m_paid)
        return;
    ++m_asked;
    if (m_asked > retries)
        m_timer->stop();
    // A reply may come after this object was deleted with its page.
    QPointer<PaidCheck> self(this);
    m_ask([self](bool paid) {
        if (!self)
            return;
        ++self->m_answers;
        if (!paid || self->m_paid)
            return;
        self->m_paid = true;
        self->m_timer->stop();
        if (self->m_onPaid)
            self->m_onPaid();
    });
}
