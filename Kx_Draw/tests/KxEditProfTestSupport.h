/*
 * Gives the tests of the section editing dialogs a plan that answers from preset fields and logs
 * each edit as text, so a test compares strings and counters rather than geometry. The fixture
 * first installs the services; AddPlan then builds a section, passes the plan to the document and
 * stores the sheet that came of it. An edit called on the plan runs through Step, which needs that
 * sheet, writes one undo record and one sheet event, and raises a counter that Undo and Redo move
 * as well. The edits leave the points of the profiles as they are, so results have to be read from
 * the logs.
 */
#pragma once
// What the tests of the cross-section editing dialogs share: the services they run in (the core services with new
// object types and the mask letters "LRASE" of the profiles, a string of the terrain-model library's table,
// restored when the scope ends), a plan of one run whose point construction and edits a test steers, and a document
// with such plans.

#include "KxDrawSheetTestSupport.h"
#include "KxTestEnv.h"
#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "framework/KxUndoMemory.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "profile/ui/KxEditProfDialog.h"
#include "project/ui/KxDrawApp.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxSheetUndo.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestSheetList.h"
#include "utilities/KxArrays.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kxeditproftest
{
constexpr unsigned kMaskLetters = 16663;

class KxProfileServicesScope
{
public:
    // The initialiser already passes on the address of m_services, which works because that member
    // is declared before m_previous and is therefore built by then. Keep the two in this order.
    KxProfileServicesScope() : m_previous(KxCoreServices::Install(&m_services))
    {
        // Runs in the constructor body, when the new services are already installed, and fills
        // their own object types rather than those of the previous services.
        m_services.GetObjectTypes()->EditNewObjectTypes(0);
        kxw::ResourceRegistry::Instance().AddString(QStringLiteral("Kx_Dtm"), kMaskLetters, QStringLiteral("LRASE"));
    }
    // The body of a destructor runs before its members are destroyed, so the earlier services are
    // back in place while m_services still exists.
    ~KxProfileServicesScope() { KxCoreServices::Install(m_previous); }
    // A copy would hold services that were not installed, yet its destructor would still switch
    // the installed ones back, in the middle of the life of the first scope.
    KxProfileServicesScope(const KxProfileServicesScope&) = delete;
    KxProfileServicesScope& operator=(const KxProfileServicesScope&) = delete;

private:
    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
};

/// A cross-section plan of one run whose point construction and additions a test steers; each addition is one
/// undo step of the plan under the document's group id.
class KxEditProfileSet : public kxsheettest::KxFakeProfileSet
{
public:
    KxEditProfileSet(QString name, double station) : m_name(std::move(name)), m_station(station) {}
    QString GetPlanName() const override { return m_name; }
    int GetID() const override { return id; }
    void SetID(int value) override { id = value; }
    int GetType() const override { return kCrossSections; }
    unsigned GetPlanType() const override { return 2; }
    QString GetAxisName() const override { return QStringLiteral("A1"); }
    double GetStation() const override { return m_station; }
    std::int64_t GetProfileCount() const override { return static_cast<std::int64_t>(profiles.size()); }
    // Gives a pointer that the plan keeps owning, and null for an index below 0 or from
    // GetProfileCount() on.
    KxProfile* GetProfile(std::int64_t index) const override
    {
        return index >= 0 && index < GetProfileCount() ? profiles[static_cast<std::size_t>(index)].get() : nullptr;
    }
    int CalcLRPoint(KxProfile*, int, int, KxProfile*, int, int, int, int, int, int, int*, double*, const KxPoint*,
                    const QString&, const QString&, int*, std::int64_t*, KxPoint* point) override
    {
        // Counted before the check of calculates, so a test also sees the calls that were answered
        // with 0. In that case the point of the caller stays untouched; otherwise it is (5, 99)
        // whatever the arguments are.
        ++calculations;
        if (!calculates) return 0;
        *point = KxPoint(5.0, 99.0);
        return 1;
    }
    int AddPointLR(KxProfile*, int, int, const QString&, KxProfile*, int, int, const QString&, int, int, int, int, int*,
                   double*, const QString& name, tag_OBJINFO*, void*, KxReports*, int) override
    {
        // A refusal returns before the log and before Step, so it leaves no name, no undo record
        // and no change of points. The other edits that look at refuses keep the same order.
        if (refuses) return 0;
        names << name;
        Step();
        return 1;
    }
    /// One undo step of the plan under the document's group id.
    void Step()
    {
        memory.SaveRecord(0, 0, 0, nullptr, 1);
        sheet->AddUndoEvent(kUndoEventProfile);
        ++points;
    }
    int ReplacePoint(KxProfile*, const QString& mask, double dx, double dz, const QString& name, tag_OBJINFO*,
                     KxReports*, int) override
    {
        if (refuses) return 0;
        // Mask "L", dx 0.5, dz -0.25 and name "P9" are logged as "L 0.5 -0.25 P9".
        replaced << QStringLiteral("%1 %2 %3 %4").arg(mask).arg(dx).arg(dz).arg(name);
        Step();
        return 1;
    }
    int RemoveProfileLine(KxProfile*, int lineNo, int lineSub, int) override
    {
        if (refuses) return 0;
        removed << QStringLiteral("%1/%2").arg(lineNo).arg(lineSub);
        Step();
        return 1;
    }
    // The shifts make the chosen references visible in the result: distance 3 and elevation 50
    // give (13, 50) with offsetRef 2 and heightRef 1, and (13, 150) when both are 2. These calls
    // do not raise calculations.
    int CalcNewPoint(double dist, double elev, int offsetRef, int heightRef, KxProfile*, int, int, const QString&,
                     KxReports*, KxPoint* point) override
    {
        if (!calculates) return 0;
        *point = KxPoint(dist + (offsetRef == 2 ? 10.0 : 0.0), elev + (heightRef == 2 ? 100.0 : 0.0));
        return 1;
    }
    int AddProfileLine(KxCoorBase* project, int h, int l, double dist, double elev, int offsetRef, int heightRef,
                       KxProfile*, int refH, int refL, const QString& refMask, const QString& name, tag_OBJINFO*,
                       KxReports*, int) override
    {
        // A null project is refused like a set refuses, so a logged line also proves that the
        // dialog passed a project.
        if (refuses || !project) return 0;
        lines << QStringLiteral("%1/%2 %3 %4 %5/%6 %7/%8 %9 %10")
                     .arg(h)
                     .arg(l)
                     .arg(dist)
                     .arg(elev)
                     .arg(offsetRef)
                     .arg(heightRef)
                     .arg(refH)
                     .arg(refL)
                     .arg(refMask, name);
        Step();
        return 1;
    }
    int RemovePoints(KxProfile*, int, int, const QString& range, KxReports*, int) override
    {
        if (refuses) return 0;
        deleted << range;
        Step();
        return 1;
    }
    int ChangeObjType(KxProfile*, KxCoorBase*, KxObjectType*, int horizon, int position, std::uint64_t, int) override
    {
        if (refuses) return 0;
        renamed << QStringLiteral("%1/%2").arg(horizon).arg(position);
        Step();
        return 1;
    }
    KxCoorBase* SelectHorizon(int* number, KxCoorBase*, int, const QPoint*, kxw::Wnd*) override
    {
        // Without a chosen project the number of the caller keeps its value and the null result
        // tells that nothing was selected.
        if (chosen) *number = horizon;
        return chosen;
    }
    KxCoorBase* SelectEllingPos(int* number, KxCoorBase*, int, const QPoint*, kxw::Wnd*) override
    {
        if (chosen) *number = position;
        return chosen;
    }
    int CountUsedHorNo(int counts[100], const KxAxes*) const override
    {
        // The whole array of 100 is cleared first, so the caller need not initialise it. A horizon
        // of 5 then gives counts[5] = 1 and the result 1; usedHorizon must stay below 100.
        std::fill(counts, counts + 100, 0);
        if (usedHorizon >= 0) counts[usedHorizon] = 1;
        return usedHorizon >= 0 ? 1 : 0;
    }
    int CountUsedEllPos(int counts[100], std::vector<KxIntArray*>* subs) const override
    {
        std::fill(counts, counts + 100, 0);
        // Position 0 means none here, whereas horizon 0 is a used one above.
        if (usedPosition <= 0) return 0;
        // Position 2 with the lines {1, 3} gives counts[2] = 2, adds 1 and 3 to the third array of
        // subs and returns 1, the number of positions and not of lines. If subs is passed, it must
        // already hold an array at that index.
        counts[usedPosition] = static_cast<int>(usedSubs.size());
        if (subs)
            for (int sub : usedSubs)
                (*subs)[static_cast<std::size_t>(usedPosition)]->Add(sub);
        return 1;
    }
    // Distances and elevations alternate in values, two for each name and key. Horizon 3 with a
    // project and one point P0 at (-4, 100) with key 7 is written as "HZ3 new: P0 -4 100 7".
    int ReplaceHorizon(KxCoorBase* project, KxProfile*, int h, const double* values, const QString* names,
                       const int* keys, int count, int) override
    {
        QStringList points;
        for (int k = 0; k < count; ++k)
            points << QStringLiteral("%1 %2 %3 %4").arg(names[k]).arg(values[2 * k]).arg(values[2 * k + 1]).arg(keys[k]);
        written << QStringLiteral("HZ%1%2: ").arg(h).arg(project ? QStringLiteral(" new") : QString()) +
                       points.join(QStringLiteral(", "));
        Step();
        return 1;
    }
    // Here the missing old profile marks the line as new, while ReplaceHorizon takes the mark from
    // a project that is present.
    int ReplaceEllingPos(KxProfile* oldProfile, int oldPosition, int oldLine, KxProfile*, int newPosition, int newLine,
                         const double* xy, int count, int, std::uint64_t) override
    {
        QStringList points;
        for (int k = 0; k < count; ++k)
            points << QStringLiteral("%1 %2").arg(xy[2 * k]).arg(xy[2 * k + 1]);
        written << QStringLiteral("EP%1/%2 to EP%3/%4%5: ")
                           .arg(oldPosition)
                           .arg(oldLine)
                           .arg(newPosition)
                           .arg(newLine)
                           .arg(oldProfile ? QString() : QStringLiteral(" new")) +
                       points.join(QStringLiteral(", "));
        Step();
        return 1;
    }
    int AddProfile(KxProfile* profile) override
    {
        // Only axes, axis name, kind and station are taken over, not the points. The argument must
        // not be null and stays with the caller; the plan owns the copy. No undo step is made.
        auto copy = std::make_unique<KxProfile>(profile->GetAxes(), profile->GetAxisName(), KxProfile::kCrossSection,
                                                profile->GetStation());
        profiles.push_back(std::move(copy));
        return 1;
    }
    void Undo() override
    {
        memory.Undo();
        // The counter moves whether or not the memory had a record to undo, so it stays right only
        // if the calls match the steps.
        --points;
    }
    void Redo() override
    {
        memory.Redo();
        ++points;
    }
    int CanRedo() const override { return memory.CanRedo(); }

    // Each profile is its own heap object, so pointers from GetProfile stay valid when AddProfile
    // makes the vector grow.
    std::vector<std::unique_ptr<KxProfile>> profiles;
    KxDrawSheet* sheet = nullptr;
    int calculates = 1;
    int refuses = 0;
    int calculations = 0;
    int points = 0;
    QStringList names;
    QStringList replaced;
    QStringList lines;
    QStringList renamed;
    QStringList deleted;
    /// The plan id: plans of one run share one of 1 or more; a mirrored plan has one below 1.
    int id = 7;
    KxCoorBase* chosen = nullptr;
    int horizon = 5;
    int position = 2;
    int usedHorizon = -1;
    int usedPosition = 0;
    std::vector<int> usedSubs;
    QStringList removed;
    /// The lines written by the line entry: "HZ<h>[ new]: name distance elevation key, ..." or
    /// "EP<old>/<sub> to EP<new>/<sub>[ new]: distance elevation, ...".
    QStringList written;

private:
    QString m_name;
    double m_station;
};

/// A cross section of the points (offset, elevation) on horizon 0 or on Elling line 1 of a position.
inline std::unique_ptr<KxProfile> Section(KxAxes* axes, double station, const std::vector<KxPoint>& points,
                                          int position = 0)
{
    auto profile = std::make_unique<KxProfile>(axes, QStringLiteral("A1"), KxProfile::kCrossSection, station);
    for (std::size_t k = 0; k < points.size(); ++k) {
        tag_OBJINFO info;
        // Numbers within the line start at 1: point index 0 gets number 1. For position 0 the code
        // is not built and AddPoint receives null instead.
        if (position > 0) KxObjectTypes::GetEllingCode(position, 1, static_cast<int>(k) + 1, &info);
        profile->AddPoint(QStringLiteral("P%1").arg(k), points[k].x, station, points[k].y,
                          position > 0 ? &info : nullptr, 7);
    }
    return profile;
}

/// The document with the plans of one run, the program's folders and the services of the editing dialogs.
class KxEditProfFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        services.emplace();
        kxtest::InstallWithDataFolders(app, temp.path() + u'/');
    }
    // Ends the scope by hand, before the document and the application are destroyed with the
    // fixture.
    void TearDown() override { services.reset(); }
    KxEditProfileSet* AddPlan(const QString& name, double station,
                              const std::vector<KxPoint>& points = {{-4.0, 100.0}, {0.0, 100.5}, {4.0, 100.0}})
    {
        auto set = std::make_unique<KxEditProfileSet>(name, station);
        set->profiles.push_back(Section(&axes, station, points));
        KxEditProfileSet* raw = set.get();
        // The document receives the plan through release(), which empties the unique_ptr; the raw
        // pointer therefore had to be taken before.
        EXPECT_EQ(doc.DrawProfile(set.release(), feedback), 1);
        // The sheet can be looked up only after the drawing, and Step depends on it.
        raw->sheet = doc.GetSheet(doc.GetSheetIndex(raw));
        return raw;
    }
    std::vector<KxEditProfileSet*> ThreeStations()
    {
        // Elements of a braced list are evaluated from left to right, so the plans reach the
        // document in the order of their stations.
        return {AddPlan(QStringLiteral("km 0+100"), 100.0), AddPlan(QStringLiteral("km 0+120"), 120.0),
                AddPlan(QStringLiteral("km 0+140"), 140.0)};
    }
    static void CheckAllRows(KxEditProfDialog& dialog)
    {
        KxListCtrl* list = dialog.GetStationList();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < list->GetItemCount(); ++row)
            list->SetCheck(row, 1);
    }
    static std::vector<int> Points(const std::vector<KxEditProfileSet*>& sets)
    {
        std::vector<int> points;
        for (const KxEditProfileSet* set : sets)
            points.push_back(set->points);
        return points;
    }

    // Declared before app and so destroyed after it: the folder on disk outlasts the application
    // that was given its path.
    QTemporaryDir temp;
    KxDrawApp app;
    KxTestSheetList sheetList;
    KxRecordingFeedback feedback;
    // Constructed with the fixture, thus before SetUp, and given the services that are installed
    // at that moment.
    KxDrawDoc doc{KxCoreServices::Get()};
    KxAxes axes;
    std::optional<KxProfileServicesScope> services;
};
} // namespace kxeditproftest
