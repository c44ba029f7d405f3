#pragma once

#include <QObject>

// The first frame of the tab bar and the home tab needs things that cost milliseconds the first
// time on this thread: the fonts of their texts (Qt loads a font per thread and size), this
// thread's database connection (the page-view log and the unread badges) and the home tab's top
// bar pictures. The start readies them while it waits for the login's and the splash ad's
// replies, one piece per turn of the event loop, so that a reply waits for one piece at most;
// what is ready costs the first frame nothing.
class StartWarmUp
{
public:
    // Queues the pieces, once per process; they stop when `context` goes.
    static void start(QObject *context);
};
