#pragma once
// KxOklabiTestSession: the class library as the OKSTRA tests see it. Installed for its lifetime, it hands out the
// plan objects and the terrain models it was given when a file is read, records every file read and every data
// set and terrain model written, answers fixed lists of schema versions and terrain-model types, and throws what
// a test asks for instead.

#include "okstra/KxOklabiSession.h"
#include "okstra/KxOkstraDtmRecords.h"
#include "okstra/KxOkstraPlanRecords.h"
#include "okstra/OklabiAusnahme.h"

#include <QString>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

class KxOklabiTestSession : public KxOklabiSession
{
public:
    KxOklabiTestSession() : m_previous(KxOklabiSession::Install(this)) {}
    ~KxOklabiTestSession() override { KxOklabiSession::Install(m_previous); }
    KxOklabiTestSession(const KxOklabiTestSession&) = delete;
    KxOklabiTestSession& operator=(const KxOklabiTestSession&) = delete;

    /// One call of ReadPlan.
    struct Read
    {
        QString path;
        bool xml;
    };

    void ReadPlan(const QString& path, bool xml, KxOkstraPlanData& plan) override
    {
        reads.push_back({path, xml});
        if (failRead) failRead();
        plan = planToRead;
    }

    void WritePlan(const QString& path, const KxOkstraPlanOutput& output) override
    {
        if (failWrite) failWrite();
        written.emplace_back(path, output);
    }

    void ReadDtms(const QString& path, bool xml, KxOkstraDtmFileData& data) override
    {
        dtmReads.push_back({path, xml});
        if (failRead) failRead();
        data = dtmsToRead;
    }

    /// One call of WriteDtm.
    struct DtmWrite
    {
        QString path;
        bool xml;
        KxOkstraDtmOutput output;
    };

    void WriteDtm(const QString& path, bool xml, const KxOkstraDtmOutput& output) override
    {
        if (failWrite) failWrite();
        dtmsWritten.push_back({path, xml, output});
    }

    QStringList SchemaVersions() override
    {
        if (failLists) failLists();
        return schemaVersions;
    }

    std::vector<QStringList> DtmTypes() override
    {
        if (failLists) failLists();
        return dtmTypes;
    }

    /// Makes ReadPlan, ReadDtms, WritePlan, WriteDtm or the lists throw the library's exception with the text.
    static std::function<void()> ThrowsAusnahme(const QString& text)
    {
        return [text] { throw Oklabi::Ausnahme(text); };
    }
    /// Makes them throw a standard exception with the text.
    static std::function<void()> ThrowsStandard(const char* text)
    {
        return [text] { throw std::runtime_error(text); };
    }

    KxOkstraPlanData planToRead;
    std::function<void()> failRead;
    std::function<void()> failWrite;
    std::vector<Read> reads;
    std::vector<std::pair<QString, KxOkstraPlanOutput>> written;
    KxOkstraDtmFileData dtmsToRead;
    std::vector<Read> dtmReads;
    std::vector<DtmWrite> dtmsWritten;
    std::function<void()> failLists;
    QStringList schemaVersions{QStringLiteral("1.015"), QStringLiteral("1.016"), QStringLiteral("2.017")};
    std::vector<QStringList> dtmTypes{{QStringLiteral("1"), QStringLiteral("Dreiecksvermaschung")},
                                      {QStringLiteral("2"), QStringLiteral("Gitter")},
                                      {QStringLiteral("5"), QStringLiteral("Bruchkanten")}};

private:
    KxOklabiSession* m_previous;
};
