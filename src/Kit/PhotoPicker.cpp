/*
 * Gets pictures from a file dialog or a camera dialog and hands them to a callback as results with
 * a status. Both pick functions first look at the test overrides, which are shared by the whole
 * process, and open a dialog only when none applies. Paths from either way go through
 * resultForFile() and readImage(), so the limits on file size and pixels hold for test files too.
 * Camera pictures from the dialog arrive already decoded and skip that path.
 */
#include "Kit/PhotoPicker.h"

#include "Kit/MediaModule.h"
#include "Kit/View.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QTimer>

namespace Kit {

namespace {
// An unset optional means the real dialog or camera is used; a set one, even an empty list,
// replaces it.
std::optional<QStringList> s_testLibrary;
std::optional<bool> s_testCamera;
QString s_testShot;
// The dialogs delete themselves on close, and the QPointer then turns null by itself.
QPointer<QWidget> s_dialog;

const QString imageFilter()
{
    return QStringLiteral("图片 (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.tif *.tiff);;全部文件 (*)");
}

QWidget *dialogParent()
{
    if (View *root = View::rootView())
        return root->window();
    return QApplication::activeWindow();
}

// Calls `finished` on a later turn, while the context lives.
template<class F>
void later(QObject *context, F f)
{
    QPointer<QObject> guard(context);
    // A null guard alone could mean "never given" or "destroyed"; only the second must silence the
    // callback, so the difference is noted now.
    const bool hasContext = context != nullptr;
    QTimer::singleShot(0, qApp, [guard, hasContext, f = std::move(f)]() mutable {
        if (!hasContext || guard)
            f();
    });
}

// An empty path stands for a cancelled choice throughout, so callers can pass on the first entry
// of an empty list without a check of their own.
PhotoPicker::Result resultForFile(const QString &path)
{
    PhotoPicker::Result r;
    if (path.isEmpty()) {
        r.status = PhotoPicker::Status::Cancelled;
        return r;
    }
    QString error;
    if (std::optional<QImage> image = PhotoPicker::readImage(path, &error)) {
        r.status = PhotoPicker::Status::Picked;
        r.image = *image;
        r.path = path;
    } else {
        r.status = PhotoPicker::Status::Failed;
        r.path = path;
        r.error = error;
    }
    return r;
}

} // namespace

bool PhotoPicker::isSourceTypeAvailable(Source source)
{
    if (source != Source::Camera)
        return true;
    if (s_testCamera)
        return *s_testCamera;
    return MediaModule::hasCamera();
}

std::optional<QImage> PhotoPicker::readImage(const QString &path, QString *error)
{
    // Each refusal below goes through this helper, so the reason is written only when the caller
    // passed a place for it.
    auto fail = [&](const QString &why) -> std::optional<QImage> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return fail(QStringLiteral("找不到这张图片"));
    if (info.size() > maxFileBytes)
        return fail(QStringLiteral("图片太大"));
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The content decides the format, so a JPEG file named .png is still read.
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    // The reported size is checked before the pixels are decoded, which spares the memory of a
    // picture that is refused anyway: 10000 x 6000 is 60 million, over the 50 million allowed. The
    // cast to qint64 keeps a product such as 50000 x 50000 from overflowing int.
    if (size.isValid() && qint64(size.width()) * size.height() > maxPixels)
        return fail(QStringLiteral("图片太大"));
    // Qt's own allocation limit (128 MB) is below what the largest photo accepted above needs
    // once decoded (4 bytes a pixel), so the picker's limit is the one that holds.
    constexpr int neededMegabytes = int(maxPixels * 4 / (1024 * 1024)) + 1;
    // 50 million pixels take 200,000,000 bytes, which is 190 whole megabytes, so 191 are asked
    // for. The limit holds for the whole process: it is only raised here, and 0, which means no
    // limit, is left alone.
    if (QImageReader::allocationLimit() != 0 && QImageReader::allocationLimit() < neededMegabytes)
        QImageReader::setAllocationLimit(neededMegabytes);
    QImage image = reader.read();
    if (image.isNull())
        return fail(QStringLiteral("图片无法读取"));
    return image;
}

void PhotoPicker::pick(Source source, QObject *context, std::function<void(const Result &)> finished)
{
    // Calling an empty std::function throws, so a missing callback becomes one that does nothing.
    if (!finished)
        finished = [](const Result &) { };
    // Only Camera takes this branch; SavedPhotosAlbum is served by the library code below.
    if (source == Source::Camera) {
        if (!isSourceTypeAvailable(Source::Camera)) {
            later(context, [finished] { finished(Result { Status::NoCamera, {}, {}, {} }); });
            return;
        }
        // An override of false was already answered with NoCamera above, so here the test camera
        // exists.
        if (s_testCamera) {
            // The path is copied now, so a setTestCamera() call before the timer fires does not
            // change this pick.
            const QString shot = s_testShot;
            later(context, [finished, shot] {
                Result r = resultForFile(shot);
                r.path.clear(); // a camera shot has no file of its own
                finished(r);
            });
            return;
        }
        QDialog *dialog = MediaModule::makeCameraDialog(dialogParent());
        if (!dialog) {
            later(context, [finished] { finished(Result { Status::NoCamera, {}, {}, {} }); });
            return;
        }
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        s_dialog = dialog;
        QPointer<QObject> guard(context);
        const bool hasContext = context != nullptr;
        QObject::connect(dialog, &QDialog::finished, dialog,
                         [dialog, guard, hasContext, finished](int code) {
                             Result r;
                             // The camera dialog hands over its outcome in the dynamic properties
                             // "image" and "error". An accepted dialog with an image is Picked,
                             // otherwise an error text makes it Failed; with neither, the result
                             // keeps its default status, Cancelled.
                             const QImage image = dialog->property("image").value<QImage>();
                             const QString error = dialog->property("error").toString();
                             if (code == QDialog::Accepted && !image.isNull()) {
                                 r.status = Status::Picked;
                                 r.image = image;
                             } else if (!error.isEmpty()) {
                                 r.status = Status::Failed;
                                 r.error = error;
                             }
                             if (!hasContext || guard)
                                 finished(r);
                         });
        dialog->open();
        return;
    }
    if (s_testLibrary) {
        // value(0) gives an empty string for an empty list, which resultForFile() reports as
        // Cancelled.
        const QString path = s_testLibrary->value(0);
        later(context, [finished, path] { finished(resultForFile(path)); });
        return;
    }
    auto *dialog = new QFileDialog(dialogParent(), QStringLiteral("选择图片"), QString(), imageFilter());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog: a desktop's native one may block or be missing where no desktop runs.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    s_dialog = dialog;
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, guard, hasContext, finished](int code) {
        // A rejected dialog may still have a file selected, so the selection is read only after
        // Accepted.
        const QStringList files = code == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
        if (!hasContext || guard)
            finished(resultForFile(files.value(0)));
    });
    dialog->open();
}

