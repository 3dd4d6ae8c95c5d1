// The editing of a system's geoid behind the geoid point editors: the support points of a point-file geoid listed
// in their reference system, the comparison with the previous geoid (same points unchanged, an undulation 0.01 m
// off changed), saving the typed points byte for byte as the point file fixture (data/geoid/make_point_fixtures.py)
// and the system redirected to it, the previous geoid given back when the editing ends without redirecting, and the
// list of the geoid written when "Protokoll erstellen und zeigen" is set.

#include "geoid/ui/KxGeoidEditDialog.h"
#include "geoid/KxGeoidEditSession.h"
#include "platform/KxIds.h"

#include "KxGeoidDialogFixture.h"
#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "geoid/KxGeoid.h"
#include "refsys/KxRefSystems.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxgeoideditdialogtest
{
QString Fixture(const char* file)
{
    return kxtest::DataPath(QStringLiteral("geoid/") + QString::fromLatin1(file));
}

// The same text as kUtm32 in KxGeoidDialogFixture.h, for the session tests that run on a bare
// KxDatum without program or dialog; a change to one belongs in the other too.
const QString kUtm32 = QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                      "9.000000000|0.000000000|500000.000|0.000||0.000|0.000|6371000|0.13|");

// The leading 6 is the kind "point file", which the tests look for after a redirect. The file's
// path stands between two bars, so they search for it with a bar on either side.
QString PointFileGeoid(const QString& file)
{
    return QStringLiteral("6|ETRS89|14|0.000|0.000|0.000|0.000|0.0000|0.0000|0.0000|") + file +
           QStringLiteral("|500000.0|5695000.0|506000.0|5706000.0|2000.0|");
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Native files without their comment block while it lives.
struct NoComments
{
    // The initializer reads the old value before the body overwrites it. SetSetting takes the
    // value first and the number of the setting second. The destructor puts the old value back
    // even when a failed ASSERT leaves the test early.
    NoComments() : previous(KxCoreServices::Get().GetSetting(27)) { KxCoreServices::Get().SetSetting(0, 27); }
    ~NoComments() { KxCoreServices::Get().SetSetting(previous, 27); }
    int previous;
};

// Runs KxGeoidEditSession directly on a reference system, without an editor around it. The etrs
// pointer comes from the systems table, and the tests compare it by address, so a session has to
// be given this same table.
class KxGeoidEditSessionTest : public ::testing::Test
{
protected:
    // The table has to be loaded before a system can be looked up in it, and each test starts with
    // the system's geoid read from the point file fixture.
    void SetUp() override
    {
        systems.Load();
        etrs = systems.FindByNumber(2);
        ASSERT_NE(etrs, nullptr);
        ASSERT_EQ(datum.SetDefinition(kUtm32, PointFileGeoid(Fixture("geoid_points.DAT"))), 1);
    }
    QString GeoidText() const
    {
        QString geoid;
        datum.GetDefinition(geoid);
        return geoid;
    }

    KxRefSystems systems;
    KxRefSystem* etrs = nullptr;
    KxDatum datum;
    KxRecordingFeedback feedback;
};
} // namespace kxgeoideditdialogtest

using kxgeoideditdialogtest::KxGeoidEditSessionTest;

TEST_F(KxGeoidEditSessionTest, UnchangedPointsAreNoChangeAndAChangedUndulationIs)
{
    // The session takes over the geoid the system has at this moment as the previous one, so the
    // definition must be set before.
    KxGeoidEditSession session(datum, &feedback, &systems);
    ASSERT_EQ(session.PreviousKind(), KxGeoid::kPointFile);
    std::vector<KxGeoidEditSession::Entry> entries = KxGeoidEditSession::SupportEntries(session.Edited());
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].name, QStringLiteral("G1"));
    // Applying an empty list empties the edited geoid, yet the original entries still count as
    // unchanged: IsChanged compares with the previous geoid and not with what was applied last.
    ASSERT_TRUE(session.ApplyEntries(etrs, {}));
    EXPECT_FALSE(session.IsChanged(entries));
    entries[2].undulation += 0.001;
    EXPECT_FALSE(session.IsChanged(entries)) << "within 0.0015 m";
    // Added to the 0.001 from above, so the undulation is now 0.011 m off, well beyond the 0.0015
    // m that pass as equal.
    entries[2].undulation += 0.01;
    EXPECT_TRUE(session.IsChanged(entries));
    entries.pop_back();
    EXPECT_TRUE(session.IsChanged(entries)) << "another count";
}

