#include "Bounty/Hall/BountyImageFetcher.h"

#include "Common/Community/ShareMethod.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace BountyImageFetcher {

namespace {

constexpr int fetchTimeoutMs = 30000;

// Runs on a pool thread: its own network manager and event loop, one address after the other.
struct Fetched
{
    QList<QImage> images;
    QList<int> sources;
};

Fetched fetchAll(const QList<QUrl> &urls)
{
    QNetworkAccessManager manager;
    Fetched out;
    for (int i = 0; i < urls.size(); ++i) {
        const QUrl &url = urls.at(i);
        if (!url.isValid() || url.isEmpty())
            continue;
        QNetworkRequest request(url);
        request.setTransferTimeout(fetchTimeoutMs);
        QNetworkReply *reply = manager.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QImage image = reply->error() == QNetworkReply::NoError ? QImage::fromData(reply->readAll()) : QImage();
        reply->deleteLater();
        if (!image.isNull()) {
            out.images.append(image);
            out.sources.append(i);
        }
    }
    return out;
}

} // namespace

void fetch(const QList<QUrl> &urls, QObject *receiver, Done done)
{
    QPointer<QObject> target(receiver);
    if (urls.isEmpty()) {
        QMetaObject::invokeMethod(receiver, [target, done] {
            if (target)
                done({}, {});
        }, Qt::QueuedConnection);
        return;
    }
    (void)QtConcurrent::run([urls, target, done] {
        const Fetched fetched = fetchAll(urls);
        QObject *context = target.data();
        if (!context)
            return;
        // Back on the receiver's thread; dropped there if it went away meanwhile.
        QMetaObject::invokeMethod(context, [target, done, fetched] {
            if (target)
                done(fetched.images, fetched.sources);
        }, Qt::QueuedConnection);
    });
}

QList<QUrl> descriptionImageUrls(const QVariant &imgStr)
{
    QList<QUrl> urls;
    if (imgStr.typeId() != QMetaType::QVariantList)
        return urls;
    for (const QVariant &entry : imgStr.toList()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariant address = entry.toMap().value(QStringLiteral("img_url"));
        if (!ShareMethod::isEmpty(address))
            urls.append(QUrl(address.toString()));
    }
    return urls;
}

} // namespace BountyImageFetcher
