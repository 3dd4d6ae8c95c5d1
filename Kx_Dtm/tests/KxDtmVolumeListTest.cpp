// The cut-and-fill run of a model's facade: the borders it checks first, the lists it writes through the report
// templates (which templates, in which order, with which fields) and the question with the result. Models: a flat
// 10 m square at height 10 (the later survey) and the same square at height 12 with a point in its middle (the
// earlier one), so the cut is 2 m over 100 m², 200 m³, 50 m³ on each of the earlier model's four triangles. The
// list file of the detailed run through the program's templates is compared with golden text.

#include "facade/KxDtmFacade.h"

#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "tests/KxListFileSettings.h"
#include "tests/KxTestInstallation.h"
#include "KxTestEnv.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxDtmListFileFixture.h"
#include "KxDtmTargetProject.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace kxdtmvolumelisttest
{
/// Records each written list as "template: field=value ..." (numbers with 3 decimals, fields in name order) and
/// each dropped one as "template: dropped".
class VolumeReportsRecorder : public KxReports
{
public:
    // Starts a new row. Clearing the fields keeps values of the previous template from showing up
    // in the next list.
    int LoadTemplate(const QString& name, int) override
    {
        current = name;
        fields.clear();
        return 1;
    }
    void SetListValue(const QString& name, const QString& text) override { fields[name] = text; }
    // The fixed three decimals let the tests compare numbers as text, for example 200 as
    // "200.000".
    void SetListValue(const QString& name, double value) override { fields[name] = QString::number(value, 'f', 3); }
    void SetListValue(const QString& name, std::int64_t value) override { fields[name] = QString::number(value); }
    // An output of 0 means the list is dropped: the row then gets the word instead of its fields.
    // The fields themselves stay until the next template is loaded.
    int OutputList(int output) override
    {
        QString row = current + u':';
        if (!output) row += QStringLiteral(" dropped");
        // The test of output inside the loop condition leaves a dropped row without fields. The
        // map is sorted by name, so the order in which the program set the fields has no effect on
        // the row.
        for (auto it = fields.begin(); output && it != fields.end(); ++it)
            row += QStringLiteral(" %1=%2").arg(it->first, it->second);
        rows << row;
        return 1;
    }
    /// The field of the written row of the template, empty when absent.
    QString Field(const QString& name, const QString& field) const
    {
        // The first row of the template wins, so for a template written once per triangle this
        // gives the first triangle. Rows are cut at spaces, hence a value containing a space would
        // come back only up to that space. The colon and the equals sign ensure whole names:
        // "VOLN" does not match "TVOLN=".
        for (const QString& row : rows)
            if (row.startsWith(name + u':'))
                for (const QString& part : row.split(u' '))
                    if (part.startsWith(field + u'=')) return part.mid(field.size() + 1);
        return QString();
    }
    QString current;
    std::map<QString, QString> fields;
    QStringList rows;
};

/// A model over a store of its own.
struct VolumeModel
{
    // Points are named by the count of the store before adding, plus one: P1, P2 and so on. The
    // middle point of the earlier model, fifth in its list, is therefore P5. The result of the
    // triangulation is not looked at, which lets a test set up a model from too few points.
    explicit VolumeModel(const std::vector<std::array<double, 3>>& points)
    {
        for (const auto& [x, y, z] : points) {
            const std::u16string name = QStringLiteral("P%1").arg(store.GetCount() + 1).toStdU16String();
            store.AddPoint(name.c_str(), 0x87, x, y, z, nullptr, nullptr, -1, nullptr, 1);
        }
        facade.GetDtmBase()->TriangulateAll(0, feedback, 0.0, 0);
    }
    // The store must stand before the facade, which is built with its address and must be
    // destroyed before it.
    KxPointArray store{100, 0};
    KxDtmFacade facade{&store};
    KxRecordingFeedback feedback;
};

// Both squares have the same corners, so the surveys overlap completely. Each surface is flat, so
// it makes no difference to the volume which diagonal divides the later square.
const std::vector<std::array<double, 3>> kLater{{0, 0, 10}, {10, 0, 10}, {0, 10, 10}, {10, 10, 10}};
const std::vector<std::array<double, 3>> kEarlier{{0, 0, 12}, {10, 0, 12}, {0, 10, 12}, {10, 10, 12}, {5, 5, 12}};

// The height has two uses: with an earlier model it is a shift added to that model, without one it
// is the height of the plane that takes its place.
KxDtmVolumeOptions Choice(int listMode, double earlierHeight)
{
    KxDtmVolumeOptions choice;
    choice.listMode = listMode;
    choice.volumes.earlierHeight = earlierHeight;
    return choice;
}

/// The templates of the rows, in order.
QStringList Templates(const VolumeReportsRecorder& reports)
{
    QStringList names;
    // The part before the first colon is the template name; the mark of a dropped list is carried
    // over so that a comparison also notices it.
    for (const QString& row : reports.rows)
        names << row.section(u':', 0, 0) + (row.endsWith(QStringLiteral("dropped")) ? QStringLiteral(" dropped") : QString());
    return names;
}

TEST(KxDtmVolumeListTest, EachListModeWritesItsTemplatesInOrder)
{
    // List mode 0 writes a single summary, 1 a head, one list per triangle of the earlier model
    // and the totals, and -1 nothing. Without an earlier model the summary has a template of its
    // own.
    struct Case
    {
        bool earlier;
        int listMode;
        QStringList templates;
    } const cases[] = {
        {false, 0, {QStringLiteral("Dtm.CalcVolume1")}},
        {true, 0, {QStringLiteral("Dtm.CalcVolume2")}},
        {true, 1,
         {QStringLiteral("Dtm.CalcVolume3"), QStringLiteral("Dtm.CalcVolume4"), QStringLiteral("Dtm.CalcVolume4"),
          QStringLiteral("Dtm.CalcVolume4"), QStringLiteral("Dtm.CalcVolume4"), QStringLiteral("Dtm.CalcVolume5")}},
        {true, -1, {}},
    };
    KxDtmTargetProjects targets; // a run without lists builds its difference model without asking
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.earlier << " " << c.listMode);
        // Fresh models for each case, so that nothing a run leaves in a model reaches the next
        // one.
        VolumeModel later(kLater);
        VolumeModel earlier(kEarlier);
        VolumeReportsRecorder reports;
        KxRecordingFeedback feedback;
        feedback.SetDefaultAnswer(3); // no difference model
        // Without an earlier model the plane lies at 12, the height of the earlier square, so both
        // ways must give the same figures: (10 - 12) m over 100 m² is -200 m³.
        ASSERT_EQ(later.facade.BuildDifferenceModel(c.earlier ? &earlier.facade : nullptr,
                                                    Choice(c.listMode, c.earlier ? 0.0 : 12.0), feedback, &reports),
                  1);
        EXPECT_EQ(Templates(reports), c.templates);
        // The totals stand in the last template of each mode, which is also the only one in the
        // summary modes.
        const QString totals = c.templates.isEmpty() ? QString() : c.templates.back();
        if (!totals.isEmpty()) {
            EXPECT_EQ(reports.Field(totals, QStringLiteral("VOLN")), QStringLiteral("200.000"));
            EXPECT_EQ(reports.Field(totals, QStringLiteral("AREAN")), QStringLiteral("100.000"));
            EXPECT_EQ(reports.Field(totals, QStringLiteral("VOLP")), QStringLiteral("0.000"));
            // The balance is plus minus minus: 0 - 200 = -200. The cut itself is listed without a
            // sign.
            EXPECT_EQ(reports.Field(totals, QStringLiteral("VOLDIFF")), QStringLiteral("-200.000"));
        }
        // The question comes with a list only (without one the difference model is built and may add its notes).
        const qsizetype questions = feedback.Messages().filter(QStringLiteral("Ergebnis der Mengenermittlung")).size();
        ASSERT_EQ(questions, c.templates.isEmpty() ? 0 : 1) << feedback.Messages().join(u'|').toStdString();
    }
}

