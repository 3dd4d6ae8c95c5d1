// OKSTRA alignments through the class library's double (no session): an alignment of a clothoid, an arc and a
// straight with a gradient of one vertical curve is saved as a data set of 1.014 and of 2.017 and read back with
// the same elements (positions within 1e-9 m, curvatures and stations) and the same gradient.

#include "axis/formats/KxAxisOkstraFile.h"
#include "KxDtmRegisterComputationResources.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "okstra/KxOkstraFile.h"
#include "testsupport/KxOklabiDouble.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxaxisokstralibrarytest
{
// Fixture that gives each test its own temporary folder and its own library double, so data sets
// of one test cannot be read by another.
class KxAxisOkstraLibraryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { KxDtmRegisterComputationResources(); }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running. The folder is checked first
        // because the double receives its path on the next line.
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(library.UseFolders(folder.path(), {"1014", "2017"}));
        // The environment is set through a static function and so outlives a test. Setting an
        // empty one here keeps a test from depending on what ran before it.
        KxOkstraFile::SetEnvironment({});
    }
    // Declared before the double, so it is destroyed after it and the folder still exists while
    // the double is torn down.
    QTemporaryDir folder;
    KxOklabiDouble library;
};

TEST_F(KxAxisOkstraLibraryTest, AnAlignmentSavedAsADataSetLoadsBackWithItsElementsAndGradient)
{
    KxAxis axis(QStringLiteral("Achse 1"));
    ASSERT_TRUE(axis.AddHzElement(3500000.0, 5600000.0, 0.3, 0.0, 100.0, 0.0, 0.001, kHzLinear));
    KxPoint end;
    // GetEnd returns the end direction and stores the end point. Feeding both into the next
    // element makes the chain continuous and tangential without typed coordinates.
    double phi = axis.GetHzElement(0)->GetEnd(&end);
    ASSERT_TRUE(axis.AddHzElement(end.x, end.y, phi, 100.0, 200.0, 0.001, 0.001, kHzLinear));
    phi = axis.GetHzElement(1)->GetEnd(&end);
    ASSERT_TRUE(axis.AddHzElement(end.x, end.y, phi, 200.0, 260.0, 0.0, 0.0, kHzLinear));
    // Heights 100 to 103 over 150 m rise by 2 %, then 103 to 101.5 over 110 m fall by about 1.36
    // %. The curvature 1/3000 stands at the shared point, as end value of the first element and
    // start value of the second.
    ASSERT_TRUE(axis.AddVtElement(100.0, 103.0, 0.0, 150.0, 0.0, 1.0 / 3000.0));
    ASSERT_TRUE(axis.AddVtElement(103.0, 101.5, 150.0, 260.0, 1.0 / 3000.0, 0.0));
    axis.SetGradientArc(1);

    for (const char* version : {"1.014", "2.017"}) {
        const QString path = folder.filePath(QStringLiteral("achse%1.xml").arg(QString::fromLatin1(version)));
        KxRecordingFeedback feedback;
        feedback.DecideWith([version](KxDecision& decision) {
            // The pointer form of dynamic_cast yields null for other decisions, which are accepted
            // unchanged.
            if (auto* save = dynamic_cast<KxAxisOkstraSaveDecision*>(&decision))
                save->version = QString::fromLatin1(version);
            return true;
        });
        KxAxisOkstraFile file;
        ASSERT_EQ(file.Write(path, {&axis}, feedback), 1) << version;
        std::vector<std::unique_ptr<KxAxis>> read;
        ASSERT_EQ(file.Read(path, feedback, read), 1) << version << feedback.Messages().join(u'|').toStdString();
        // Stops before read[0] is dereferenced if nothing was loaded.
        ASSERT_EQ(read.size(), 1u) << version;
        const KxAxis& back = *read[0];
        ASSERT_EQ(back.GetHzElementCount(), 3) << version;
        for (std::int64_t i = 0; i < 3; ++i) {
            const KxHzElement* original = axis.GetHzElement(i);
            const KxHzElement* loaded = back.GetHzElement(i);
            KxPoint a, b;
            original->GetStart(&a);
            loaded->GetStart(&b);
            // Near 5,600,000 neighbouring doubles lie about 9.3e-10 apart, so 1e-9 leaves room for
            // roughly one rounding step in y.
            EXPECT_NEAR(b.x, a.x, 1e-9) << version << " element " << i;
            EXPECT_NEAR(b.y, a.y, 1e-9) << version << " element " << i;
            original->GetEnd(&a);
            loaded->GetEnd(&b);
            EXPECT_NEAR(b.x, a.x, 1e-9) << version << " element " << i;
            EXPECT_NEAR(b.y, a.y, 1e-9) << version << " element " << i;
            EXPECT_NEAR(loaded->GetStartCurvature(), original->GetStartCurvature(), 1e-15) << version << " " << i;
            EXPECT_NEAR(loaded->GetEndCurvature(), original->GetEndCurvature(), 1e-15) << version << " " << i;
            EXPECT_NEAR(loaded->GetStartStation(), original->GetStartStation(), 1e-9);
        }
        ASSERT_EQ(back.GetVtElementCount(), 2) << version;
        for (std::int64_t i = 0; i < 2; ++i) {
            double h1 = 0.0, h2 = 0.0, k1 = 0.0, k2 = 0.0;
            // The station is the return value, while height and curvature arrive through the
            // pointers and are compared on the following lines.
            EXPECT_DOUBLE_EQ(back.GetVtElementStart(i, &h1, nullptr, &k1), axis.GetVtElementStart(i, &h2, nullptr, &k2));
            EXPECT_DOUBLE_EQ(h1, h2) << version;
            EXPECT_NEAR(k1, k2, 1e-15) << version;
        }
    }
}
} // namespace kxaxisokstralibrarytest
