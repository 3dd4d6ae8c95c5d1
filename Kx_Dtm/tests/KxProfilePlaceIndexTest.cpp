// The place index of the profile collection: its candidates hold every profile within the tolerance, also at cell
// bounds and far from zero; and over random edit sequences (insertions in order and at chosen places, removals,
// replacements with other stations, renamed and shifted alignments, undo and redo) the collection's lookups answer
// what a plain walk through the list answers: the same profiles, at the same positions, in list order.

#include "profile/KxProfilePlaceIndex.h"

#include "api/KxCoorUndoData.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "framework/KxUndoMemory.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxTestProject.h"

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace kxprofileplaceindextest
{
// The value goes to the profile itself and to its single point, so two profiles made with the same
// name, type and value differ only as objects.
std::unique_ptr<KxProfile> Made(const QString& name, unsigned type, double value)
{
    auto profile = std::make_unique<KxProfile>(nullptr, name, type, value, nullptr);
    profile->AddPoint(QString(), 1.0, value, 10.0, nullptr, 7);
    return profile;
}

/// The first profile of the identity, walking the list.
KxProfile* FirstOf(const KxProfilesFacade& profiles, const QString& name, unsigned type, double value)
{
    for (std::int64_t i = 0; i < profiles.GetCount(); ++i) {
        KxProfile* e = profiles.GetProfile(i);
        if (e->GetAxisName() != name || e->GetType() != type) continue;
        // For detail points the value plays no part: the first profile of the name and type is the
        // answer, whatever value was asked for.
        if (type == KxProfile::kDetailPoints) return e;
        // The bound is strict here, while AllAt includes it, because the two lookups under test
        // differ in the same way.
        if (std::abs(e->GetAxisDist() - value) < KxProfilesFacade::kIdentityTolerance) return e;
    }
    return nullptr;
}

/// Every profile of the name and type within the tolerance of the value, walking the list.
std::vector<KxProfile*> AllAt(const KxProfilesFacade& profiles, const QString& name, unsigned type, double value,
                              double tolerance)
{
    std::vector<KxProfile*> found;
    for (std::int64_t i = 0; i < profiles.GetCount(); ++i) {
        KxProfile* e = profiles.GetProfile(i);
        // Detail points get no exception here, unlike in FirstOf. With a tolerance of 0.0 only an
        // equal value passes, and a NaN distance never does.
        if (e->GetAxisName() == name && e->GetType() == type && std::fabs(e->GetAxisDist() - value) <= tolerance)
            found.push_back(e);
    }
    return found;
}

/// Where an insertion in list order belongs: before the first profile that compares greater.
std::int64_t PlaceOf(const KxProfilesFacade& profiles, const KxProfile& profile)
{
    // Only a strictly greater profile stops the walk, so a new profile goes behind those that
    // compare equal, and at the end if none is greater.
    for (std::int64_t i = 0; i < profiles.GetCount(); ++i)
        if (KxProfilesFacade::Compare(*profiles.GetProfile(i), profile) > 0) return i;
    return profiles.GetCount();
}

// Deletes the profile records' data, which hangs on an untyped pointer and so has to be cast back
// to its real type first. Records of other kinds are left alone.
void ReleaseRecords(KxUndoMemory& memory)
{
    for (std::int64_t i = 0; i < memory.GetCount(); ++i) {
        tagUNDORECORD* record = memory.GetRecord(i);
        if (record->nType != KxProfilesFacade::kUndoProfile) continue;
        delete static_cast<KxCoorUndoData*>(record->pData);
        // Cleared so that neither the undo memory nor a second call meets a pointer to deleted
        // data.
        record->pData = nullptr;
    }
}

/// A random edit sequence on one collection with the project's undo memory; the records undone can be redone
/// until the next edit.
class Edits
{
public:
    // The facade takes its project from m_project, so m_project has to stay declared before
    // m_profiles: members are built in the order of declaration.
    explicit Edits(unsigned seed) : m_random(seed), m_profiles(m_project.get()) {}
    // The destructor body runs before any member is destroyed, so the undo memory is still
    // reachable through the project here.
    ~Edits() { ReleaseRecords(Memory()); }

    void Step()
    {
        // The ten draws set the weights: three for insertions in order, two for undo, and one for
        // each other edit, redo being the draw 9. Insertions outweigh removals, so the list tends
        // to grow.
        switch (Pick(10)) {
        case 0:
        case 1:
        case 2:
            InsertInOrder();
            break;
        case 3:
            InsertAtPlace();
            break;
        case 4:
            Remove();
            break;
        case 5:
            ReplaceWithOtherValue();
            break;
        case 6:
            FollowAlignment();
            break;
        case 7:
        case 8:
            Undo();
            break;
        default:
            Redo();
            break;
        }
    }

    /// Compares the collection's lookups with walks through the list.
    void Check()
    {
        // The position is asked by pointer, so profiles with equal name, type and value must still
        // each give their own index.
        for (std::int64_t i = 0; i < m_profiles.GetCount(); ++i)
            ASSERT_EQ(m_profiles.GetProfileIndex(m_profiles.GetProfile(i)), i);
        // This profile never enters the collection. It may equal a stored one in name, type and
        // value, and the answer must still be -1, since the lookup is for the object and not for
        // its identity.
        const std::unique_ptr<KxProfile> stranger = Made(Name(), KxProfile::kCrossSection, Value());
        ASSERT_EQ(m_profiles.GetProfileIndex(stranger.get()), -1);
        // Questions are drawn from the same few names, types and values as the profiles, so both
        // hits and misses come up often.
        for (int q = 0; q < 12; ++q) {
            const QString name = Name();
            const unsigned type = Type();
            const double value = Value();
            ASSERT_EQ(m_profiles.GetProfile(name, type, value, 0), FirstOf(m_profiles, name, type, value))
                << name.toStdString() << " " << type << " " << value;
            // The index itself answers up to 1e-3 and refuses 0.0011, as another test here shows.
            // So 0.75 checks that the collection also answers correctly where the index gives no
            // answer; on the 0.5 m grid it reaches the neighbouring stations too.
            for (double tolerance : {0.0, 5e-5, 1e-3, 0.75})
                ASSERT_EQ(m_profiles.GetProfilesAt(name, type, value, tolerance),
                          AllAt(m_profiles, name, type, value, tolerance))
                    << name.toStdString() << " " << type << " " << value << " " << tolerance;
        }
    }

private:
    // Draws from 0 to n - 1. n must be at least 1, which is why the edits return early on an empty
    // list or add one to the count.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    QString Name() { return QString(QChar(u'A' + Pick(3))); }
    unsigned Type() { return static_cast<unsigned>(1 + Pick(3)); }
    /// Values on a 0.5 m grid, some moved within and beyond the identity tolerance and across cell bounds.
    double Value()
    {
        // Zero stands twice, so an unmoved grid value is twice as likely as any one move. For
        // example, draw 4 gives 2.0 and the move 4.99e-5 makes it 2.0000499.
        static const double moves[] = {0.0, 0.0, 3e-5, -3e-5, 4.99e-5, 9e-4, 1e-3, -1e-3, 1.2e-3};
        return 0.5 * Pick(12) + moves[Pick(9)];
    }
    KxUndoMemory& Memory() { return *m_project->GetUndoMemory(); }
    // Takes over the records an edit has added since the count was read before it; one edit may
    // add several. An edit that recorded nothing leaves the redo list as it is.
    void Recorded(std::int64_t before)
    {
        for (std::int64_t i = before; i < Memory().GetCount(); ++i)
            m_done.push_back(i);
        if (Memory().GetCount() > before) m_undone.clear();
    }

    void InsertInOrder()
    {
        auto profile = Made(Name(), Type(), Value());
        // Worked out before the call, while the list is still unchanged and the profile has not
        // yet been moved away.
        const std::int64_t place = PlaceOf(m_profiles, *profile);
        // Ownership passes to the collection in the call below; the raw pointer remains for
        // comparing which object stands at the place.
        const KxProfile* added = profile.get();
        const std::int64_t before = Memory().GetCount();
        m_profiles.ReplaceProfile(-1, std::move(profile), -1, 1);
        Recorded(before);
        ASSERT_EQ(m_profiles.GetProfile(place), added) << "an insertion in list order keeps its place";
    }
    void InsertAtPlace()
    {
        const std::int64_t before = Memory().GetCount();
        // The count plus one allows every place from 0 to the end. The chosen place ignores the
        // list order, so later lookups and insertions also meet lists that are not sorted.
        m_profiles.ReplaceProfile(-1, Made(Name(), Type(), Value()), Pick(static_cast<int>(m_profiles.GetCount()) + 1),
                                  1);
        Recorded(before);
    }
    void Remove()
    {
        // An empty list would ask Pick for a number below 0, which the distribution does not
        // allow.
        if (m_profiles.GetCount() == 0) return;
        const std::int64_t before = Memory().GetCount();
        m_profiles.ReplaceProfile(Pick(static_cast<int>(m_profiles.GetCount())), nullptr, -1, 1);
        Recorded(before);
    }
    void ReplaceWithOtherValue()
    {
        if (m_profiles.GetCount() == 0) return;
        const std::int64_t index = Pick(static_cast<int>(m_profiles.GetCount()));
        const KxProfile& old = *m_profiles.GetProfile(index);
        // Half of the replacements keep the station, so a new object at an unchanged place is
        // covered as well as one that moves to another place.
        const double value = Pick(2) ? old.GetAxisDist() : Value();
        const std::int64_t before = Memory().GetCount();
        // The old profile is read only while the arguments are built; after the call the reference
        // must not be used, since its profile has been replaced.
        m_profiles.ReplaceProfile(index, Made(old.GetAxisName(), old.GetType(), value), -1, 1);
        Recorded(before);
    }
    void FollowAlignment()
    {
        const QString name = Name();
        if (Pick(2)) {
            // The new name is drawn from the same three, so it may equal the old one or one
            // already in use, which then puts two alignments' profiles under one name.
            m_profiles.RenameAxis(name, Name());
            // Renaming records nothing: the older records no longer fit the names.
            m_done.clear();
            m_undone.clear();
            return;
        }
        const KxAxis axis(name, std::vector<KxPoint>{KxPoint(0, 0), KxPoint(0, 100)}, 0.0);
        const std::int64_t before = Memory().GetCount();
        // The shift runs from -1.0 to 1.0 in steps of 0.5, sometimes with 1e-4 more: the draws 3
        // and 1 give 0.5001. The draws 2 and 0 give a shift of zero.
        if (Pick(2)) m_profiles.ShiftStations(&axis, 0.5 * (Pick(5) - 2) + 1e-4 * Pick(2), 1);
        else m_profiles.Reverse(&axis, 1);
        Recorded(before);
    }
    void Undo()
    {
        if (m_done.empty()) return;
        // Records are undone newest first, since each one fits only the list as it stood right
        // after its edit. The index moves to the redo list only after the replay has succeeded.
        ASSERT_EQ(m_profiles.ReplayUndo(*Memory().GetRecord(m_done.back()), true), 1);
        m_undone.push_back(m_done.back());
        m_done.pop_back();
    }
    void Redo()
    {
        if (m_undone.empty()) return;
        // The record undone last is redone first, and false asks for the forward direction.
        ASSERT_EQ(m_profiles.ReplayUndo(*Memory().GetRecord(m_undone.back()), false), 1);
        m_done.push_back(m_undone.back());
        m_undone.pop_back();
    }

    std::mt19937 m_random;
    KxTestProject m_project;
    KxProfilesFacade m_profiles;
    // Indexes into the undo memory, newest last. Together with m_undone it forms two stacks
    // between which Undo and Redo pass the records.
    std::vector<std::int64_t> m_done;
    std::vector<std::int64_t> m_undone;
};
} // namespace kxprofileplaceindextest