TEST(KxDtmVolumeListTest, TheDetailedListNamesEachTriangleOfTheEarlierModelWithItsShare)
{
    VolumeModel later(kLater);
    VolumeModel earlier(kEarlier);
    VolumeReportsRecorder reports;
    KxRecordingFeedback feedback;
    // Unequal shifts of the two surveys, so that mixing them up would change both the head fields
    // and the volumes.
    KxDtmVolumeOptions choice = Choice(1, 0.5);
    choice.volumes.laterShift = 0.25;
    // The answer has to be laid ready before the run, since the question is asked within it.
    feedback.AnswerNext(-2); // "Ohne DM-Punkte"
    ASSERT_EQ(later.facade.BuildDifferenceModel(&earlier.facade, choice, feedback, &reports), 1);
    // One head, four triangles and one list of totals; the loop below relies on rows 1 to 4 being
    // the triangles.
    ASSERT_EQ(reports.rows.size(), 6);
    EXPECT_EQ(reports.Field(QStringLiteral("Dtm.CalcVolume3"), QStringLiteral("DH1")), QStringLiteral("0.500"));
    EXPECT_EQ(reports.Field(QStringLiteral("Dtm.CalcVolume3"), QStringLiteral("DH2")), QStringLiteral("0.250"));
    EXPECT_EQ(reports.Field(QStringLiteral("Dtm.CalcVolume3"), QStringLiteral("$BORDER1")), QStringLiteral("Nein"));
    // (10 + 0.25) - (12 + 0.5) = -2.25 m over each 25 m² triangle.
    for (int block = 1; block <= 4; ++block) {
        SCOPED_TRACE(block);
        const QString& row = reports.rows[block];
        // The spaces on both sides bind the whole name and the whole value: without the leading
        // one, a longer field name with the same ending would match too.
        EXPECT_TRUE(row.contains(QStringLiteral(" TAREAN=25.000 "))) << row.toStdString();
        // 25 m² times 2.25 m is 56.25 m³. As the surfaces are parallel, the mean prism height
        // equals the height difference everywhere.
        EXPECT_TRUE(row.contains(QStringLiteral(" TVOLN=56.250 ")));
        EXPECT_TRUE(row.contains(QStringLiteral(" HPRISMN=2.250 ")));
        // Only the value is looked for, as the middle point may stand at any corner of the
        // triangle.
        EXPECT_TRUE(row.contains(QStringLiteral("=P5 "))) << "every triangle has the middle point";
        EXPECT_TRUE(row.contains(QStringLiteral(" HEIGHT11=12.500 "))) << "heights with the shift";
        EXPECT_TRUE(row.contains(QStringLiteral(" TRINO1=%1 ").arg(block)));
    }
    // Four shares of 56.25 m³ add up to 225 m³.
    EXPECT_EQ(reports.Field(QStringLiteral("Dtm.CalcVolume5"), QStringLiteral("VOLN")), QStringLiteral("225.000"));
    // The second button ("Ohne DM-Punkte") is asked to be confirmed.
    EXPECT_EQ(feedback.Messages(),
              (QStringList{QStringLiteral("Ergebnis der Mengenermittlung:\n\nAuftrag = 0.00 (cbm)\nAbtrag = 225.00 "
                                          "(cbm)\nBilanz = -225.00 (cbm).\n\nSollen Auf- und Abträge durch ein "
                                          "Differenzmodell dargestellt werden?"),
                           QStringLiteral("Hinweis: Ein Differenzmodell ohne zusätzliche Schnittpunkte (DM) "
                                          "repräsentiert die Volumenberechnung nur angenähert.\n\nMöchten Sie "
                                          "trotzdem fortfahren?")}));
}