void PhotoPicker::pickMultiple(int maxCount, const QStringList &preselected, QObject *context,
                               std::function<void(const QList<Result> &, bool)> finished)
{
    if (!finished)
        finished = [](const QList<Result> &, bool) { };
    // Joins the old and the new choice in order, without repeats. With maxCount 2, preselected a,
    // b and chosen b, c the result is a, b. If a cannot be read it takes up no place, and the
    // result is b, c.
    auto collect = [maxCount, preselected](const QStringList &chosen) {
        QList<Result> results;
        QStringList seen;
        for (const QString &path : preselected + chosen) {
            if (int(results.size()) >= maxCount)
                break;
            if (path.isEmpty() || seen.contains(path))
                continue;
            seen.append(path);
            const Result r = resultForFile(path);
            if (r.status == Status::Picked)
                results.append(r);
        }
        return results;
    };
    if (s_testLibrary) {
        const QStringList chosen = *s_testLibrary;
        // An empty list and a list of one empty text both count as cancel, which then drops the
        // preselected pictures as well.
        const bool cancelled = chosen.isEmpty() || (chosen.size() == 1 && chosen.first().isEmpty());
        later(context, [finished, collect, chosen, cancelled] {
            finished(cancelled ? QList<Result>() : collect(chosen), cancelled);
        });
        return;
    }
    auto *dialog = new QFileDialog(dialogParent(), QStringLiteral("选择图片"), QString(), imageFilter());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    s_dialog = dialog;
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [dialog, guard, hasContext, finished, collect](int code) {
                         // Cancel is passed on as a flag of its own, since an accepted choice can
                         // also end with an empty list when no file could be read.
                         const bool cancelled = code != QDialog::Accepted;
                         const QList<Result> results =
                             cancelled ? QList<Result>() : collect(dialog->selectedFiles());
                         if (!hasContext || guard)
                             finished(results, cancelled);
                     });
    dialog->open();
}

void PhotoPicker::setTestLibraryFile(std::optional<QString> path)
{
    // An empty path is kept as a list with one empty entry, which cancels; only nullopt brings the
    // file dialog back.
    if (path)
        s_testLibrary = QStringList { *path };
    else
        s_testLibrary.reset();
}

void PhotoPicker::setTestLibraryFiles(std::optional<QStringList> paths)
{
    s_testLibrary = std::move(paths);
}

void PhotoPicker::setTestCamera(std::optional<bool> available, const QString &shotFile)
{
    s_testCamera = available;
    s_testShot = shotFile;
}

QWidget *PhotoPicker::visibleDialog()
{
    return s_dialog && s_dialog->isVisible() ? s_dialog.data() : nullptr;
}

} // namespace Kit