TEST(KxProfilePlaceIndex, CandidatesHoldEveryProfileWithinTheToleranceAlsoAtCellBoundsAndFarFromZero)
{
    using kxprofileplaceindextest::Made;
    std::vector<std::unique_ptr<KxProfile>> profiles;
    std::vector<double> values;
    // The bases lie on and beside multiples of 0.0005, on both sides of zero, and far out. At
    // 1.0e15 neighbouring doubles are 0.125 apart, so all nine moves vanish in rounding and nine
    // profiles share one value.
    for (double base : {0.0, -0.001, 0.002, 0.0005, -0.0015, 1234.567, 1234.5675, -98765.4321, 3.0e7, 1.0e15})
        for (double move : {0.0, 1e-12, -1e-12, 4e-5, -4e-5, 5e-5, -5e-5, 1e-3, -1e-3})
            values.push_back(base + move);
    for (double value : values)
        profiles.push_back(Made(QStringLiteral("A"), KxProfile::kCrossSection, value));
    // NaN and infinity go in after the ordinary values, so position i in the list still belongs to
    // values[i]. They must not keep the index from answering for the others.
    profiles.push_back(Made(QStringLiteral("A"), KxProfile::kCrossSection, std::numeric_limits<double>::quiet_NaN()));
    profiles.push_back(Made(QStringLiteral("A"), KxProfile::kCrossSection, std::numeric_limits<double>::infinity()));
    KxProfilePlaceIndex index;
    index.Rebuild(profiles);
    for (double value : values)
        for (double tolerance : {0.0, 5e-5, 1e-3}) {
            std::vector<std::int64_t> positions;
            ASSERT_TRUE(index.Candidates(QStringLiteral("A"), KxProfile::kCrossSection, value, tolerance, positions));
            // Only a missing position fails. Extra candidates are allowed, because the index
            // promises to hold all profiles within the tolerance, not just those.
            for (std::size_t i = 0; i < values.size(); ++i)
                if (std::fabs(values[i] - value) <= tolerance)
                    EXPECT_NE(std::find(positions.begin(), positions.end(), static_cast<std::int64_t>(i)),
                              positions.end())
                        << "value " << values[i] << " near " << value << " within " << tolerance;
            std::vector<std::int64_t> other;
            index.Candidates(QStringLiteral("B"), KxProfile::kCrossSection, value, tolerance, other);
            index.Candidates(QStringLiteral("A"), KxProfile::kLongSection, value, tolerance, other);
            EXPECT_LT(other.size(), 2u) << "other names and types share cells only by a rare hash collision";
        }
}

