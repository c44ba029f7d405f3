#pragma once

#include <QImage>
#include <QString>
#include <QUrl>

namespace Kit {

// The general pasteboard: the system clipboard (a process-local one when no GUI runs).
class Pasteboard
{
public:
    static void setString(const QString &text);
    static QString string();
    static void setUrl(const QUrl &url);
    static QUrl url();
    static void setImage(const QImage &image);
    static QImage image();
};

} // namespace Kit
