// Precompiled header shared by every test program: Qt Test (which brings all of Qt Core) and
// the Qt headers most tests include, not whole Gui/Widgets modules.
#pragma once
#ifdef __cplusplus
#include <QtTest>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSignalSpy>
#include <QWidget>
#include <functional>
#include <memory>
#endif
