// Gradient loading into a copy of an alignment: the names that carry gradients are offered (native file, data types
// 021, 040 and 050), the chosen one's gradient is read and the copy's horizontal elements stay as they were; a
// plugged-in Toporail 2 reader's gradient is moved to start at 0; Toporail 3 says that nothing was done; a cancelled
// choice and a code without reader read nothing. Fixtures from tests/data/axisformats/reb/make_reb_fixtures.py.

#include "axis/formats/KxAxisVerticalLoad.h"
#include "KxTestEnv.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisStandardFile.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisFileFormats.h"
#include "axis/formats/KxAxisRebFile.h"
#include "files/KxFile.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace kxaxisverticalloadtest
{
QString VtFixture(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/axisformats/reb/") + QString::fromLatin1(name);
}

/// The copy the gradient dialog loads into: a straight of 400 m from station 1000 that leaves a gap of 2 mm to
/// its second element (which a smoothing of the chain would close), without gradient.
std::unique_ptr<KxAxis> VtCopy()
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("Kopie"));
    axis->AddHzElement(100.0, 200.0, 100.0, 1000.0, 1200.0, 0.0, 0.0, kHzLinear);
    axis->AddHzElement(300.002, 200.0, 100.0, 1200.0, 1400.0, 0.0, 0.0, kHzLinear);
    return axis;
}

/// An alignment of one straight with a gradient of `vertices` vertices from station 0 (none for fewer than 2).
std::unique_ptr<KxAxis> VtWithGradient(const QString& name, int vertices)
{
    auto axis = std::make_unique<KxAxis>(name);
    axis->AddHzElement(0.0, 0.0, 0.0, 0.0, 300.0, 0.0, 0.0, kHzLinear);
    for (int k = 1; k < vertices; ++k)
        axis->AddVtElement(10.0 * k, 10.0 * k + 1.0, 100.0 * (k - 1), 100.0 * k, 0.0, 0.0);
    return axis;
}

/// The program's formats as far as the name choice goes: they record the names offered and the help id, and
/// answer with the row (-1: cancelled).
class VtNameFormats : public KxAxisFileFormats
{
public:
    explicit VtNameFormats(long long row) : m_row(row) {}
    bool ChooseLoadFiles(const QString&, KxAxisLoadChoice&) override { return false; }
    bool AskReb040Options(int[3]) override { return false; }
    bool ChooseSaveFile(const KxAxisSaveRequest&, KxAxisSaveChoice&) override { return false; }
    long long ChooseOneAxis(const QStringList&) override { return -1; }
    long long AskAxisName(const QStringList& names, unsigned helpId) override
    {
        offered = names;
        help = helpId;
        return m_row;
    }

    QStringList offered;
    unsigned help = 0;

private:
    long long m_row;
};

/// Installs the formats while it lives and puts the former ones back.
class VtInstalled
{
public:
    explicit VtInstalled(KxAxisFormats* formats) : m_previous(KxAxesFacade::GetFormats())
    {
        KxAxesFacade::SetFormats(formats);
    }
    ~VtInstalled() { KxAxesFacade::SetFormats(m_previous); }
    VtInstalled(const VtInstalled&) = delete;
    VtInstalled& operator=(const VtInstalled&) = delete;

private:
    KxAxisFormats* m_previous;
};
} // namespace kxaxisverticalloadtest

