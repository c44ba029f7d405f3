// libFuzzer target: arbitrary bytes through the result cut, the reply parse and the decoder of
// every request type. Built only with clang and -DMALL_FUZZ=ON.

#include "Network/JsonVariantReader.h"
#include "Network/ReplyCut.h"
#include "Network/ReplyDecoder.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonValue>
#include <QVariant>
#include <cstdlib>

namespace {

void decodeAll(const QJsonValue &reply, bool succ)
{
    ReplyDecoder::Context context;
    for (int type = -1; type <= 191; ++type) {
        context.isFromScore = type % 2 ? QVariant(0) : QVariant();
        const ReplyDecoder::Result result = ReplyDecoder::decode(type, reply, succ, context);
        (void)result;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // As a whole response body.
    const ExchangeText outcome = ReplyCut::finishedLoad(bytes, "GetOrderInfoResult");
    if (outcome.text) {
        const auto [value, succ] = ReplyCut::parseJson(*outcome.text);
        decodeAll(value, succ);
    }
    // As the result text itself, so that the decoders see every shape the parser accepts.
    const auto [value, succ] = ReplyCut::parseJson(bytes);
    decodeAll(value, succ);
    // The same through the QVariant form the pages may hand in.
    const QVariant plain = ReplyDecoder::toVariant(value);
    // What the variant reader reads is Qt's own tree; the rest it leaves to Qt.
    if (const auto mine = JsonVariantReader::read(bytes); mine && (!succ || *mine != plain))
        std::abort();
    for (int type : { 0, 1, 46, 52, 106, 128, 135 })
        ReplyDecoder::decode(type, plain, succ);
    decodeAll(QJsonValue(QJsonValue::Undefined), false);
    return 0;
}
