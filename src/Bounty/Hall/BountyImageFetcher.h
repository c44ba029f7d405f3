#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>

// Fetches a task's images in full without holding up the main thread and hands them, in the
// order of their addresses and with the failures (and any address that is not http(s)) left
// out, to a receiver that still lives: nothing reaches a page that closed meanwhile.
namespace BountyImageFetcher {

// `sources` gives, for each image, the position of its address in `urls`.
using Done = std::function<void(const QList<QImage> &images, const QList<int> &sources)>;

void fetch(const QList<QUrl> &urls, QObject *receiver, Done done);

// The addresses of a task's description images: the non-empty "img_url" of each object entry,
// in order; anything that is not a list of objects gives none.
QList<QUrl> descriptionImageUrls(const QVariant &imgStr);

} // namespace BountyImageFetcher