TEST_F(KxGeoidEditSessionTest, SavedPointsFollowTheLayoutAndTheSystemIsRedirected)
{
    // Without this the saved file would carry a comment block that the fixture does not have, and
    // the byte comparison would fail.
    const kxgeoideditdialogtest::NoComments noComments;
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("edited.DAT"));
    {
        // The inner block ends the session before the definition is read, so the checks after it
        // see what outlasts the session.
        KxGeoidEditSession session(datum, &feedback, &systems);
        const std::vector<KxGeoidEditSession::Entry> entries = KxGeoidEditSession::SupportEntries(session.Edited());
        ASSERT_TRUE(session.ApplyEntries(etrs, entries));
        // The plan position of support point G1, rounded to the metre, so its own undulation is
        // expected.
        EXPECT_NEAR(datum.GetGeoidHeight(500000, 5696161), 47.1234, 1e-4) << "the system answers from the edit";
        ASSERT_EQ(session.Save(saved, etrs), 1);
        EXPECT_EQ(kxgeoideditdialogtest::Bytes(saved),
                  kxgeoideditdialogtest::Bytes(kxgeoideditdialogtest::Fixture("geoid_points_saved.DAT")));
        // This has to happen while the session lives; a session that ends without a redirect gives
        // the previous geoid back.
        ASSERT_EQ(session.Redirect(etrs, saved), 1);
    }
    const QString text = GeoidText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("6|ETRS89|"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u'|' + saved + u'|')) << text.toStdString();
}

TEST_F(KxGeoidEditSessionTest, EndingWithoutRedirectGivesThePreviousGeoidBack)
{
    const QString before = GeoidText();
    {
        KxGeoidEditSession session(datum, &feedback, &systems);
        // The leading 8 expected below is the kind for typed points, which the system holds while
        // the session lives; the end of the block then restores the text compared at the bottom.
        ASSERT_TRUE(session.ApplyEntries(etrs, {{QStringLiteral("A"), 9.0, 51.25, 10.0},
                                                {QStringLiteral("B"), 9.05, 51.25, 10.0},
                                                {QStringLiteral("C"), 9.0, 51.3, 10.0}}));
        EXPECT_TRUE(GeoidText().startsWith(QStringLiteral("8|"))) << "typed points while editing";
    }
    EXPECT_EQ(GeoidText(), before);
}

TEST_F(KxGeoidEditSessionTest, APointFileGivesItsEntriesAndItsSystem)
{
    std::vector<KxGeoidEditSession::Entry> entries;
    KxRefSystem* system = nullptr;
    // The system is returned as a pointer into the table passed here, so it can be compared with
    // etrs by address.
    ASSERT_TRUE(KxGeoidEditSession::ReadPointFile(kxgeoideditdialogtest::Fixture("geoid_points.DAT"), entries, &system,
                                                  &systems, feedback));
    EXPECT_EQ(system, etrs);
    ASSERT_EQ(entries.size(), 5u) << "the record without height is left out";
    EXPECT_EQ(entries[1].name, QStringLiteral("G2"));
    // G2 lies at 9° 05', and entries hold decimal degrees: 9.0833.
    EXPECT_NEAR(entries[1].longitude, 9.0 + 5.0 / 60.0, 1e-12);
    EXPECT_NEAR(entries[1].undulation, 47.2345, 1e-9);
    EXPECT_FALSE(
        KxGeoidEditSession::ReadPointFile(QStringLiteral("/nonexistent.DAT"), entries, &system, &systems, feedback));
}

