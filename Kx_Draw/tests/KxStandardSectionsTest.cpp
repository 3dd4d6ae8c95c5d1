// KxStandardSections: the section's lines as plain data without the library of the catalogue, and the catalogue's
// operations, which reach only the installed link and answer "none" without one.

#include "api/KxStandardSections.h"

#include "KxDrawSheetTestSupport.h"
#include "api/KxProfile.h"
#include "api/KxSCS.h"
#include "files/KxData.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kxstandardsectionstest
{
/// A link that records what it was asked and gives the answers set up in it.
class RecordingLink : public KxStandardSections::CatalogueLink
{
public:
    // The changed name shows that the section came from this link and was not made elsewhere. The
    // window and the object types are ignored.
    KxStandardSections::Owned Select(const QString& name, kxw::Wnd*, KxFeedback* feedback,
                                     KxObjectTypes*) const override
    {
        calls.push_back(QStringLiteral("Select ") + name);
        selectFeedback = feedback;
        return KxStandardSections::Create(name + QStringLiteral(" gewählt"));
    }
    // An empty catalogue is enough, since the caller only has to tell it from the null pointer
    // given without a link.
    std::unique_ptr<KxData> OpenCatalogue(KxFeedback*, KxObjectTypes*) const override
    {
        calls.push_back(QStringLiteral("OpenCatalogue"));
        return std::make_unique<KxData>();
    }
    // The catalogue itself is left alone. The answer 1 differs from the 0 that storing gives
    // without a link, so the test can see whose answer arrived.
    int StoreInCatalogue(KxData&, const KxSCS& scs, int scope) const override
    {
        calls.push_back(QStringLiteral("Store %1 %2").arg(KxStandardSections::GetName(scs)).arg(scope));
        return 1;
    }
    void GetPlanElevations(const KxProfileSet&, std::optional<double>& axis,
                           std::optional<double>& gradient) const override
    {
        calls.push_back(QStringLiteral("GetPlanElevations"));
        axis = 101.25;
        // Without a gradient the argument is left as it came in. The caller's old value therefore
        // disappears only if KxStandardSections clears it before asking the link.
        if (withGradient) gradient = 101.5;
    }

    // The link's operations are const, so what they record has to be mutable.
    mutable std::vector<QString> calls;
    mutable KxFeedback* selectFeedback = nullptr;
    bool withGradient = false;
};

/// Takes the installed link away for a test and puts it back after.
class LinkSwap
{
public:
    // SetCatalogueLink installs the new link and hands back the one before it, so a single call
    // both swaps and remembers. A null pointer leaves no link installed.
    explicit LinkSwap(const KxStandardSections::CatalogueLink* link)
        : m_previous(KxStandardSections::SetCatalogueLink(link))
    {}
    // Runs also when a failed ASSERT leaves the test early, so a link on the test's stack never
    // stays installed.
    ~LinkSwap() { KxStandardSections::SetCatalogueLink(m_previous); }
    // A copy would put the previous link back a second time, perhaps over one installed in
    // between.
    LinkSwap(const LinkSwap&) = delete;
    LinkSwap& operator=(const LinkSwap&) = delete;

private:
    // Not owned: whoever installed the previous link must keep it alive until it is put back.
    const KxStandardSections::CatalogueLink* m_previous;
};

// One point is enough because the tests compare only the address of the profile. The caller
// receives ownership and passes it on to a line.
std::unique_ptr<KxProfile> Points(double offset)
{
    auto profile = std::make_unique<KxProfile>(QStringLiteral("RQ"));
    profile->AddPoint(QStringLiteral("1"), offset, 0.0, 0.5, nullptr, 7);
    return profile;
}
} // namespace kxstandardsectionstest