TEST(KxDtmVolumeListTest, ABorderToRespectIsCheckedFirstAndAnInvalidOneStopsTheRun)
{
    // Each survey is broken once while the other stays valid, so the message has to name the right
    // one.
    for (const bool earlierBroken : {true, false}) {
        SCOPED_TRACE(earlierBroken);
        VolumeModel later(kLater);
        VolumeModel earlier(kEarlier);
        // A reference, so that the change below reaches the model itself which the run uses.
        KxDtmBase& broken = *(earlierBroken ? earlier : later).facade.GetDtmBase();
        // The line is marked as outer border and as outside at once, a contradiction that makes
        // the border invalid.
        broken.SetLineInfo(1, KxDtmCore::kOuterBorder | KxDtmCore::kOutside);
        VolumeReportsRecorder reports;
        KxRecordingFeedback feedback;
        KxDtmVolumeOptions choice = Choice(0, 0.0);
        // The same broken model passes as long as its border is not asked for, which shows that
        // the later refusal comes from the border settings alone.
        EXPECT_EQ(later.facade.BuildDifferenceModel(&earlier.facade, choice, feedback, &reports), 1)
            << "a border not to respect is not checked";
        choice.volumes.borderEarlier = true;
        choice.volumes.borderLater = true;
        // A feedback of its own, and emptied rows, because the run above has already left messages
        // and a list that would spoil the counts below.
        KxRecordingFeedback refusal;
        reports.rows.clear();
        EXPECT_EQ(later.facade.BuildDifferenceModel(&earlier.facade, choice, refusal, &reports), 0);
        // One message only: the run ends at the border check and does not go on to the question
        // with the result.
        ASSERT_EQ(refusal.Messages().size(), 1);
        const QString expected = earlierBroken ? QStringLiteral("Die Außengrenze der Voraufnahme () ist ungültig. Grund:\n")
                                               : QStringLiteral("Die Außengrenze der Nachaufnahme () ist ungültig. Grund:\n");
        EXPECT_TRUE(refusal.Messages().front().startsWith(expected)) << refusal.Messages().front().toStdString();
        EXPECT_TRUE(refusal.Messages().front().contains(QStringLiteral("ist unsichtbar mit Bedeutung Außengrenze.")));
        // No row at all means that the border is checked before the first list is written.
        EXPECT_TRUE(reports.rows.isEmpty());
    }
}

