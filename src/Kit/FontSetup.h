#pragma once

namespace Kit {

// The system's font configuration takes milliseconds to read (fontconfig parses its XML files),
// and the first text of the first frame waits for it. Started on a thread of its own before the
// application object exists, it is read while the libraries and the application start.
class FontSetup
{
public:
    // Starts reading the font configuration on a thread (once; later calls do nothing).
    static void startEarly();
    // Waits for that reading to end, before the first text asks for fonts; at once when it was
    // never started.
    static void waitForEarlyStart();
};

} // namespace Kit
