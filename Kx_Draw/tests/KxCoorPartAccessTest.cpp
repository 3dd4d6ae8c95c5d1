// The small operations on the project's parts: everything answers as for an empty part without the part; an
// alignment is activated only inside the alignments, a profile or a 3D object with any index while there are some;
// the alignment a task works on is the active one or the only one; repeated alignment names are told.

#include "KxCoorTestSupport.h"

#include "api/KxAxes.h"
#include "api/KxObjects3D.h"
#include "api/KxProfiles.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxcoorpartaccesstest
{
// Puts small substitute parts into a KxCoorBase and checks what the project's own operations
// answer and pass on. Put hands a part over to the project and returns a plain pointer, through
// which a test goes on changing names or counts. The project remembers what is active between
// calls, so many expectations rest on the activations before them and the statements of a test
// cannot be reordered freely. In this class only index 1 has a gradient, which gives the tests an
// alignment with one and one without.
class NamedAxes : public KxAxes
{
public:
    std::int64_t GetCount() const override { return names.size(); }
    QString GetName(std::int64_t index) const override { return names.value(index); }
    int HasGradient(std::int64_t index) const override { return index == 1 ? 1 : 0; }
    QStringList names;
};

// The count can be changed so that a test can take all profiles away later. The fixed 2 surfaces
// make the sum visible: GetProfileCount(1) must give 3 + 2 = 5, GetProfileCount(0) just 3.
class CountedParts : public KxProfiles
{
public:
    std::int64_t GetCount() const override { return count; }
    std::int64_t GetSurfaceCount() const override { return 2; }
    std::int64_t count = 3;
};

class TypedObjects : public KxObjects3D
{
public:
    std::int64_t GetCount() const override { return 2; }
    int GetType(std::int64_t index) const override { return index == 1 ? 4 : 1; }
};

// The plain pointer is taken before the move, because the unique_ptr is null afterwards. The
// project owns the part, so the pointer must not be used after the project is gone.
template <class Part> Part* Put(KxCoorBase& base, KxCoorFacadeKind kind)
{
    auto part = std::make_unique<Part>();
    Part* raw = part.get();
    base.SetFacade(kind, std::move(part));
    return raw;
}

TEST(KxCoorPartAccessTest, WithoutThePartsEverythingIsEmpty)
{
    KxCoorBase base;
    KxRecordingFeedback feedback;
    EXPECT_EQ(base.GetAxisCount(), 0);
    EXPECT_EQ(base.GetAxisIndex(QStringLiteral("A")), -1);
    EXPECT_EQ(base.GetAxis(), -1);
    EXPECT_EQ(base.ActivateAxis(0), 0);
    EXPECT_EQ(base.NeedUniqueAxisNames(feedback), 1);
    EXPECT_EQ(base.GetProfileCount(1), 0);
    EXPECT_EQ(base.GetActiveProfile(), -1);
    // ActivateProfile answers with the resulting active index, unlike ActivateAxis, which answers
    // 1 or 0 for done or refused.
    EXPECT_EQ(base.ActivateProfile(4), -1) << "the active index as it was";
    EXPECT_EQ(base.GetObject3DCount(), 0);
    EXPECT_EQ(base.GetActiveO3Dtype(), 0);
    EXPECT_EQ(base.HasObsType(2), 0);
    EXPECT_EQ(base.IsValidDtm(), 0);
    EXPECT_EQ(base.IsValidNet(), 0);
    EXPECT_EQ(base.GetNetType(), 0);
    EXPECT_EQ(base.GetEllipsCount(), 0);
    // Asked after the calls above, so it also shows that none of them created the alignments.
    EXPECT_EQ(base.GetAxes(0), nullptr) << "nothing was made on the way";
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxCoorPartAccessTest, AnAlignmentIsActivatedOnlyInsideTheAlignmentsAndTheOnlyOneServesUnasked)
{
    KxCoorBase base;
    NamedAxes* axes = Put<NamedAxes>(base, KxCoorFacadeKind::Axes);
    axes->names = {QStringLiteral("A1")};
    EXPECT_EQ(base.GetAxis(), 0) << "the only alignment, although none is active";
    axes->names << QStringLiteral("B2");
    EXPECT_EQ(base.GetAxis(), -1) << "two and none active";
    EXPECT_EQ(base.GetAxisIndex(QStringLiteral("B2")), 1);
    EXPECT_EQ(base.HasAxisGradient(1), 1);
    EXPECT_EQ(base.HasAxisGradient(2), 0);
    base.ActivatePoint(std::int64_t{0});
    // The rows run in order on one project. With two alignments the valid indices are 0 and 1: the
    // first row activates 1, the refused 2 and -1 must leave it active, and the last row moves on
    // to 0.
    const struct
    {
        std::int64_t index;
        int done;
        std::int64_t active;
    } cases[] = {{1, 1, 1}, {2, 0, 1}, {-1, 0, 1}, {0, 1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(base.ActivateAxis(c.index), c.done) << c.index;
        EXPECT_EQ(base.GetActiveAxis(), c.active) << c.index;
        EXPECT_EQ(base.GetAxis(), c.active) << c.index;
    }
    unsigned kind = 0;
    EXPECT_EQ(base.GetActiveItem(&kind), 0);
    EXPECT_EQ(kind, static_cast<unsigned>(KxCoorBase::kActiveAxis));
}

TEST(KxCoorPartAccessTest, ProfilesAndObjectsAreActivatedWithAnyIndexWhileThereAreSome)
{
    KxCoorBase base;
    CountedParts* profiles = Put<CountedParts>(base, KxCoorFacadeKind::Profiles);
    Put<TypedObjects>(base, KxCoorFacadeKind::Objects3D);
    EXPECT_EQ(base.GetProfileCount(0), 3);
    EXPECT_EQ(base.GetProfileCount(1), 5);
    EXPECT_EQ(base.ActivateProfile(7), 7) << "no test of the index";
    EXPECT_EQ(base.GetActiveProfile(), 7);
    EXPECT_EQ(base.GetActiveObject3D(), -1);
    EXPECT_EQ(base.ActivateObject3D(1), 1);
    // Activating the 3D object ends the activation of profile 7; the two are not active side by
    // side.
    EXPECT_EQ(base.GetActiveProfile(), -1);
    EXPECT_EQ(base.GetActiveO3Dtype(), 4);
    profiles->count = 0;
    // The answer 1 is the index of the 3D object activated above, not of a profile: the refused
    // call returns the active index whatever kind of item it belongs to.
    EXPECT_EQ(base.ActivateProfile(2), 1) << "without profiles the active index stays";
    EXPECT_EQ(base.GetActiveObject3D(), 1);
}

TEST(KxCoorPartAccessTest, RepeatedAlignmentNamesAreToldAndRefused)
{
    KxCoorBase base;
    NamedAxes* axes = Put<NamedAxes>(base, KxCoorFacadeKind::Axes);
    // "A1" and "A1 " differ only by a trailing blank and must still count as the same name.
    axes->names = {QStringLiteral("A1"), QStringLiteral(" B2"), QStringLiteral("A1 ")};
    KxRecordingFeedback feedback;
    EXPECT_EQ(base.NeedUniqueAxisNames(feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Questions()[0].question.Formatted().startsWith(
        QStringLiteral("Die Aufgabe benötigt eindeutige Achsnamen.")));
    // Without "A1 " the names are unique again, so the answer is 1 and the number of questions
    // stays at the one asked before.
    axes->names.removeLast();
    EXPECT_EQ(base.NeedUniqueAxisNames(feedback), 1);
    EXPECT_EQ(feedback.Questions().size(), 1);
}
} // namespace kxcoorpartaccesstest

namespace kxcoorpartaccesstest
{
/// Alignments that record what is done to them.
class ChangedAxes : public NamedAxes
{
public:
    // Only records the call and leaves names as it is, so there are still two alignments
    // afterwards. The cleared activation that the test sees therefore comes from the project, not
    // from a smaller count.
    int DeleteAxis(std::int64_t index, int undo, int mode) override
    {
        calls << QStringLiteral("DeleteAxis %1 %2 %3").arg(index).arg(undo).arg(mode);
        return 1;
    }
    int DeleteAxisGradient(std::int64_t index, int mode) override
    {
        calls << QStringLiteral("DeleteAxisGradient %1 %2").arg(index).arg(mode);
        return 1;
    }
    int ReverseAxis(std::int64_t index, int undo) override
    {
        calls << QStringLiteral("ReverseAxis %1 %2").arg(index).arg(undo);
        return 1;
    }
    QStringList calls;
};

TEST(KxCoorPartAccessTest, TheActiveAlignmentIsDeletedOrReversedAndAGradientDeletedOnlyWhereThereIsOne)
{
    KxCoorBase base;
    ChangedAxes* axes = Put<ChangedAxes>(base, KxCoorFacadeKind::Axes);
    axes->names = {QStringLiteral("A1"), QStringLiteral("B2")};
    EXPECT_EQ(base.DeleteAxis(1), 0) << "none active";
    EXPECT_EQ(base.ReverseAxis(1), 0);
    EXPECT_EQ(base.DeleteAxisGradient(), 0) << "two alignments, none active";
    base.ActivateAxis(0);
    EXPECT_EQ(base.DeleteAxisGradient(), 0) << "the active one has no gradient";
    EXPECT_EQ(base.ReverseAxis(1), 1);
    EXPECT_EQ(base.GetActiveAxis(), 0) << "a reversed alignment stays active";
    base.ActivateAxis(1);
    EXPECT_EQ(base.DeleteAxisGradient(), 1);
    EXPECT_EQ(base.GetActiveAxis(), 1) << "activated again";
    EXPECT_EQ(base.DeleteAxis(0), 1);
    EXPECT_EQ(base.GetActiveAxis(), -1) << "the activation is cleared";
    // The refused calls are missing here, which shows they never reached the part. The numbers
    // show what the project adds: DeleteAxis(0) with alignment 1 active arrives as index 1, undo
    // 0, mode 1.
    const QStringList expected = {QStringLiteral("ReverseAxis 0 1"), QStringLiteral("DeleteAxisGradient 1 1"),
                                  QStringLiteral("DeleteAxis 1 0 1")};
    EXPECT_EQ(axes->calls, expected);
}
} // namespace kxcoorpartaccesstest
