// The device, screen and view helpers of ShareMethod.
#include "Common/Community/ShareMethod.h"

#include "Kit/Device.h"
#include "Kit/Paths.h"
#include "Kit/Screen.h"
#include "Kit/View.h"

#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QUuid>

namespace {

// Links getMaskView, which sets it, with removeMaskView, which searches for it. Another Kit::View
// given this tag directly under the root view would be removed as well.
constexpr int kMaskTag = 22222;

} // namespace

Kit::View *ShareMethod::getRootView()
{
    return Kit::View::rootView();
}

bool ShareMethod::isIPhone4()
{
    // This and the three tests below compare for equality, so a screen of another height answers
    // false to all four.
    return Kit::Screen::height() == 480;
}

bool ShareMethod::isIPhone5()
{
    return Kit::Screen::height() == 568;
}

bool ShareMethod::isIPhone6()
{
    return Kit::Screen::height() == 667;
}

bool ShareMethod::isIPhone6Plus()
{
    return Kit::Screen::height() == 736;
}

QString ShareMethod::deviceStringForIdentifier(const QString &identifier)
{
    static const QHash<QString, QString> names = {
        { QStringLiteral("iPhone1,1"), QStringLiteral("iPhone 1G") },
        { QStringLiteral("iPhone1,2"), QStringLiteral("iPhone 3G") },
        { QStringLiteral("iPhone2,1"), QStringLiteral("iPhone 3GS") },
        { QStringLiteral("iPhone3,1"), QStringLiteral("iPhone 4") },
        { QStringLiteral("iPhone3,2"), QStringLiteral("Verizon iPhone 4") },
        { QStringLiteral("iPhone4,1"), QStringLiteral("iPhone 4S") },
        { QStringLiteral("iPhone5,1"), QStringLiteral("iPhone 5") },
        { QStringLiteral("iPhone5,2"), QStringLiteral("iPhone 5") },
        { QStringLiteral("iPhone5,3"), QStringLiteral("iPhone 5c") },
        { QStringLiteral("iPhone5,4"), QStringLiteral("iPhone 5c") },
        { QStringLiteral("iPhone6,1"), QStringLiteral("iPhone 5s") },
        { QStringLiteral("iPhone6,2"), QStringLiteral("iPhone 5s") },
        { QStringLiteral("iPhone7,2"), QStringLiteral("iPhone 6") },
        { QStringLiteral("iPhone7,1"), QStringLiteral("iPhone 6 Plus") },
        { QStringLiteral("iPod1,1"), QStringLiteral("iPod Touch 1G") },
        { QStringLiteral("iPod2,1"), QStringLiteral("iPod Touch 2G") },
        { QStringLiteral("iPod3,1"), QStringLiteral("iPod Touch 3G") },
        { QStringLiteral("iPod4,1"), QStringLiteral("iPod Touch 4G") },
        { QStringLiteral("iPad1,1"), QStringLiteral("iPad") },
        { QStringLiteral("iPad2,1"), QStringLiteral("iPad 2 (WiFi)") },
        { QStringLiteral("iPad2,2"), QStringLiteral("iPad 2 (GSM)") },
        { QStringLiteral("iPad2,3"), QStringLiteral("iPad 2 (CDMA)") },
        { QStringLiteral("i386"), QStringLiteral("Simulator") },
        { QStringLiteral("x86_64"), QStringLiteral("Simulator") },
    };
    // The second argument is the fallback: "iPhone7,2" gives "iPhone 6", while an identifier
    // without an entry, such as "iPhone8,1", is its own answer.
    return names.value(identifier, identifier);
}

QString ShareMethod::deviceString()
{
    return deviceStringForIdentifier(Kit::Device::machineIdentifier());
}

QString ShareMethod::getIOSUUID()
{
    return Kit::Device::deviceUUID();
}

QString ShareMethod::stringWithUUID()
{
    // Without braces the text has 32 hexadecimal digits and four hyphens. Each call makes a new
    // one, so it cannot serve to recognise the device.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

bool ShareMethod::getNetStatus()
{
    return Kit::Device::networkKind() != Kit::Device::None;
}

int ShareMethod::getNetStatus2()
{
    const int kind = Kit::Device::networkKind();
    // A kind outside 0 to 5 is reported as 0, so callers can rely on the six documented values.
    return kind >= 0 && kind <= 5 ? kind : 0;
}

Kit::View *ShareMethod::AddLineWithFrame(const QRectF &frame, Kit::View *superView)
{
    auto *line = new Kit::View(frame);
    line->setBackgroundColor(Kit::RGBColor(221, 221, 221));
    // Without a superView the line is still made and returned, and placing it is left to the
    // caller.
    if (superView)
        superView->addSubview(line);
    return line;
}

Kit::View *ShareMethod::getMaskView()
{
    // The mask is not attached to anything here. For removeMaskView to find it, the caller has to
    // add it directly to the root view.
    auto *mask = new Kit::View(Kit::Screen::bounds());
    mask->setTag(kMaskTag);
    mask->setBackgroundColor(Kit::RGBColor(102, 102, 102));
    mask->setAlpha(0.5);
    return mask;
}

void ShareMethod::removeMaskView()
{
    Kit::View *root = getRootView();
    if (!root)
        return;
    // Only direct subviews are examined, and a child that is no Kit::View is passed over. The loop
    // goes on after a match, so several masks disappear in one call.
    for (QWidget *child : root->subviews()) {
        auto *view = qobject_cast<Kit::View *>(child);
        if (view && view->tag() == kMaskTag)
            view->removeFromSuperview();
    }
}

QImage ShareMethod::copyScreenWithTheView(QWidget *view)
{
    // The width is a divisor below, so a view without any width gets a null image.
    if (!view || view->width() <= 0)
        return QImage();
    const bool opaque = view->testAttribute(Qt::WA_OpaquePaintEvent) || view->autoFillBackground();
    QImage image(150, 30, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. The fill also stands in for the view's own background,
    // which render leaves out when only DrawChildren is given.
    image.fill(opaque ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    // One factor serves both axes, so the picture is not distorted. A view 300 wide is halved, and
    // its upper 60 points fill the 30 rows; what lies lower is cut off.
    const double scale = 150.0 / view->width();
    painter.scale(scale, scale);
    view->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// QFileInfo keeps what follows the last slash, so "a/b.pdf" becomes "b.pdf", differs and is
// refused. ".." and "." pass that comparison unchanged and need tests of their own.
bool ShareMethod::createPDFfromUIView(QWidget *view, const QString &fileName)
{
    // Only a plain file name: the folder is always the documents folder.
    if (!view || fileName.isEmpty() || QFileInfo(fileName).fileName() != fileName
        || fileName == QLatin1String("..") || fileName == QLatin1String("."))
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure on
    // the way leaves an earlier PDF of that name intact.
    QSaveFile file(Kit::Paths::documentPath(fileName));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        // The inner block ends the painter and then the writer before commit is called. The PDF is
        // completed when painting ends, so a commit inside the block would store an unfinished
        // file.
        QPdfWriter writer(&file);
        // One page of the view's bounds, one point per view point.
        writer.setResolution(72);
        // Size and margins have to be set before the painter starts, because starting it opens the
        // first page with the layout of that moment.
        writer.setPageSize(QPageSize(view->size(), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        if (!painter.isActive()) {
            // Marks the save as abandoned, so the target is not replaced.
            file.cancelWriting();
            return false;
        }
        view->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    // Also false when an earlier write failed, so the result covers the drawing above as well.
    return file.commit();
}

QString ShareMethod::getFilePath()
{
    return Kit::Paths::documentsFolder();
}
