#include "Kit/Image.h"

#include "Kit/Bundle.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QTimer>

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

struct Cache
{
    QString sharedFolder;
    QString editionFolder;
    FolderIndex shared;
    FolderIndex edition;
    QHash<QString, QPixmap> images;
    bool indexed = false;
};

Cache &cache()
{
    static Cache c;
    return c;
}

void ensureIndex()
{
    Cache &c = cache();
    // Both folders follow the bundle, so a change of edition or folder re-reads them.
    const QString sharedFolder = Bundle::resourcePath(QStringLiteral("Images"));
    const QString edition = Bundle::editionName();
    const QString editionFolder = edition.isEmpty() ? QString() : Bundle::resourcePath(edition);
    if (c.indexed && sharedFolder == c.sharedFolder && editionFolder == c.editionFolder)
        return;
    c = Cache();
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

} // namespace

QString Image::pathForName(const QString &name)
{
    if (name.isEmpty())
        return QString();
    ensureIndex();
    const QString key = baseName(name, nullptr);
    const QString requested = QFileInfo(name).fileName();
    for (const FolderIndex *index : { &cache().edition, &cache().shared }) {
        const auto it = index->constFind(key);
        if (it != index->constEnd() && !it->isEmpty())
            return pick(*it, requested)->path;
    }
    return QString();
}

QPixmap Image::named(const QString &name)
{
    if (name.isEmpty())
        return QPixmap();
    ensureIndex();
    Cache &c = cache();
    const auto found = c.images.constFind(name);
    if (found != c.images.constEnd())
        return *found;
    QPixmap pixmap;
    const QString path = pathForName(name);
    if (!path.isEmpty()) {
        int scale = 1;
        baseName(path, &scale);
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (!image.isNull()) {
            pixmap = QPixmap::fromImage(image);
            pixmap.setDevicePixelRatio(scale);
        }
    }
    c.images.insert(name, pixmap); // misses too, so a missing name costs one look
    return pixmap;
}

void Image::preload(const QStringList &names)
{
    if (names.isEmpty() || !QCoreApplication::instance())
        return;
    QTimer::singleShot(0, QCoreApplication::instance(), [names] {
        named(names.first());
        preload(names.mid(1));
    });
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

void Image::clearCache() { cache() = Cache(); }

} // namespace Kit
