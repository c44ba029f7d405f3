/*
 * Runs the scanner page, from building its views to acting on what was read. Texts arrive from the
 * camera through the reader's signal or from a picked photo through readPicture, and both end in
 * codeRead. That stops the reader, stores the text in Url and either hands goods numbers to the
 * caller or raises an alert. Closing the alert leads to clickedButtonAtIndex, which resumes
 * scanning and may open Url. m_scanning is true while a result is awaited and keeps photos out
 * while an alert is up. myAlbum stands apart and only displays what it finds.
 */
#include "Home/Scan_VC.h"

#include "App/AppDelegate.h"
#include "App/ViewController.h"
#include "Home/ScanRules.h"
#include "Kit/Button.h"
#include "Kit/ClockAnimation.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/PhotoPicker.h"
#include "Kit/QRCodeReader.h"

#include <QUrl>
#include <QVariantAnimation>

Scan_VC::Scan_VC() = default;

Scan_VC::~Scan_VC()
{
    // The observer callbacks registered in viewDidLoad capture this, so they must not outlive the
    // page.
    Kit::NotificationCenter::defaultCenter().removeObserver(this);
}

void Scan_VC::viewDidLoad()
{
    SuperVC::viewDidLoad();
    const double W = frame().width();
    const double H = frame().height();
    setClipsToBounds(true);
    setBackgroundColor(Qt::black);

    // The camera picture lies lowest; it stays empty without a camera.
    m_reader = new Kit::QRCodeReader(this);
    m_reader->setFormats({ Kit::QRCodeReader::Format::QRCode, Kit::QRCodeReader::Format::EAN13,
                           Kit::QRCodeReader::Format::EAN8, Kit::QRCodeReader::Format::Code128 });
    connect(m_reader, &Kit::QRCodeReader::codeRead, this,
            [this](const QString &text, Kit::QRCodeReader::Format) { codeRead(text); });

    QColor shade(0, 0, 0);
    shade.setAlphaF(0.7);
    // The shade is the border, with the middle left open for the camera picture. The frame reaches
    // 65 past each side, so of the 100 wide border, counted inward, 35 stays on screen left and
    // right.
    auto *mask = new Kit::View(QRectF(-65, 0, W + 130, W + 130));
    mask->setBorderColor(shade);
    mask->setBorderWidth(100);
    addSubview(mask);
    maskView = mask;

    // Starts at W + 130, exactly where the mask's frame ends, so the two translucent shades
    // neither overlap nor leave a gap.
    auto *tipArea = new Kit::View(QRectF(0, W + 130, W, 200));
    tipArea->setBackgroundColor(shade);
    addSubview(tipArea);
    tipLabel = new Kit::Label(QRectF(0, 0.9 * H - 200, W, 100));
    tipLabel->setText(QStringLiteral("对准二维码到框内即可扫描"));
    tipLabel->setTextColor(Qt::white);
    tipLabel->setFont(Kit::systemFont(12));
    tipLabel->setTextAlignment(Qt::AlignCenter);
    tipLabel->setNumberOfLines(2);
    addSubview(tipLabel);

    backButton = new Kit::Button(QRectF(20, 30, 25, 25));
    backButton->setImage(QStringLiteral("qrcode_scan_titlebar_back_nor"));
    backButton->addTarget(this, [this] { dismissViewControllerAnimated(true); });
    addSubview(backButton);
    flashButton = new Kit::Button(QRectF(W - 55, 20, 35, 49));
    flashButton->setImage(QStringLiteral("qrcode_scan_btn_flash_down"));
    flashButton->addTarget(this, [this] { openFlash(flashButton); });
    addSubview(flashButton);

    scanWindow = new Kit::View(QRectF(30, 100, W - 60, W - 60));
    // Clipping hides the sweeping net while it is above or only partly inside the window.
    scanWindow->setClipsToBounds(true);
    addSubview(scanWindow);
    // The window's inner side. The corner images are 18 wide, so at W = 375 the side is 315 and
    // the right and lower ones start at 297.
    const double side = W - 60;
    const struct
    {
        const char *name;
        QPointF at;
    } corners[] = { { "scan_1", { 0, 0 } },
                    { "scan_2", { side - 18, 0 } },
                    { "scan_3", { 0, side - 18 } },
                    { "scan_4", { side - 18, side - 18 } } };
    for (const auto &corner : corners) {
        auto *image = new Kit::ImageView(QRectF(corner.at, QSizeF(18, 18)));
        image->setImageNamed(QString::fromLatin1(corner.name));
        scanWindow->addSubview(image);
    }
    // Placed one image height above the window, so the sweep begins out of sight. It joins the
    // window in resumeAnimation, not here.
    scanNetImageView = new Kit::ImageView(QRectF(0, -241, side, 241));
    scanNetImageView->setImageNamed(QStringLiteral("scan_net"));
    noCameraLabel = new Kit::Label(QRectF(20, 0, side - 40, side));
    noCameraLabel->setText(QStringLiteral("本机没有摄像头\n可在窗口的“Device”菜单中选择“Pick Photo from File...”，扫描图片中的二维码"));
    noCameraLabel->setTextColor(Qt::white);
    noCameraLabel->setFont(Kit::systemFont(14));
    noCameraLabel->setTextAlignment(Qt::AlignCenter);
    noCameraLabel->setNumberOfLines(0);
    noCameraLabel->setHidden(true);
    scanWindow->addSubview(noCameraLabel);

    // Must follow the view setup: it reads the scan window's frame, toggles the no-camera label
    // and lowers the preview beneath the views added so far.
    beginScanning();
    Kit::NotificationCenter &center = Kit::NotificationCenter::defaultCenter();
    center.addObserver(this, QStringLiteral("EnterForeground"),
                       [this](const Kit::Notification &) { resumeAnimation(); });
    center.addObserver(this, AppDelegate::DevicePhotoPickedNotification, [this](const Kit::Notification &n) {
        // Only the scanner the user sees holds the camera.
        if (!isVisible() || isBeingDismissed())
            return;
        // A file that cannot be read gives no value and is passed on as an empty image.
        const std::optional<QImage> picture
            = Kit::PhotoPicker::readImage(n.userInfo.value(QStringLiteral("path")).toString());
        readPicture(picture.value_or(QImage()));
    });
}