TEST(KxProfilePlaceIndex, AnswersNothingWhereItCannotAnswerForAll)
{
    std::vector<std::unique_ptr<KxProfile>> profiles;
    profiles.push_back(kxprofileplaceindextest::Made(QStringLiteral("A"), KxProfile::kCrossSection, 10.0));
    KxProfilePlaceIndex index;
    index.Rebuild(profiles);
    // Shared by all the refused calls below, so that the check for emptiness shows that none of
    // them left a position behind.
    std::vector<std::int64_t> positions;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Just above the 1e-3 that the index accepts. A false return means that it cannot tell, which
    // differs from true with no positions.
    EXPECT_FALSE(index.Candidates(QStringLiteral("A"), KxProfile::kCrossSection, 10.0, 0.0011, positions));
    EXPECT_FALSE(index.Candidates(QStringLiteral("A"), KxProfile::kCrossSection, 10.0, -1e-5, positions));
    EXPECT_FALSE(index.Candidates(QStringLiteral("A"), KxProfile::kCrossSection, 10.0, nan, positions));
    EXPECT_FALSE(index.Candidates(QStringLiteral("A"), KxProfile::kCrossSection, nan, 0.0, positions));
    index.Invalidate();
    EXPECT_FALSE(index.IsValid());
    EXPECT_FALSE(index.Candidates(QStringLiteral("A"), KxProfile::kCrossSection, 10.0, 0.0, positions));
    EXPECT_TRUE(positions.empty());
    // A rebuild makes an invalidated index answer again.
    index.Rebuild(profiles);
    ASSERT_TRUE(index.Candidates(QStringLiteral("A"), KxProfile::kCrossSection, 10.0, 0.0, positions));
    EXPECT_EQ(positions, std::vector<std::int64_t>{0});
}