TEST(KxAxisVerticalLoad, ANativeFileOfThreeAlignmentsOffersTheTwoWithGradientsAndReadsTheChosenOne)
{
    using namespace kxaxisverticalloadtest;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("three.A"));
    {
        KxFile file;
        ASSERT_EQ(file.Open(path, 4), 1);
        ASSERT_EQ(KxAxisStandardFile::WriteAxis(*VtWithGradient(QStringLiteral("Achse 1"), 3), file), 1);
        ASSERT_EQ(KxAxisStandardFile::WriteAxis(*VtWithGradient(QStringLiteral("Achse 2"), 0), file), 1);
        ASSERT_EQ(KxAxisStandardFile::WriteAxis(*VtWithGradient(QStringLiteral("Achse 3"), 2), file), 1);
        ASSERT_EQ(file.Close(1), 1);
    }
    QStringList names;
    EXPECT_EQ(KxAxisVerticalLoad::GatherNativeNames(path, names), 2);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Achse 1"), QStringLiteral("Achse 3")}));

    const std::unique_ptr<KxAxis> copy = VtCopy();
    KxRecordingFeedback feedback;
    VtNameFormats formats(1);
    const VtInstalled installed(&formats);
    ASSERT_EQ(copy->LoadVertical(path, KxAxisVerticalLoad::kNative, KxAxisVerticalLoad::kGradientHelp, feedback), 1);
    EXPECT_EQ(formats.offered, names);
    EXPECT_EQ(formats.help, KxAxisVerticalLoad::kGradientHelp);
    EXPECT_EQ(copy->GetName(), QStringLiteral("Achse 3"));
    ASSERT_EQ(copy->GetVtElementCount(), 1);
    EXPECT_DOUBLE_EQ(copy->GetVtElement(std::int64_t{0})->GetEndElevation(), 11.0);
    // The horizontal elements stay the copy's.
    EXPECT_EQ(copy->GetHzElementCount(), 2);
    KxPoint second;
    copy->GetHzElement(std::int64_t{1})->GetStart(&second);
    EXPECT_DOUBLE_EQ(second.x, 300.002);
}

TEST(KxAxisVerticalLoad, The021040And050ReadersTakeOnlyTheGradientAndLeaveTheHorizontalElements)
{
    using namespace kxaxisverticalloadtest;
    QTemporaryDir dir;
    // A 050 file with a gradient, written from the first chain of the 040 fixture.
    const QString band = dir.filePath(QStringLiteral("band.d50"));
    {
        KxRecordingFeedback feedback;
        KxAxisRebFile reader(KxAxisRebFile::kCode040);
        std::vector<std::unique_ptr<KxAxis>> axes;
        ASSERT_EQ(reader.Read(VtFixture("chain_point.d40"), nullptr, feedback, axes), 1);
        KxAxisRebFile writer(KxAxisRebFile::kCode050);
        const int options[3] = {1, 1, 0};
        writer.SetSaveOptions(options);
        ASSERT_EQ(writer.Write(band, {axes[0].get()}, feedback), 1);
    }
    struct Case
    {
        int code;
        QString path;
        QStringList offered;
        int row;
        QString name;
        std::int64_t elements;
        double lastElevation;
    };
    const Case cases[] = {
        // Two alignment numbers: the chosen number's records only.
        {KxAxisVerticalLoad::kReb021,
         VtFixture("gradients.d21"),
         {QStringLiteral("ANr 01"), QStringLiteral("ANr 02")},
         1,
         QStringLiteral("ANr 02"),
         1,
         82.0},
        {KxAxisVerticalLoad::kReb021,
         VtFixture("gradients.d21"),
         {QStringLiteral("ANr 01"), QStringLiteral("ANr 02")},
         0,
         QStringLiteral("ANr 01"),
         2,
         101.5},
        // Only number 01 carries 021 records: nothing to choose.
        {KxAxisVerticalLoad::kReb040, VtFixture("chain_point.d40"), {}, -1, QStringLiteral("ANr 01"), 2, 101.5},
        {KxAxisVerticalLoad::kReb050, band, {}, -1, QStringLiteral("ANr 01"), 2, 101.5},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<KxAxis> copy = VtCopy();
        KxRecordingFeedback feedback;
        VtNameFormats formats(c.row);
        const VtInstalled installed(&formats);
        EXPECT_EQ(copy->LoadVertical(c.path, c.code, KxAxisVerticalLoad::kGradientHelp, feedback), 1) << c.code;
        EXPECT_EQ(formats.offered, c.offered) << c.code;
        EXPECT_EQ(copy->GetName(), c.name) << c.code;
        ASSERT_EQ(copy->GetVtElementCount(), c.elements) << c.code;
        EXPECT_NEAR(copy->GetVtElement(c.elements - 1)->GetEndElevation(), c.lastElevation, 1e-9) << c.code;
        // The horizontal elements are those of the copy, gap included.
        const std::unique_ptr<KxAxis> original = VtCopy();
        ASSERT_EQ(copy->GetHzElementCount(), 2) << c.code;
        for (std::int64_t i = 0; i < 2; ++i) {
            KxPoint a, b;
            copy->GetHzElement(i)->GetStart(&a);
            original->GetHzElement(i)->GetStart(&b);
            EXPECT_EQ(a.x, b.x) << c.code;
            EXPECT_EQ(copy->GetHzElement(i)->GetEndStation(), original->GetHzElement(i)->GetEndStation());
        }
    }
}

