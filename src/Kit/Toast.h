#pragma once

#include <QString>

namespace Kit {

// A short text over the middle of the screen that goes away by itself; touches pass through.
// A new toast replaces the one on screen.
class Toast
{
public:
    static void show(const QString &text, double seconds = 2.0);
    // The text on screen now (empty when none), and the last text shown (for tests).
    static QString currentText();
    static QString lastText();
    static void clearLastText();
};

} // namespace Kit
