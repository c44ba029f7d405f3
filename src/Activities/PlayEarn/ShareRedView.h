#pragma once

#include "Activities/PlayEarn/Models/RedModel.h"
#include "Activities/PlayEarn/Models/ShareRedModel.h"
#include "Common/ShareView.h"
#include "Kit/AlertView.h"
#include "Kit/TableView.h"
#include "Kit/TextField.h"

#include <QPointer>

class ShopAndGoodsShareView;

namespace Kit {
class Button;
class ImageView;
class Label;
} // namespace Kit

// 我要发红包: the seller's red-packet hand-out. A running hand-out shows the form (the phrase of
// Chinese characters, the packet count, the hand-out button) above who received how much; a
// closed one only its picture. Handing out stores the phrase on the server and raises the share
// panel with the link it returns.
class ShareRedView : public ShareView,
                     public Kit::TableViewDataSource,
                     public Kit::TableViewDelegate,
                     public Kit::TextFieldDelegate,
                     public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    ShareRedView(const QRectF &frame, qint64 showType);

    // "get_receive_list": at creation and on every pull-down.
    void getData();
    void createUI();
    void showClosed();
    void recordLabelAction();
    void SMButtonAction();
    void redButtonAction();
    void ShareShow();
    void shareRed();
    void HideShare();
    void tapAction();

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void textFieldDidBeginEditing(Kit::TextField *textField) override;
    void textFieldDidEndEditing(Kit::TextField *textField) override;
    bool textFieldShouldReturn(Kit::TextField *textField) override;
    bool shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                       const QString &string) override;
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

    std::shared_ptr<ShareRedModel> model;
    RedModelList dataMutArray;
    Kit::TableView *tableView = nullptr;
    Kit::View *mainImageView = nullptr;
    Kit::TextField *textField = nullptr;
    Kit::Label *totalLabel = nullptr;
    Kit::Label *LQLabel = nullptr;
    Kit::Button *redButton = nullptr;
    Kit::Button *recordLabel = nullptr;
    Kit::ImageView *closedView = nullptr;
    // The share panel (the page base's name is taken by the class itself).
    QPointer<ShopAndGoodsShareView> sharePanel;
    QPointer<Kit::View> submitView;

private:
    Kit::Button *helpButton(QWidget *parent);
    void lockPhrase();
    int m_loadGeneration = 0;
};
