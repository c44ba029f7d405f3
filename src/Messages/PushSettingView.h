#pragma once

#include "Common/ShareView.h"
#include "Kit/PickerView.h"
#include "Kit/TableView.h"

#include <QStringList>

namespace Kit {
class Button;
}

// 推送设置: switches for push, system messages, new goods and order messages, and a daily
// window picked on two hour wheels. The choices last while the page is open: nothing is stored
// or sent anywhere.
class PushSettingView : public ShareView,
                        public Kit::TableViewDataSource,
                        public Kit::TableViewDelegate,
                        public Kit::PickerViewDataSource,
                        public Kit::PickerViewDelegate
{
    Q_OBJECT

public:
    // Cell control tags.
    static constexpr int kTitleTag = 5100;
    static constexpr int kWindowTextTag = 5101;
    static constexpr int kSwitchTag = 5103;
    static constexpr int kSetButtonTag = 5108;

    PushSettingView(const QRectF &frame, qint64 showType);

    // The panel's buttons: cancel (6000) and confirm (6001) both hide it; confirm also takes
    // the wheels' window.
    void BtnClicked(Kit::Button *button);
    // A switch changed: only its own position changes.
    void switchAction(bool on);
    void ShowTimePicker();

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    bool shouldHighlightRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    int numberOfComponentsInPickerView(Kit::PickerView *pickerView) override;
    int numberOfRowsInComponent(Kit::PickerView *pickerView, int component) override;
    QString titleForRow(Kit::PickerView *pickerView, int row, int component) override;
    double widthForComponent(Kit::PickerView *pickerView, int component) override;
    double rowHeightForComponent(Kit::PickerView *pickerView, int component) override;

    Kit::TableView *PSTableView = nullptr;
    QStringList timeArray;
    Kit::View *bView = nullptr;
    Kit::Button *cancelBtn = nullptr;
    Kit::Button *okBtn = nullptr;
    Kit::PickerView *pickerView = nullptr;

private:
    Kit::TableViewCell *makeCell(const QString &identifier);
};
