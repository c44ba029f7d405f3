#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Kit {

// The system image picker. The photo library is the machine's image files (a file dialog);
// the camera is a camera that Qt Multimedia finds. A machine without a camera answers the
// camera with NoCamera, which pages show as the phone shows a missing camera.
class PhotoPicker
{
public:
    enum class Source { PhotoLibrary, Camera, SavedPhotosAlbum };
    enum class Status {
        Picked, // image and path are set (path empty for a camera shot)
        Cancelled,
        NoCamera, // the camera was asked for and there is none
        Failed, // the file is not a readable image; error says why
    };
    struct Result
    {
        Status status = Status::Cancelled;
        QImage image; // upright (the file's orientation tag applied)
        QString path; // the handle of the picked picture
        QString error;
    };

    static bool isSourceTypeAvailable(Source source);

    // Shows the picker over the window. `finished` runs exactly once, on a later turn of the
    // event loop, unless `context` is destroyed first.
    static void pick(Source source, QObject *context, std::function<void(const Result &)> finished);

    // The multiple-choice picker of the library: at most maxCount pictures. The handles in
    // `preselected` start chosen (those whose files still exist), and the new choice follows
    // them. Cancel gives an empty list and `cancelled` true. Pictures that cannot be read are
    // left out.
    static void pickMultiple(int maxCount, const QStringList &preselected, QObject *context,
                             std::function<void(const QList<Result> &, bool cancelled)> finished);

    // Reads an image file: at most maxFileBytes and maxPixels, orientation applied. A file that
    // is not a readable image gives nothing and the reason.
    static std::optional<QImage> readImage(const QString &path, QString *error = nullptr);
    static constexpr qint64 maxFileBytes = 64 * 1024 * 1024;
    static constexpr qint64 maxPixels = 50 * 1000 * 1000;

    // Test backends. A file path answers every library pick with that file, an empty text
    // cancels; std::nullopt returns to the file dialog. The camera override says whether a
    // camera exists; with one, the camera file is what it "takes" (empty: the user cancels).
    static void setTestLibraryFile(std::optional<QString> path);
    static void setTestLibraryFiles(std::optional<QStringList> paths);
    static void setTestCamera(std::optional<bool> available, const QString &shotFile = QString());
    // The picker's dialog while it is shown, else null.
    static QWidget *visibleDialog();
};

} // namespace Kit
