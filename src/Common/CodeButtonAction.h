#pragma once

#include "Common/OneAction.h"

#include <QPointer>
#include <functional>

class ShareButton;

// What every "获取验证码" button does with a tap: it asks for a code only while the button is
// tappable (no countdown runs) and no code request is out, so that quick taps before the reply
// send one code, not a new one that voids the first. The countdown (ShareButton::req) starts
// either with the tap or when the mall says it sent the code, as the page's button does.
//
//     m_code.tap([this](CodeButtonAction::Sent sent) {
//         auto *net = new X_Net(this);
//         net->completion = [sent](const QVariant &data, bool, bool) {
//             sent(isSuccess(data)); // first: ends the request, starts the countdown on success
//             ...
//         };
//         net->RequestData(85, params);
//     });
//
// A request deleted with its page, or one that never calls its Sent, ends the action all the same.
class CodeButtonAction
{
public:
    enum class Countdown {
        FromSentCode, // when the mall says it sent the code (a refusal leaves the button tappable)
        FromTap,      // at the tap, whatever comes back
    };

    // The mall's word on one code request.
    class Sent
    {
    public:
        // Ends the request; `sent` starts the countdown of a button counting from the sent code.
        // Later calls and copies do nothing.
        void operator()(bool sent) const;

    private:
        friend class CodeButtonAction;
        struct State
        {
            explicit State(OneAction::Done d) : done(std::move(d)) { }
            OneAction::Done done;
            QPointer<ShareButton> button;
            bool countsOnSent = false;
            bool answered = false;
        };
        explicit Sent(std::shared_ptr<State> state) : m_state(std::move(state)) { }
        std::shared_ptr<State> m_state;
    };

    explicit CodeButtonAction(Countdown countdown = Countdown::FromSentCode) : m_countdown(countdown) { }
    CodeButtonAction(const CodeButtonAction &) = delete;
    CodeButtonAction &operator=(const CodeButtonAction &) = delete;

    void setButton(ShareButton *button);
    ShareButton *button() const;

    // A tap on the button: runs `ask` (which sends the code request, or nothing for a button
    // without one) unless the button counts down or a code request is out; returns whether it ran.
    bool tap(const std::function<void(Sent)> &ask);
    // Whether a tap now would ask.
    bool takesTaps() const;
    bool isAsking() const { return m_asking.isRunning(); }

private:
    Countdown m_countdown;
    QPointer<ShareButton> m_button;
    OneAction m_asking;
};
