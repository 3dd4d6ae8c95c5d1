// Instrument point files saved from a project and loaded into another, as "Speichern > Punkte..." and
// "Laden > Punkte..." do: Leica GSI-16 and GSI-8 and Trimble DC keep names, coordinates and heights, and so does the
// CARD/1 point file of the exchange formats.

#include "KxCoorTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

TEST(KxCoorInstrumentFiles, SavedPointsLoadBackFromGsiAndDcFiles)
{
    const std::vector<kxcoortest::PointSpec> points = {
        {"1001", 3512.1234, 5805.5678, 45.6789, 7, "", ""},
        {"1002", -12.5, 0.25, 0.0, 3, "", ""},
    };
    const struct
    {
        unsigned type;
        const char* name;
        double tolerance;
        bool heightAlways; ///< DC records always hold a height, 0 for a point without one
    } cases[] = {{18, "P.GSI", 1e-4, false}, {19, "P8.GSI", 1e-3, false}, {37, "P.DC", 1e-9, true},
                 {43, "P.ASC", 1e-9, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        QTemporaryDir dir;
        KxCoorBase project;
        kxcoortest::AddPoints(project, points);
        KxRecordingFeedback feedback;
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_EQ(project.SaveCoorFile(path, c.type, -1, 0, 0, 0, feedback), 1) << feedback.Messages().join(u'\n').toStdString();
        KxCoorBase loaded;
        std::int64_t count = -1;
        ASSERT_EQ(loaded.LoadCoorFile(path, c.type, 0, 0, &count, 0, nullptr, 0, 0, feedback), 1)
            << feedback.Messages().join(u'\n').toStdString();
        EXPECT_EQ(count, 2);
        const KxPointArray* store = loaded.GetPointArray();
        ASSERT_EQ(store->GetCount(), 2);
        for (std::int64_t i = 0; i < 2; ++i) {
            char16_t name[17] = {};
            std::uint32_t validity = 0;
            double x = 0, y = 0, z = 0;
            ASSERT_TRUE(store->GetPoint(i, name, &validity, &x, &y, &z, nullptr));
            const QString text = QString::fromUtf16(name, 16).trimmed();
            const auto& p = text == QStringLiteral("1001") ? points[0] : points[1];
            EXPECT_EQ(text, p.name);
            EXPECT_EQ(validity & 7, c.heightAlways ? 7u : p.validity) << text.toStdString();
            EXPECT_NEAR(x, p.x, c.tolerance) << text.toStdString();
            EXPECT_NEAR(y, p.y, c.tolerance) << text.toStdString();
            if (p.validity & 4) {
                EXPECT_NEAR(z, p.z, c.tolerance) << text.toStdString();
            }
        }
    }
}
