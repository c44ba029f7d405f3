#pragma once

#include "Kit/Bundle.h"

#include <QString>
#include <QStringList>

// What start-up needs to know of the running edition: its section of "AppSet", whether the
// second analytics client runs, and the scheme of its goods links. An identifier of no edition
// gives an empty section, no analytics and no scheme.
class AppEditionInfo
{
public:
    Kit::Bundle::Edition edition = Kit::Bundle::Edition::None;
    QString section;
    bool startsAnalytics = false;
    bool startsSecondAnalytics = false;
    QString goodsLinkScheme;

    bool isKnown() const { return edition != Kit::Bundle::Edition::None; }

    static AppEditionInfo forIdentifier(const QString &bundleIdentifier);
    static AppEditionInfo current();

    // The goods-link schemes in the order a URL's text is searched for them.
    static const QStringList &goodsLinkSearchOrder();
};