TEST(KxDtmVolumeListTest, AStoppedRunEndsTheListWithoutTotalsAndGivesZero)
{
    VolumeModel later(kLater);
    VolumeModel earlier(kEarlier);
    VolumeReportsRecorder reports;
    KxRecordingFeedback feedback;
    // The stop comes during the triangles: the head and two of the four triangle lists are out,
    // the totals are not.
    feedback.StopAtProgress(2);
    EXPECT_EQ(later.facade.BuildDifferenceModel(&earlier.facade, Choice(1, 0.0), feedback, &reports), 0);
    EXPECT_EQ(Templates(reports), (QStringList{QStringLiteral("Dtm.CalcVolume3"), QStringLiteral("Dtm.CalcVolume4"),
                                               QStringLiteral("Dtm.CalcVolume4")}));
    // A stopped run has no valid result, so the question about the difference model must not be
    // asked either.
    EXPECT_TRUE(feedback.Messages().isEmpty());
}

TEST(KxDtmVolumeListTest, WithoutAValidModelNothingRuns)
{
    VolumeModel later(kLater);
    // Two points span no triangle, so this model stays without a surface.
    VolumeModel empty({{0, 0, 1}, {1, 0, 1}});
    VolumeReportsRecorder reports;
    KxRecordingFeedback feedback;
    // The empty model is tried in both roles: first as the earlier survey, then as the model of
    // the run itself, against a plane. Either way the result is 0 and no list is begun.
    EXPECT_EQ(later.facade.BuildDifferenceModel(&empty.facade, Choice(0, 0.0), feedback, &reports), 0);
    EXPECT_EQ(empty.facade.BuildDifferenceModel(nullptr, Choice(0, 0.0), feedback, &reports), 0);
    EXPECT_TRUE(reports.rows.isEmpty());
}

// The fixture supplies the application with its report templates, the work folder and the reading
// of files; here the lists go through those templates instead of the recorder.
class KxDtmVolumeListFileTest : public dtmlistfile::Fixture
{
};

TEST_F(KxDtmVolumeListFileTest, TheListsMatchTheGoldenText)
{
    struct Case
    {
        bool earlier;
        int listMode;
        // The three cases cover the plane, the summary and the detailed list, one golden file
        // each.
        const char* golden;
    } const cases[] = {{false, 0, "volumes/plane.lst"}, {true, 0, "volumes/summary.lst"}, {true, 1, "volumes/detailed.lst"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        VolumeModel later(kLater);
        VolumeModel earlier(kEarlier);
        KxRecordingFeedback feedback;
        // These are the application's own reports, so layout and number format are checked along
        // with the values.
        KxReports* reports = app.GetReports(1);
        ASSERT_EQ(later.facade.BuildDifferenceModel(c.earlier ? &earlier.facade : nullptr,
                                                    Choice(c.listMode, c.earlier ? 0.0 : 12.0), feedback, reports),
                  1);
        // The list file has to be closed before it is read, otherwise text still held back would
        // be missing from the comparison.
        reports->CloseFiles();
        // Every case reads the same file name and compares the full text, so a list left over from
        // the case before would make it fail.
        EXPECT_EQ(Read(folders.work + QStringLiteral("ORTELA.LST")).toStdString(),
                  Read(kxtest::DataPath(QString::fromLatin1(c.golden))).toStdString());
    }
}
} // namespace kxdtmvolumelisttest
