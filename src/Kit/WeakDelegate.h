#pragma once

#include <QObject>
#include <QPointer>

namespace Kit {

// A delegate or data source held weakly, as the platform holds them: one that is a QObject
// (a page) reads as null once it is destroyed; one that is no QObject is the owner's care.
template<class T>
class WeakDelegate
{
public:
    WeakDelegate(T *target = nullptr) { *this = target; }

    WeakDelegate &operator=(T *target)
    {
        m_target = target;
        m_object = dynamic_cast<QObject *>(target);
        m_isObject = m_object != nullptr;
        return *this;
    }

    T *get() const { return m_isObject && m_object.isNull() ? nullptr : m_target; }

private:
    T *m_target = nullptr;
    QPointer<QObject> m_object;
    bool m_isObject = false;
};

} // namespace Kit
