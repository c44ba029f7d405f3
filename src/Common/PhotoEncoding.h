#pragma once

#include <QString>
#include <optional>

class QImage;

// How a photo travels to the server: a JPEG (quality 40 unless a page asks for another, 0–100),
// as Base64 text.
namespace PhotoEncoding {

// Nothing for a null picture or one the JPEG writer refuses. Transparent parts become white,
// as JPEG has no alpha.
std::optional<QString> jpegBase64(const QImage &picture, int quality = 40);

} // namespace PhotoEncoding
