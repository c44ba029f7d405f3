/*
 * Builds the rating sheet from the bundle's edition and passes the tapped index to answer(), which
 * looks the store link up only then.
 */
#include "Common/AppRating.h"

#include "Kit/ActionSheet.h"
#include "Kit/Bundle.h"
#include "Kit/Settings.h"
#include "Kit/UserDefaults.h"
#include "Kit/View.h"

#include <QDesktopServices>

QString AppRating::sheetTitle()
{
    const QString name = Kit::Bundle::editionName();
    if (name.isEmpty())
        return QString();
    return QStringLiteral("喜欢%1吗？").arg(name);
}

QUrl AppRating::storeLink()
{
    // Only Tovima and Lunebra are in the store.
    const Kit::Bundle::Edition edition = Kit::Bundle::edition();
    if (edition != Kit::Bundle::Edition::Tovima && edition != Kit::Bundle::Edition::Lunebra)
        return QUrl();
    const QString link = Kit::Settings::instance().editionValue(QStringLiteral("appStoreUrl")).toString();
    return link.isEmpty() ? QUrl() : QUrl(link);
}

void AppRating::offer(Kit::View *inView)
{
    const QString title = sheetTitle();
    if (title.isEmpty())
        return;
    // The order of these titles fixes the indexes answer() tests: 0 to rate, 1 to advise.
    auto *sheet = new Kit::ActionSheet(title, nullptr, QStringLiteral("取消"),
                                       { rateButtonTitle(), adviceButtonTitle() });
    sheet->clicked = [sheet](int index) { answer(index, index == sheet->cancelButtonIndex()); };
    sheet->showInView(inView ? inView : Kit::View::rootView());
}

void AppRating::answer(int buttonIndex, bool isCancel)
{
    // Written ahead of the returns below, so that a cancel or an edition without a link counts as
    // an answer too.
    Kit::UserDefaults::standardUserDefaults().setObject(0, QStringLiteral("GetHaoPin"));
    if (isCancel || (buttonIndex != 0 && buttonIndex != 1))
        return;
    const QUrl link = storeLink();
    // An empty QUrl is not valid, so an edition without a link opens nothing.
    if (link.isValid())
        QDesktopServices::openUrl(link);
}