namespace kxgeoideditdialogtest
{
// Part of the message box's text, matched literally by onBoxContaining, so it has to follow the
// wording of the dialog.
const QString kRedirectNote = QStringLiteral("Die Daten des Geoids wurden im Dialog verändert.");

/// The list with the continuation lines of a flexible field joined: a text longer than its template line goes on
/// in the next line below the field's column (8 in "  Geoid <>").
QString Unwrapped(const QString& list)
{
    // "  Geoid abc", a line break and 8 blanks before "def" become "  Geoid abcdef". The lookahead
    // keeps the first character of the continuation and leaves a line with 9 or more blanks alone,
    // because a blank follows the eighth. The copy is needed since remove changes the string it
    // works on.
    return QString(list).remove(QRegularExpression(QStringLiteral("\r\n {8}(?=\\S)")));
}
} // namespace kxgeoideditdialogtest

class KxGeoidEditDialogTest : public KxGeoidDialogFixture
{
protected:
    /// The list file after the editor was opened on the project's geoid, "Protokoll erstellen und zeigen" set and the
    /// unchanged points applied, with the program's own templates.
    QString ListOfApplyingUnchangedPoints()
    {
        // The name set on the reports matches the template file copied into the program folder,
        // which has to be there before the editor writes its list.
        KxReports& reports = *app.GetReports(1);
        reports.SetAppName(QStringLiteral("ORTELA"));
        // QFile::copy does not overwrite, so a second call within one test would end here. The
        // empty result then makes the callers' checks for listed text fail.
        if (!QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.GON")),
                         folders.program + QStringLiteral("ORTELA.GON")))
            return QString();
        Open<KxGeoidEditDialog>();
        ui->click(KxGeoidEditDialog::kReport);
        ui->click(KxGeoidEditDialog::kApply);
        EXPECT_TRUE(modal.boxes().isEmpty());
        // The list must be closed before it is read back, so that its text is complete on disk.
        reports.CloseFiles();
        return QString::fromUtf8(kxgeoideditdialogtest::Bytes(reports.GetListName()));
    }
};

TEST_F(KxGeoidEditDialogTest, ListsTheSupportPointsAndEditsRows)
{
    // Opening alone turns the system's geoid into kind 8, typed points, but does not count as a
    // modification.
    auto& d = Open<KxGeoidEditDialog>();
    ASSERT_NE(d.GetList(), nullptr);
    ASSERT_EQ(List().GetItemCount(), 5);
    EXPECT_EQ(Cell(0, KxGeoidDialog::kColName), QStringLiteral("G1"));
    EXPECT_EQ(Cell(0, KxGeoidDialog::kColUndulation), QStringLiteral("47.123"));
    EXPECT_EQ(ui->text(KxGeoidDialog::kSystemName), QStringLiteral("ETRS89"));
    EXPECT_TRUE(GeoidText().startsWith(QStringLiteral("8|"))) << "the system answers from the edited points";
    EXPECT_FALSE(d.IsModified());

    // Rows count from 0, so row 2 is G3.
    Select(2);
    EXPECT_EQ(ui->text(KxGeoidDialog::kName), QStringLiteral("G3"));
    ui->type(KxGeoidDialog::kUndulation, QString());
    EXPECT_FALSE(d.IsRowComplete(2)) << "a row without undulation";
    EXPECT_TRUE(d.IsModified());
    // Next refuses to leave a row that lacks a value and puts the focus into the empty field, so
    // that the user sees what is missing.
    ui->click(KxGeoidDialog::kNext);
    EXPECT_EQ(List().GetCurSel(), 2) << "an incomplete row is not left";
    EXPECT_EQ(ui->focusId(), int(KxGeoidDialog::kUndulation));
    ui->type(KxGeoidDialog::kUndulation, QStringLiteral("47.5"));
    EXPECT_TRUE(d.IsRowComplete(2));
    ui->click(KxGeoidDialog::kNext);
    EXPECT_EQ(List().GetCurSel(), 3) << "the next row is loaded";
    EXPECT_EQ(ui->text(KxGeoidDialog::kName), QStringLiteral("G4"));

    // On the last row, Next appends a row instead of moving on, and its name counts up from the
    // row before: G5 gives G6.
    Select(4);
    ui->click(KxGeoidDialog::kNext);
    ASSERT_EQ(List().GetItemCount(), 6);
    EXPECT_EQ(Cell(5, KxGeoidDialog::kColName), QStringLiteral("G6"));
    // The field is emptied by keys because the angle control formats its text itself, as in
    // TypeAngle.
    ui->focus(KxGeoidDialog::kLongitude);
    ui->pressKey(Qt::Key_A, Qt::ControlModifier);
    ui->pressKey(Qt::Key_Backspace);
    ASSERT_FALSE(d.IsRowComplete(5)) << "the longitude cleared: " << ui->text(KxGeoidDialog::kLongitude).toStdString();
    // The count stays at 6 because one row goes and one comes; the check below that row 5 is
    // complete tells the new row from the old one.
    d.OnListEditEnd(5);
    EXPECT_EQ(List().GetItemCount(), 6) << "ending the edit of an incomplete last row drops it, >> adds it anew";
    EXPECT_TRUE(d.IsRowComplete(5));
}

