#pragma once
// KxRecordingParts: project parts (terrain model, alignments, profiles, 3D objects, geodetic data, network) and a
// dialog family that record every task call as "Part.Function task-id arg" in one shared list and answer a
// stand-in dialog (a pointer that only the host stores, never a window) or null; their queries answer what the
// test set. KxRecordingTaskHost is a host window of the dispatch that records what the dispatch asks of it.

#include "api/KxAxes.h"
#include "api/KxDtm.h"
#include "api/KxGeo.h"
#include "api/KxNet.h"
#include "api/KxObjects3D.h"
#include "api/KxProfiles.h"
#include "coorbase/KxCoorBase.h"
#include "project/KxCommandTable.h"
#include "project/KxProjectFacts.h"
#include "project/KxTaskHost.h"
#include "tests/KxCoorTestSupport.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QStringList>
#include <algorithm>
#include <memory>
#include <vector>

namespace kxparttest
{
/// A point of a task fixture (m; validity 7 position and height).
inline kxcoortest::PointSpec Point(const char* name, double x, double y, double z, std::uint32_t validity = 7)
{
    kxcoortest::PointSpec spec;
    spec.name = QString::fromLatin1(name);
    spec.x = x;
    spec.y = y;
    spec.z = z;
    spec.validity = validity;
    return spec;
}

inline QStringList& Calls()
{
    static QStringList calls;
    return calls;
}
/// The item index of the last call a recording part was given.
inline std::int64_t& LastIndex()
{
    static std::int64_t index = -1;
    return index;
}
/// The stand-in dialog the recording parts answer.
inline KxTaskDialog* FakeDialog()
{
    static char stand;
    return reinterpret_cast<KxTaskDialog*>(&stand);
}
/// Whether the recording parts answer a dialog (true) or null.
inline bool& AnswerDialog()
{
    static bool answer = true;
    return answer;
}

template <class Base> class Recording : public Base
{
public:
    explicit Recording(const char* name) : m_name(QString::fromLatin1(name)) {}
    KxTaskDialog* RunTask(KxTaskCall& call) override
    {
        Calls().append(QStringLiteral("%1.%2 %3 %4").arg(m_name, call.function).arg(call.taskId).arg(call.arg));
        LastIndex() = call.index;
        call.result = 1;
        return AnswerDialog() ? FakeDialog() : nullptr;
    }

private:
    QString m_name;
};

class Dtm : public Recording<KxDtm>
{
public:
    Dtm() : Recording("Dtm") {}
    int IsValid() const override { return valid; }
    std::int64_t GetPointCount() const override { return points; }
    int ListSlopes(KxFeedback&) override
    {
        Calls().append(QStringLiteral("Dtm.ListSlopes"));
        return 1;
    }
    void ListArea() override { Calls().append(QStringLiteral("Dtm.ListArea")); }
    int List(KxFeedback&) override
    {
        Calls().append(QStringLiteral("Dtm.List"));
        return 1;
    }
    int valid = 1;
    std::int64_t points = 0;
};

class Net : public Recording<KxNet>
{
public:
    Net() : Recording("Net") {}
    int IsValid() const override { return 1; }
    int GetType() const override { return 2; }
    int HasObsReal() const override { return 1; }
    int Load(KxFeedback&) override
    {
        Calls().append(QStringLiteral("Net.Load"));
        return loaded;
    }
    int Save(KxFeedback&) override
    {
        Calls().append(QStringLiteral("Net.Save"));
        return 1;
    }
    int loaded = 1;
};

class Geo : public Recording<KxGeo>
{
public:
    Geo() : Recording("Geo") {}
    int HasData(int kind) const override { return kind == 2 ? polar : 0; }
    int polar = 1;
};

class Axes : public Recording<KxAxes>
{
public:
    Axes() : Recording("Axes") {}
};
class Profiles : public Recording<KxProfiles>
{
public:
    Profiles() : Recording("Profiles") {}
};
class Objects3D : public Recording<KxObjects3D>
{
public:
    Objects3D() : Recording("Objects3D") {}
    std::int64_t GetCount() const override { return std::int64_t(types.size()); }
    std::int64_t GetTypeCount(int type) const override { return std::count(types.begin(), types.end(), type); }
    int GetType(std::int64_t index) const override { return types.at(std::size_t(index)); }
    /// The kinds of the objects the part holds (1 line, 2 plane, ...).
    std::vector<int> types;
};
class Dialogs : public Recording<KxCoorFacade>
{
public:
    Dialogs() : Recording("Dialogs") {}
};

/// Puts a recording part of the kind into the project; the part.
template <class Part> Part* Install(KxCoorBase& project, KxCoorFacadeKind kind)
{
    auto part = std::make_unique<Part>();
    Part* raw = part.get();
    project.SetFacade(kind, std::move(part));
    return raw;
}
} // namespace kxparttest