TEST(KxAxisVerticalLoad, AToporail2GradientFrom1200StartsAt0AndToporail3SaysNothingWasDone)
{
    using namespace kxaxisverticalloadtest;
    KxAxisVerticalLoad::SetReader(KxAxisVerticalLoad::kToporail2,
                                  [](KxAxis& axis, const QString&, unsigned, KxFeedback&) {
                                      axis.AddVtElement(50.0, 52.0, 1200.0, 1300.0, 0.0, 0.0);
                                      axis.AddVtElement(52.0, 51.0, 1300.0, 1450.0, 0.0, 0.0);
                                      return 1;
                                  });
    const std::unique_ptr<KxAxis> copy = VtCopy();
    KxRecordingFeedback feedback;
    const int toporail = copy->LoadVertical(QStringLiteral("/nowhere/a.EP"), KxAxisVerticalLoad::kToporail2,
                                            KxAxisVerticalLoad::kGradientHelp, feedback);
    KxAxisVerticalLoad::SetReader(KxAxisVerticalLoad::kToporail2, {});
    EXPECT_FALSE(KxAxisVerticalLoad::HasReader(KxAxisVerticalLoad::kToporail2));
    ASSERT_EQ(toporail, 1);
    double s1 = 0.0, s2 = 0.0;
    copy->GetVtElement(std::int64_t{0})->GetStations(&s1, &s2);
    EXPECT_DOUBLE_EQ(s1, 0.0);
    EXPECT_DOUBLE_EQ(s2, 100.0);
    copy->GetVtElement(std::int64_t{1})->GetStations(&s1, &s2);
    EXPECT_DOUBLE_EQ(s2, 250.0);
    EXPECT_TRUE(feedback.Questions().isEmpty());

    const std::unique_ptr<KxAxis> other = VtCopy();
    EXPECT_EQ(other->LoadVertical(QStringLiteral("/nowhere/a.XTR"), KxAxisVerticalLoad::kToporail3, 0, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, 1004u);
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("Axes"));
    // A code without a reader reads nothing, without a word.
    constexpr int kNoReader = 2199;
    EXPECT_FALSE(KxAxisVerticalLoad::HasReader(kNoReader));
    EXPECT_EQ(other->LoadVertical(QStringLiteral("/nowhere/a.NYL"), kNoReader, 0, feedback), 0);
    EXPECT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(other->GetVtElementCount(), 0);
}

TEST(KxAxisVerticalLoad, ACancelledChoiceAFileWithoutGradientsAndAMissingFileReadNothing)
{
    using namespace kxaxisverticalloadtest;
    struct Case
    {
        int code;
        QString path;
        int row;
    };
    // Several names and no program formats to choose with: nothing is read either.
    {
        const std::unique_ptr<KxAxis> copy = VtCopy();
        KxRecordingFeedback feedback;
        const VtInstalled none(nullptr);
        EXPECT_EQ(copy->LoadVertical(VtFixture("gradients.d21"), KxAxisVerticalLoad::kReb021, 0, feedback), 0);
        EXPECT_EQ(copy->GetVtElementCount(), 0);
    }
    const Case cases[] = {
        {KxAxisVerticalLoad::kReb021, VtFixture("gradients.d21"), -1},
        {KxAxisVerticalLoad::kReb040, VtFixture("two_runs.d40"), 0},
        {KxAxisVerticalLoad::kReb050, VtFixture("band.d50"), 0},
        {KxAxisVerticalLoad::kNative, QStringLiteral("/nowhere/missing.A"), 0},
        {KxAxisVerticalLoad::kReb021, QStringLiteral("/nowhere/missing.d21"), 0},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<KxAxis> copy = VtCopy();
        KxRecordingFeedback feedback;
        VtNameFormats formats(c.row);
        const VtInstalled installed(&formats);
        EXPECT_EQ(copy->LoadVertical(c.path, c.code, KxAxisVerticalLoad::kGradientHelp, feedback), 0)
            << c.code << " " << c.path.toStdString();
        EXPECT_EQ(copy->GetVtElementCount(), 0);
        EXPECT_EQ(copy->GetHzElementCount(), 2);
    }
}