TEST(KxStandardSections, ASectionHoldsItsLinesInOrderWithoutTheCatalogueLibrary)
{
    using namespace kxstandardsectionstest;
    // Removes a link another part of the program may have installed, so the section's own
    // operations are shown to work without one.
    const LinkSwap none(nullptr);
    KxStandardSections::Owned scs = KxStandardSections::Create(QStringLiteral("RQ 10.5"));
    ASSERT_TRUE(scs);
    std::unique_ptr<KxProfile> first = Points(-3.5);
    // The address is noted before the move, which leaves the unique pointer empty.
    const KxProfile* firstPoints = first.get();
    KxStandardSections::AddLine(*scs, QStringLiteral("HZ05"), QStringLiteral("Planung"), std::move(first));
    KxStandardSections::AddLine(*scs, QStringLiteral("EP02"), QStringLiteral("Bestand"), nullptr);
    KxStandardSections::AddLine(*scs, QStringLiteral("HZ07"), QStringLiteral("Fremd"), Points(4.0));
    EXPECT_EQ(KxStandardSections::GetName(*scs), QStringLiteral("RQ 10.5"));
    ASSERT_EQ(KxStandardSections::GetLineCount(*scs), 3);
    EXPECT_EQ(KxStandardSections::GetLineProfile(*scs, 0), firstPoints) << "the line owns the points handed in";
    EXPECT_EQ(KxStandardSections::GetLineProfile(*scs, 1), nullptr) << "a line without points has no profile";

    KxStandardSections::SetLineProject(*scs, 2, QStringLiteral("Planung"));
    // The lines behind the deleted one move up: EP02 goes from 1 to 0 and HZ07 from 2 to 1, with
    // the project just given to it. The deleted line owned the points, so firstPoints must not be
    // used from here on.
    KxStandardSections::DeleteLine(*scs, 0);
    ASSERT_EQ(KxStandardSections::GetLineCount(*scs), 2);
    const struct
    {
        int line;
        const char* key;
        const char* project;
    } expected[] = {{0, "EP02", "Bestand"}, {1, "HZ07", "Planung"}};
    for (const auto& e : expected) {
        EXPECT_EQ(KxStandardSections::GetLineKey(*scs, e.line), QString::fromLatin1(e.key)) << e.line;
        EXPECT_EQ(KxStandardSections::GetLineProject(*scs, e.line), QString::fromLatin1(e.project)) << e.line;
    }
    // Index 2 was valid before the deletion and now equals the count. Indices past the end and
    // below zero both throw instead of being clamped.
    EXPECT_THROW(KxStandardSections::GetLineKey(*scs, 2), std::invalid_argument);
    EXPECT_THROW(KxStandardSections::DeleteLine(*scs, -1), std::invalid_argument);
}

TEST(KxStandardSections, WithoutALinkThereIsNoSectionToChooseNoCatalogueAndNoElevation)
{
    using namespace kxstandardsectionstest;
    const LinkSwap none(nullptr);
    EXPECT_FALSE(KxStandardSections::Select(QStringLiteral("RQ 10.5"), nullptr, &KxFeedback::Default()));
    EXPECT_EQ(KxStandardSections::OpenCatalogue(&KxFeedback::Default()), nullptr);
    KxData catalogue;
    const KxStandardSections::Owned scs = KxStandardSections::Create(QStringLiteral("RQ 10.5"));
    EXPECT_EQ(KxStandardSections::StoreInCatalogue(catalogue, *scs, 2), 0);
    kxsheettest::KxFakeProfileSet plan;
    // Both values are set beforehand, since empty ones could not show that the call clears them.
    std::optional<double> axis = 1.0;
    std::optional<double> gradient = 2.0;
    KxStandardSections::GetPlanElevations(plan, axis, gradient);
    EXPECT_FALSE(axis.has_value()) << "an elevation from before does not stay";
    EXPECT_FALSE(gradient.has_value());
    // The name of the module is known even while no link is installed.
    EXPECT_EQ(KxStandardSections::CatalogueModule(), QStringLiteral("ProfCat"));
}

TEST(KxStandardSections, TheCatalogueOperationsGoThroughTheInstalledLink)
{
    using namespace kxstandardsectionstest;
    RecordingLink link;
    // Declared after the link, so it is destroyed first and the link is uninstalled before it goes
    // out of existence.
    const LinkSwap installed(&link);
    KxFeedback& feedback = KxFeedback::Default();
    const KxStandardSections::Owned chosen = KxStandardSections::Select(QStringLiteral("RQ 7.5"), nullptr, &feedback);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(KxStandardSections::GetName(*chosen), QStringLiteral("RQ 7.5 gewählt"));
    EXPECT_EQ(link.selectFeedback, &feedback);
    std::unique_ptr<KxData> catalogue = KxStandardSections::OpenCatalogue(&feedback);
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(KxStandardSections::StoreInCatalogue(*catalogue, *chosen, 3), 1);

    kxsheettest::KxFakeProfileSet plan;
    for (const bool withGradient : {false, true}) {
        link.withGradient = withGradient;
        std::optional<double> axis;
        // Each pass starts again with 7.0. In the first pass the link writes no gradient, so the
        // expected empty value proves that the old one was cleared; in the second it becomes
        // 101.5.
        std::optional<double> gradient = 7.0;
        KxStandardSections::GetPlanElevations(plan, axis, gradient);
        EXPECT_EQ(axis, std::optional<double>(101.25)) << withGradient;
        EXPECT_EQ(gradient, withGradient ? std::optional<double>(101.5) : std::nullopt)
            << "the elevation of the pavement edge only when the link finds one";
    }
    // Comparing the whole list shows that each operation reached the link exactly once, with the
    // two elevation entries coming from the two passes of the loop. The store entry carries the
    // name of the chosen section and the scope 3.
    const std::vector<QString> expected = {QStringLiteral("Select RQ 7.5"), QStringLiteral("OpenCatalogue"),
                                           QStringLiteral("Store RQ 7.5 gewählt 3"),
                                           QStringLiteral("GetPlanElevations"), QStringLiteral("GetPlanElevations")};
    EXPECT_EQ(link.calls, expected);
}
