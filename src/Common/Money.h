#pragma once

#include <QString>
#include <QVariant>

#include <compare>
#include <optional>

// An exact amount of money in fen (hundredths of a yuan). Amounts from the server (JSON
// numbers or texts) are read from their decimal text, never through binary floating point, so
// that 0.1 + 0.2 is exactly 0.30. Where a value has more decimals than fen, it is rounded as
// the caller says.
class Money
{
public:
    enum class Rounding {
        HalfUp, // half away from zero: 0.125 -> 0.13, -0.125 -> -0.13
        HalfEven, // half to the even neighbour: 0.125 -> 0.12, 0.135 -> 0.14
        Down, // toward zero (truncation): 0.129 -> 0.12, -0.129 -> -0.12
        Up, // away from zero: 0.121 -> 0.13, -0.121 -> -0.13
        Floor, // toward minus infinity: -0.121 -> -0.13
        Ceiling, // toward plus infinity: 0.121 -> 0.13, -0.129 -> -0.12
    };

    constexpr Money() = default;
    static constexpr Money fromFen(qint64 fen) { return Money(fen); }
    // Fails on overflow only; whole yuan fit unless above about 9e16.
    static std::optional<Money> fromYuan(qint64 yuan);

    // A server value in yuan: a JSON number (whole or decimal) or a text such as "12.3",
    // "-0.05", " 8 ", "1e2". Null, empty, booleans, junk ("12元", "1,000", "abc") and values
    // too large give nothing. More than two decimals are rounded with `rounding`.
    static std::optional<Money> fromVariant(const QVariant &value,
                                            Rounding rounding = Rounding::HalfUp);
    static std::optional<Money> fromText(QStringView text, Rounding rounding = Rounding::HalfUp);
    // A floating-point yuan value, read from its shortest decimal text (0.1 is 0.10, not
    // 0.1000000000000000055...).
    static std::optional<Money> fromDouble(double yuan, Rounding rounding = Rounding::HalfUp);

    constexpr qint64 fen() const { return m_fen; }
    constexpr bool isZero() const { return m_fen == 0; }
    constexpr bool isNegative() const { return m_fen < 0; }
    // For the few fields that keep a floating type; never compute with the result.
    double toDouble() const { return double(m_fen) / 100.0; }

    // "12.30", "-0.05", "0.00".
    QString toString() const;
    // With 0, 1 or 2 decimals, rounding the dropped digits: toString(0, Down) of 12.99 is "12".
    QString toString(int decimals, Rounding rounding = Rounding::HalfUp) const;

    // Rounding to whole yuan or to jiao (tenths), by name and by mode.
    Money rounded(int decimals, Rounding rounding) const;
    Money roundedToYuan(Rounding rounding) const { return rounded(0, rounding); }
    Money roundedHalfUpToYuan() const { return rounded(0, Rounding::HalfUp); }
    Money truncatedToYuan() const { return rounded(0, Rounding::Down); }
    Money roundedUpToYuan() const { return rounded(0, Rounding::Up); }
    Money roundedToJiao(Rounding rounding) const { return rounded(1, rounding); }
    // The whole-yuan value ("its whole-number value"), truncated toward zero by default.
    qint64 wholeYuan(Rounding rounding = Rounding::Down) const;

    // Times an exact factor (a rate such as "0.85" or 0.85, a quantity); the result is rounded
    // to fen. Nothing for a factor that is not a number or a result that overflows.
    std::optional<Money> multipliedBy(const QVariant &factor,
                                      Rounding rounding = Rounding::HalfUp) const;
    // Divided into `parts`, rounded to fen; nothing when parts is 0.
    std::optional<Money> dividedBy(qint64 parts, Rounding rounding = Rounding::HalfUp) const;

    constexpr Money operator+(Money other) const { return Money(m_fen + other.m_fen); }
    constexpr Money operator-(Money other) const { return Money(m_fen - other.m_fen); }
    constexpr Money operator-() const { return Money(-m_fen); }
    constexpr Money operator*(qint64 quantity) const { return Money(m_fen * quantity); }
    Money &operator+=(Money other)
    {
        m_fen += other.m_fen;
        return *this;
    }
    Money &operator-=(Money other)
    {
        m_fen -= other.m_fen;
        return *this;
    }
    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(qint64 fen)
        : m_fen(fen)
    {
    }
    qint64 m_fen = 0;
};

Q_DECLARE_METATYPE(Money)
