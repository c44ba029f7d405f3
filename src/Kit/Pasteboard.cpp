/*
 * Reads and writes the system clipboard when a GUI application exists, and otherwise one static
 * value in this process. The choice is made on each call, and nothing is carried from one to the
 * other.
 */
#include "Kit/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace Kit {

namespace {

// Without a GUI application there is no system clipboard; keep the copy here.
struct Local
{
    // The setters replace the whole struct, so a new text drops an earlier image and a new image
    // drops the text.
    QString text;
    QImage image;
};

Local &local()
{
    static Local l;
    return l;
}

QClipboard *clipboard()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        ? QGuiApplication::clipboard()
        : nullptr;
}

} // namespace

void Pasteboard::setString(const QString &text)
{
    if (QClipboard *c = clipboard())
        c->setText(text);
    else
        local() = Local { text, {} };
}

QString Pasteboard::string()
{
    if (QClipboard *c = clipboard())
        return c->text();
    return local().text;
}

void Pasteboard::setUrl(const QUrl &url)
{
    if (QClipboard *c = clipboard()) {
        // The clipboard takes ownership of the data. The text goes along for programs that paste
        // only text.
        auto *data = new QMimeData;
        data->setUrls({ url });
        data->setText(url.toString());
        c->setMimeData(data);
    } else {
        local() = Local { url.toString(), {} };
    }
}

QUrl Pasteboard::url()
{
    if (QClipboard *c = clipboard()) {
        const QMimeData *data = c->mimeData();
        if (data && data->hasUrls() && !data->urls().isEmpty())
            return data->urls().constFirst();
        // Copied text can serve as the address too; strict parsing gives an invalid QUrl for
        // malformed text.
        return QUrl(c->text(), QUrl::StrictMode);
    }
    return QUrl(local().text, QUrl::StrictMode);
}

void Pasteboard::setImage(const QImage &image)
{
    if (QClipboard *c = clipboard())
        c->setImage(image);
    else
        local() = Local { {}, image };
}

QImage Pasteboard::image()
{
    if (QClipboard *c = clipboard())
        return c->image();
    return local().image;
}

} // namespace Kit