TEST_F(KxGeoidEditDialogTest, ApplyingUnchangedPointsNeitherAsksNorSavesAndKeepsTheGeoid)
{
    // Taken before the editor opens, since the open editor replaces the geoid by the edited
    // points.
    const QString before = GeoidText();
    Open<KxGeoidEditDialog>();
    ui->click(KxGeoidEditDialog::kApply);
    EXPECT_TRUE(modal.boxes().isEmpty());
    EXPECT_EQ(FileDialogs(), 0);
    EXPECT_FALSE(dialog->IsWindowVisible()) << "the dialog closed";
    // The fixture still owns the closed dialog. Destroying it first makes the comparison cover
    // everything the editor does on its way out.
    dialog.reset();
    EXPECT_EQ(GeoidText(), before);
}

TEST_F(KxGeoidEditDialogTest, WithTheReportSetApplyingUnchangedPointsListsThePreviousGeoid)
{
    const QString list = ListOfApplyingUnchangedPoints();
    // The path of the fixture depends on where the tests are run and may be wrapped in the list,
    // so the lines are joined before the search.
    EXPECT_TRUE(kxgeoideditdialogtest::Unwrapped(list).contains(
        QStringLiteral("Von Datei ") + kxgeoiddialogfixture::Fixture("geoid_points.DAT") + u'.'))
        << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Geoidpunkte im Bezugssystem des Projekts"))) << list.toStdString();
    // The file's records with height, in the project's system (positions as in KxGeoidListTest).
    EXPECT_EQ(list.count(QRegularExpression(QStringLiteral("\r\n  G\\d "))), 5) << list.toStdString();
    // The angles are listed in gon: 9° is 10 gon, and 57.1296296 gon is 51° 25'. The last digits
    // differ from the round values because support points lie on whole metres of the plan.
    EXPECT_TRUE(list.contains(QStringLiteral(
        "  G1                    500000.000     5696161.455   10.0000000012   57.1296296366     47.1234\r\n")));
    EXPECT_TRUE(list.contains(QStringLiteral(
        "  G5                    502894.834     5700796.118   10.0462962975   57.1759259329     47.3012\r\n")));
    // The record without height is in the fixture file but gives no support point, hence 5 rows
    // above.
    EXPECT_FALSE(list.contains(QStringLiteral("NOHEIGHT")));
}

