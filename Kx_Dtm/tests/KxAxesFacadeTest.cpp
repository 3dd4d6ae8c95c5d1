// The alignment collection of a project: names of new alignments, lookups by index, object, name and point (hidden
// alignments never found by point), duplicate names, loading and saving through a recording stand-in of the
// alignment formats, and the undo records of kind 25 that bring a replaced alignment back.

#include "axis/KxAxesFacade.h"

#include "KxDtmRegisterComputationResources.h"
#include "app/KxCoreServices.h"
#include "api/KxCoorUndoData.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisFormats.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "framework/KxUndoMemory.h"
#include "geometry/KxRect.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxInvalidArgument.h"

#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxaxesfacadetest
{
/// A straight alignment of the name from (x1, y1) to (x2, y2), stationed from 0.
std::unique_ptr<KxAxis> Straight(const QString& name, double x1, double y1, double x2, double y2)
{
    return std::make_unique<KxAxis>(name, std::vector<KxPoint>{KxPoint(x1, y1), KxPoint(x2, y2)}, 0.0);
}

/// The formats as a recording stand-in: the dialogs answer from the script, the readers make one straight
/// alignment per file named after the file, the writers record what they were given.
class RecordingFormats : public KxAxisFormats
{
public:
    RecordingFormats() { KxAxesFacade::SetFormats(this); }
    ~RecordingFormats() override { KxAxesFacade::SetFormats(nullptr); }

    // Fills in the choice even when the script says cancelled, so the caller has to go by the
    // returned value and not by the paths.
    bool ChooseLoadFiles(const QString&, KxAxisLoadChoice& choice) override
    {
        ++loadDialogs;
        choice = load;
        return loadConfirmed;
    }
    bool AskReb040Options(int options[3]) override
    {
        ++optionDialogs;
        // Gives 1, 2, 3 so that a reader receiving them unchanged and in order records 123.
        for (int k = 0; k < 3; ++k)
            options[k] = k + 1;
        return true;
    }
    bool ChooseSaveFile(const KxAxisSaveRequest& request, KxAxisSaveChoice& choice) override
    {
        ++saveDialogs;
        lastRequest = request;
        choice = save;
        return true;
    }
    // The answer is an index into the names offered, with -1 for a cancelled table.
    long long ChooseOneAxis(const QStringList& names) override
    {
        tableNames = names;
        return tableChoice;
    }
    int ReadFile(const QString& path, int format, const int options[3], KxFeedback&,
                 std::vector<std::unique_ptr<KxAxis>>& axes) override
    {
        read.append(path);
        readFormat = format;
        // Packs the three options into one number that a test can compare at once: 1, 2, 3 become
        // 123, and three zeros stay 0.
        readOptions = options[0] * 100 + options[1] * 10 + options[2];
        // The path serves as the alignment's name, so a test can tell from the collection which
        // file an alignment came from.
        axes.push_back(Straight(path, 0, 0, 0, 100));
        // A failing file has given one alignment before it failed.
        return path == failingPath ? 0 : 1;
    }
    int WriteFile(const QString& path, int format, const std::vector<const KxAxis*>& axes, KxFeedback&) override
    {
        written.append(path);
        writtenFormat = format;
        // Holds the names of the last file written, while the list of written paths grows with
        // every call.
        writtenNames.clear();
        for (const KxAxis* axis : axes)
            writtenNames.append(axis->GetName());
        return 1;
    }

    // The members down to failingPath are the script a test sets before the call; those after it
    // record what the collection asked for.
    KxAxisLoadChoice load;
    bool loadConfirmed = true;
    KxAxisSaveChoice save;
    long long tableChoice = -1;
    QString failingPath;

    int loadDialogs = 0;
    int optionDialogs = 0;
    int saveDialogs = 0;
    KxAxisSaveRequest lastRequest;
    QStringList tableNames;
    QStringList read;
    int readFormat = 0;
    int readOptions = 0;
    QStringList written;
    int writtenFormat = 0;
    QStringList writtenNames;
};

/// The ids of the questions asked, in order.
std::vector<unsigned> QuestionIds(const KxRecordingFeedback& feedback)
{
    std::vector<unsigned> ids;
    for (const auto& asked : feedback.Questions())
        ids.push_back(asked.question.textId);
    return ids;
}

/// Releases the data of the alignment records the project's memory still holds: the project database does not
/// release kind 25 itself yet.
void ReleaseAxisRecords(KxUndoMemory& memory)
{
    for (std::int64_t i = 0; i < memory.GetCount(); ++i) {
        tagUNDORECORD* record = memory.GetRecord(i);
        // The data pointer is untyped and the cast below fits the alignments' kind alone, so
        // records of other kinds are left as they are.
        if (record->nType != KxAxesFacade::kUndoKind) continue;
        delete static_cast<KxCoorUndoData*>(record->pData);
        // Cleared so that the record, which stays in the memory, no longer points to deleted data.
        record->pData = nullptr;
    }
}

TEST(KxAxesFacade, AnEmptyCollectionProposesAchse01AndHasNoExtent)
{
    KxAxesFacade axes(nullptr);
    // With no names to compare the greatest name falls back to Achse 00, and counting that up
    // gives the first proposal, Achse 01.
    EXPECT_EQ(axes.GetAxisMaxName(), QStringLiteral("Achse 00"));
    EXPECT_EQ(axes.GetNextAxisName(), QStringLiteral("Achse 01"));
    // Starts with a real extent, so the empty rectangle afterwards shows that the call resets it
    // even when it returns 0.
    KxRect box(0, 0, 1, 1);
    EXPECT_EQ(axes.GetMinMaxBox(box), 0);
    EXPECT_TRUE(box.IsRectEmpty());
    // Installed so that the missing save dialog is due to the empty collection and not to missing
    // formats.
    RecordingFormats formats;
    KxRecordingFeedback feedback;
    EXPECT_EQ(axes.Save(feedback), 1) << "nothing to save";
    EXPECT_EQ(formats.saveDialogs, 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxAxesFacade, NextNamesCountTheGreatestNameUp)
{
    const struct
    {
        const char* name;
        const char* next;
    } cases[] = {
        {"Achse 00", "Achse 01"},
        {"Achse 09", "Achse 10"},
        {"A9", "B0"},
        {"  P 7", "P 8"},
        // Only the first 15 positions are taken over.
        {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNP"},
    };
    for (const auto& c : cases) {
        QString name = QString::fromLatin1(c.name);
        KxAxesFacade::GetNextAxisName(name);
        EXPECT_EQ(name, QString::fromLatin1(c.next)) << c.name;
    }
    KxAxesFacade axes(nullptr);
    // Added out of order, so the greatest name is neither the last one added nor the number of
    // alignments: 11 leads to 12.
    axes.AddAxis(Straight(QStringLiteral("Achse 03"), 0, 0, 0, 10), 0);
    axes.AddAxis(Straight(QStringLiteral("Achse 11"), 0, 0, 0, 10), 0);
    axes.AddAxis(Straight(QStringLiteral("Achse 07"), 0, 0, 0, 10), 0);
    EXPECT_EQ(axes.GetAxisMaxName(), QStringLiteral("Achse 11"));
    EXPECT_EQ(axes.GetNextAxisName(), QStringLiteral("Achse 12"));
}

TEST(KxAxesFacade, FindsAlignmentsByIndexObjectAndExactName)
{
    KxAxesFacade axes(nullptr);
    axes.AddAxis(Straight(QStringLiteral("Nord"), 0, 0, 0, 100), 0);
    axes.AddAxis(Straight(QStringLiteral("Ost"), 0, 0, 100, 0), 0);
    axes.AddAxis(Straight(QStringLiteral("Nord"), 50, 0, 50, 100), 0);
    EXPECT_EQ(axes.GetCount(), 3);
    EXPECT_EQ(axes.GetAxis(std::int64_t{-1}), nullptr);
    EXPECT_EQ(axes.GetAxis(std::int64_t{3}), nullptr) << "the index equal to the count";
    EXPECT_EQ(axes.GetAxis(axes.GetAxis(std::int64_t{1})), 1);
    // Has the name of a listed alignment but is another object, so the lookup by object must
    // compare addresses and not names.
    const KxAxis stranger(QStringLiteral("Ost"));
    EXPECT_EQ(axes.GetAxis(&stranger), -1);
    EXPECT_EQ(axes.GetAxis(QStringLiteral("Nord")), axes.GetAxis(std::int64_t{0})) << "the first in list order";
    EXPECT_EQ(axes.GetAxis(QStringLiteral("nord")), nullptr) << "case-sensitive";
    EXPECT_EQ(axes.GetInfo(1, 0), QStringLiteral("Ost"));
    EXPECT_TRUE(axes.GetInfo(1, 1).isEmpty());
    KxRect box;
    ASSERT_EQ(axes.GetMinMaxBox(box), 1);
    // The extent is widened by 0.001 on each side: x from 0 to 100 becomes -0.001 to 100.001. The
    // y axis points up, so top holds the greatest y.
    EXPECT_NEAR(box.left, -0.001, 1e-9);
    EXPECT_NEAR(box.right, 100.001, 1e-9);
    EXPECT_NEAR(box.top, 100.001, 1e-9);
}

TEST(KxAxesFacade, TheComboListHasTheActiveNameFirstThenTheOthersThenTheNewOnes)
{
    KxTestProject project;
    KxAxesFacade axes(project.get());
    axes.AddAxis(Straight(QStringLiteral("A"), 0, 0, 0, 10), 0);
    axes.AddAxis(Straight(QStringLiteral("B"), 0, 0, 0, 10), 0);
    const QChar d(127);
    // Splits into C, A, an empty name and D. C is taken, A is dropped because an alignment has
    // that name, and the empty name ends the reading before D.
    const QString given = QStringLiteral("C") + d + QStringLiteral("A") + d + d + QStringLiteral("D") + d;
    EXPECT_EQ(axes.CompleteNames(given), QStringLiteral("A") + d + QStringLiteral("B") + d + QStringLiteral("C") + d)
        << "the given names up to the first empty one, without the alignments' own";
    // Makes index 1 the active alignment, which moves B to the front; the others keep their list
    // order.
    project.ActivateItem(3, 1);
    EXPECT_EQ(axes.CompleteNames(QString()), QStringLiteral("B") + d + QStringLiteral("A") + d);
}

TEST(KxAxesFacade, ThreeAlignmentsOfOneNameMakeThreePairsAndTwoListings)
{
    KxAxesFacade axes(nullptr);
    for (int k = 0; k < 3; ++k)
        axes.AddAxis(Straight(QStringLiteral("A"), 0, 0, 0, 10), 0);
    axes.AddAxis(Straight(QStringLiteral("B"), 0, 0, 0, 10), 0);
    // Pairs are counted here: three of a name make 3 * 2 / 2 = 3. The message lists the ones with
    // a later namesake, which are the first two.
    EXPECT_EQ(axes.GetMultipleNames(0), 3);
    // Selects one A and the B, which share no name. The selection narrows GetMultipleNames(1) but
    // not CheckNames, which still reports A, A below.
    axes.Select(0, 1);
    axes.Select(3, 1);
    EXPECT_EQ(axes.GetMultipleNames(1), 0) << "among the selected only";
    KxRecordingFeedback feedback;
    EXPECT_TRUE(axes.CheckNames(1, feedback));
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& question = feedback.Questions().front().question;
    EXPECT_EQ(question.module, QStringLiteral("Axes"));
    EXPECT_EQ(question.textId, 18409u);
    EXPECT_EQ(question.helpId, 16940u);
    EXPECT_TRUE(question.Message().startsWith(QStringLiteral("Es wurden gleiche Achsnamen A, A gefunden.")))
        << question.Message().toStdString();
    KxRecordingFeedback quiet;
    EXPECT_TRUE(axes.CheckNames(0, quiet));
    EXPECT_TRUE(quiet.Questions().isEmpty());

    KxAxesFacade mixed(nullptr);
    for (const char* name : {"B", " A", "B", "C", " A", "B"})
        mixed.AddAxis(Straight(QString::fromLatin1(name), 0, 0, 0, 10), 0);
    // B stands three times and gives 3 pairs, " A" twice and gives 1, together 4. In the message
    // index 0 gives B, index 1 gives A without its blank and index 2 gives B.
    EXPECT_EQ(mixed.GetMultipleNames(0), 4);
    KxRecordingFeedback order;
    EXPECT_TRUE(mixed.CheckNames(1, order));
    ASSERT_EQ(order.Questions().size(), 1);
    EXPECT_TRUE(order.Questions().front().question.Message().contains(QStringLiteral(" B, A, B gefunden")))
        << "in the order of the earlier ones";
    KxAxesFacade unique(nullptr);
    // A and a differ in case and therefore count as two names.
    unique.AddAxis(Straight(QStringLiteral("A"), 0, 0, 0, 10), 0);
    unique.AddAxis(Straight(QStringLiteral("a"), 0, 0, 0, 10), 0);
    EXPECT_FALSE(unique.CheckNames(1, order));
    EXPECT_EQ(unique.GetMultipleNames(0), 0);
}

/// Two parallel straights northwards 2 m apart (x = 0 and x = 2) and a third one far away.
struct TwoParallels
{
    TwoParallels()
    {
        axes.AddAxis(Straight(QStringLiteral("West"), 0, 0, 0, 100), 0);
        axes.AddAxis(Straight(QStringLiteral("Mitte"), 2, 0, 2, 100), 0);
        axes.AddAxis(Straight(QStringLiteral("Fern"), 500, 0, 500, 100), 0);
    }
    void Hide(std::int64_t index)
    {
        // Takes the present parameters, changes the shown flag and hands them back, so the other
        // view settings stay as they were.
        KxAxisViewParams view = axes.GetEntry(index)->draw.GetViewParameters();
        view.shown = 0;
        axes.GetEntry(index)->draw.SetViewParameters(view);
    }
    KxAxesFacade axes{nullptr};
};

// With a reach of 2.1, x = 1.5 lies 1.5 from West and 0.5 from Mitte: GetStation stops at West,
// the first within reach, while GetNearestAxis gives Mitte. At x = 4.5 Mitte is 2.5 away, so
// nothing is found.
TEST(KxAxesFacade, StationOfAPointTakesTheFirstShownAlignmentNearestTheNearest)
{
    const struct
    {
        double x;
        std::int64_t first;      ///< GetStation
        std::int64_t nearest;    ///< GetNearestAxis from -1
        std::int64_t fromSecond; ///< GetNearestAxis from 1
        double offset;           ///< of GetStation
    } cases[] = {
        {1.5, 0, 1, 1, 1.5},
        {0.5, 0, 0, 1, 0.5},
        {1.0, 0, 0, 1, 1.0},    // a tie goes to the earlier one
        {4.5, -1, -1, -1, 0.0}, // out of reach of every alignment
    };
    TwoParallels p;
    for (const auto& c : cases) {
        double station = -1.0;
        double offset = -1.0;
        EXPECT_EQ(p.axes.GetStation(c.x, 40.0, 2.1, &station, &offset), c.first) << c.x;
        // Station and offset are compared for a hit alone; a miss makes no promise about them
        // here.
        if (c.first >= 0) {
            EXPECT_NEAR(station, 40.0, 1e-9) << c.x;
            EXPECT_NEAR(offset, c.offset, 1e-9) << c.x;
        }
        EXPECT_EQ(p.axes.GetNearestAxis(c.x, 40.0, 2.1, -1), c.nearest) << c.x;
        EXPECT_EQ(p.axes.GetNearestAxis(c.x, 40.0, 2.1, 1), c.fromSecond) << c.x;
        EXPECT_EQ(p.axes.GetNearestItem(c.x, 40.0, 2.1, -1), c.nearest) << c.x;
    }
    double station = 0.0;
    double offset = 0.0;
    // West ends at y = 100, so the point lies 0.5 beyond its end and still counts within the
    // tolerance of 1.0.
    EXPECT_EQ(p.axes.GetStation(0.0, 100.5, 1.0, &station, &offset), 0) << "within the tolerance beyond the end";
}

TEST(KxAxesFacade, HiddenAlignmentsAreNeverFoundByPointButTheirElementsAreIterated)
{
    TwoParallels p;
    p.Hide(0);
    double station = 0.0;
    double offset = 0.0;
    EXPECT_EQ(p.axes.GetStation(0.0, 40.0, 2.1, &station, &offset), 1);
    // The offset is signed by the direction of travel: positive to the right, negative to the
    // left. The point lies 2 west of the northbound Mitte, hence -2.
    EXPECT_NEAR(offset, -2.0, 1e-9);
    EXPECT_EQ(p.axes.GetNearestAxis(0.0, 40.0, 2.1, -1), 1);
    // West lies right under the point but is hidden, and Mitte at a distance of 2 is outside the
    // reach of 1.0.
    EXPECT_EQ(p.axes.GetNearestAxis(0.0, 40.0, 1.0, -1), -1);
    EXPECT_TRUE(p.axes.GetTipText(0.0, 40.0, 1.0, 3).isEmpty());
    // The collection keeps the position of this iteration between calls, so each new pass has to
    // start with a reset.
    p.axes.ResetNextElement();
    std::vector<const KxHzElement*> all;
    while (const KxHzElement* element = p.axes.GetNextAxisElement(nullptr, 0))
        all.push_back(element);
    // Has to stop the test on a wrong count, because all[2] is read further down.
    ASSERT_EQ(all.size(), 3u) << "one element per alignment, the hidden one's too";
    EXPECT_EQ(all[0], p.axes.GetAxis(std::int64_t{0})->GetHzElement(0));
    EXPECT_EQ(p.axes.GetNextAxisElement(nullptr, 0), nullptr) << "stays at the end";
    p.axes.ResetNextElement();
    // Covers x from 499 to 501, which only Fern at x = 500 crosses, so the elements of the first
    // two are passed over.
    const KxRect nearFar(499.0, 10.0, 501.0, 20.0);
    EXPECT_EQ(p.axes.GetNextAxisElement(&nearFar, 1), all[2]) << "only the elements the rectangle meets";
    EXPECT_EQ(p.axes.GetNextAxisElement(&nearFar, 1), nullptr);
}

TEST(KxAxesFacade, TheToolTipGivesNameStationElementAndElevation)
{
    KxAxesFacade axes(nullptr);
    axes.AddAxis(Straight(QStringLiteral(" Trasse "), 0, 0, 0, 1200), 0);
    // Station 1034.5678 is rounded to three decimals and split at the thousands into 1+034.568.
    // The name loses its blanks, and without a gradient there is no elevation line.
    EXPECT_EQ(axes.GetTipText(0.2, 1034.5678, 0.5, 3), QStringLiteral("Trasse\r\n1+034.568 / Gerade"));
    KxAxis& axis = *axes.GetAxis(std::int64_t{0});
    // The gradient climbs from 100 to 112 over 1200, so station 600, halfway along, has the
    // elevation 106. The last argument of GetTipText sets the decimals of the station: with 1 the
    // elevation still shows three.
    ASSERT_EQ(axis.AddVtElement(100.0, 112.0, 0.0, 1200.0, 0.0, 0.0), 1);
    EXPECT_EQ(axes.GetTipText(0.2, 600.0, 0.5, 1), QStringLiteral("Trasse\r\n0+600.0 / Gerade\r\n106.000"));
}

TEST(KxAxesFacade, ThreeFilesOfASingleFileFormatLoadOnlyTheFirstAfterMessage18439)
{
    KxTestProject project;
    KxAxesFacade axes(project.get());
    RecordingFormats formats;
    formats.load.paths = {QStringLiteral("/daten/a.gdo"), QStringLiteral("/daten/b.gdo"),
                          QStringLiteral("/daten/c.gdo")};
    formats.load.format = KxAxisFormats::kGedo;
    KxRecordingFeedback feedback;
    // Read before loading so that the 1 afterwards can be put down to the load.
    EXPECT_EQ(axes.GetModified(), 0);
    ASSERT_EQ(axes.Load(feedback), 1);
    ASSERT_EQ(QuestionIds(feedback), std::vector<unsigned>{18439u});
    EXPECT_EQ(feedback.Questions().front().question.Message(),
              QStringLiteral("Mehrere Dateien in diesem Format können nicht gleichzeitig geladen werden. Daher wird "
                             "nur die Datei /daten/a.gdo geladen."));
    EXPECT_EQ(formats.read, QStringList{QStringLiteral("/daten/a.gdo")});
    // This format does not ask for the Reb040 options, and the reader receives zeros.
    EXPECT_EQ(formats.readOptions, 0);
    ASSERT_EQ(axes.GetCount(), 1);
    EXPECT_EQ(axes.GetName(0), QStringLiteral("/daten/a.gdo"));
    EXPECT_EQ(axes.GetModified(), 1) << "the undo memory's state of kind 25";
    EXPECT_EQ(axes.GetFileName(), QStringLiteral("/daten/a.gdo"));
}

TEST(KxAxesFacade, LoadingReadsFilesInOrderUntilOneFailsAndAsksTheReb040Options)
{
    const struct
    {
        int format;
        const char* failing;
        int result;
        int reads;
        int options;
        int optionDialogs;
    } cases[] = {
        {KxAxisFormats::kNative, "", 1, 3, 0, 0},
        {KxAxisFormats::kNative, "b", 0, 2, 0, 0}, // the third is not tried; the first stays, the failing adds none
        {KxAxisFormats::kReb040, "", 1, 3, 123, 1},
    };
    for (const auto& c : cases) {
        KxAxesFacade axes(nullptr);
        RecordingFormats formats;
        formats.load.paths = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        formats.load.format = c.format;
        formats.failingPath = QString::fromLatin1(c.failing);
        KxRecordingFeedback feedback;
        EXPECT_EQ(axes.Load(feedback), c.result) << c.format << c.failing;
        EXPECT_EQ(formats.read.size(), c.reads) << c.format << c.failing;
        EXPECT_EQ(axes.GetCount(), c.result ? 3 : 1) << c.format << c.failing;
        EXPECT_EQ(formats.readOptions, c.options) << c.format;
        EXPECT_EQ(formats.optionDialogs, c.optionDialogs) << c.format;
        EXPECT_TRUE(feedback.Questions().isEmpty());
    }
    KxAxesFacade axes(nullptr);
    RecordingFormats formats;
    // The dialog reports a cancellation, which has to end the load before a file is read.
    formats.loadConfirmed = false;
    KxRecordingFeedback feedback;
    EXPECT_EQ(axes.Load(feedback), 0) << "cancelled";
    EXPECT_TRUE(formats.read.isEmpty());
}

TEST(KxAxesFacade, WithoutFormatsLoadingAndSavingSayTheyAreNotAvailable)
{
    KxAxesFacade axes(nullptr);
    // Needed for the save below: an empty collection has nothing to save and would return 1
    // without asking for the formats.
    axes.AddAxis(Straight(QStringLiteral("A"), 0, 0, 0, 10), 0);
    KxRecordingFeedback feedback;
    EXPECT_EQ(axes.Load(feedback), 0);
    EXPECT_EQ(axes.Save(feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_TRUE(feedback.Questions().front().question.Message().contains(QStringLiteral("nicht verfügbar")));
}

TEST(KxAxesFacade, SavingRefusesLoadOnlyFormatsAndDuplicateNamesAndLetsTheUserPickOneAlignment)
{
    KxAxesFacade axes(nullptr);
    for (const char* name : {"A1", "A2", "A3", "A4", "A5"})
        axes.AddAxis(Straight(QString::fromLatin1(name), 0, 0, 0, 10), 0);
    RecordingFormats formats;
    KxRecordingFeedback feedback;
    // Saving in this format is refused with message 18415 before the writer is called.
    formats.save = {QStringLiteral("/daten/achsen.cd1"), 2001, false};
    EXPECT_EQ(axes.Save(feedback), 0);
    EXPECT_EQ(QuestionIds(feedback), std::vector<unsigned>{18415u});
    EXPECT_TRUE(formats.written.isEmpty());

    // One alignment per file: none selected, none active - the table picks A4.
    formats.save = {QStringLiteral("/daten/a.gdo"), KxAxisFormats::kGedo, false};
    // Index 3 in the table of five names is A4, which is then the one alignment handed to the
    // writer.
    formats.tableChoice = 3;
    EXPECT_EQ(axes.Save(feedback), 1);
    EXPECT_EQ(formats.tableNames.size(), 5);
    EXPECT_EQ(formats.writtenNames, QStringList{QStringLiteral("A4")});
    EXPECT_EQ(axes.GetFileName(), QStringLiteral("/daten/a.gdo"));
    EXPECT_EQ(formats.lastRequest.count, 5);
    // Saving goes to the table when nothing is selected, so the selection is cleared to make the
    // scripted cancellation take effect.
    axes.ClearSel();
    formats.tableChoice = -1;
    EXPECT_EQ(axes.Save(feedback), 0) << "the table cancelled";

    // All of them in the native file, but two share a name.
    axes.GetAxis(std::int64_t{4})->SetName(QStringLiteral("A1"));
    formats.save = {QStringLiteral("/daten/achsen.axs"), KxAxisFormats::kNative, false};
    // The path of the earlier successful save is still recorded and would spoil the check that
    // nothing was written.
    formats.written.clear();
    KxRecordingFeedback duplicates;
    EXPECT_EQ(axes.Save(duplicates), 0);
    EXPECT_EQ(QuestionIds(duplicates), std::vector<unsigned>{18410u});
    EXPECT_TRUE(formats.written.isEmpty());
    // Frees the name again, so the same request now goes through with all five alignments.
    axes.GetAxis(std::int64_t{4})->SetName(QStringLiteral("A5"));
    EXPECT_EQ(axes.Save(duplicates), 1);
    EXPECT_EQ(formats.writtenNames.size(), 5);
    EXPECT_EQ(formats.writtenFormat, KxAxisFormats::kNative);
}

TEST(KxAxesFacade, UndoOfKind25BringsTheReplacedAlignmentBackAndRedoTheNewOne)
{
    KxTestProject project;
    KxAxesFacade axes(project.get());
    axes.AddAxis(Straight(QStringLiteral("Alt"), 0, 0, 0, 100), 0);
    KxAxisViewParams view;
    // A recognisable colour on the old entry shows later that undo restores the view parameters
    // together with the alignment.
    view.colour = 0x0000FF;
    axes.GetEntry(0)->draw.SetViewParameters(view);
    // The pointer stays usable after the replacement because the undo record keeps the old
    // alignment alive.
    const KxAxis* old = axes.GetAxis(std::int64_t{0});
    KxUndoMemory& memory = *project->GetUndoMemory();
    ASSERT_EQ(axes.ReplaceAxis(0, Straight(QStringLiteral("Neu"), 0, 0, 100, 0), 1), 1);
    const KxAxis* replacement = axes.GetAxis(std::int64_t{0});
    ASSERT_EQ(memory.GetCount(), 1);
    tagUNDORECORD& record = *memory.GetRecord(0);
    EXPECT_EQ(record.nType, 25u);
    EXPECT_EQ(axes.GetModified(), 1);

    // True replays backwards and false forwards, both on the same record. The addresses compared
    // below show that the very objects are exchanged, not copies of them.
    ASSERT_EQ(axes.ReplayUndo(record, true), 1);
    EXPECT_EQ(axes.GetAxis(std::int64_t{0}), old);
    EXPECT_EQ(axes.GetName(0), QStringLiteral("Alt"));
    EXPECT_EQ(axes.GetEntry(0)->draw.GetViewParameters().colour, 0x0000FFu) << "its view parameters came back";
    ASSERT_EQ(axes.ReplayUndo(record, false), 1);
    EXPECT_EQ(axes.GetAxis(std::int64_t{0}), replacement);
    EXPECT_EQ(axes.GetCount(), 1);
    // After the redo the record still holds the old alignment, so it is released as the last step
    // and old is not used past this point.
    ReleaseAxisRecords(memory);
}

TEST(KxAxesFacade, UndoTakesAnAddedAlignmentOutAndPutsADeletedOneBackAtItsPlace)
{
    KxTestProject project;
    KxAxesFacade axes(project.get());
    axes.AddAxis(Straight(QStringLiteral("A"), 0, 0, 0, 100), 0);
    axes.AddAxis(Straight(QStringLiteral("B"), 0, 0, 0, 100), 0);
    // A and B went in with undo flag 0 and leave no record. Adding C makes record 0 and deleting A
    // makes record 1.
    axes.AddAxis(Straight(QStringLiteral("C"), 0, 0, 0, 100), 1);
    ASSERT_EQ(axes.DeleteAxis(0, 1, 0), 1);
    KxUndoMemory& memory = *project->GetUndoMemory();
    ASSERT_EQ(memory.GetCount(), 2);
    EXPECT_EQ(axes.GetCount(), 2);
    // Replayed newest first, as each record fits the list its own change left behind. B, C becomes
    // A, B, C, then record 0 takes C out and leaves A, B; redoing it puts C back at index 2.
    ASSERT_EQ(axes.ReplayUndo(*memory.GetRecord(1), true), 1);
    EXPECT_EQ(axes.GetName(0), QStringLiteral("A")) << "the deleted one back at its place";
    ASSERT_EQ(axes.ReplayUndo(*memory.GetRecord(0), true), 1);
    EXPECT_EQ(axes.GetCount(), 2) << "the added one taken out";
    EXPECT_EQ(axes.GetName(1), QStringLiteral("B"));
    ASSERT_EQ(axes.ReplayUndo(*memory.GetRecord(0), false), 1);
    EXPECT_EQ(axes.GetName(2), QStringLiteral("C"));
    // A foreign kind with a null pointer: the kind has to be checked before the data is used.
    tagUNDORECORD other{0, 0, 0, nullptr, 26};
    EXPECT_EQ(axes.ReplayUndo(other, true), 0) << "not a record of the alignments";
    ReleaseAxisRecords(memory);
}

TEST(KxAxesFacade, ProjectsMakeTheirAlignmentsWithTheInstalledMaker)
{
    // Installs the maker that MakeFacade uses for the alignments, so it comes before the project
    // is asked for them.
    KxDtmRegisterComputationResources();
    EXPECT_EQ(KxProject::HasFacadeMaker(KxCoorFacadeKind::Axes), 1);
    KxTestProject project;
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    ASSERT_NE(axes, nullptr);
    EXPECT_EQ(axes->GetCoorBase(), project.get());
    EXPECT_EQ(axes->IsEmpty(), 1);
}

TEST(KxAxesFacade, TheGradientTaskWithoutALongitudinalProfileSaysSoAndTheDialogsAreNotAvailable)
{
    KxTestProject project;
    KxAxesFacade axes(project.get());
    KxRecordingFeedback feedback;
    KxTaskCall call;
    call.function = QStringLiteral("RunGradientDialog");
    call.feedback = &feedback;
    EXPECT_EQ(axes.RunTask(call), nullptr);
    // The result is null in all three calls of this test, so available is what separates a task
    // with nothing to start from an unknown function.
    EXPECT_TRUE(call.available) << "no current alignment: nothing to start";
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // With an alignment present the task gets further and asks for the longitudinal profile,
    // naming the alignment in the message.
    axes.AddAxis(Straight(QStringLiteral("Trasse"), 0, 0, 0, 100), 0);
    EXPECT_EQ(axes.RunTask(call), nullptr);
    EXPECT_TRUE(call.available);
    ASSERT_EQ(QuestionIds(feedback), std::vector<unsigned>{18416u});
    EXPECT_EQ(feedback.Questions().front().question.Message(),
              QStringLiteral("Es wird ein Längsprofil zur Achse Trasse benötigt."));
    KxTaskCall table;
    table.function = QStringLiteral("RunNoSuchDialog");
    EXPECT_EQ(axes.RunTask(table), nullptr);
    EXPECT_FALSE(table.available);
}

TEST(KxAxesFacade, DrawInfoCountsTheChosenAlignmentsTheirDrawnOnesAndParallels)
{
    KxAxesFacade axes(nullptr);
    axes.AddAxis(Straight(QStringLiteral("A"), 0, 0, 0, 250.5), 0);
    axes.AddAxis(Straight(QStringLiteral("B"), 0, 0, 0, 100), 0);
    axes.AddAxis(Straight(QStringLiteral("C"), 0, 0, 0, 100), 0);
    // The main description is made when first asked for, and its end station 250.500 comes from
    // the alignment's length.
    EXPECT_EQ(axes.GetDrawInfo(0)->GetDrawInfo(0), QStringLiteral("1|0.000|0.000|250.500|0|2||100|1||0|1"));
    KxAxisDrawInfo& a = *axes.GetDrawInfo(0);
    for (int k = 0; k < 2; ++k) {
        a.AddDrawInfo(QStringLiteral("1|2.500|0.000|250.500|DASH|0|0|0"));
        a.AddDrawInfoStations({10.0});
    }
    // The leading 0 means that the line of B is not drawn, yet B stays chosen through the final 1.
    // For C the final 0 takes the alignment out of the count.
    axes.GetDrawInfo(1)->SetMainDrawInfo(QStringLiteral("0|0.000|0.000|100.000|0|2||100|1||0|1"), {});
    axes.GetDrawInfo(2)->SetMainDrawInfo(QStringLiteral("1|0.000|0.000|100.000|0|2||100|1||0|0"), {});
    std::int64_t counters[2] = {-1, -1};
    // A contributes its main description and two parallels, B its main description, C nothing: 3 +
    // 1 = 4. The counters hold the one drawn main line, that of A, and the two parallels.
    EXPECT_EQ(axes.GetDrawInfoCount(counters), 4);
    EXPECT_EQ(counters[0], 1);
    EXPECT_EQ(counters[1], 2);
    // Index 0 is the main description and 1 and 2 are the parallels, so 3 is the first index out
    // of range.
    EXPECT_THROW(a.GetDrawInfo(3), kx::InvalidArgument);
    EXPECT_THROW(a.SetDrawInfoStations(-1, {}), kx::InvalidArgument);
}
TEST(KxAxesFacade, TheProjectsUndoAndRedoReachTheAlignmentsAndFreeTheirRecords)
{
    KxDtmRegisterComputationResources();
    KxTestProject project;
    // The collection has to be the project's own here, because the undo reaches the alignments
    // through the project. A facade constructed separately is replayed by calling ReplayUndo
    // directly.
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    ASSERT_NE(axes, nullptr);
    // Undo flag 0 leaves the replacement as the one recorded change, so a single Undo brings Alt
    // back.
    axes->AddAxis(Straight(QStringLiteral("Alt"), 0, 0, 0, 100), 0);
    ASSERT_EQ(axes->ReplaceAxis(0, Straight(QStringLiteral("Neu"), 0, 0, 100, 0), 1), 1);
    KxUndoMemory& memory = *project->GetUndoMemory();
    ASSERT_TRUE(memory.CanUndo());
    memory.Undo();
    EXPECT_EQ(axes->GetName(0), QStringLiteral("Alt")) << "the project's undo replays kind 25 through the facade";
    memory.Redo();
    EXPECT_EQ(axes->GetName(0), QStringLiteral("Neu"));
    // The project's memory releases the record's alignment itself (the sanitizer run sees a leak otherwise).
}

TEST(KxAxesFacade, EveryAlignmentItTakesSearchesStationsAtTheProgramsPrecision)
{
    KxCoreServices program;
    program.SetPrecision(1);
    // Installed before the alignments are added, and the previous services are kept so that they
    // can be put back afterwards.
    KxCoreServices* previous = KxCoreServices::Install(&program);
    KxTestProject project;
    KxAxesFacade axes(project.get());
    axes.AddAxis(Straight(QStringLiteral("A"), 0, 0, 0, 10), 0);
    axes.AddAxis(Straight(QStringLiteral("B"), 0, 0, 0, 10), 0);
    ASSERT_EQ(axes.ReplaceAxis(1, Straight(QStringLiteral("C"), 0, 0, 10, 0), 0), 1);
    bool clash = false;
    KxFeedback& feedback = KxFeedback::Silent();
    // Inserts at the front through the long form, so that adding, replacing and inserting are all
    // covered; the list is then D, A, C.
    axes.ReplaceAxis(-1, Straight(QStringLiteral("D"), 0, 0, 5, 5), 0, 0, &clash, nullptr, feedback);
    KxCoreServices::Install(previous);
    ASSERT_EQ(axes.GetCount(), 3);
    for (std::int64_t i = 0; i < axes.GetCount(); ++i) {
        // The alignments hold a pointer to the services they were taken in with, so putting the
        // previous ones back does not change them. The services are declared before the collection
        // and outlive it.
        EXPECT_EQ(axes.GetAxis(i)->GetPrecision(), &program) << i;
        EXPECT_DOUBLE_EQ(axes.GetAxis(i)->PositionTolerance(), 5e-7) << i;
    }
}

} // namespace kxaxesfacadetest
