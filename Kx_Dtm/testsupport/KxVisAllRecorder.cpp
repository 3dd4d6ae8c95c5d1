#include "testsupport/KxVisAllRecorder.h"

class KxVisAllRecorder::Object : public KxVisAllAutomation
{
public:
    Object(KxVisAllRecorder& recorder, const QString& name) : m_recorder(recorder), m_name(name) {}

    KxVisAllAutomation* QueryInterface(const QString& identifier) override
    {
        m_recorder.Record(m_name + QStringLiteral(".QueryInterface ") + identifier, identifier);
        return m_recorder.Make(identifier);
    }
    KxVisAllAutomation* GetObject(int slot) override
    {
        m_recorder.Record(m_name + QStringLiteral(".GetObject %1").arg(slot), m_name);
        return m_recorder.Make(QStringLiteral("slot%1").arg(slot));
    }
    void Call(int slot, int value) override
    {
        m_recorder.Record(m_name + QStringLiteral(".Call %1 %2").arg(slot).arg(value), m_name);
    }
    void Release() override
    {
        --m_recorder.m_openReferences;
        m_recorder.Record(m_name + QStringLiteral(".Release"), m_name);
    }

private:
    KxVisAllRecorder& m_recorder;
    QString m_name;
};

KxVisAllRecorder::KxVisAllRecorder() = default;
KxVisAllRecorder::~KxVisAllRecorder() = default;

KxVisAllAutomation* KxVisAllRecorder::Make(const QString& name)
{
    m_objects.push_back(std::make_unique<Object>(*this, name));
    ++m_openReferences;
    return m_objects.back().get();
}

void KxVisAllRecorder::Record(const QString& line, const QString& name)
{
    m_log.append(line);
    if (line == m_refused)
        throw KxVisAllError(name);
}
