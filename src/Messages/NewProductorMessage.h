#pragma once

#include "Messages/MessageBaseInfo.h"

#include <memory>

class PMInfo;

// A new-goods message: kind 3. Its fields come from the stored JSON text; `entity` names the
// goods it presents.
class NewProductorMessage : public MessageBaseInfo
{
public:
    QString imgurl;
    QString action;
    QString content; // without "&nbps"
    QString messageTitle; // the body's "title"
    QString link;
    int flag = 0;
    QString entity; // the goods summary as a JSON text

    void initMessage(const MessageBaseInfo &record) override;
    // The goods summary of `entity`, read on first use and kept; null without a readable one.
    std::shared_ptr<PMInfo> getgoodsInfo() const;
    std::shared_ptr<PMInfo> goodsInfo() const { return m_goodsInfo; }

private:
    mutable std::shared_ptr<PMInfo> m_goodsInfo;
};
