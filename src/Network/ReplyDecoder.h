#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <optional>

// Turns a reply into what the page's completion receives, by request type: records for the
// decoded types, the reply itself for the others, and the success flag by each type's rule.
// Pure: it reads nothing but its arguments and keeps no state. Replies of any shape are
// handled; a reply a type cannot read takes that type's failure path.
class ReplyDecoder
{
public:
    ReplyDecoder() = delete;

    enum class Handling { None, PassThrough, Decoded };

    struct Context
    {
        // The user default "IsFromScore": the goods list of type 44 holds PMInfo records when
        // it is the number 0 and ScrollGoodsModel records otherwise.
        QVariant isFromScore;
    };

    struct Result
    {
        bool call = true; // false: the page's completion is not called
        QVariant data;
        bool succ = false;
        // A text the request object shows as a toast (only type 46 has one).
        std::optional<QString> toast;
    };

    static Handling handling(qint64 type);

    // The reply as the transport parsed it: undefined for no reply, a string for a result text
    // that is no JSON, else the parsed object or list.
    static Result decode(qint64 type, const QJsonValue &reply, bool succ,
                         const Context &context = {});
    // The same for a reply held as a QVariant (an invalid one for no reply).
    static Result decode(qint64 type, const QVariant &reply, bool succ,
                         const Context &context = {});

    static QJsonValue toJson(const QVariant &reply);
    static QVariant toVariant(const QJsonValue &reply);
};
