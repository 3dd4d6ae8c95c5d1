// The single-pipe sheets: the checks and plan count of a run with their messages, the sheets of one epoch and of a
// comparison with their placement and curves against numpy (data/pipecomp/pipe-plans.py), the plan head at the
// window, a stop between plan kinds, and the colours of the curve layers after a run.

#include "KxNetSheetRecorder.h"
#include "KxPipeCompFixture.h"
#include "KxTestEnv.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "pipecomp/KxPipePlans.h"
#include "pipecomp/KxPipeSheetOps.h"
#include "pipecomp/KxPipeTable.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <map>

namespace kxpipeplanstest
{
using kxpipecompfixture::DayCount;
using Selection = KxPipePlans::Selection;

// One row of the check table. A row feeds CheckRun with a selection, a number of undated epochs
// and a changed frame value, and states whether the run may go on and which message it shows on
// the way.
struct CheckCase
{
    const char* name;
    Selection selection;
    int undated;
    // Replaces entry 21 of the default frame values. The rows with -18 pass the sheet size check,
    // while 18 and -0.5 are refused, so a negative sign alone is not enough.
    double r21;
    std::int64_t answer; ///< the answer to a question
    bool goes;
    QString message; ///< the start of the message shown, empty for none
};

using kxnettest::Polylines;

/// The oracle's lines by kind: "record" values and the vertices of each epoch.
struct Oracle
{
    // Keyed by plan kind. The values of a kind stand in one flat list, in file order.
    std::map<int, std::vector<double>> records;
    // Keyed by plan kind and the number of the curve on its sheet. An epoch sheet has one curve,
    // so the third epoch's curve is found under {0, 0}, while a comparison has one number per
    // epoch.
    std::map<std::pair<int, int>, std::vector<std::array<double, 2>>> curves;
};

// Splits each line at spaces: the kind comes first, then the word that tells records from curve
// vertices. The file check is an EXPECT because a gtest ASSERT cannot be used in a function that
// returns a value; the caller's check on the number of records stops the test when nothing was
// read.
Oracle ReadOracle()
{
    Oracle oracle;
    QFile file(kxtest::DataPath(QStringLiteral("pipecomp/pipe-plans.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(u' ', Qt::SkipEmptyParts);
        // Short and blank lines are skipped, which also keeps the access to f[4] below in range.
        if (f.size() < 5) continue;
        const int kind = f[0].toInt();
        if (f[1] == QLatin1String("record")) {
            for (int k = 2; k < f.size(); ++k)
                oracle.records[kind].push_back(f[k].toDouble());
        } else {
            // Vertices are appended in file order, and ExpectCurve compares them by position, so
            // the order of the lines in the file matters.
            oracle.curves[{kind, f[2].toInt()}].push_back({f[3].toDouble(), f[4].toDouble()});
        }
    }
    return oracle;
}

/// The standard site with its dates and the table of its pipes.
struct Site
{
    // The epochs are already filled here, since member initialisers run before the constructor
    // body. There are three dates, so the loop relies on Survey() giving no more than three
    // epochs.
    Site()
    {
        const double times[3] = {DayCount(2020, 1, 1, 0), DayCount(2020, 7, 1, 0), DayCount(2021, 1, 1, 0)};
        for (std::size_t e = 0; e < epochs.size(); ++e) {
            epochs[e]->base.SetTime(times[e]);
            projects.push_back(&epochs[e]->base);
        }
        table.Build(projects);
    }
    std::vector<std::unique_ptr<kxpipecompfixture::EpochProject>> epochs = kxpipecompfixture::Survey();
    // Pointers into the objects that epochs owns. Being declared after epochs, this list and the
    // table built from it are destroyed before the projects they were made from.
    std::vector<KxProject*> projects;
    KxPipeTable table;
    KxPipeDiagramSettings settings;
    kxnettest::SheetRecorder sheets;
};

// Compares six of the eight sheet parameters with the oracle, which leaves out slots 3 and 4;
// those two must be exactly 0. A failed ASSERT leaves this helper but not the test that called it.
void ExpectRecord(const std::array<double, 8>& record, const std::vector<double>& expected, const QString& title)
{
    ASSERT_EQ(expected.size(), 6u);
    // Closes the gap of the two left-out slots: expected value 3 belongs to record slot 5, value 5
    // to slot 7.
    const double got[6] = {record[0], record[1], record[2], record[5], record[6], record[7]};
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(got[k], expected[static_cast<std::size_t>(k)], 1e-9) << title.toStdString() << " value " << k;
    EXPECT_EQ(record[3], 0);
    EXPECT_EQ(record[4], 0);
}

// Takes the polylines of one epoch's layer. The curve has to be drawn before its legend entry,
// because the first polyline is taken as the curve.
void ExpectCurve(const std::vector<std::vector<std::array<double, 2>>>& lines,
                 const std::vector<std::array<double, 2>>& expected, const char* what)
{
    ASSERT_EQ(lines.size(), 2u) << what << ": the curve and its legend entry";
    const auto& curve = lines[0];
    // Equal lengths are required first, since the loop below indexes both lists with the same k.
    ASSERT_EQ(curve.size(), expected.size()) << what;
    for (std::size_t k = 0; k < curve.size(); ++k) {
        EXPECT_NEAR(curve[k][0], expected[k][0], 1e-9) << what << " vertex " << k;
        EXPECT_NEAR(curve[k][1], expected[k][1], 1e-9) << what << " vertex " << k;
    }
}
} // namespace kxpipeplanstest

using namespace kxpipeplanstest;

TEST(KxPipePlans, RunChecksAndPlanCount)
{
    // The four lists are pipes, epochs, directions and plan kinds. Kind 0 gives a sheet per pipe,
    // direction and epoch (3 x 2 x 4 = 24), each other kind one per pipe and direction (3 x 2 =
    // 6).
    const Selection three{{0, 1, 2}, {0, 1, 2, 3}, {0, 1}, {0, 2}};
    const Selection all{{0, 1, 2}, {0, 1, 2, 3}, {0, 1}, {0, 1, 2, 3, 4, 5}};
    EXPECT_EQ(KxPipePlans::CountPlans(three), 30) << "3 x 2 x 4 + 3 x 2";
    EXPECT_EQ(KxPipePlans::CountPlans(all), 54) << "24 + 5 x 6";
    const QString many = QStringLiteral("Your selection will cause 54 plans to be created.");
    // The refused rows other than the "no" row are given the answer 1 as well, so their refusal
    // comes from the check itself and not from the answer.
    const CheckCase cases[] = {
        {"thirty plans go unasked", three, 0, -18, 1, true, QString()},
        {"54 plans asked, yes", all, 0, -18, 1, true, many},
        {"54 plans asked, no", all, 0, -18, 2, false, many},
        {"an empty list", {{0}, {}, {0}, {0}}, 0, -18, 1, false,
         QStringLiteral("Please select at least one entry in each of the four lists.")},
        {"two epochs, one undated", {{0}, {0, 1}, {0}, {0}}, 1, -18, 1, false,
         QStringLiteral("You have selected 1 projects that do not have a date/time assigned.")},
        {"one undated epoch alone passes", {{0}, {0}, {0}, {0}}, 1, -18, 1, true, QString()},
        {"a positive R21", three, 0, 18, 1, false,
         QStringLiteral("The size of the sheet is not fixed in the frame parameters!")},
        {"R21 at -0.5", three, 0, -0.5, 1, false,
         QStringLiteral("The size of the sheet is not fixed in the frame parameters!")},
    };
    for (const CheckCase& c : cases) {
        // Taken anew for each row, so that a changed entry 21 does not carry over to the next one.
        KxPipeFrameParams::Values frame = KxPipeFrameParams::Defaults();
        frame[21] = c.r21;
        KxRecordingFeedback feedback;
        // The answer has to be queued before CheckRun, which asks its question during the call.
        feedback.AnswerNext(c.answer);
        EXPECT_EQ(KxPipePlans::CheckRun(c.selection, c.undated, frame, feedback), c.goes) << c.name;
        const QStringList messages = feedback.Messages();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << c.name;
            // Nothing was asked in this row, so there is no first question to look at below.
            continue;
        }
        ASSERT_EQ(messages.size(), 1) << c.name;
        // The table holds the beginning of a message, so further text after it is accepted.
        EXPECT_TRUE(messages[0].startsWith(c.message)) << c.name << ": " << messages[0].toStdString();
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("DefoDlg")) << c.name;
    }
}

