#pragma once

// The certification pages' steps as a user takes them: typing into a row, choosing a photo
// through the photo page, the address and the code.
#include "MineFixture.h"
#include "TestSupport.h"
#include "Waiting.h"

#include "Common/ShareButton.h"
#include "Kit/ActionSheet.h"
#include "Kit/Button.h"
#include "Kit/PhotoPicker.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Kit/Toast.h"
#include "Shop/Setup/CertificationFormView.h"
#include "Shop/Setup/MerchantCertificationForm.h"
#include "Shop/Setup/ShopRenZhenCellTableViewCell.h"
#include "Shop/Setup/TakeIDCardView.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QImage>
#include <QPointer>
#include <QTemporaryDir>

namespace CertSteps {

// A photo file the picker hands over (a JPEG of the given size).
inline QString photoFile(const QString &name = QStringLiteral("card"), QSize size = QSize(640, 480),
                         QColor colour = QColor(40, 120, 200))
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(name + QStringLiteral(".jpg"));
    if (!QFile::exists(path)) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        image.save(path, "JPEG", 90);
    }
    return path;
}

inline ShopRenZhenCellTableViewCell *cell(CertificationFormView *page, int section, int row)
{
    page->TablView->scrollToRowAtIndexPath({section, row}, Kit::TableViewScrollPosition::Middle, false);
    return qobject_cast<ShopRenZhenCellTableViewCell *>(page->TablView->cellForRowAtIndexPath({section, row}));
}

// Scrolls the form to its end, where the address, code and submit controls are, and taps one.
inline void tap(CertificationFormView *page, QWidget *control)
{
    AccountPageFixture::settle(); // the loading indicator covers the screen while it shows
    page->TablView->setContentOffset(page->TablView->maximumContentOffset());
    TestSupport::click(control);
}

// Types into a row's field over what it holds and leaves it, as a tap elsewhere would.
inline bool type(CertificationFormView *page, int section, int row, const QString &text)
{
    auto *target = cell(page, section, row);
    if (!target)
        return false;
    target->TextFiled->becomeFirstResponder();
    target->TextFiled->setSelectedRange(0, int(target->TextFiled->text().size()));
    AccountPageFixture::typeInto(target->TextFiled, text);
    target->TextFiled->resignFirstResponder();
    return TestSupport::runQueued();
}

inline TakeIDCardView *photoPage(MineFixture &f)
{
    const auto pages = f.pages<TakeIDCardView>();
    return pages.isEmpty() ? nullptr : pages.last();
}

// Opens the photo row, picks the photo file from the library and confirms it.
inline bool choosePhoto(MineFixture &f, CertificationFormView *page, int section, int row,
                        const QString &file = photoFile())
{
    auto *target = cell(page, section, row);
    if (!target)
        return false;
    TestSupport::click(target);
    if (!TestSupport::waitFor([&] { return photoPage(f) != nullptr; }))
        return false;
    QPointer<TakeIDCardView> photo = photoPage(f);
    if (!photo->SelectIMGBtn)
        return false;
    Kit::PhotoPicker::setTestLibraryFile(file);
    TestSupport::click(photo->SelectIMGBtn);
    if (!TestSupport::waitFor([] { return !Kit::ActionSheet::visibleSheets().isEmpty(); }))
        return false;
    TestSupport::click(Kit::ActionSheet::visibleSheets().last()->buttonAtIndex(0));
    if (!TestSupport::waitFor([&] { return photo && !photo->UpdateIMGBtn->isHidden(); }))
        return false;
    TestSupport::click(photo->UpdateIMGBtn);
    return TestSupport::waitFor([&] { return photo.isNull() || !photo->parentWidget(); });
}

// Asks for the code and types the one the sandbox sent to the phone.
inline bool enterCode(MineFixture &f, CertificationFormView *page, const QString &phone)
{
    const QString before = f.sandbox.server().lastSentCode(phone);
    f.sandbox.server().store().exec(QStringLiteral("DELETE FROM sms_codes"));
    tap(page, page->CodeBtn);
    if (!TestSupport::waitFor([&] { return !f.sandbox.server().lastSentCode(phone).isEmpty(); }))
        return false;
    Q_UNUSED(before);
    AccountPageFixture::settle();
    AccountPageFixture::typeInto(page->CodeTextField, f.sandbox.server().lastSentCode(phone));
    page->CodeTextField->resignFirstResponder();
    return page->MainDic.contains(QStringLiteral("verify_code"));
}

// Fills every row of a merchant form (section 0 holds 4 or 6 rows).
inline bool fillMerchantRows(MineFixture &f, CertificationFormView *page)
{
    const bool online = page->DataSource.value(0).size() == 6;
    QStringList names;
    if (online)
        names << QStringLiteral("淘宝") << QStringLiteral("https://shop.example.com/new");
    names << QStringLiteral("初创小铺") << QStringLiteral("初创商贸有限公司") << QStringLiteral("陈初创")
          << QStringLiteral("110101199101010099");
    for (int row = 0; row < names.size(); ++row) {
        if (!type(page, 0, row, names.at(row)))
            return false;
    }
    for (int row = 0; row < 3; ++row) {
        if (!choosePhoto(f, page, 1, row))
            return false;
    }
    return type(page, 2, 0, QStringLiteral("陈初创")) && type(page, 2, 1, QStringLiteral("13900000006"))
        && type(page, 2, 2, QStringLiteral("chen@example.com"));
}

inline QVariantMap record(MineFixture &f, qint64 seller, const QString &kind)
{
    return f.sandbox.server().store().one(
        QStringLiteral("SELECT * FROM certifications WHERE seller_id = ? AND kind = ?"), {seller, kind});
}

} // namespace CertSteps
