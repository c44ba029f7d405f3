#pragma once

#include "Common/OneAction.h"

#include "Common/PassImageDelegate.h"
#include "Common/ShareView.h"
#include "Kit/RadioButton.h"
#include "Kit/TableView.h"
#include "Kit/TextField.h"
#include "Shop/Setup/Models/ShopPreviewInfo.h"
#include "Shop/Setup/ShopSetupRules.h"

#include <QPixmap>
#include <QPointer>
#include <QVariant>

namespace Kit {
class Button;
class Switch;
} // namespace Kit

// 店铺设置: the shop's logo, name, notice and sign board (each row opens its editor), and for
// sellers who may price freely the price strategy and the price setting of goods newly put on
// the shelf, saved by "完成". The page loads its own shop overview.
class ShopSetupView : public ShareView,
                      public Kit::TableViewDataSource,
                      public Kit::TableViewDelegate,
                      public Kit::TextFieldDelegate,
                      public Kit::RadioButtonDelegate,
                      public PassImageDelegate
{
    Q_OBJECT

public:
    // data: [show type, superType, the opener's overview (not used: the page loads its own)].
    ShopSetupView(const QRectF &frame, const QVariantList &data);

    // The logo and sign-board pictures the opener already shows (null when none).
    void setImage(const QPixmap &image);
    void setPageIMG(const QPixmap &image);

    // The price row's controls as last drawn with the switch on (null before, or once the
    // table dropped them).
    QPointer<Kit::RadioButton> btnSolidValue;
    QPointer<Kit::RadioButton> btnSolidPercent;
    QPointer<Kit::TextField> tfSolidValue;
    QPointer<Kit::TextField> tfSolidPercent;
    QPointer<Kit::Switch> switchIsDefault;
    int type = 0; // the picture the next upload is for: the logo
    QPixmap image;
    QPixmap pageIMG;
    Kit::TableView *SSVTableView = nullptr;
    std::shared_ptr<ShopPreviewInfo> shopPreviewInfo;
    Kit::Button *doneButton = nullptr;

    void loadAndRefreshData() override;
    void getData();
    void BtnSave();
    void switchDefaultChanged(bool on);
    void back() override;
    // The logo change: the action sheet, the picker, the square crop and the upload.
    void changeLogo();
    void hideKeyboard();

    // Whether the pricing section is shown; the index path of a row by its title.
    bool hasPricingSection() const;
    Kit::IndexPath indexPathForTitle(const QString &title) const;

    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(Kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    bool shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                       const QString &replacement) override;
    bool textFieldShouldReturn(Kit::TextField *textField) override;
    void didSelectedRadioButton(Kit::RadioButton *radio, const QString &groupId) override;
    void passImage(const QPixmap &image) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    Kit::TableViewCell *priceCell();
    void choose(ShopSetupRules::ProfitKind kind);
    void uploadLogo(const QPixmap &picture);
    void openRow(const QString &title);
    bool m_pricing = true;
    OneAction m_saving;
    // The price row's state as last drawn or changed by the user; it outlives the controls.
    ShopSetupRules::PriceChoice m_choice;
};
