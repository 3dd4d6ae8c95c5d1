// The lists of the LandXML raw conversion through the program's own templates (data/ORTELA.GON): the changes of
// the prism constant and the correction of every slope distance of tests/data/rawconv/landxml/survey_m.xml, whose
// corrected distances make_raw_surveys.py computed with numpy. A field without place or set twice would be a
// template complaint and fail the test.
#include "KxObsListFiles.h"
#include "KxRawTestSupport.h"

#include "rawconv/KxRawLandXMLConverter.h"
#include "rawconv/KxRawReformatDriver.h"

namespace
{
class KxRawLandXMLListTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        m_previous = KxReportWindowLink::Install(&boxes);
    }
    void TearDown() override
    {
        KxReportWindowLink::Install(m_previous);
        KxObsListFiles::TearDown();
    }

    /// The error report of the warnings is recorded, not shown.
    kxrawtest::ReportBoxes boxes;

private:
    KxReportWindowLink* m_previous = nullptr;
};

TEST_F(KxRawLandXMLListTest, PrismConstantsAndCorrectionsAreListed)
{
    const QString source = folders.work + QStringLiteral("survey_m.xml");
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/landxml/survey_m.xml")), source));
    QStringList files{source};
    KxRecordingFeedback feedback;
    KxRawReformatDriver driver(feedback, &Reports());
    KxRawLandXMLOptions options;
    options.prismConstants = 1;
    ASSERT_EQ(driver.ReformatLandXML(files, options, {folders.work + QStringLiteral("OUT.Z"), 4, 1, 0}), 1);
    const QString listed = ListText();
    // The one change of the prism constant, from none to 17.5 mm, at the line of P1's observation.
    EXPECT_TRUE(listed.contains(QRegularExpression(QStringLiteral("\\d+  +S1 +P1 +0\\.00 +17\\.50"))))
        << listed.toStdString();
    // The rows: distance s u + c, the ppm applied (none for P1, which agrees with its horizontal distance, and for
    // P8 without correction), its share and the corrected distance.
    const QStringList rows[] = {
        {QStringLiteral("S1"), QStringLiteral("P1"), QStringLiteral("100.0000"), QStringLiteral("0.000000"),
         QStringLiteral("100.0000")},
        {QStringLiteral("S1"), QStringLiteral("P3"), QStringLiteral("20.0000"), QStringLiteral("20.00000000"),
         QStringLiteral("0.000400"), QStringLiteral("20.0004")},
        {QStringLiteral("S1"), QStringLiteral("P8"), QStringLiteral("25.0000"), QStringLiteral("0.000000"),
         QStringLiteral("25.0000")},
    };
    for (const QStringList& row : rows) {
        QStringList found;
        for (const QString& line : listed.split(u'\n')) {
            const QStringList tokens = line.simplified().split(u' ');
            if (tokens.size() >= 2 && tokens[0] == row[0] && tokens[1] == row[1] && tokens.size() >= 5)
                found = tokens;
        }
        EXPECT_EQ(found, row) << listed.toStdString();
    }
    EXPECT_TRUE(listed.contains(QStringLiteral("Leica Captivate LandXML Export"))) << listed.toStdString();
}
} // namespace
