/*
 * Starts an action and ends it once, through the End that all copies of a Done share.
 */
#include "Common/OneAction.h"

void OneAction::Done::End::finish()
{
    if (finished)
        return;
    finished = true;
    const auto held = state.lock();
    if (!held || !held->running)
        return;
    // Cleared before the callback, so that the callback may already start the next action.
    held->running = false;
    if (held->changed) {
        const auto changed = held->changed; // the call may replace it
        changed(false);
    }
}

bool OneAction::run(const std::function<void(Done)> &send)
{
    if (m_state->running)
        return false;
    m_state->running = true;
    if (m_state->changed) {
        const auto changed = m_state->changed;
        changed(true);
    }
    auto end = std::make_shared<Done::End>();
    end->state = m_state;
    send(Done(std::move(end)));
    return true;
}