/// A host window that records the dispatch's requests as "ClearTask", "Start 34120", "Running 34120", ...
class KxRecordingTaskHost : public KxTaskHost
{
public:
    explicit KxRecordingTaskHost(KxCoorBase* project) : m_project(project) {}

    KxCoorBase* GetProject() override { return m_project; }
    kxw::Wnd* GetView() override { return nullptr; }
    std::vector<KxCoorBase*> GetProjects() override { return projects; }
    KxFeedback& GetFeedback() override { return feedback; }
    KxProjectFacts GetFacts() override
    {
        KxProjectFacts facts = KxProjectFacts::Of(m_project);
        facts.projectCount = int(projects.size());
        facts.runningTask = running;
        return facts;
    }
    int ClearTask() override
    {
        log.append(QStringLiteral("ClearTask"));
        if (running && !clearAnswer) return 0;
        running = 0;
        return 1;
    }
    int IsRunningTask(unsigned id) override { return running && running == id; }
    void EndTaskDialog() override
    {
        log.append(QStringLiteral("EndTaskDialog"));
        running = 0;
    }
    void SetRunningTask(KxTaskDialog* dialog, unsigned taskId) override
    {
        if (dialog) log.append(QStringLiteral("Running %1").arg(taskId));
        running = dialog ? taskId : 0;
    }
    bool CanEdit() override
    {
        log.append(QStringLiteral("CanEdit"));
        if (!locked) return true;
        log.append(QStringLiteral("Beep"));
        return false;
    }
    void ActivateMainView() override { log.append(QStringLiteral("View")); }
    void StartTask(unsigned id) override { log.append(QStringLiteral("Start %1").arg(id)); }
    void EndTask(unsigned id) override { log.append(QStringLiteral("End %1").arg(id)); }
    void Refresh(int hint, int flag) override { log.append(QStringLiteral("Refresh %1/%2").arg(hint).arg(flag)); }
    QString AskFile(unsigned command, bool save) override
    {
        log.append(QStringLiteral("AskFile %1 %2").arg(command).arg(save ? "save" : "open"));
        return file;
    }
    /// The point file with the proposed type kept in `proposedType` and, when `pointType` is set, that type chosen.
    QString AskPointFile(unsigned command, unsigned& type) override
    {
        proposedType = static_cast<int>(type);
        if (pointType >= 0) type = static_cast<unsigned>(pointType);
        return AskFile(command, false);
    }
    bool HasOperation(const char*) override { return operations; }
    bool RunOperation(const KxCommandRow& row) override
    {
        log.append(QStringLiteral("Operation %1").arg(QString::fromLatin1(row.function)));
        return operations;
    }
    KxTaskDialog* StartViewTask(KxTaskCall& call) override
    {
        log.append(QStringLiteral("ViewTask %1").arg(call.function));
        return kxparttest::FakeDialog();
    }

    std::vector<KxCoorBase*> projects;
    KxRecordingFeedback feedback;
    QStringList log;
    unsigned running = 0;
    bool clearAnswer = true;
    bool locked = false;
    bool operations = true;
    QString file;
    int pointType = -1;
    int proposedType = -1;

private:
    KxCoorBase* m_project;
};

/// A host whose coordinate file question answers the path and the type the test sets.
class KxChosenFileTaskHost : public KxRecordingTaskHost
{
public:
    using KxRecordingTaskHost::KxRecordingTaskHost;
    bool AskCoorFile(unsigned, bool, KxCoorFileChoice& choice) override
    {
        choice.path = path;
        choice.type = type;
        return true;
    }
    QString path;
    unsigned type = 0;
};
