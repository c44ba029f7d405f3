#include "Kit/Image.h"

#include "Kit/Bundle.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QtConcurrent>
#include <optional>

namespace Kit {

namespace {

struct Variant
{
    QString path;
    int scale = 1;
};

// Files of one folder by image name (without scale suffix and extension), recursively.
using FolderIndex = QHash<QString, QList<Variant>>;

const QStringList &imageSuffixes()
{
    static const QStringList list { QStringLiteral("png"), QStringLiteral("jpg"),
                                    QStringLiteral("jpeg"), QStringLiteral("gif"),
                                    QStringLiteral("webp"), QStringLiteral("svg"),
                                    QStringLiteral("bmp") };
    return list;
}

// "a/b/logo@2x.png" -> ("logo", 2); also for names that callers pass.
QString baseName(const QString &fileName, int *scale)
{
    QString name = QFileInfo(fileName).fileName();
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    if (dot > 0 && imageSuffixes().contains(name.mid(dot + 1).toLower()))
        name.truncate(dot);
    int s = 1;
    if (name.endsWith(QLatin1String("@2x"))) {
        s = 2;
        name.chop(3);
    } else if (name.endsWith(QLatin1String("@3x"))) {
        s = 3;
        name.chop(3);
    }
    if (scale)
        *scale = s;
    return name;
}

FolderIndex indexFolder(const QString &folder)
{
    FolderIndex index;
    if (folder.isEmpty())
        return index;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!imageSuffixes().contains(QFileInfo(path).suffix().toLower()))
            continue;
        int scale = 1;
        const QString key = baseName(path, &scale);
        index[key].append(Variant { path, scale });
    }
    return index;
}

// Both folders' files: read on a pool thread for a preload, or here when a name is asked first.
struct FolderIndexes
{
    QString sharedFolder;
    QString editionFolder;
    FolderIndex shared;
    FolderIndex edition;
};

FolderIndexes indexFolders(const QString &sharedFolder, const QString &editionFolder)
{
    return { sharedFolder, editionFolder, indexFolder(sharedFolder), indexFolder(editionFolder) };
}

// What a preload read off the main thread: the index it used (when it had to make it) and the
// decoded pictures by the names asked for (null ones for misses).
struct PreloadRead
{
    std::optional<FolderIndexes> index;
    QList<std::pair<QString, QImage>> images;
};

struct PendingPreload
{
    QFuture<PreloadRead> read;
    QString sharedFolder;
    QString editionFolder;
    QStringList names;
    bool makesIndex = false;
};

struct Cache
{
    QString sharedFolder;
    QString editionFolder;
    FolderIndex shared;
    FolderIndex edition;
    QHash<QString, QPixmap> images;
    bool indexed = false;
    QList<PendingPreload> pending;
};

Cache &cache()
{
    static Cache c;
    return c;
}

QString sharedImagesFolder() { return Bundle::resourcePath(QStringLiteral("Images")); }

QString editionImagesFolder()
{
    const QString edition = Bundle::editionName();
    return edition.isEmpty() ? QString() : Bundle::resourcePath(edition);
}

QString pathIn(const FolderIndex &edition, const FolderIndex &shared, const QString &name);
QImage readImage(const QString &path);

// Takes in what the preloads read; waits for those whose work the caller needs (a pending
// index, or a name one of them reads), so that nothing is read twice. Preloads for other folders
// than the bundle's of now are let go.
void takePreloads(const QString &neededName = QString(), bool needIndex = false)
{
    Cache &c = cache();
    if (c.pending.isEmpty())
        return;
    const QString sharedFolder = sharedImagesFolder();
    const QString editionFolder = editionImagesFolder();
    for (qsizetype i = 0; i < c.pending.size();) {
        const PendingPreload &p = c.pending.at(i);
        if (p.sharedFolder != sharedFolder || p.editionFolder != editionFolder) {
            c.pending.removeAt(i);
            continue;
        }
        const bool needed = (needIndex && p.makesIndex)
            || (!neededName.isEmpty() && p.names.contains(neededName));
        if (!p.read.isFinished() && !needed) {
            ++i;
            continue;
        }
        const PreloadRead read = p.read.result();
        c.pending.removeAt(i);
        if (read.index && !c.indexed) {
            c.sharedFolder = read.index->sharedFolder;
            c.editionFolder = read.index->editionFolder;
            c.shared = read.index->shared;
            c.edition = read.index->edition;
            c.indexed = true;
        }
        for (const auto &[name, image] : read.images) {
            if (c.images.contains(name))
                continue;
            QPixmap pixmap;
            if (!image.isNull()) {
                pixmap = QPixmap::fromImage(image);
                pixmap.setDevicePixelRatio(image.devicePixelRatio());
            }
            c.images.insert(name, pixmap);
        }
    }
}