// The geoid's point file in a folder whose path is longer than the list's line: its name is listed whole.
TEST_F(KxGeoidEditDialogTest, AGeoidFileOfALongPathIsListedWithItsWholeName)
{
    // A single folder name of 120 characters outgrows the list's line but stays below the limit of
    // 255 that file systems commonly set for one name.
    const QString folder = temp.filePath(QString(120, u'g') + QStringLiteral("/geoid"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/geoid_points.DAT");
    ASSERT_TRUE(QFile::copy(kxgeoiddialogfixture::Fixture("geoid_points.DAT"), file));
    // Replaces the geoid set in SetUp. This must come before the editor opens, which takes the
    // geoid found then as the previous one.
    ASSERT_EQ(datum->SetDefinition(kxgeoiddialogfixture::kUtm32, kxgeoiddialogfixture::PointFileGeoid(file)), 1);
    const QString list = ListOfApplyingUnchangedPoints();
    EXPECT_TRUE(kxgeoideditdialogtest::Unwrapped(list).contains(QStringLiteral("Von Datei ") + file + u'.'))
        << list.toStdString();
    EXPECT_EQ(list.count(QRegularExpression(QStringLiteral("\r\n  G\\d "))), 5) << list.toStdString();
}

TEST_F(KxGeoidEditDialogTest, ChangedPointsAreSavedAndTheGeoidIsRedirectedToTheFile)
{
    Open<KxGeoidEditDialog>();
    Select(1);
    ui->type(KxGeoidDialog::kUndulation, QStringLiteral("48.000"));
    const QString saved = temp.filePath(QStringLiteral("changed.DAT"));
    // The answer has to be registered before the click, because the click runs the file dialog and
    // returns after it has closed.
    AnswerFile(saved);
    ui->click(KxGeoidEditDialog::kApply);
    EXPECT_TRUE(modal.boxes().isEmpty()) << "a point-file geoid is redirected without note";
    ASSERT_TRUE(QFile::exists(saved));
    dialog.reset();
    const QString text = GeoidText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("6|ETRS89|"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u'|' + saved + u'|')) << text.toStdString();
    // The position of G2, the row edited above; the 48.0 must now come from the file, as the
    // dialog is gone.
    EXPECT_NEAR(datum->GetGeoidHeight(505795, 5696165), 48.0, 1e-3) << "the system answers from the saved file";
}

TEST_F(KxGeoidEditDialogTest, TypedPointsOfASystemWithoutGeoidAreRedirectedAfterTheNote)
{
    using namespace kxgeoideditdialogtest;
    // Must come before Open, so that the editor finds no geoid to list and shows a single row for
    // typing.
    ASSERT_TRUE(KxGeoidEditSession::SetGeoidText(*datum, QString()));
    auto& d = Open<KxGeoidEditDialog>();
    EXPECT_EQ(List().GetItemCount(), 1) << "the first line holds the fields";
    Select(0);
    ui->type(KxGeoidDialog::kName, QStringLiteral("A"));
    ui->type(KxGeoidDialog::kUndulation, QStringLiteral("40.0"));
    // Next adds a row that takes over the values of the row before and counts the name up, so each
    // further point needs just the coordinate that differs: B gets a new latitude, C a new
    // longitude.
    ui->click(KxGeoidDialog::kNext);
    // Degrees before the point, minutes after it: "51.18" is 51 + 18 / 60 = 51.3 degrees, and
    // "9.06" below is 9.1, the values read back from the file at the end.
    TypeAngle(KxGeoidDialog::kLatitude, "51.18");
    ASSERT_EQ(ui->text(KxGeoidDialog::kLatitude), QStringLiteral("51° 18' 00\""));
    ui->click(KxGeoidDialog::kNext);
    TypeAngle(KxGeoidDialog::kLongitude, "9.06");
    ASSERT_EQ(ui->text(KxGeoidDialog::kLongitude), QStringLiteral("9° 06' 00\""));
    ASSERT_EQ(List().GetItemCount(), 3);
    EXPECT_TRUE(d.IsModified());

    // The second argument is the button that answers the box: 2 is Cancel and 1 is OK. Each Apply
    // asks anew, so each click gets its own answer.
    modal.onBoxContaining(kRedirectNote, 2);
    ui->click(KxGeoidEditDialog::kApply);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(FileDialogs(), 0) << "declined: nothing saved";
    EXPECT_TRUE(d.IsWindowVisible());

    modal.onBoxContaining(kRedirectNote, 1);
    // An empty path makes the fixture cancel the file dialog.
    AnswerFile(QString());
    ui->click(KxGeoidEditDialog::kApply);
    EXPECT_TRUE(d.IsWindowVisible()) << "saving cancelled: the dialog stays";

    const QString saved = temp.filePath(QStringLiteral("typed.DAT"));
    modal.onBoxContaining(kRedirectNote, 1);
    // The third attempt accepts both the note and the file, which shows that the declined and
    // cancelled ones left the typed points intact.
    AnswerFile(saved);
    ui->click(KxGeoidEditDialog::kApply);
    EXPECT_FALSE(d.IsWindowVisible());
    dialog.reset();
    EXPECT_TRUE(GeoidText().startsWith(QStringLiteral("6|ETRS89|"))) << GeoidText().toStdString();
    std::vector<KxGeoidEditSession::Entry> entries;
    KxRefSystem* system = nullptr;
    ASSERT_TRUE(KxGeoidEditSession::ReadPointFile(saved, entries, &system, nullptr, feedback));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].name, QStringLiteral("B"));
    // Within half a metre: support points lie on whole metres of the plan.
    EXPECT_NEAR(entries[2].longitude, 9.1, 7.2e-6);
    // Half a metre is 4.5e-6 degrees of latitude. In longitude it is 7.2e-6 degrees, because at
    // 51.3° a degree along the parallel is shorter by cos 51.3°, about 0.625.
    EXPECT_NEAR(entries[2].latitude, 51.3, 4.5e-6);
    EXPECT_NEAR(entries[2].undulation, 40.0, 1e-9);
}

