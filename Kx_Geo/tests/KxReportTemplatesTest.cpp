// The lists of the point stack's head blocks, the reference-system table and the residual compensation through
// the program's standard templates, in gon and in degrees: each template loads, every field the code sets has its
// place and none is left without a value (any question of the report writer fails the test, KxObsListFiles), no
// value overflows its picture, and the values stand in their columns.
//
// Compensation fixture: the control set is turned by 100 gon and shifted by (1000, 2000, 2.5) as in
// KxCtrlReportTemplatesTest, with the target of E moved 0.05 m east, so the plane fit keeps residuals to distribute.

#include "KxMultiPtProjectDouble.h"
#include "KxObsListFiles.h"
#include "api/KxDatum.h"
#include "api/KxGeometry.h"
#include "app/KxCoreServices.h"
#include "ctrltrans/KxCtrlPairs.h"
#include "ctrltrans/KxCtrlReports.h"
#include "ctrltrans/KxResidualCompensation.h"
#include "points/KxPointArray.h"
#include "ptcalc/KxMultiPtMerge.h"
#include "refsys/KxRefSysReport.h"
#include "refsys/KxRefSystems.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <QRegularExpression>
#include <tuple>
#include <vector>

namespace kxreporttemplatestest
{
QString Utm32Definition()
{
    return QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|9.000000000|"
                          "0.000000000|500000.000|0.000||0.000|0.000|6371000|0.13|");
}

/// The numbers of a list line (also those in parentheses), its words that are no numbers left out.
std::vector<double> Numbers(const QString& line)
{
    std::vector<double> numbers;
    for (QString part : line.split(u' ', Qt::SkipEmptyParts)) {
        part.remove(u'(').remove(u')');
        bool ok = false;
        const double value = part.toDouble(&ok);
        if (ok) numbers.push_back(value);
    }
    return numbers;
}

/// The lines that follow the first line beginning with `head` (trimmed) up to the next line starting another
/// block: a line without a number.
QStringList RowsAfter(const QString& list, const QString& head)
{
    const QStringList lines = list.split(u'\n');
    qsizetype at = 0;
    while (at < lines.size() && !lines[at].trimmed().startsWith(head))
        ++at;
    QStringList rows;
    for (++at; at < lines.size() && !Numbers(lines[at]).empty(); ++at)
        rows << lines[at];
    return rows;
}

/// The line that begins with `start` (trimmed), or an empty text.
QString LineStartingWith(const QString& list, const QString& start)
{
    for (const QString& line : list.split(u'\n'))
        if (line.trimmed().startsWith(start)) return line;
    return QString();
}

class KxReportTemplatesTest : public KxObsListFiles, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.DEG")),
                                folders.program + QStringLiteral("ORTELA.DEG")));
        // The angle unit of the test (1 degrees, 2 gon) picks the standard template file.
        app.SetSetting(GetParam(), KxCoreServices::kAngle);
        ASSERT_EQ(Reports().OpenFiles(), 1);
    }
    /// The list, checked to hold no value that overflowed its picture.
    QString CheckedList()
    {
        const QString list = ListText();
        EXPECT_FALSE(list.contains(u'?')) << "a value overflowed its picture:\n" << list.toStdString();
        return list;
    }
};

TEST_P(KxReportTemplatesTest, ThePointStackHeadBlockFollowsTheReferenceSystemReducedOrNot)
{
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(Utm32Definition(), QString()), 1);
    for (const bool reduced : {true, false}) {
        KxMultiPtProjectDouble project;
        project.datum = &utm;
        KxMultiPtMerge merge(project, KxFeedback::Silent());
        merge.ReportDatumOnce(true, reduced, Reports());
    }
    const QString list = CheckedList();
    const qsizetype reduced = list.indexOf(QStringLiteral("Strecken und Richtungen in die Abbildung reduziert"));
    const qsizetype plain = list.indexOf(QStringLiteral("Strecken und Richtungen ohne Reduktion"));
    ASSERT_GE(reduced, 0) << list.toStdString();
    ASSERT_GT(plain, reduced) << list.toStdString();
    EXPECT_EQ(list.count(QStringLiteral("Transversale Mercator-Abbildung, Zone")), 2) << list.toStdString();
}

