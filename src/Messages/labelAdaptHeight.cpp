/*
 * Measures a text by laying it out in a fixed box; without a size given, the font size is 16.
 */
#include "Messages/labelAdaptHeight.h"

#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

QSizeF labelAdaptHeight::getLabelsize(const QString &text)
{
    return getLabelsize(text, 16);
}

QSizeF labelAdaptHeight::getLabelsize(const QString &text, double size)
{
    return Kit::Label::textSize(text, Kit::systemFont(size), QSizeF(Kit::Screen::width() - 40, 1000));
}
