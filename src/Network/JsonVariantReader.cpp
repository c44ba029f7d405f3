/*
 * Parses JSON text in one forward pass straight into QVariant maps and lists, and gives nothing at
 * the first shape it does not read. After the UTF-8 check, document starts the descent: value
 * chooses a reader by the first character, and object and list call it again for what they hold.
 * They share the cursor m_p, which each successful reader leaves just past what it took. After a
 * failure the cursor and the output may be half changed, so the reading is dropped.
 */
#include "Network/JsonVariantReader.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <string_view>
#include <unordered_map>

namespace {

// One reading of one text. Every method returns false for a shape it does not read; the
// reading then stops and gives nothing.
class Reading
{
public:
    explicit Reading(QByteArrayView text)
        : m_p(text.data())
        , m_end(text.data() + text.size())
    {
    }

    // The top level has to be an object or a list, so a bare 5 is refused, and only white space
    // may follow it: "{} x" fails at the final test.
    bool document(QVariant *out)
    {
        skipSpace();
        if (m_p == m_end || (*m_p != '{' && *m_p != '['))
            return false;
        if (!value(out, 0))
            return false;
        skipSpace();
        return m_p == m_end;
    }

private:
    void skipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    // The length is compared first, so a text ending in "tru" is not read past its end. What
    // follows the word is left to the caller: "truex" passes here and fails where a comma or
    // closing bracket is expected.
    bool literal(const char *word, size_t size)
    {
        if (size_t(m_end - m_p) < size || std::memcmp(m_p, word, size) != 0)
            return false;
        m_p += size;
        return true;
    }

    // Expects the cursor on the first character of the value, with white space already skipped.
    // The depth is the number of containers open around it.
    bool value(QVariant *out, int depth)
    {
        if (m_p == m_end)
            return false;
        switch (*m_p) {
        case '{':
            return object(out, depth + 1);
        case '[':
            return list(out, depth + 1);
        case '"': {
            QString text;
            if (!string(&text))
                return false;
            *out = std::move(text);
            return true;
        }
        // The output is set before the word is checked; on a mismatch the false result makes the
        // callers drop it.
        case 't':
            *out = true;
            return literal("true", 4);
        case 'f':
            *out = false;
            return literal("false", 5);
        // A null is stored as a valid QVariant holding nullptr, which keeps it apart from the
        // invalid QVariant a lookup gives for an absent key.
        case 'n':
            *out = QVariant::fromValue(nullptr);
            return literal("null", 4);
        default:
            return number(out);
        }
    }

    bool object(QVariant *out, int depth)
    {
        // The outermost container has depth 1, so exactly maxDepth levels are read. The limit
        // bounds the recursion and with it the stack.
        if (depth > JsonVariantReader::maxDepth)
            return false;
        ++m_p; // '{'
        // Built as the standard map a QVariantMap holds, and handed over whole.
        std::map<QString, QVariant> map;
        skipSpace();
        // An empty object is handled before the loop, because the loop demands a key after the
        // brace and after every comma; that is also why {"a":1,} fails.
        if (m_p < m_end && *m_p == '}') {
            ++m_p;
            *out = QVariantMap();
            return true;
        }
        while (true) {
            skipSpace();
            if (m_p == m_end || *m_p != '"')
                return false;
            QString key;
            if (!keyString(&key))
                return false;
            skipSpace();
            if (m_p == m_end || *m_p != ':')
                return false;
            ++m_p;
            skipSpace();
            QVariant member;
            if (!value(&member, depth))
                return false;
            // Replies written from sorted maps come in key order: the end is then the place.
            // A repeated key keeps its last value.
            map.insert_or_assign(map.end(), std::move(key), std::move(member));
            skipSpace();
            if (m_p == m_end)
                return false;
            if (*m_p == '}') {
                ++m_p;
                *out = QVariantMap(std::move(map));
                return true;
            }
            if (*m_p != ',')
                return false;
            ++m_p;
        }
    }

    bool list(QVariant *out, int depth)
    {
        if (depth > JsonVariantReader::maxDepth)
            return false;
        ++m_p; // '['
        QVariantList items;
        skipSpace();
        if (m_p < m_end && *m_p == ']') {
            ++m_p;
            *out = std::move(items);
            return true;
        }
        // A value has to follow each comma: in "[1,]" the bracket reaches number(), which finds no
        // digit and fails.
        while (true) {
            skipSpace();
            QVariant item;
            if (!value(&item, depth))
                return false;
            items.append(std::move(item));
            skipSpace();
            if (m_p == m_end)
                return false;
            if (*m_p == ']') {
                ++m_p;
                *out = std::move(items);
                return true;
            }
            if (*m_p != ',')
                return false;
            ++m_p;
        }
    }

    // Keys repeat in every element of a list: each distinct key text is made once.
    bool keyString(QString *out)
    {
        // The cursor stays on the opening quote until the short way succeeds, so string() can
        // start from the same place.
        const char *start = m_p + 1;
        const void *quote = std::memchr(start, '"', size_t(m_end - start));
        if (quote) {
            const char *stop = static_cast<const char *>(quote);
            const std::string_view raw(start, size_t(stop - start));
            // With a backslash before it, the quote found may itself be escaped, as in "a\"b", so
            // the text goes to string() instead.
            if (!std::memchr(start, '\\', raw.size())) {
                // The lookup uses the raw bytes and makes no QString: in a list of 1000 objects
                // with the key "id", it is decoded once and then shared.
                auto it = m_keys.find(raw);
                if (it == m_keys.end())
                    it = m_keys.emplace(raw, QString::fromUtf8(start, stop - start)).first;
                *out = it->second;
                m_p = stop + 1;
                return true;
            }
        }
        return string(out);
    }

