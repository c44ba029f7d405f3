#include "ReplyCorpus.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace ReplyCorpus {

namespace {

constexpr qsizetype bigSize = 10 * 1024 * 1024;

// One value of every kind a field can arrive as, the awkward ones included.
QList<QPair<QString, QJsonValue>> kinds()
{
    return {
        { QStringLiteral("null"), QJsonValue(QJsonValue::Null) },
        { QStringLiteral("true"), QJsonValue(true) },
        { QStringLiteral("zero"), QJsonValue(0) },
        { QStringLiteral("negative"), QJsonValue(-1) },
        { QStringLiteral("beyond-int"), QJsonValue(4294967296.0) },
        { QStringLiteral("huge"), QJsonValue(1e308) },
        { QStringLiteral("fraction"), QJsonValue(-0.015) },
        { QStringLiteral("empty-text"), QJsonValue(QString()) },
        { QStringLiteral("text"), QJsonValue(QStringLiteral("文字")) },
        { QStringLiteral("wide-digits"), QJsonValue(QStringLiteral("１２３")) },
        { QStringLiteral("date-text"), QJsonValue(QStringLiteral("/Date(-99999999999999999)/")) },
        { QStringLiteral("json-text"), QJsonValue(QStringLiteral("[{\"id\":[]}]")) },
        { QStringLiteral("empty-list"), QJsonValue(QJsonArray()) },
        { QStringLiteral("list-of-null"), QJsonValue(QJsonArray{ QJsonValue(QJsonValue::Null) }) },
        { QStringLiteral("empty-object"), QJsonValue(QJsonObject()) },
        { QStringLiteral("object"), QJsonValue(QJsonObject{ { QString(), QJsonValue(QJsonValue::Null) } }) },
    };
}

// Every field at any depth that holds no list or object takes `kind`; lists and objects are
// walked into.
QJsonValue leavesAs(const QJsonValue &value, const QJsonValue &kind)
{
    if (value.isObject()) {
        QJsonObject out;
        const QJsonObject in = value.toObject();
        for (auto it = in.begin(); it != in.end(); ++it)
            out.insert(it.key(), leavesAs(it.value(), kind));
        return out;
    }
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &item : value.toArray())
            out.append(leavesAs(item, kind));
        return out;
    }
    return kind;
}

// Every field of every object takes `kind`, lists and objects included.
QJsonValue fieldsAs(const QJsonValue &value, const QJsonValue &kind)
{
    if (value.isObject()) {
        QJsonObject out;
        const QJsonObject in = value.toObject();
        for (auto it = in.begin(); it != in.end(); ++it)
            out.insert(it.key(), kind);
        return out;
    }
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &item : value.toArray())
            out.append(fieldsAs(item, kind));
        return out;
    }
    return kind;
}

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray envelope(const QByteArray &result)
{
    return "<soap:Envelope><soap:Body><GetOrderInfoResponse><GetOrderInfoResult>" + result
        + "</GetOrderInfoResult></GetOrderInfoResponse></soap:Body></soap:Envelope>";
}

// A reply whose data is one record repeated until the reply is about `size` bytes long.
QByteArray longList(const QByteArray &record, qsizetype size)
{
    QByteArray out = "{\"Code\":\"0000\",\"Data\":[";
    out.reserve(size + record.size() + 8);
    while (out.size() < size) {
        out += record;
        out += ',';
    }
    out += record + "]}";
    return out;
}

QByteArray nested(const QByteArray &open, const QByteArray &close, int depth)
{
    return "{\"Code\":\"0000\",\"Data\":" + open.repeated(depth) + close.repeated(depth) + '}';
}

} // namespace

QList<Input> readFolder(const QString &folder)
{
    QList<Input> out;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            out.append({ name, file.readAll() });
    }
    return out;
}

QList<Input> generated(const QList<Input> &seeds)
{
    QList<Input> out;

    // 10 MB long: one long text, a long list of records, bytes that are no reply at all, and
    // the long list inside the envelope.
    // (Records of 64 KB: every decoder reads the whole reply, and a list of a million small
    // records would take minutes to replay without telling more.)
    out.append({ QStringLiteral("long-text"),
                 "{\"Code\":\"0000\",\"Message\":\"m\",\"Data\":\"" + QByteArray(bigSize, 'y') + "\"}" });
    const QByteArray list = longList("{\"Id\":1,\"goods_id\":\"2\",\"name\":\"" + QByteArray(64 * 1024, 'n')
                                         + "\",\"model\":{\"Id\":3}}",
                                     bigSize);
    out.append({ QStringLiteral("long-list"), list });
    out.append({ QStringLiteral("long-list-in-envelope"), envelope(list) });
    QByteArray noise(bigSize, Qt::Uninitialized);
    quint32 state = 2463534242u; // xorshift: the same bytes on every run
    for (char &c : noise) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = char(state);
    }
    out.append({ QStringLiteral("long-noise"), noise });

    // Nested: as deep as the parser takes, and far deeper than it does.
    for (int depth : { 500, 100000 }) {
        out.append({ QStringLiteral("nested-lists-%1").arg(depth), nested("[", "]", depth) });
        QByteArray objects = "{\"Code\":\"0000\",\"Data\":";
        objects += QByteArray("{\"a\":").repeated(depth) + "1" + QByteArray("}").repeated(depth) + '}';
        out.append({ QStringLiteral("nested-objects-%1").arg(depth), objects });
        out.append({ QStringLiteral("nested-in-envelope-%1").arg(depth), envelope(nested("[", "]", depth)) });
    }

    // Every field of the wrong kind, for each seed that is a JSON object.
    const auto allKinds = kinds();
    for (const Input &seed : seeds) {
        const QJsonDocument document = QJsonDocument::fromJson(seed.bytes);
        if (!document.isObject())
            continue;
        const QJsonObject reply = document.object();
        for (const auto &[kindName, kind] : allKinds) {
            QJsonObject leaves = leavesAs(reply, kind).toObject();
            leaves.insert(QStringLiteral("Code"), QStringLiteral("0000"));
            out.append({ seed.name + QStringLiteral("-leaves-") + kindName, compact(leaves) });
            QJsonObject fields = reply;
            fields.insert(QStringLiteral("Data"), fieldsAs(reply.value(QStringLiteral("Data")), kind));
            out.append({ seed.name + QStringLiteral("-fields-") + kindName, compact(fields) });
            QJsonObject data = reply;
            data.insert(QStringLiteral("Data"), kind);
            out.append({ seed.name + QStringLiteral("-data-") + kindName, compact(data) });
            // The data as a list of the record, and the record with a code of the wrong kind.
            QJsonObject listed = reply;
            listed.insert(QStringLiteral("Data"), QJsonArray{ fields.value(QStringLiteral("Data")) });
            listed.insert(QStringLiteral("Code"), kind);
            out.append({ seed.name + QStringLiteral("-listed-") + kindName, compact(listed) });
        }
    }
    return out;
}

} // namespace ReplyCorpus
