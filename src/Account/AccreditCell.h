#pragma once

#include "Kit/TableViewCell.h"

#include <functional>
#include <memory>

class AccreditInfo;
namespace Kit {
class ImageView;
class Label;
class Switch;
} // namespace Kit

// One outside account's row: name, bound state, nickname, and a switch on unbound rows that
// asks for the binding through GoAuthBlock.
class AccreditCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    explicit AccreditCell(const QString &reuseIdentifier);

    Kit::ImageView *BGIMG = nullptr;
    Kit::Label *AuthName = nullptr;
    Kit::Label *AuthStats = nullptr;
    Kit::Label *NickName = nullptr;
    Kit::Switch *AuthSW = nullptr;
    std::shared_ptr<AccreditInfo> model;
    std::function<void(const std::shared_ptr<AccreditInfo> &)> GoAuthBlock;

    void fillcellWithmodel(const std::shared_ptr<AccreditInfo> &info);
    void GoAuth(Kit::Switch *sender);
};