TEST(KxPipePlans, EpochAndComparisonSheetsAgainstNumpy)
{
    Site site;
    const Oracle oracle = ReadOracle();
    // Kinds 0 and 2 are the two that the selection below draws. An oracle file that could not be
    // read ends the test here.
    ASSERT_EQ(oracle.records.size(), 2u);
    KxPipePlans plans(site.table, site.projects, site.sheets, site.settings, KxPipeFrameParams::Defaults(),
                      {{0}, {0, 1, 2}, {0}, {0, 2}});
    KxDrawBase head;
    KxPipePlans::BuildAutomaticHead(head, KxPipeFrameParams::Defaults());
    std::vector<QString> resolvedFor;
    std::vector<QStringList> headTexts;
    std::vector<std::vector<double>> headNumbers;
    // The callback notes what it is given and leaves the head's texts as they are. That is why the
    // placeholder <#PIPENAME> can still be found on the sheet at the end of the test.
    plans.SetHead(&head, [&](tagDRAWDESC**, KxDrawBase&, KxProject& project, const QString& pipe,
                             const QStringList& texts, const std::vector<double>& numbers) {
        resolvedFor.push_back(project.GetName(0) + u' ' + pipe);
        headTexts.push_back(texts);
        headNumbers.push_back(numbers);
    });
    KxRecordingFeedback feedback;
    // The last two numbers are the start and the width of the progress range, not its end: two
    // kinds share 40 from 10 on, which gives 30 and 50.
    ASSERT_EQ(plans.DrawPipePlans(0, 0, 10, 40, feedback), 1);
    EXPECT_EQ(feedback.Percents(), (QList<double>{30, 50})) << "after each plan kind";
    ASSERT_EQ(site.sheets.sheets.size(), 4u) << "a sheet per epoch, then the comparison";
    EXPECT_EQ(site.sheets.sheets[0]->title.section(u' ', 0, 0), QStringLiteral("R1"));
    EXPECT_TRUE(site.sheets.sheets[2]->title.endsWith(QStringLiteral(" Direction A")));
    EXPECT_EQ(site.sheets.sheets[3]->title, QStringLiteral("R1 Direction A Difference (l)"));
    for (const auto& sheet : site.sheets.sheets) {
        EXPECT_TRUE(sheet->ended);
        EXPECT_EQ(sheet->type, 3u);
    }

    // Sheets come in epoch order, so index 2 is the epoch of 2021-01-01.
    const auto& epochSheet = *site.sheets.sheets[2];
    ExpectRecord(epochSheet.params, oracle.records.at(0), epochSheet.title);
    ExpectCurve(Polylines(*epochSheet.store, QStringLiteral("Direction A 2021-01-01")), oracle.curves.at({0, 0}),
                "the third epoch");
    const auto& comparison = *site.sheets.sheets[3];
    ExpectRecord(comparison.params, oracle.records.at(2), comparison.title);
    const char* dates[3] = {"2020-01-01", "2020-07-01", "2021-01-01"};
    // The comparison has a layer per epoch, named after direction and date, and its curves are
    // numbered in the same order in the oracle.
    for (int e = 0; e < 3; ++e)
        ExpectCurve(Polylines(*comparison.store, QStringLiteral("Direction A %1").arg(QLatin1String(dates[e]))),
                    oracle.curves.at({2, e}), dates[e]);
    // The epoch sheets and the comparison use the same layer names, yet each name is listed once:
    // six curves on four sheets give three names.
    EXPECT_EQ(plans.GetLayerNames(),
              (QStringList{"Direction A 2020-01-01", "Direction A 2020-07-01", "Direction A 2021-01-01"}));

    // The head stands on each sheet with its anchor at the window's lower right corner: the window border from
    // (1.5, 0.5) to (19.5, 26).
    const auto frameLines = Polylines(*comparison.store, QStringLiteral("FRAME"));
    // A closed rectangle repeats its first corner, so the window border is the first frame
    // polyline with five vertices.
    const auto border = std::find_if(frameLines.begin(), frameLines.end(), [](const auto& l) { return l.size() == 5; });
    ASSERT_NE(border, frameLines.end());
    // The corners run anticlockwise from the lower right one, the anchor, and end there again.
    const std::array<std::array<double, 2>, 5> corners = {{{19.5, 0.5}, {19.5, 26}, {1.5, 26}, {1.5, 0.5}, {19.5, 0.5}}};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_NEAR((*border)[k][0], corners[k][0], 1e-12);
        EXPECT_NEAR((*border)[k][1], corners[k][1], 1e-12);
    }
    const std::vector<QString> owners = {"Epoche1 R1", "Epoche2 R1", "Epoche3 R1", "Epoche1 R1"};
    ASSERT_EQ(resolvedFor.size(), 12u) << "three head texts on each of 4 sheets";
    // Three calls belong to one sheet: calls 0 to 2 to the first epoch, calls 9 to 11 to the
    // comparison, for which owners names the first epoch again.
    for (std::size_t k = 0; k < resolvedFor.size(); ++k)
        EXPECT_EQ(resolvedFor[k], owners[k / 3]) << "the epoch's pipe, for a comparison the first epoch's";
    // The last call belongs to the comparison, so its texts are those of kind 2.
    EXPECT_EQ(headTexts.back(), (QStringList{"Direction A", "Length", "Millimeters", "Displacement to previous epoch",
                                             "Distortion"}));
    EXPECT_EQ(headNumbers.back(), (std::vector<double>{1000, 1})) << "mm in a metre, no smoothing";
    const std::vector<QString> texts = kxnettest::Texts(*comparison.store, QStringLiteral("FRAME"));
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("20 m")), texts.end()) << "the last length label";
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("<#PIPENAME>")), texts.end());
}

