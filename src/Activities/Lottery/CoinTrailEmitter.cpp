/*
 * Simulates and paints a stream of short-lived glowing particles. The owner calls drawSelf once a
 * frame with the elapsed seconds; it emits what is due, ages and moves the particles, then
 * projects them onto the view. Moving the emitter affects new particles, since a particle copies
 * the position when it is born. After stopEmitting the live ones carry on until their life runs
 * out.
 */
#include "Activities/Lottery/CoinTrailEmitter.h"

#include "Kit/Random.h"

#include <QPainter>
#include <QtMath>

namespace {

// tan(22.5°): the frustum's half-width at the near plane over the near distance.
constexpr float halfFieldTan = 0.0041421354f / 0.01f;
// Points a particle of size 1 covers on screen at unit depth.
constexpr float pointsPerSizeUnit = 4.0f;

} // namespace

CoinTrailEmitter::CoinTrailEmitter(const QString &name, const Settings &settings,
                                   const QImage &texture)
    : m_name(name)
    , m_settings(settings)
    , m_texture(texture)
{
    // The texture is tinted once with the start colour, as a modulated texture would be.
    if (!m_texture.isNull()) {
        // An alpha format is needed here: SourceIn keeps the picture's alpha as the shape and
        // replaces its colours with the fill.
        m_texture = m_texture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter tint(&m_texture);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        const QVector4D c = settings.startColor;
        tint.fillRect(m_texture.rect(), QColor::fromRgbF(c.x(), c.y(), c.z()));
    }
}

CoinTrailEmitter::Settings CoinTrailEmitter::coinTrail(const QPointF &point, const QSizeF &size)
{
    Settings s;
    // In a 400 × 800 view the point (200, 400) gives (0.1, -0.15, -2). The size must not be zero
    // in either direction.
    s.position = QVector3D(1.6f * float(point.x() / size.width()) - 0.7f,
                           -(2.0f * float(point.y() / size.height()) - 0.85f), -2.0f);
    s.azimuthVariance = 35;
    s.pitchVariance = 35;
    s.speed = 1.0f;
    s.speedVariance = 0.2f;
    s.particlesPerSecond = 15;
    s.particlesPerSecondVariance = 10;
    s.lifespan = 3.0f;
    s.lifespanVariance = 1.0f;
    s.startColor = QVector4D(1.0f, 0.98f, 0.0f, 1.0f);
    s.finishColor = QVector4D(1.0f, 0.98f, 0.0f, 1.0f);
    s.finishColorVariance = QVector4D(0, 0, 0, 1.0f);
    s.forceVariance = QVector3D(0.2f, 0.1f, 0.2f);
    s.size = 2.0f;
    s.sizeVariance = 2.0f;
    return s;
}

float CoinTrailEmitter::spread(float variance)
{
    // A number is drawn even for a variance of 0, so adding or dropping a call changes what a
    // seeded run shows.
    const float unit = float(Kit::Random::rand()) / float(Kit::Random::max);
    return (unit * 2.0f - 1.0f) * variance;
}

void CoinTrailEmitter::emitOne()
{
    const Settings &s = m_settings;
    Particle p;
    p.position = s.position;
    // The direction leans from straight up by the azimuth and pitch variances.
    const float azimuth = qDegreesToRadians(s.rotation.y() + spread(s.azimuthVariance));
    const float pitch = qDegreesToRadians(s.rotation.x() + spread(s.pitchVariance));
    // The vector has length 1, so the speed alone sets how fast the particle goes. Both angles 0
    // give (0, 1, 0), straight up.
    const QVector3D direction(std::sin(azimuth) * std::cos(pitch), std::cos(azimuth) * std::cos(pitch),
                              std::sin(pitch));
    p.velocity = direction * (s.speed + spread(s.speedVariance));
    p.force = s.force + QVector3D(spread(s.forceVariance.x()), spread(s.forceVariance.y()),
                                  spread(s.forceVariance.z()));
    // The floor of 0.1 also keeps the division by life below finite.
    p.life = qMax(0.1f, s.lifespan + spread(s.lifespanVariance));
    auto vary = [](const QVector4D &c, const QVector4D &v) {
        return QVector4D(qBound(0.0f, c.x() + spread(v.x()), 1.0f), qBound(0.0f, c.y() + spread(v.y()), 1.0f),
                         qBound(0.0f, c.z() + spread(v.z()), 1.0f), qBound(0.0f, c.w() + spread(v.w()), 1.0f));
    };
    p.color = vary(s.startColor, s.startColorVariance);
    // Change per second, reaching the finish colour just as the life ends.
    p.colorStep = (vary(s.finishColor, s.finishColorVariance) - p.color) / p.life;
    p.size = qMax(0.0f, s.size + spread(s.sizeVariance));
    m_particles.append(p);
}

void CoinTrailEmitter::drawSelf(QPainter &painter, const QSizeF &viewSize, float seconds)
{
    if (m_emitting) {
        // At 15 a second, a frame of 0.09 s owes 1.35: one particle is emitted and 0.35 carried
        // over.
        m_owed += qMax(0.0f, m_settings.particlesPerSecond + spread(m_settings.particlesPerSecondVariance))
            * seconds;
        for (; m_owed >= 1.0f; m_owed -= 1.0f)
            emitOne();
    }
    // Runs backwards because removeAt shifts the later entries down.
    for (qsizetype i = m_particles.size() - 1; i >= 0; --i) {
        Particle &p = m_particles[i];
        p.life -= seconds;
        if (p.life <= 0) {
            m_particles.removeAt(i);
            continue;
        }
        p.velocity += p.force * seconds;
        p.position += p.velocity * seconds;
        p.color += p.colorStep * seconds;
    }
    // Checked after the simulation, so particles age even when nothing can be drawn.
    if (m_texture.isNull() || viewSize.isEmpty())
        return;

    const float w = float(viewSize.width());
    const float h = float(viewSize.height());
    const float aspect = w / h;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    for (const Particle &p : std::as_const(m_particles)) {
        const float depth = -p.position.z();
        // Skips particles at or before the near plane, where the divisions by depth would blow up
        // or mirror the image.
        if (depth <= 0.01f)
            continue;
        const float ndcX = p.position.x() / (depth * halfFieldTan);
        // Scaling y by the aspect makes one unit cover as many points down as across. In a 400 ×
        // 800 view (0.1, -0.15, -2) lands near (224, 436).
        const float ndcY = p.position.y() * aspect / (depth * halfFieldTan);
        const float side = p.size * pointsPerSizeUnit / depth;
        if (side <= 0)
            continue;
        const QPointF centre((ndcX + 1) * w / 2, (1 - ndcY) * h / 2);
        // Only the alpha of the changing colour is painted; the hue was fixed by the tint in the
        // constructor.
        painter.setOpacity(qBound(0.0f, p.color.w(), 1.0f));
        painter.drawImage(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), m_texture);
    }
    painter.restore();
}
