#pragma once

#include <QSizeF>
#include <QString>

// The size a text of the message pages needs: the system font of the given size, wrapped to
// the screen width less 40 and at most 1000 points high (cut at the last line that shows).
class labelAdaptHeight
{
public:
    static QSizeF getLabelsize(const QString &text);
    static QSizeF getLabelsize(const QString &text, double size);
};