TEST(KxProfilePlaceIndex, TheCollectionsLookupsAnswerAsAWalkThroughTheListOverRandomEdits)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        // The seed and the step are named in a failure message, so that a failing sequence can be
        // run again.
        SCOPED_TRACE(seed);
        kxprofileplaceindextest::Edits edits(seed);
        for (int step = 0; step < 250; ++step) {
            SCOPED_TRACE(step);
            edits.Step();
            // A failed ASSERT inside Check leaves only Check; the macro ends the test here, so
            // later steps do not bury the first failure.
            ASSERT_NO_FATAL_FAILURE(edits.Check());
        }
    }
}

TEST(KxProfilePlaceIndex, EachLookupOfTheCollectionAnswersItsOwnCandidatesNotThoseOfTheOneBefore)
{
    KxProfilesFacade profiles(nullptr);
    for (double station : {10.0, 20.0})
        profiles.ReplaceProfile(
            -1, kxprofileplaceindextest::Made(QStringLiteral("A"), KxProfile::kCrossSection, station), -1, 0);
    KxProfile* at10 = profiles.GetProfile(0);
    KxProfile* at20 = profiles.GetProfile(1);
    const QString name = QStringLiteral("A");
    // The same question is asked twice on purpose: candidates kept from the first call would make
    // the second answer hold the profile twice.
    EXPECT_EQ(profiles.GetProfilesAt(name, KxProfile::kCrossSection, 10.0, 5e-5), std::vector<KxProfile*>{at10});
    EXPECT_EQ(profiles.GetProfilesAt(name, KxProfile::kCrossSection, 10.0, 5e-5), std::vector<KxProfile*>{at10});
    EXPECT_EQ(profiles.GetProfilesAt(name, KxProfile::kCrossSection, 20.0, 0.0), std::vector<KxProfile*>{at20});
    // A miss straight after a hit: a candidate left over from station 20 must not be returned.
    EXPECT_EQ(profiles.GetProfile(name, KxProfile::kCrossSection, 30.0, 0), nullptr);
    EXPECT_EQ(profiles.GetProfileIndex(at20), 1);
    // The value is 4e-5 away from station 10, inside the identity tolerance, so the profile is
    // found although the numbers differ.
    EXPECT_EQ(profiles.GetProfile(name, KxProfile::kCrossSection, 10.00004, 0), at10);
    EXPECT_TRUE(profiles.GetProfilesAt(name, KxProfile::kCrossSection, 30.0, 1e-3).empty());
}
