#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QVector3D>
#include <QVector4D>

class QPainter;

// The golden sparkle trail behind a falling coin: a point-particle emitter in a 3-D space seen
// through a 45° frustum (near 0.01), whose particles are the textured squares of one picture,
// tinted and added onto what lies below. Random numbers come from Kit::Random, so a seeded
// test sees the same trail.
class CoinTrailEmitter
{
public:
    struct Settings
    {
        QVector3D position;
        QVector3D rotation;
        float azimuthVariance = 0, pitchVariance = 0;
        float speed = 0, speedVariance = 0;
        float particlesPerSecond = 0, particlesPerSecondVariance = 0;
        float lifespan = 0, lifespanVariance = 0;
        QVector4D startColor, startColorVariance, finishColor, finishColorVariance;
        QVector3D force, forceVariance;
        float size = 0, sizeVariance = 0;
    };

    CoinTrailEmitter(const QString &name, const Settings &settings, const QImage &texture);

    // The trail of one coin at a point of a view `size` points large.
    static Settings coinTrail(const QPointF &point, const QSizeF &size);

    QString name() const { return m_name; }
    QVector3D position() const { return m_settings.position; }
    void setPosition(const QVector3D &position) { m_settings.position = position; }
    void startEmitting() { m_emitting = true; }
    void stopEmitting() { m_emitting = false; }
    bool isEmitting() const { return m_emitting; }
    int liveParticles() const { return int(m_particles.size()); }

    // Advances the particles by `seconds`, emits new ones while emitting, and draws them.
    void drawSelf(QPainter &painter, const QSizeF &viewSize, float seconds);

private:
    struct Particle
    {
        QVector3D position, velocity, force;
        QVector4D color, colorStep;
        float size = 0;
        float life = 0;
    };

    void emitOne();
    static float spread(float variance); // uniform in [−variance, variance]

    QString m_name;
    Settings m_settings;
    QImage m_texture;
    QList<Particle> m_particles;
    float m_owed = 0; // fractions of a particle carried to the next frame
    bool m_emitting = false;
};
