#pragma once

#include <QString>

class QObject;

// A page's class name as the page-view log records it ("GoodsDetailView"). A page class that
// lacks Q_OBJECT would report its base's meta-object name; its type information still knows
// the real class, so that one is used.
QString PageName(const QObject *page);
