#pragma once
// KxDtmLayoutSample: this library's sample plan of the profile layout dialogs (KxProfileLayoutSample). It makes no
// use of project data: sample profiles, one per band number from 1 (each band half a metre higher than the one
// before, the points named "1.01" to "1.08" with the object information of their horizon), each with a sample
// alignment of its own named for its band label, and, when the alignment bands are drawn, a sample road surface
// of the first sample alignment. Each Draw builds a temporary plan (KxDtmProfileSet) over the first n profiles
// with the layout block of the sample, lets it draw itself in preview mode and deletes it; the sample profiles stay
// until the plan type changes.
//
// The sample alignment is taken as it stands: each of its six horizontal elements is built from its own start
// values, so the alignment has gaps and kinks where an element does not start where the one before ended.
//
// UI thread only.

#include "api/KxProfileLayoutSample.h"

#include <array>
#include <memory>
#include <vector>

class KxAxis;
class KxCoreServices;
class KxDtmProfileSet;
class KxProfile;
class KxSurface;

class KxDtmLayoutSample : public KxProfileLayoutSample
{
public:
    /// The number of layout values of a plan.
    static constexpr int kLayoutValues = 23;
    using LayoutBlock = std::array<double, kLayoutValues>;

    KxDtmLayoutSample() = default;
    ~KxDtmLayoutSample() override;
    KxDtmLayoutSample(const KxDtmLayoutSample&) = delete;
    KxDtmLayoutSample& operator=(const KxDtmLayoutSample&) = delete;

    /// Installs the maker of this sample.
    static void Install();

    int Draw(KxDrawSheet* sheet, const Request& request) override;
    void FreeTestProfiles() override;

    /// Steps of Draw, open for the tests: the prepared layout and the temporary plan with its block; the surface
    /// when the alignment bands are drawn (else null).
    std::unique_ptr<KxDtmProfileSet> MakePlan(const Request& request, LayoutBlock& block,
                                              std::unique_ptr<KxSurface>& surface);

    /// The sample profile of band `band` (from 1) for the plan type, with its own sample alignment; the horizons'
    /// object types are looked up while the services' table (if any) offers no new types for editing.
    static std::unique_ptr<KxProfile> CreateTestProfile(int band, unsigned planType, KxAxis** axis,
                                                        KxCoreServices* services = nullptr);
    /// The sample alignment: six horizontal and three vertical elements.
    static std::unique_ptr<KxAxis> CreateTestAxis();
    /// The sample road surface of the alignment; null for no alignment.
    static std::unique_ptr<KxSurface> CreateTestSurface(const KxAxis* axis);

    /// The sample profiles made so far (the array never shrinks while the plan type stays).
    std::size_t GetProfileCount() const { return m_profiles.size(); }
    KxProfile* GetProfile(std::size_t index) const { return m_profiles[index].get(); }
    /// The first sample alignment made (null before).
    KxAxis* GetTestAxis() const { return m_axes.empty() ? nullptr : m_axes.front().get(); }

private:
    void EnsureProfiles(int count, unsigned planType, KxCoreServices* services);
    void PrepareLayout(const Request& request, int bands) const;
    static LayoutBlock MakeBlock(const Request& request);

    std::vector<std::unique_ptr<KxProfile>> m_profiles;
    std::vector<std::unique_ptr<KxAxis>> m_axes;
    /// The alignment of a plan without sample profiles.
    std::unique_ptr<KxAxis> m_spareAxis;
    /// The plan type the sample profiles were made for.
    unsigned m_planType = 0;
};