TEST_P(KxReportTemplatesTest, TheReferenceSystemTableListsTheHeadTheEllipsoidsAndEverySystem)
{
    for (const bool inverse : {false, true}) {
        KxRecordingFeedback feedback;
        KxRefSystems table{&feedback};
        table.Load();
        const double shifts[3] = {100.0, -50.0, 25.0};
        const double none[3] = {0.0, 0.0, 0.0};
        ASSERT_NE(table.AddSystem(QStringLiteral("Verschoben"), QStringLiteral("1"), shifts, none, 0.0, nullptr, false),
                  nullptr);
        ASSERT_EQ(KxRefSysReport::Write(table, inverse, &Reports(), feedback), 1);
        EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    }
    const QString list = CheckedList();
    EXPECT_TRUE(list.contains(QStringLiteral("Parameter vom Referenzsystem nach WGS 84 (Standard)")));
    EXPECT_TRUE(list.contains(QStringLiteral("Parameter von WGS 84 in das Referenzsystem (Umkehrung)")));
    // The ellipsoids: name, a, b, f, 1/f, e2, e'2, origin and number; GRS 80 by its published a, b and 1/f (Moritz,
    // Geodetic Reference System 1980: b = 6356752.3141 m, 1/f = 298.257222101, e2 = 0.00669438002290).
    const QString grs80 = LineStartingWith(list, QStringLiteral("GRS 1980"));
    const std::vector<double> axes = Numbers(grs80.trimmed().mid(8)); // the name holds a number
    ASSERT_EQ(axes.size(), 8u) << list.toStdString();
    EXPECT_NEAR(axes[0], 6378137.0, 1e-4) << grs80.toStdString();
    EXPECT_NEAR(axes[1], 6356752.3141, 1e-4) << grs80.toStdString();
    EXPECT_NEAR(axes[3], 298.257222101, 1e-7) << grs80.toStdString();
    EXPECT_NEAR(axes[4], 0.00669438002290, 1e-11) << grs80.toStdString();
    EXPECT_NEAR(axes[5], 0.006739496775, 1e-12) << grs80.toStdString();
    EXPECT_TRUE(grs80.contains(QRegularExpression(QStringLiteral("Standard \\(14\\)  *14 *$")))) << grs80.toStdString();
    // One entry per system and direction, its shifts, rotations and scale in their places.
    EXPECT_EQ(list.count(QStringLiteral("Verschiebungen [m]")), 2 * 44) << "43 standard systems and the shifted one";
    const QStringList shifted = RowsAfter(list.section(QStringLiteral("Verschoben "), 1, 1), QString());
    ASSERT_GE(shifted.size(), 4) << list.toStdString();
    // On the ellipsoid of standard number 1, Bessel 1841: a, b, f, 1/f, e2 (1.), e2 (2.).
    const QString besselLine = list.section(QStringLiteral("Verschoben "), 1, 1).section(u'\n', 0, 0);
    EXPECT_TRUE(besselLine.contains(
        QRegularExpression(QStringLiteral("^ *Ellipsoid Bessel 1841  *Standard \\(1\\)  *Nr\\.  *1 *$"))))
        << besselLine.toStdString();
    const std::vector<double> bessel = Numbers(shifted[0]);
    ASSERT_EQ(bessel.size(), 8u) << shifted[0].toStdString();
    EXPECT_NEAR(bessel[0], 6377397.155, 1e-4) << shifted[0].toStdString();
    EXPECT_NEAR(bessel[7], 0.006719218742, 1e-12) << shifted[0].toStdString();
    EXPECT_EQ(Numbers(shifted[1]), (std::vector<double>{100.0, -50.0, 25.0})) << shifted[1].toStdString();
    EXPECT_EQ(Numbers(shifted[2]), (std::vector<double>{0.0, 0.0, 0.0})) << shifted[2].toStdString();
    EXPECT_EQ(Numbers(shifted[3]), (std::vector<double>{1.0, 0.0})) << shifted[3].toStdString();
    const QString inverse = list.section(QStringLiteral("(Umkehrung)"), 1);
    const QStringList back = RowsAfter(inverse.section(QStringLiteral("Verschoben "), 1, 1), QString());
    ASSERT_GE(back.size(), 2) << list.toStdString();
    EXPECT_EQ(Numbers(back[1]), (std::vector<double>{-100.0, 50.0, -25.0})) << back[1].toStdString();
    EXPECT_TRUE(list.contains(QRegularExpression(QStringLiteral("World Geodetic System 1984.*\\n.*\\n.*\\n.*\\n.*"
                                                                "Standard-Nr\\.  *8 *\\n"))))
        << list.toStdString();
}