TEST(KxPipePlans, KindModeAndUnitTexts)
{
    struct Case
    {
        int kind;
        const char* kindText;
        const char* mode;
        const char* shortUnit;
        const char* longUnit;
    };
    // Kinds 0 and 1 share all their texts. The units of the others build on the millimetre: a rate
    // adds "per month", a distortion "per metre", and kind 5 has both.
    const Case cases[] = {
        {0, "Observations", "Displacement to zero observation", "mm", "Millimeters"},
        {1, "Observations", "Displacement to zero observation", "mm", "Millimeters"},
        {2, "Difference (l)", "Displacement to previous epoch", "mm", "Millimeters"},
        {3, "Difference (v)", "Displacement rate since prev. epoch", "mm/mt", "Millimeters / Months"},
        {4, "Distortion (l)", "Distortion to previous epoch", "mm/m", "Millimeters / Meters"},
        {5, "Distortion (v)", "Distortion rate since prev. epoch", "mm/mt/m", "Millimeters / Months / Meters"},
    };
    Site site;
    // An empty selection will do, because the texts depend on the kind passed in and nothing is
    // drawn.
    KxPipePlans plans(site.table, site.projects, site.sheets, site.settings, KxPipeFrameParams::Defaults(), {});
    for (const Case& c : cases) {
        EXPECT_EQ(KxPipePlans::GetKindText(c.kind), QString::fromUtf8(c.kindText)) << c.kind;
        EXPECT_EQ(KxPipePlans::GetModeText(c.kind), QString::fromUtf8(c.mode)) << c.kind;
        EXPECT_EQ(plans.GetUnitText(c.kind, true), QString::fromUtf8(c.shortUnit)) << c.kind;
        EXPECT_EQ(plans.GetUnitText(c.kind, false), QString::fromUtf8(c.longUnit)) << c.kind;
    }
}

