/*
 * Ties a code button's tap to one request: tap() starts a OneAction, and the Sent given to `ask`
 * ends it. Copies of a Sent share one State, so the first call through any of them counts for all.
 */
#include "Common/CodeButtonAction.h"

#include "Common/ShareButton.h"

void CodeButtonAction::Sent::operator()(bool sent) const
{
    if (!m_state || m_state->answered)
        return;
    m_state->answered = true;
    m_state->done();
    // A countdown already running (started elsewhere) is left as it is.
    if (sent && m_state->countsOnSent && m_state->button && m_state->button->m_touch)
        m_state->button->req();
}

void CodeButtonAction::setButton(ShareButton *button)
{
    m_button = button;
}

ShareButton *CodeButtonAction::button() const
{
    return m_button;
}

bool CodeButtonAction::takesTaps() const
{
    return m_button && m_button->m_touch && !m_asking.isRunning();
}

bool CodeButtonAction::tap(const std::function<void(Sent)> &ask)
{
    if (!takesTaps())
        return false;
    return m_asking.run([this, &ask](OneAction::Done done) {
        auto state = std::make_shared<Sent::State>(std::move(done));
        state->button = m_button;
        // Copied into the state, so that a Sent called later needs nothing from this object.
        state->countsOnSent = m_countdown == Countdown::FromSentCode;
        if (m_countdown == Countdown::FromTap)
            m_button->req();
        if (ask)
            ask(Sent(std::move(state)));
    });
}
