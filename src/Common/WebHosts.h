#pragma once

#include <QString>

// Where the mall's web pages come from: the help pages from one mobile web host for every
// edition ("mobileWebHost"), the agreement pages from the edition's own mall web host
// ("webHost", per edition). An empty setting means the services host, which serves both in
// the sandbox. Hosts come without a trailing slash: callers append paths beginning with "/".
class WebHosts
{
public:
    static QString mobileWebHost();
    static QString webHost();
    // The annual-meeting activity's files: its timetable and pictures ("activityHost").
    static QString activityHost();
    // The chat service's host ("chatHost"); the socket and HTTP ports are settings of their own.
    static QString chatHost();

private:
    static QString orServicesHost(QString host);
};
