#pragma once

#include "Messages/LinkedMessage.h"

#include <memory>

class PMInfo;

// A new-goods message: kind 3. Besides the shared fields, a flag and `entity`, the goods it
// presents.
class NewProductorMessage : public LinkedMessage
{
public:
    int flag = 0;
    QString entity; // the goods summary as a JSON text

    void initMessage(const MessageBaseInfo &record) override;
    // The goods summary of `entity`, read on first use and kept; null without a readable one.
    std::shared_ptr<PMInfo> getgoodsInfo() const;
    std::shared_ptr<PMInfo> goodsInfo() const { return m_goodsInfo; }

private:
    mutable std::shared_ptr<PMInfo> m_goodsInfo;
};
