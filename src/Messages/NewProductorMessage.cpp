/*
 * Reads a kind 3 message's flag and goods text from its JSON body, and leaves the goods object
 * unparsed until getgoodsInfo() is called.
 */
#include "Messages/NewProductorMessage.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/PMInfo.h"
#include "Kit/RecordMapper.h"
#include "Messages/MessageBodyRules.h"

void NewProductorMessage::initMessage(const MessageBaseInfo &record)
{
    LinkedMessage::initMessage(record);
    const QVariantMap body = MessageBodyRules::body(message);
    flag = MessageBodyRules::flag(body, QStringLiteral("flag"));
    entity = MessageBodyRules::text(body, QStringLiteral("entity"));
    // A refill with another record must drop the goods kept from the previous one.
    m_goodsInfo.reset();
}

std::shared_ptr<PMInfo> NewProductorMessage::getgoodsInfo() const
{
    if (m_goodsInfo || entity.isEmpty())
        return m_goodsInfo;
    const QVariant goods = ShareMethod::getArrayOrDic(entity);
    // An unreadable text keeps nothing, so each call parses it again.
    if (goods.typeId() == QMetaType::QVariantMap)
        m_goodsInfo = Kit::mapRecord<PMInfo>(goods);
    return m_goodsInfo;
}