TEST_P(KxReportTemplatesTest, TheCompensationListsTheResidualsAndTheCorrectedPointsInTheirColumns)
{
    KxPointArray source{1000, 0};
    KxPointArray target{1000, 0};
    KxIntArray sourceIndices, targetIndices;
    for (const auto& [name, x, y, z, moved] :
         {std::tuple{u"A", 0.0, 0.0, 10.0, 0.0}, std::tuple{u"B", 100.0, 0.0, 11.0, 0.0},
          std::tuple{u"C", 0.0, 100.0, 12.0, 0.0}, std::tuple{u"D", 100.0, 100.0, 13.0, 0.0},
          std::tuple{u"E", 50.0, 30.0, 14.0, 0.05}}) {
        sourceIndices.Add(source.AddPoint(name, 7, x, y, z, nullptr, nullptr, -1, nullptr, 1));
        targetIndices.Add(
            target.AddPoint(name, 7, 1000 + y + moved, 2000 - x, z + 2.5, nullptr, nullptr, -1, nullptr, 1));
    }
    source.AddPoint(u"X", 3, 50, 50, 0, nullptr, nullptr, -1, nullptr, 1);
    const KxCtrlPairs pairs{&source, &target, &sourceIndices, &targetIndices};
    const std::vector<double> weights(5, 1.0), factors{1.0, 1.0, 1.0, 1.0, 0.5};
    KxTransformation plane;
    KxCtrlFitRecord record;
    ASSERT_EQ(KxGeometry::CalcHelmertParams(pairs, weights, 0.0, plane, record), 1);
    KxCtrlCorrections corrections;
    KxRecordingFeedback feedback;
    ASSERT_EQ(KxResidualCompensation::Compensate(pairs, weights, factors, plane, 3, corrections, feedback), 1);
    KxCtrlReportInput input;
    input.sourceName = QStringLiteral("Quelle");
    input.targetName = QStringLiteral("Ziel");
    input.pairs = pairs;
    input.weights = &weights;
    input.transformation = &plane;
    input.record = &record;
    KxCtrlReports::WriteCompensation(Reports(), input, factors, 3, corrections);

    const QString list = CheckedList();
    EXPECT_TRUE(list.contains(QStringLiteral("Verfahren Gewicht = 1/S/Wurzel(S)"))) << list.toStdString();
    const QStringList residuals = RowsAfter(list, QStringLiteral("Passpunkt         vR [m]"));
    ASSERT_EQ(residuals.size(), 5) << list.toStdString();
    double eastSum = 0, northSum = 0;
    for (const QString& row : residuals) {
        const std::vector<double> values = Numbers(row);
        ASSERT_EQ(values.size(), 3u) << row.toStdString();
        eastSum += values[0];
        northSum += values[1];
        EXPECT_DOUBLE_EQ(values[2], row.trimmed().startsWith(u'E') ? 0.5 : 1.0) << row.toStdString();
    }
    // A similarity fit leaves residuals that sum to zero; E keeps the largest of its 0.05 m.
    EXPECT_NEAR(eastSum, 0.0, 3e-4) << list.toStdString();
    EXPECT_NEAR(northSum, 0.0, 3e-4) << list.toStdString();
    EXPECT_GT(Numbers(residuals[4])[0], 0.02) << residuals[4].toStdString();

    const QStringList corrected = RowsAfter(list, QStringLiteral("Punkt             Rechts transf. [m]"));
    ASSERT_EQ(corrected.size(), 6) << list.toStdString();
    for (const QString& row : corrected) {
        const std::vector<double> v = Numbers(row);
        const bool hasHeight = !row.trimmed().startsWith(u'X');
        ASSERT_EQ(v.size(), hasHeight ? 7u : 6u) << row.toStdString();
        EXPECT_NEAR(v[4] - v[0], v[2], 1.5e-4) << "new east = transformed east + correction: " << row.toStdString();
        EXPECT_NEAR(v[5] - v[1], v[3], 1.5e-4) << "new north = transformed north + correction: " << row.toStdString();
    }
    EXPECT_NEAR(Numbers(corrected[4])[6], 14.0, 1e-4) << corrected[4].toStdString();
}

INSTANTIATE_TEST_SUITE_P(AngleUnits, KxReportTemplatesTest, ::testing::Values(2, 1),
                         [](const ::testing::TestParamInfo<int>& unit) {
                             return std::string(unit.param == 2 ? "Gon" : "Degrees");
                         });
} // namespace kxreporttemplatestest
