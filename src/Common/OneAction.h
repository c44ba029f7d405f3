#pragma once

#include <functional>
#include <memory>

// One request-backed action at a time (a save, a code, a withdrawal, a page opened from a reply):
// while one is out, a second tap does nothing. The action ends when its completion calls its
// Done, or when the last copy of that Done is gone (a request deleted with its page, a check that
// refused before sending), so a reply that never comes does not hold the button for good.
//
//     m_save.run([this](OneAction::Done done) {
//         auto *net = new X_Net(this);
//         net->completion = [this, done](const QVariant &data, bool, bool networkError) {
//             done();               // first: the reply may start the next action
//             ...
//         };
//         net->RequestData(29, params);
//     });
//
// A Done may outlive the page and the OneAction (a request whose effect must count after the page
// closed): ending it then touches neither.
class OneAction
{
    struct State
    {
        bool running = false;
        std::function<void(bool)> changed;
    };

public:
    class Done
    {
    public:
        // Ends the action; later calls and copies do nothing.
        void operator()() const
        {
            if (m_end)
                m_end->finish();
        }

    private:
        friend class OneAction;
        struct End
        {
            std::weak_ptr<State> state;
            bool finished = false;
            void finish();
            ~End() { finish(); }
        };
        explicit Done(std::shared_ptr<End> end) : m_end(std::move(end)) { }
        std::shared_ptr<End> m_end;
    };

    OneAction() : m_state(std::make_shared<State>()) { }
    ~OneAction() { m_state->changed = nullptr; }
    OneAction(const OneAction &) = delete;
    OneAction &operator=(const OneAction &) = delete;

    // Runs `send` unless an action is out; returns whether it ran.
    bool run(const std::function<void(Done)> &send);
    bool isRunning() const { return m_state->running; }
    // Told when the action starts and ends (for a button shown held); never after this object is gone.
    void onRunningChanged(std::function<void(bool running)> changed) { m_state->changed = std::move(changed); }

private:
    std::shared_ptr<State> m_state;
};
