// Precompiled header: the Qt headers most files of the client include (not whole modules: a
// smaller header loads faster in every file).
#pragma once
#ifdef __cplusplus
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#endif
