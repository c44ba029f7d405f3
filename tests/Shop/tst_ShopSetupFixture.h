#pragma once

// The shop settings tests' helpers: a stored merchant login, the settings page opened as the
// personal centre opens it, its rows, the shop record as the sandbox holds it, photos for the
// picker (with an orientation tag, as a phone camera writes them) and the crop screen.

#include "MineFixture.h"

#include "Common/CaptureViewController.h"
#include "Kit/ActionSheet.h"
#include "Kit/ImageCropperView.h"
#include "Kit/Button.h"
#include "Kit/NotificationCenter.h"
#include "Kit/PhotoPicker.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Kit/UserDefaults.h"
#include "Shop/Setup/ShopSetupView.h"
#include "sandbox/Store.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>

struct ShopSetupFixture : MineFixture
{
    QTemporaryDir photos;
    int refreshes = 0; // "HomePageViewRefresh" heard
    QObject listener;

    ShopSetupFixture()
    {
        Kit::NotificationCenter::defaultCenter().addObserver(
            &listener, QStringLiteral("HomePageViewRefresh"), [this](const Kit::Notification &) { ++refreshes; });
        Kit::PhotoPicker::setTestCamera(false);
    }
    ~ShopSetupFixture()
    {
        Kit::PhotoPicker::setTestLibraryFile(std::nullopt);
        Kit::PhotoPicker::setTestCamera(std::nullopt);
    }

    // The merchant 1002 (certified) or 1006 (not yet).
    void logInMerchant(bool certified = true)
    {
        storeLogin(certified ? Sandbox::Seed::merchant : Sandbox::Seed::pendingMerchant, certified ? 1 : 0);
    }
    qint64 sellerId() const { return Singleton::shareInstance()->sellerInfo->seller_id.toLongLong(); }

    // The shop row as the sandbox stores it.
    QVariantMap shop()
    {
        return sandbox.server().store().one(QStringLiteral("SELECT * FROM shops WHERE seller_id = ?"),
                                            { sellerId() });
    }
    void setShop(const QString &column, const QVariant &value)
    {
        sandbox.server().store().exec(QStringLiteral("UPDATE shops SET %1 = ? WHERE seller_id = ?").arg(column),
                                      { value, sellerId() });
    }

    // The settings page as the personal centre opens it, once its own record came.
    ShopSetupView *openSettings(bool waitForRecord = true)
    {
        auto *page = new ShopSetupView(Kit::Screen::bounds(), QVariantList { 1, 0, QVariant() });
        page->setImage(QPixmap());
        page->setPageIMG(QPixmap());
        page->present(root());
        if (waitForRecord && !TestSupport::waitFor([page] { return bool(page->shopPreviewInfo); }))
            return nullptr;
        settle();
        return page;
    }
    // The page on a shop whose price row is on with the given preset.
    ShopSetupView *openWithPreset(int profitType, const QString &value)
    {
        setShop(QStringLiteral("is_default"), 1);
        setShop(QStringLiteral("profit_type"), profitType);
        setShop(QStringLiteral("profit_value"), value);
        return openSettings();
    }
    // Taps the logo row and the sheet's button; false when the sheet is not as it should be.
    bool pickLogo(ShopSetupView *page, const QString &button)
    {
        tapRow(page, QStringLiteral("店铺头像"));
        Kit::ActionSheet *sheet = waitForSheet();
        if (!sheet || sheet->title() != u"提示"
            || sheet->buttonTitleAtIndex(sheet->firstOtherButtonIndex()) != u"从相册中选取"
            || sheet->buttonTitleAtIndex(sheet->firstOtherButtonIndex() + 1) != u"拍照"
            || sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()) != u"取消")
            return false;
        for (int i = 0; i < 3; ++i) {
            if (sheet->buttonTitleAtIndex(i) == button) {
                TestSupport::click(sheet->buttonAtIndex(i));
                return true;
            }
        }
        return false;
    }
    static Kit::TableViewCell *row(ShopSetupView *page, const QString &title)
    {
        const Kit::IndexPath path = page->indexPathForTitle(title);
        if (path.section < 0)
            return nullptr;
        page->SSVTableView->scrollToRowAtIndexPath(path, Kit::TableViewScrollPosition::Middle, false);
        return page->SSVTableView->cellForRowAtIndexPath(path);
    }
    static void tapRow(ShopSetupView *page, const QString &title)
    {
        if (auto *cell = row(page, title))
            TestSupport::click(cell);
    }
    // The page of a class laid on the root view last, once it is there.
    template<class Page> Page *waitForPage()
    {
        Page *found = nullptr;
        TestSupport::waitFor([&] {
            const auto all = root()->findChildren<Page *>();
            found = all.isEmpty() ? nullptr : all.last();
            return found != nullptr;
        });
        return found;
    }

    // A photo as a phone camera stores it: `stored` pixels with the orientation tag `turn`. The
    // left third of the stored picture is red, the rest blue.
    QString writePhoto(const QString &name, QSize stored, QImageIOHandler::Transformations turn)
    {
        QImage picture(stored, QImage::Format_RGB32);
        picture.fill(QColor(0, 0, 255));
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width() / 3; ++x)
                picture.setPixel(x, y, qRgb(255, 0, 0));
        const QString path = photos.filePath(name);
        QImageWriter writer(path, "jpeg");
        writer.setTransformation(turn);
        writer.setQuality(95);
        return writer.write(picture) ? path : QString();
    }
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(photos.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return file.fileName();
    }

    static Kit::ActionSheet *waitForSheet()
    {
        if (!TestSupport::waitFor([] { return !Kit::ActionSheet::visibleSheets().isEmpty(); }))
            return nullptr;
        return Kit::ActionSheet::visibleSheets().last();
    }
    CaptureViewController *waitForCropScreen()
    {
        CaptureViewController *crop = nullptr;
        TestSupport::waitFor([&] {
            const auto screens = root()->findChildren<CaptureViewController *>();
            crop = screens.isEmpty() ? nullptr : screens.last();
            return crop != nullptr && crop->editorView != nullptr;
        });
        return crop;
    }
    static Kit::Button *cropButton(CaptureViewController *crop, const QString &title)
    {
        for (Kit::Button *button : crop->findChildren<Kit::Button *>()) {
            if (button->title() == title)
                return button;
        }
        return nullptr;
    }
    // Saves the crop as framed and waits until the screen closed.
    bool saveCrop()
    {
        CaptureViewController *crop = waitForCropScreen();
        if (!crop)
            return false;
        TestSupport::click(cropButton(crop, QStringLiteral("保存")));
        return TestSupport::waitFor([&] { return root()->findChildren<CaptureViewController *>().isEmpty(); });
    }

    // The picture the sandbox keeps at an address it serves ("{base}/uploads/x.jpg").
    QImage uploaded(const QString &address)
    {
        const QString name = address.section(u'/', -1);
        const QVariantMap row = sandbox.server().store().one(
            QStringLiteral("SELECT mime, data FROM uploads WHERE name = ?"), { name });
        return row.value(QStringLiteral("mime")).toString() == u"image/jpeg"
            ? QImage::fromData(row.value(QStringLiteral("data")).toByteArray(), "JPEG")
            : QImage();
    }
    static bool isRed(QRgb c) { return qRed(c) > 180 && qBlue(c) < 90; }
    static bool isBlue(QRgb c) { return qBlue(c) > 180 && qRed(c) < 90; }
};
