#include "Bounty/Hall/BountyImageFetcher.h"

#include "Common/Community/ShareMethod.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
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

// One fetch's hand-over, made and ended on the main thread: the worker holds only this job (which
// nothing else deletes) and posts the pictures to it; the receiver and its callback are tested and
// let go here, never on the worker.
class FetchJob : public QObject
{
public:
    FetchJob(QObject *receiver, Done done) : QObject(QCoreApplication::instance()), m_receiver(receiver), m_done(std::move(done)) { }

    void deliver(const Fetched &fetched)
    {
        Done done = std::move(m_done);
        if (m_receiver)
            done(fetched.images, fetched.sources);
        deleteLater();
    }

private:
    QPointer<QObject> m_receiver;
    Done m_done;
};

} // namespace

void fetch(const QList<QUrl> &urls, QObject *receiver, Done done)
{
    Q_ASSERT(QThread::currentThread() == qApp->thread());
    auto *job = new FetchJob(receiver, std::move(done));
    if (urls.isEmpty()) {
        QMetaObject::invokeMethod(job, [job] { job->deliver({}); }, Qt::QueuedConnection);
        return;
    }
    (void)QtConcurrent::run([urls, job] {
        const Fetched fetched = fetchAll(urls);
        QMetaObject::invokeMethod(job, [job, fetched] { job->deliver(fetched); }, Qt::QueuedConnection);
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
