#pragma once

#include "Kit/TableViewCell.h"
#include "Kit/TextField.h"

#include <QVariantMap>
#include <functional>
#include <memory>

class ShopRenZhenModel;
namespace Kit {
class Label;
}

// The row of every certification form: a title and a one-line field that checks its text when
// editing ends and reports an accepted value to the page. Every cell alive empties its field
// on "ClearTextFiled".
class ShopRenZhenCellTableViewCell : public Kit::TableViewCell, public Kit::TextFieldDelegate
{
    Q_OBJECT

public:
    explicit ShopRenZhenCellTableViewCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                                          const QString &reuseIdentifier = QString());
    ~ShopRenZhenCellTableViewCell() override;

    void fillCellWithModel(const std::shared_ptr<ShopRenZhenModel> &model);
    void ClearTextFiled();
    static bool isValidateEmail(const QString &text);

    std::shared_ptr<ShopRenZhenModel> Model;
    Kit::Label *TitleLab = nullptr;
    Kit::TextField *TextFiled = nullptr;
    // Gets {row key: accepted text}.
    std::function<void(const QVariantMap &)> MessageCallBackBlock;
    // Called with true when the field begins editing.
    std::function<void(bool)> TextStatsBlock;

    void textFieldDidBeginEditing(Kit::TextField *textField) override;
    bool textFieldShouldReturn(Kit::TextField *textField) override;
    void textFieldDidEndEditing(Kit::TextField *textField) override;

protected:
    void layoutSubviews() override;
};
