#pragma once

#include <QString>
#include <QStringList>

// The help topics, the agreements and the about page's edition values.
class HelpPages
{
public:
    // Topic titles and their paths on the mobile web address, same index.
    static QStringList helpTitles();
    static QStringList helpPaths();
    // Agreement title suffixes (each title is the edition's name followed by one) and paths on
    // the edition's mall web address.
    static QStringList agreementSuffixes();
    static QStringList agreementPaths();
    static QStringList agreementTitles(const QString &editionName);

    struct AboutEdition
    {
        QString title; // "关于Tovima"
        QString name; // "Tovima"
        QString icon; // image name
    };
    // The running edition's values; empty texts without an edition.
    static AboutEdition aboutEdition();
    // The text of the version label: the program's real version.
    static QString versionText();
};