void ensureIndex()
{
    Cache &c = cache();
    // Both folders follow the bundle, so a change of edition or folder re-reads them.
    const QString sharedFolder = sharedImagesFolder();
    const QString editionFolder = editionImagesFolder();
    if (c.indexed && sharedFolder == c.sharedFolder && editionFolder == c.editionFolder)
        return;
    if (c.indexed) { // another edition or folder: what was read for the last one goes
        c.images.clear();
        c.indexed = false;
    }
    takePreloads(QString(), true);
    if (c.indexed)
        return;
    c.sharedFolder = sharedFolder;
    c.editionFolder = editionFolder;
    c.shared = indexFolder(sharedFolder);
    c.edition = indexFolder(editionFolder);
    c.indexed = true;
}

// The best file for a name: the exact file name asked for, else the sharpest scale.
const Variant *pick(const QList<Variant> &variants, const QString &requested)
{
    const Variant *best = nullptr;
    for (const Variant &v : variants) {
        if (QFileInfo(v.path).fileName() == requested)
            return &v;
        if (!best || v.scale == 2 || (best->scale != 2 && v.scale > best->scale))
            best = &v;
    }
    return best;
}

QString pathIn(const FolderIndex &edition, const FolderIndex &shared, const QString &name)
{
    if (name.isEmpty())
        return QString();
    const QString key = baseName(name, nullptr);
    const QString requested = QFileInfo(name).fileName();
    for (const FolderIndex *index : { &edition, &shared }) {
        const auto it = index->constFind(key);
        if (it != index->constEnd() && !it->isEmpty())
            return pick(*it, requested)->path;
    }
    return QString();
}

// The picture of a file of the index, its scale as its pixel ratio; null when none. Safe on any
// thread.
QImage readImage(const QString &path)
{
    if (path.isEmpty())
        return QImage();
    int scale = 1;
    baseName(path, &scale);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (!image.isNull())
        image.setDevicePixelRatio(scale);
    return image;
}

} // namespace

QString Image::pathForName(const QString &name)
{
    if (name.isEmpty())
        return QString();
    ensureIndex();
    return pathIn(cache().edition, cache().shared, name);
}

QPixmap Image::named(const QString &name)
{
    if (name.isEmpty())
        return QPixmap();
    ensureIndex();
    Cache &c = cache();
    takePreloads(name);
    const auto found = c.images.constFind(name);
    if (found != c.images.constEnd())
        return *found;
    QPixmap pixmap;
    const QImage image = readImage(pathForName(name));
    if (!image.isNull()) {
        pixmap = QPixmap::fromImage(image);
        pixmap.setDevicePixelRatio(image.devicePixelRatio());
    }
    c.images.insert(name, pixmap); // misses too, so a missing name costs one look
    return pixmap;
}

bool Image::isCached(const QString &name)
{
    takePreloads();
    return cache().images.contains(name);
}

void Image::preload(const QStringList &names)
{
    if (names.isEmpty() || !QCoreApplication::instance())
        return;
    // The folders' scan and the decoding go to a pool thread: nothing on this thread waits for
    // them until a page asks for one of the names.
    takePreloads();
    Cache &c = cache();
    PendingPreload pending;
    pending.sharedFolder = sharedImagesFolder();
    pending.editionFolder = editionImagesFolder();
    for (const QString &name : names)
        if (!name.isEmpty() && !c.images.contains(name) && !pending.names.contains(name))
            pending.names.append(name);
    if (pending.names.isEmpty())
        return;
    const bool current = c.indexed && pending.sharedFolder == c.sharedFolder
        && pending.editionFolder == c.editionFolder;
    std::optional<FolderIndexes> known;
    if (current)
        known = FolderIndexes { c.sharedFolder, c.editionFolder, c.shared, c.edition };
    // An index on its way serves this read too (it started first, so it never waits for this).
    QFuture<PreloadRead> indexing;
    for (const PendingPreload &p : std::as_const(c.pending))
        if (p.makesIndex)
            indexing = p.read;
    pending.makesIndex = !current && !indexing.isValid();
    pending.read = QtConcurrent::run([known, indexing, shared = pending.sharedFolder,
                                      edition = pending.editionFolder, names = pending.names] {
        PreloadRead read;
        FolderIndexes index;
        if (known)
            index = *known;
        else if (indexing.isValid())
            index = *indexing.result().index;
        else
            read.index = index = indexFolders(shared, edition);
        for (const QString &name : names)
            read.images.append({ name, readImage(pathIn(index.edition, index.shared, name)) });
        return read;
    });
    c.pending.append(pending);
}

QPixmap Image::fromData(const QByteArray &data)
{
    if (data.isEmpty())
        return QPixmap();
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QSizeF Image::size(const QPixmap &image) { return image.deviceIndependentSize(); }

void Image::clearCache()
{
    // Preloads on their way read for the folders of their time: they are let go unread.
    cache() = Cache();
}

} // namespace Kit
