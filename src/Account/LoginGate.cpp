/*
 * Opens the login page for a guest and repeats the interrupted action after result 1; any other
 * seller passes straight through.
 */
#include "Account/LoginGate.h"

#include "Account/LoginView.h"
#include "App/LoginKind.h"
#include "Common/Community/ShareMethod.h"
#include "Kit/Screen.h"

#include <QPointer>

namespace LoginGate {

bool ask(const QVariant &sellerId, QObject *context, std::function<void()> again)
{
    if (!LoginKind::isGuest(sellerId))
        return false;
    auto *login = new LoginView(Kit::Screen::bounds(), 0);
    if (again) {
        // A null or destroyed context drops the repeat, so the action cannot touch a page that is
        // gone.
        QPointer<QObject> alive(context);
        login->setLoginViewBackBlock([alive, again = std::move(again)](int result) {
            if (alive && result == 1)
                again();
        });
    }
    login->present(ShareMethod::getRootView());
    return true;
}

} // namespace LoginGate