TEST(KxPipePlans, MissingPipeAndStopBetweenKinds)
{
    Site site;
    // R2 is missing in the second epoch: no sheet of its own there, and a stop after the first kind ends the run.
    KxPipePlans plans(site.table, site.projects, site.sheets, site.settings, KxPipeFrameParams::Defaults(),
                      {{1}, {0, 1, 2}, {1}, {0, 1}});
    KxRecordingFeedback feedback;
    // Progress is reported after each plan kind, so stopping at the first report leaves kind 0
    // complete and kind 1 not begun.
    feedback.StopAtProgress(1);
    // A stopped run returns 0, where the complete run in the test above returns 1.
    EXPECT_EQ(plans.DrawPipePlans(1, 1, 0, 100, feedback), 0);
    ASSERT_EQ(site.sheets.sheets.size(), 2u) << "kind 0 of the first and the third epoch, no comparison";
    EXPECT_TRUE(site.sheets.sheets[0]->title.startsWith(QStringLiteral("R2 ")));
    // The second sheet is already the third epoch's: an epoch without the pipe is passed over and
    // leaves no empty sheet behind.
    EXPECT_TRUE(site.sheets.sheets[1]->title.endsWith(QStringLiteral(" Direction B")));
}

TEST(KxPipePlans, CurveLayersTakeTheEpochColoursInTurn)
{
    KxLayers layers{0};
    QStringList names;
    // One of the 17 layers gets a colour beforehand, which leaves 16 fresh ones, one more than the
    // cycle of 15 colours.
    for (int k = 0; k < 17; ++k) {
        names << QStringLiteral("Direction A 2020-01-%1").arg(k + 1, 2, 10, QChar(u'0'));
        auto layer = std::make_unique<KxLayer>(names.back(), 0);
        if (k == 3) layer->SetColor(0x123456);
        layers.AddLayer(std::move(layer), -1);
    }
    layers.AddLayer(std::make_unique<KxLayer>(QStringLiteral("PIPE_GRID"), 0), -1);
    // Read from a new layer, so the test does not depend on the value of the default weight.
    const int freshWeight = KxLayer(QStringLiteral("X"), 0).GetWeight();
    // A name without a layer has to be passed over. The grid layer is not among the names and
    // still gets its colour and weight.
    KxPipePlans::ColourLayers(layers, names + QStringList{QStringLiteral("not a layer")});
    std::vector<std::uint32_t> colours;
    for (const QString& name : names)
        colours.push_back(layers.GetLayer(name, 1)->GetColor());
    std::vector<std::uint32_t> expected;
    for (int q = 0; q < 16; ++q)
        expected.push_back(KxPipeSheetOps::EpochColour(q % 15));
    // The insertion moves the later colours up by one: layer 4 takes cycle colour 3, and layer 16
    // takes colour 15 % 15 = 0.
    expected.insert(expected.begin() + 3, 0x123456);
    EXPECT_EQ(colours, expected) << "a coloured layer keeps its colour and does not advance the cycle";
    EXPECT_EQ(colours[16], KxPipeSheetOps::EpochColour(0)) << "the sixteenth fresh layer starts the cycle again";
    EXPECT_EQ(layers.GetLayer(names[0], 1)->GetWeight(), 5);
    // A layer that came with a colour keeps its weight too, not just its colour.
    EXPECT_EQ(layers.GetLayer(names[3], 1)->GetWeight(), freshWeight);
    KxLayer* grid = layers.GetLayer(QStringLiteral("PIPE_GRID"), 1);
    EXPECT_EQ(grid->GetColor(), 0xC0C0C0u);
    EXPECT_EQ(grid->GetWeight(), 1);
}
