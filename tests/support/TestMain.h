#pragma once

// The test classes of one folder are built into one program; each registers itself under its
// class name and CTest runs the program once per class: `Kit_tests tst_View [Qt Test options]`.
//
//     MALL_TEST_MAIN(tst_View)                   // QApplication, as QTEST_MAIN
//     MALL_TEST_GUILESS_MAIN(tst_Money)          // QCoreApplication, as QTEST_GUILESS_MAIN
//     MALL_TEST_MAIN_WITH(tst_Dates, setUp)      // setUp() runs before the application exists

#include <QObject>
#include <memory>

namespace TestSupport {

struct TestEntry
{
    const char *name;
    const char *file;
    bool gui;
    std::unique_ptr<QObject> (*make)();
    void (*beforeApplication)();
};

bool registerTest(const TestEntry &entry);
int runTests(int argc, char **argv);

} // namespace TestSupport

#define MALL_TEST_REGISTER(Class, gui, before)                                                     \
    [[maybe_unused]] static const bool Class##_registered = TestSupport::registerTest(            \
        { #Class, __FILE__, gui, []() -> std::unique_ptr<QObject> { return std::make_unique<Class>(); }, \
          before });
#define MALL_TEST_MAIN(Class) MALL_TEST_REGISTER(Class, true, nullptr)
#define MALL_TEST_GUILESS_MAIN(Class) MALL_TEST_REGISTER(Class, false, nullptr)
#define MALL_TEST_MAIN_WITH(Class, before) MALL_TEST_REGISTER(Class, true, before)
