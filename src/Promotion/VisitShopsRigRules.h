#pragma once

#include <QString>

// The merchant registration form's checks and the keyboard's lift, free of widgets.
namespace VisitShopsRigRules {

// The first failing check's message, in order: phone of 11 characters, code of 6, password and
// repeat of 6 to 18, both equal; empty when all hold.
QString checkRegistration(const QString &phone, const QString &code, const QString &password,
                          const QString &repeat);

// How far the page moves up for a keyboard of height `keyboard` on a screen `screenHeight` high
// while the field whose bottom edge lies at `fieldBottom` is edited: the keyboard's height when it
// would come within 100 points of the field, else 0.
double lift(double keyboard, double screenHeight, double fieldBottom);

} // namespace VisitShopsRigRules