void Scan_VC::showEvent(QShowEvent *event)
{
    SuperVC::showEvent(event);
    // A show event can come before viewDidLoad has created the views the animation needs.
    if (isViewLoaded())
        resumeAnimation();
}

void Scan_VC::beginScanning()
{
    // Codes are read inside the drawn scan window only.
    m_reader->setRegionOfInterest(ScanRules::regionOfInterest(scanWindow->frame(), frame().size()));
    // Set before the camera check, so that picked photos are accepted on a machine without a
    // camera.
    m_scanning = true;
    const bool camera = Kit::QRCodeReader::isCameraAvailable();
    noCameraLabel->setHidden(camera);
    if (!camera)
        return;
    m_preview = m_reader->createPreview(this);
    // The preview fills the whole page; only the region set above narrows where codes are
    // searched.
    m_preview->setGeometry(rect());
    m_preview->lower();
    m_preview->show();
    m_reader->start();
}

// The first call creates the sweep and starts it; later calls, from a show event or a return to
// the foreground, find m_sweep set and only change its pace.
void Scan_VC::resumeAnimation()
{
    if (!scanNetImageView)
        return;
    const double side = frame().width() - 60;
    if (!m_sweep) {
        scanNetImageView->setFrame(QRectF(0, -241, side, 241));
        auto *sweep = new QVariantAnimation(this);
        sweep->setStartValue(-241.0);
        // The net's lower edge travels from the window's top to its bottom: with a side of 315, y
        // runs from -241 to 74, and 74 + 241 is 315.
        sweep->setEndValue(-241.0 + side);
        sweep->setDuration(2000);
        // In Qt a loop count of -1 repeats until the animation is stopped.
        sweep->setLoopCount(-1);
        // The guarded pointer turns null when the image is destroyed, so a late animation step
        // does nothing.
        QPointer<Kit::ImageView> image(scanNetImageView);
        connect(sweep, &QVariantAnimation::valueChanged, this, [image](const QVariant &y) {
            if (image)
                image->setFrame(QRectF(0, y.toDouble(), image->frame().width(), 241));
        });
        m_sweep = sweep;
        m_sweepSpeed = 1;
        scanWindow->addSubview(scanNetImageView);
        Kit::playOnClock(sweep);
        return;
    }
    // The same sweep goes on, from where it was, at twice the speed.
    m_sweepSpeed = 2;
    m_sweep->setDuration(1000);
}

void Scan_VC::readPicture(const QImage &picture)
{
    // A photo picked while an alert is waiting is ignored; otherwise a second alert would appear
    // and Url would be replaced under the first.
    if (!m_scanning)
        return;
    // The whole picture is in view, searched as the camera's kinds, then thoroughly for a QR code
    // (a photo may be turned or small).
    const QList<Kit::QRCodeReader::Code> codes = Kit::QRCodeReader::codesInImage(picture, m_reader->formats());
    // If several codes are found, the first one counts. The thorough QR search runs only when the
    // first search finds nothing.
    const std::optional<QString> text
        = codes.isEmpty() ? Kit::QRCodeReader::qrTextInImage(picture) : std::optional<QString>(codes.first().text);
    // Scanning pauses here just as in codeRead, and closing the alert resumes it.
    if (!text) {
        m_scanning = false;
        m_reader->stop();
        showAlert(QStringLiteral("提示"), QStringLiteral("该图片没有包含一个二维码！"), { QStringLiteral("确定") });
        return;
    }
    codeRead(*text);
}