TEST_F(KxGeoidEditDialogTest, CancelGivesThePreviousGeoidBack)
{
    const QString before = GeoidText();
    Open<KxGeoidEditDialog>();
    Select(0);
    ui->type(KxGeoidDialog::kUndulation, QStringLiteral("10.0"));
    // Update hands the edited points to the system while the dialog stays open, and the host
    // records the draw message that follows. This gives Cancel something to take back.
    ui->click(KxGeoidDialog::kUpdate);
    EXPECT_NEAR(datum->GetGeoidHeight(500000, 5696161), 10.0, 1e-3) << "the views see the edited points";
    EXPECT_FALSE(host.draws.empty());
    ui->click(IDCANCEL);
    // The geoid is read after the dialog is destroyed, so the restoring is checked at its final
    // state.
    dialog.reset();
    EXPECT_EQ(GeoidText(), before);
    EXPECT_NEAR(datum->GetGeoidHeight(500000, 5696161), 47.1234, 1e-3);
}

TEST_F(KxGeoidEditDialogTest, AFailedSaveIsToldThroughTheFeedbackAndTheDialogStays)
{
    const QString before = GeoidText();
    auto& d = Open<KxGeoidEditDialog>();
    Select(0);
    ui->type(KxGeoidDialog::kUndulation, QStringLiteral("10.0"));
    // The chosen folder disappears before the file is written.
    const QString folder = temp.filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The callback runs after OK was pressed in the file dialog and before Apply goes on to write,
    // so the path is accepted and the writing fails. The folder is captured by value, since the
    // callback is kept until then.
    AnswerFile(QDir(folder).filePath(QStringLiteral("x.DAT")), [folder] { QDir(folder).removeRecursively(); });
    ui->click(KxGeoidEditDialog::kApply);
    EXPECT_TRUE(d.IsWindowVisible());
    EXPECT_FALSE(feedback.Messages().isEmpty()) << "the point file's message";
    // As nothing was redirected, the end of the editor has to bring back the geoid from before,
    // even after a failed save.
    dialog.reset();
    EXPECT_EQ(GeoidText(), before);
}
