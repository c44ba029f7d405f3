#pragma once

#include <QString>
#include <QUrl>

namespace Kit {
class View;
}

// The rate-the-app sheet that pages may offer: its title names the edition; either answer
// but cancel opens the edition's store link (the setting "appStoreUrl", per edition; Tovima
// and Lunebra have one). Every answer sets the user default "GetHaoPin" to 0.
class AppRating
{
public:
    // Empty for a bundle of no edition, which gets no sheet.
    static QString sheetTitle();
    static QUrl storeLink();
    // Shows the sheet on the root view (or the given view); nothing without an edition.
    static void offer(Kit::View *inView = nullptr);
    // The answer: index 0 or 1 opens the store link, the cancel button opens nothing.
    static void answer(int buttonIndex, bool isCancel);

    static QString rateButtonTitle() { return QStringLiteral("当然，赏你五星"); }
    static QString adviceButtonTitle() { return QStringLiteral("不，我要提点意见"); }
};
