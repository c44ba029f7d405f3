#pragma once

#include "Common/CodeButtonAction.h"
#include "Common/OneAction.h"

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Kit/TextField.h"
#include "Shop/Setup/CertificationFormRules.h"
#include "Shop/Setup/Models/ShopRenZhenModel.h"

#include <QPointer>
#include <QVariantMap>
#include <functional>

class ShareButton;
namespace Kit {
class Button;
class Label;
} // namespace Kit

// What the four certification pages share: the rows and their cells, the parameters being
// collected (MainDic), the photo rows that open the photo page, the SMS code field and button,
// the submission walk, and the tap that hides the keyboard.
class CertificationFormView : public ShareView,
                              public Kit::TableViewDataSource,
                              public Kit::TableViewDelegate,
                              public Kit::TextFieldDelegate
{
    Q_OBJECT

public:
    // Called with 1 after a successful submission, before the page closes.
    std::function<void(int)> backBlock;
    void setBackBlock(std::function<void(int)> block) { backBlock = std::move(block); }

    ShopRenZhenRows DataSource;
    QVariantMap MainDic;
    QPointer<Kit::TextField> curTF;
    Kit::TableView *TablView = nullptr;
    Kit::TextField *CodeTextField = nullptr;
    ShareButton *CodeBtn = nullptr;
    Kit::Button *SumbitBtn = nullptr;

    // Asks for the SMS code; nothing while the button counts down.
    void CheckCode();
    void HideKeyBoard();
    // The submit button's action.
    virtual void SureAndSubmit() = 0;

    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    bool shouldHighlightRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;

    void textFieldDidBeginEditing(Kit::TextField *textField) override;
    void textFieldDidEndEditing(Kit::TextField *textField) override;
    bool textFieldShouldReturn(Kit::TextField *textField) override;

protected:
    CertificationFormView(const QRectF &frame, qint64 showType, const QString &title);

    // The code request of the page: its type, parameters and the notice of a refusal (the
    // reply's "Message" when empty).
    struct CodeRequest
    {
        qint64 type = 0;
        std::function<QVariantMap()> params;
        QString refusalText;
    };
    CodeRequest codeRequest;
    // The photo rows: their section, the photo type of each row (-1: not a photo row) and
    // whether the photo page shows a submitted certification.
    int photoSection = 1;
    std::function<int(int row)> photoTypeForRow;
    bool photoCanXiuGai = false;
    // Section header and footer heights.
    double sectionHeaderHeight = 5;
    double sectionFooterHeight = 5;
    // The merchant's code field empties when editing begins.
    bool clearCodeOnBegin = false;

    // The grouped table from 10 pt under the top bar to the bottom of the screen.
    Kit::TableView *buildTable(double rowHeight);
    // A white strip with the code field and, 10 pt to its right, the code button.
    Kit::View *buildCodeStrip(QWidget *parent, double y, double height);
    // The submit button and the line under it.
    void buildSubmit(QWidget *parent, double y, const QString &title);
    // Greys the submit and code buttons out (and keeps them from taps) or leaves them active.
    void applySubmitLook(const CertificationFormRules::SubmitLook &look);

    // The submission: at the first row not valid (or when `ready` says no), "所有条目为必填项"
    // and nothing is sent; otherwise the request with MainDic. On "0000": "上传成功",
    // `succeeded`, the back block with 1 and the page removed at once, even when the reply
    // comes after the user left. A refusal shows its "Message"; no reply shows "网络异常";
    // either way everything entered stays.
    void submit(qint64 type, const std::function<bool()> &ready, std::function<void()> succeeded);
    bool allRowsValid() const;
    // The alert "提醒" with a rejection's reason.
    static void showReason(const QString &reason);

    void mousePressEvent(QMouseEvent *event) override;

private:
    void openPhotoPage(const std::shared_ptr<ShopRenZhenModel> &row, int type);
    OneAction m_submitting;
    CodeButtonAction m_code;
};
