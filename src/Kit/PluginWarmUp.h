#pragma once

namespace Kit {

// The SQLite driver and the SVG picture decoder are plugins that Qt loads on their first use:
// milliseconds of library loading on the main thread in the middle of the start, when the first
// table or tab picture is read. Loaded on a thread of the pool as soon as the application object
// exists, they are ready when the start asks for them.
class PluginWarmUp
{
public:
    // Starts loading them (once; later calls do nothing). Needs the application object.
    static void startEarly();
};

} // namespace Kit