    bool string(QString *out)
    {
        ++m_p; // '"'
        QString text;
        while (true) {
            const char *start = m_p;
            // Stopping only at these two ASCII bytes cannot split a character, since neither
            // occurs inside a multi-byte UTF-8 sequence.
            while (m_p < m_end && *m_p != '"' && *m_p != '\\')
                ++m_p;
            if (m_p == m_end)
                return false;
            // The text is null until the first escape, which appends a character. A string without
            // escapes is therefore decoded here in one piece, while "a\nb" is gathered as "a", a
            // line feed and "b".
            if (text.isNull() && *m_p == '"') {
                *out = QString::fromUtf8(start, m_p - start);
                // Keeps an empty JSON string empty but not null, as isNull() tells the two apart.
                if (out->isNull())
                    *out = QString(QLatin1String(""));
                ++m_p;
                return true;
            }
            text += QString::fromUtf8(start, m_p - start);
            if (*m_p == '"') {
                ++m_p;
                *out = std::move(text);
                return true;
            }
            if (!escape(&text))
                return false;
        }
    }

    bool escape(QString *text)
    {
        ++m_p; // '\'
        if (m_p == m_end)
            return false;
        const char c = *m_p++;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            text->append(QLatin1Char(c));
            return true;
        case 'b':
            text->append(u'\b');
            return true;
        case 'f':
            text->append(u'\f');
            return true;
        case 'n':
            text->append(u'\n');
            return true;
        case 'r':
            text->append(u'\r');
            return true;
        case 't':
            text->append(u'\t');
            return true;
        case 'u': {
            if (m_end - m_p < 4)
                return false;
            // Each digit shifts the earlier ones up by four bits: for 00e9 the code goes 0, 0, 14
            // and then 14 * 16 + 9 = 233.
            unsigned code = 0;
            for (int i = 0; i < 4; ++i) {
                const char h = *m_p++;
                code <<= 4;
                if (h >= '0' && h <= '9')
                    code |= unsigned(h - '0');
                else if (h >= 'a' && h <= 'f')
                    code |= unsigned(h - 'a' + 10);
                else if (h >= 'A' && h <= 'F')
                    code |= unsigned(h - 'A' + 10);
                else
                    return false;
            }
            // Surrogates are kept as they come, paired or not, as Qt's reader keeps them.
            text->append(QChar(char16_t(code)));
            return true;
        }
        default:
            return false;
        }
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)? with at most 15 digits: whole values as qlonglong (1.0 too,
    // as toVariant gives it), others as double.
    bool number(QVariant *out)
    {
        // Works on a copy of the cursor; m_p moves only once the shape is accepted.
        const char *start = m_p;
        const char *p = m_p;
        const bool negative = p < m_end && *p == '-';
        if (negative)
            ++p;
        const char *digits = p;
        qlonglong whole = 0;
        while (p < m_end && *p >= '0' && *p <= '9') {
            if (p - digits == 15)
                return false; // a longer number is left to Qt (and would overflow here)
            whole = whole * 10 + (*p++ - '0');
        }
        const qsizetype wholeDigits = p - digits;
        // Refuses a lone minus and leading zeros: 0 and 0.5 pass, 007 does not.
        if (wholeDigits == 0 || (wholeDigits > 1 && *digits == '0'))
            return false;
        qsizetype fractionDigits = 0;
        if (p < m_end && *p == '.') {
            const char *fraction = ++p;
            while (p < m_end && *p >= '0' && *p <= '9')
                ++p;
            fractionDigits = p - fraction;
            // Both parts count towards the limit: 12.5 has three digits, while 1234567890.123456
            // has sixteen and is refused.
            if (fractionDigits == 0 || wholeDigits + fractionDigits > 15)
                return false;
        }
        if (p < m_end && (*p == 'e' || *p == 'E' || *p == '.' || *p == '+' || *p == '-'))
            return false;
        m_p = p;
        if (fractionDigits == 0) {
            *out = QVariant(negative ? -whole : whole);
            return true;
        }
        // from_chars ignores the locale, so the point is read the same everywhere, and it takes
        // the leading minus itself.
        double d = 0;
        const auto result = std::from_chars(start, p, d);
        if (result.ec != std::errc() || result.ptr != p)
            return false;
        // At most 14 digits stand before the point here, so the cast cannot overflow: 3.00 becomes
        // the whole number 3, and 2.50 stays the double 2.5.
        if (d == std::trunc(d))
            *out = QVariant(qlonglong(d));
        else
            *out = QVariant(d);
        return true;
    }

    const char *m_p;
    const char *m_end;
    // The views point into the text being read, so it has to outlive the reading. Keys with
    // escapes are not entered.
    std::unordered_map<std::string_view, QString> m_keys;
};

} // namespace

std::optional<QVariant> JsonVariantReader::read(QByteArrayView text)
{
    // Checking the whole text once lets the later fromUtf8 calls decode their slices without
    // replacement characters.
    if (text.isEmpty() || !text.isValidUtf8())
        return std::nullopt;
    Reading reading(text);
    QVariant out;
    if (!reading.document(&out))
        return std::nullopt;
    return out;
}
