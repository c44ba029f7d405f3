#include "Kit/FontSetup.h"

#include <dlfcn.h>
#include <mutex>
#include <thread>

namespace Kit {

namespace {

std::once_flag s_started;
std::thread s_reader;
std::mutex s_joinLock;

// Fontconfig comes with Qt's font support: looked up where it is loaded already, so that a
// build or platform without it simply skips the early start.
void readFontConfiguration()
{
    void *library = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return;
    using Init = int (*)();
    if (auto init = reinterpret_cast<Init>(dlsym(library, "FcInit")))
        init();
    dlclose(library);
}

struct JoinAtExit
{
    ~JoinAtExit() { FontSetup::waitForEarlyStart(); }
} s_joinAtExit;

} // namespace

void FontSetup::startEarly()
{
    std::call_once(s_started, [] { s_reader = std::thread(readFontConfiguration); });
}

void FontSetup::waitForEarlyStart()
{
    std::lock_guard<std::mutex> lock(s_joinLock);
    if (s_reader.joinable())
        s_reader.join();
}

} // namespace Kit
