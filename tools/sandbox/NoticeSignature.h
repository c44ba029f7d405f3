#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

namespace Sandbox {

// The signature of a payment provider's notice: HMAC-SHA256 with the provider's key over the
// notice's fields other than "sign", sorted by name and written "name=value" joined by "&"
// (values as sent, before form encoding), in upper-case hexadecimal.
QString noticeSignature(const QList<QPair<QString, QString>> &fields, const QByteArray &key);

// Why a posted notice form does not carry the right "sign" for the key, or the empty text when
// it does. An empty key, a missing sign and a field named twice never pass.
QString noticeSignatureFault(const QUrlQuery &form, const QByteArray &key);

} // namespace Sandbox