void Scan_VC::codeRead(const QString &text)
{
    // Pausing comes first, so the camera does not report the same code again behind the alert.
    m_scanning = false;
    m_reader->stop();
    // Kept in full for clickedButtonAtIndex, because the alert may show a shortened text.
    Url = text;
    const ScanRules::Reading reading = ScanRules::classify(text, ScanRules::mallSiteAddress());
    switch (reading.kind) {
    case ScanRules::Kind::MallGoods:
        if (ErWeiMaBlcok) {
            // The numbers are passed as texts, and a key the link lacks arrives empty: a link with
            // only "goodno=12" gives "12" and two empty strings.
            ErWeiMaBlcok(reading.goodsNo, reading.productNo, reading.shopNo);
            dismissViewControllerAnimated(true);
        }
        return;
    case ScanRules::Kind::MallOther:
        showAlert(QStringLiteral("这是个外部链接，是否打开?"), text,
                  { QStringLiteral("取消"), QStringLiteral("前往") });
        return;
    case ScanRules::Kind::Link:
        showAlert(QStringLiteral("可能存在风险，是否打开此链接?"), text,
                  { QStringLiteral("取消"), QStringLiteral("前往") });
        return;
    case ScanRules::Kind::Text:
        showAlert(QStringLiteral("文本"), text, { QStringLiteral("确定") });
        return;
    }
}

void Scan_VC::showAlert(const QString &title, const QString &message, const QStringList &buttons)
{
    // The first entry of buttons is the cancel button and the rest follow it, so the list must not
    // be empty. Passing this as the delegate brings the answer back to clickedButtonAtIndex.
    auto *alert = new Kit::AlertView(title, ScanRules::alertText(message), this, buttons.first(),
                                     buttons.mid(1));
    alert->setTag(AlertTag);
    alert->show();
}

void Scan_VC::clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex)
{
    // Scanning resumes whichever button was pressed, before the answer is looked at.
    m_scanning = true;
    if (m_reader && Kit::QRCodeReader::isCameraAvailable())
        m_reader->start();
    // Index 1 is “前往”, the second entry in both link alerts; alerts with a single button never get
    // past this test.
    if (alertView->tag() != AlertTag || buttonIndex != 1)
        return;
    // Only web addresses leave for the system's browser.
    if (ScanRules::isOpenableLink(Url))
        ViewController::systemURLOpener()(QUrl(Url.trimmed()));
}

void Scan_VC::openFlash(Kit::Button *button)
{
    // The button's selected state doubles as the torch switch: it is flipped first and then passed
    // on as the wanted state.
    button->setSelected(!button->isSelected());
    turnTorchOn(button->isSelected());
}

void Scan_VC::turnTorchOn(bool on)
{
    if (m_reader && m_reader->hasTorch())
        m_reader->setTorchOn(on);
}

void Scan_VC::myAlbum()
{
    if (!Kit::PhotoPicker::isSourceTypeAvailable(Kit::PhotoPicker::Source::SavedPhotosAlbum)) {
        (new Kit::AlertView(QStringLiteral("提示"),
                            QStringLiteral("设备不支持访问相册，请在设置->隐私->照片中进行设置！"),
                            nullptr, QStringLiteral("确定")))
            ->show();
        return;
    }
    // Unlike readPicture, this leaves m_scanning and Url untouched and does not classify the text.
    // Its alerts have no delegate, so closing them does not restart the reader.
    Kit::PhotoPicker::pick(Kit::PhotoPicker::Source::SavedPhotosAlbum, this,
                           [](const Kit::PhotoPicker::Result &result) {
        // Any outcome other than a picked photo ends quietly, without an alert.
        if (result.status != Kit::PhotoPicker::Status::Picked)
            return;
        const auto text = Kit::QRCodeReader::qrTextInImage(result.image);
        if (text)
            (new Kit::AlertView(QStringLiteral("扫描结果"), ScanRules::alertText(*text), nullptr,
                                QStringLiteral("确定")))
                ->show();
        else
            (new Kit::AlertView(QStringLiteral("提示"), QStringLiteral("该图片没有包含一个二维码！"),
                                nullptr, QStringLiteral("确定")))
                ->show();
    });
}
