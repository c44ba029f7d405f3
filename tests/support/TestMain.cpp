/*
 * Keeps a process-wide list of registered test classes and runs the one named by the first
 * argument. Registration happens during static initialization, before main; runTests then picks
 * the entry, builds the matching application object and hands the remaining arguments to Qt Test.
 */
#include "TestMain.h"

#include <QApplication>
#include <QtTest>
#include <cstdio>
#include <cstring>
#include <vector>

namespace TestSupport {

static std::vector<TestEntry> &entries()
{
    // A function-local static is built on first use, so registrations from other translation units
    // work whatever order their statics initialize in.
    static std::vector<TestEntry> all;
    return all;
}

bool registerTest(const TestEntry &entry)
{
    entries().push_back(entry);
    return true;
}

int runTests(int argc, char **argv)
{
    const TestEntry *entry = nullptr;
    for (const TestEntry &e : entries()) {
        if (argc > 1 && std::strcmp(argv[1], e.name) == 0)
            entry = &e;
    }
    if (!entry) {
        std::fprintf(stderr, "usage: %s TEST_CLASS [Qt Test options]\ntest classes:\n", argv[0]);
        for (const TestEntry &e : entries())
            std::fprintf(stderr, "  %s\n", e.name);
        return 2;
    }
    // Qt Test sees the program as if it were the class's own: the class name is not an option.
    std::vector<char *> args{ argv[0] };
    args.insert(args.end(), argv + 2, argv + argc);
    // Counts the arguments without the closing null. The application constructor takes count by
    // reference and may strip options it handles, so qExec gets what is left.
    int count = int(args.size());
    args.push_back(nullptr);

    if (entry->beforeApplication)
        entry->beforeApplication();
    std::unique_ptr<QCoreApplication> app;
    if (entry->gui) {
        app = std::make_unique<QApplication>(count, args.data());
        app->setAttribute(Qt::AA_Use96Dpi, true);
    } else {
        app = std::make_unique<QCoreApplication>(count, args.data());
    }
    app->setApplicationName(QString::fromLatin1(entry->name));
    std::unique_ptr<QObject> test = entry->make();
    return QTest::qExec(test.get(), count, args.data());
}

} // namespace TestSupport

int main(int argc, char **argv)
{
    return TestSupport::runTests(argc, argv);
}
