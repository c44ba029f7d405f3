// Precompiled header shared by every test program: the Qt headers they all include.
#pragma once
#ifdef __cplusplus
#include <QtCore>
#include <QtGui>
#include <QtNetwork>
#include <QtTest>
#include <QtWidgets>
#include <functional>
#include <memory>
#endif
