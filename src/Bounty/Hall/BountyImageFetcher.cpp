#include "Bounty/Hall/BountyImageFetcher.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/ImageLoader.h"

#include <QMetaObject>
#include <QPointer>
#include <memory>

namespace BountyImageFetcher {

namespace {

// What one fetch has so far: a slot per address, filled as each answers on the main thread.
struct Fetch
{
    QList<QImage> parts;
    int waiting = 0;
    QPointer<QObject> receiver;
    Done done;

    void answer()
    {
        QList<QImage> images;
        QList<int> sources;
        for (int i = 0; i < parts.size(); ++i) {
            if (!parts.at(i).isNull()) {
                images.append(parts.at(i));
                sources.append(i);
            }
        }
        if (receiver && done)
            done(images, sources);
    }
};

} // namespace

void fetch(const QList<QUrl> &urls, QObject *receiver, Done done)
{
    auto state = std::make_shared<Fetch>();
    state->parts.resize(urls.size());
    state->receiver = receiver;
    state->done = std::move(done);
    for (const QUrl &url : urls) {
        if (Kit::ImageLoader::isRemoteImageAddress(url))
            ++state->waiting;
    }
    if (state->waiting == 0) {
        QMetaObject::invokeMethod(receiver, [state] { state->answer(); }, Qt::QueuedConnection);
        return;
    }
    // The application's loader: off the main thread where it waits, its caches shared with the
    // thumbnails already on screen, and nothing delivered once the receiver has gone.
    for (int i = 0; i < urls.size(); ++i) {
        if (!Kit::ImageLoader::isRemoteImageAddress(urls.at(i)))
            continue;
        Kit::ImageLoader::shared().load(urls.at(i), receiver, [state, i](const QPixmap &pixmap) {
            state->parts[i] = pixmap.toImage();
            if (--state->waiting == 0)
                state->answer();
        });
    }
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
