// Project database: life cycle and ownership, names with and without a document, the modified state and the
// question before closing, the precision check, the view state and the description of the active item.

#include "KxCoorTestSupport.h"

#include "api/KxCoorFacade.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorDocLink.h"
#include "coorbase/KxCoorLine.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

namespace
{
/// A document that records what the database asks of it.
class KxFakeCoorDoc : public KxCoorDocLink
{
public:
    QString GetTitle() const override { return title; }
    // Keeps the text as the current title and also logs it with its argument, as in "forced#5".
    // Tests that assign the title directly leave the log empty, so the log holds only what the
    // database set.
    void SetTitle(const QString& text, int argument) override
    {
        title = text;
        titles.append(text + QLatin1Char('#') + QString::number(argument));
    }
    QString GetPathName() const override { return path; }
    void UpdateAllViews(long hint) override { hints.append(hint); }
    // Plays the file dialog: an empty savePath stands for a cancelled dialog and returns 0, any
    // other is handed out as the chosen path with 1. The request is logged as filter, name and
    // help number joined by "#".
    int AskSavePath(const QString& filter, const QString& name, unsigned helpId, QString& chosen) override
    {
        asked.append(filter + QLatin1Char('#') + name + QLatin1Char('#') + QString::number(helpId));
        chosen = savePath;
        return savePath.isEmpty() ? 0 : 1;
    }

    QString title;
    // An empty path stands for a new project that has no file yet; several tests turn on this
    // difference.
    QString path;
    QString savePath;
    QStringList titles;
    QStringList asked;
    QList<long> hints;
};

/// A computing part that says whether it changed or holds data, and counts its destruction.
class KxFakeFacade : public KxCoorFacade
{
public:
    // The two states are independent: (1, 0) is changed and holds data, (0, 1) is unchanged and
    // empty. The counter may be null; when given, it is written in the destructor and has to exist
    // until then.
    KxFakeFacade(int modified, int empty, int* destroyed, QString info = QString())
        : m_modified(modified), m_empty(empty), m_destroyed(destroyed), m_info(std::move(info))
    {
    }
    ~KxFakeFacade() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }
    int GetModified() const override { return m_modified; }
    int IsEmpty() const override { return m_empty; }
    // Only mode 0 gives text, the prefix followed by the index: "A-" and 5 become "A-5". Any other
    // mode returns an empty string, so a caller using one would be noticed.
    QString GetInfo(std::int64_t index, int mode) const override
    {
        return mode == 0 ? m_info + QString::number(index) : QString();
    }

private:
    int m_modified;
    int m_empty;
    int* m_destroyed;
    QString m_info;
};

/// A database that records the saves asked of it.
class KxSavingProject : public KxCoorBase
{
public:
    // Writes no file and returns the result the test has set. The entry is path, "#", header name,
    // "#" and the two flags without a separator, so "##10" at the end means no header name, notify
    // 1 and archive 0.
    int SaveDatabase(const QString& path, const QString& headerName, int notify, int archive, KxFeedback&) override
    {
        saves.append(path + QLatin1Char('#') + headerName + QLatin1Char('#') + QString::number(notify) +
                     QString::number(archive));
        return saveResult;
    }
    // Sets the inherited flag directly, so that the precision check can be tested in the state
    // after a named save without saving.
    void SetNamedSave() { m_bNamedSave = 1; }
    QStringList saves;
    int saveResult = 1;
};

/// A database whose project parameters as built now are given by the test.
class KxParamsProject : public KxCoorBase
{
public:
    // Hands out the test's text in place of the real view state, which lets a test decide whether
    // the parameters differ from those last stored. The text pointer may be null.
    int SaveViewParameters(KxFile* /*file*/, QString* text) override
    {
        if (text)
            *text = params;
        return 1;
    }
    QString params;
};

// The settings belong to services shared by the whole test program. The fixture notes setting 44,
// switches it off for the test and puts the old value back, so the tests do not depend on their
// order.
class KxCoorBaseTest : public ::testing::Test
{
protected:
    KxCoorBaseTest() : m_saveView(KxCoreServices::Get().GetSetting(44))
    {
        // SetSetting takes the value first and the index second. The old value is already in
        // m_saveView, since the initializer list runs before this body.
        KxCoreServices::Get().SetSetting(0, 44);
    }
    ~KxCoorBaseTest() override { KxCoreServices::Get().SetSetting(m_saveView, 44); }

    KxRecordingFeedback feedback;

private:
    int m_saveView;
};
} // namespace

// ---- Life cycle ---------------------------------------------------------------------------------------------

TEST_F(KxCoorBaseTest, ANewDatabaseIsEmptyAndUnset)
{
    // Stands outside the inner block so that it is still recording when the database is destroyed
    // at the block's end; both lines are looked up after that.
    KxRecordingTrace trace;
    {
        KxCoorBase project;
        EXPECT_EQ(project.IsEmpty(), 1);
        // The unset date is a huge negative number, so it is compared against a bound and not for
        // equality.
        EXPECT_LE(project.GetTime(), -9e19) << "date not set";
        EXPECT_EQ(project.GetAirTemperature(), 1e100);
        EXPECT_EQ(project.GetConcTemperature(), 1e100);
        EXPECT_EQ(project.GetNotify(), 1);
        EXPECT_EQ(project.GetPointCount(), 0);
        EXPECT_EQ(project.GetLineCount(), 0);
        // Filled with a value the call would not produce, so an array that was left alone can be
        // told from one that was written.
        double zoom[4] = {7, 7, 7, 7};
        EXPECT_EQ(project.GetInitZoom(zoom, nullptr), 0);
        EXPECT_EQ(zoom[0], 7.0) << "outputs left alone";
        QString list;
        unsigned bits = 0;
        EXPECT_EQ(project.WasModified(list, &bits), 0);
        EXPECT_EQ(bits, 0u);
    }
    EXPECT_TRUE(trace.Lines().contains(QStringLiteral("CoorBase.Constructor")));
    EXPECT_TRUE(trace.Lines().contains(QStringLiteral("CoorBase.Destructor")));
}

TEST_F(KxCoorBaseTest, DeleteContentsFreesPointsLinesAndPartsButKeepsTheUndoMemory)
{
    KxCoorBase project;
    kxcoortest::BuildSmallProject(project);
    // Both parts count into the same variable, so 2 means that each of them was destroyed once.
    int destroyed = 0;
    project.SetFacade(KxCoorFacadeKind::Dtm, std::make_unique<KxFakeFacade>(0, 0, &destroyed));
    project.SetFacade(KxCoorFacadeKind::User, std::make_unique<KxFakeFacade>(0, 1, &destroyed));
    project.ActivatePoint(std::int64_t{0});
    // Remembered to compare addresses later: emptying the database has to keep this very object
    // and clear only its steps.
    KxCoorUndo* undo = project.GetUndo();
    project.SetModifiedL(1);

    project.DeleteContents();

    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(project.GetFacade(KxCoorFacadeKind::Dtm), nullptr);
    unsigned kind = 0;
    // -1 says that no item is active; the point activated above must not stay active once its
    // store is gone.
    EXPECT_EQ(project.GetActiveItem(&kind), -1);
    EXPECT_EQ(project.GetLineCount(), 0);
    EXPECT_EQ(project.GetPointIndex(QStringLiteral("1")), -1) << "the point store is gone";
    EXPECT_EQ(project.GetUndo(), undo) << "the undo memory itself stays";
    EXPECT_EQ(project.CanUndo(), 0);

    // Filling it a second time shows that the point store is set up again on demand, with 7 points
    // and 2 lines and nothing left from the first filling.
    kxcoortest::BuildSmallProject(project);
    EXPECT_EQ(project.GetPointCount(), 7) << "the database can be filled again";
    EXPECT_EQ(project.GetLineCount(), 2);
}

// ---- Names ----------------------------------------------------------------------------------------------------

TEST_F(KxCoorBaseTest, NamesComeFromTheDocument)
{
    KxCoorBase project;
    EXPECT_EQ(project.GetName(1), QString()) << "a standalone database has no name";
    // Without a document the name has nowhere to go, and the call passes without effect.
    project.SetName(QStringLiteral("X"), 0, 0);
    EXPECT_EQ(project.GetNameAlias(), QString());

    KxFakeCoorDoc doc;
    KxCoorBase documented;
    // The document is passed as a plain pointer and stays the test's. It is declared before the
    // database and so is destroyed after it.
    documented.SetDoc(&doc);
    doc.title = QStringLiteral("Neu.KX");
    EXPECT_EQ(documented.GetName(1), "Neu.KX") << "a new project: the title";
    doc.path = QStringLiteral("/data/proj/Halle.KX");
    doc.title = QStringLiteral("/data/proj/Halle.KX");
    EXPECT_EQ(documented.GetName(1), "/data/proj/Halle.KX");
    // The argument 1 gives the name with its folder, 0 only the part after the last slash.
    EXPECT_EQ(documented.GetName(0), "Halle.KX");
    EXPECT_EQ(documented.ProposeFileName(QStringLiteral("given")), "given");
}

TEST_F(KxCoorBaseTest, OnlyTheFirstUnforcedSetNameCounts)
{
    KxFakeCoorDoc doc;
    KxCoorBase project;
    project.SetDoc(&doc);
    // The extension is cut from the last part only: "/data/v1.2/Halle.KX" becomes
    // "/data/v1.2/Halle", with the dot in the folder kept. The 3 is passed on to the document's
    // SetTitle.
    project.SetNameExt(QStringLiteral("/data/v1.2/Halle.KX"), 0, 3);
    project.SetName(QStringLiteral("ignored"), 0, 0);
    // The first argument after the text forces the name, so it gets through although a name was
    // set before; the unforced call above leaves no entry in the log.
    project.SetName(QStringLiteral("forced"), 1, 5);
    EXPECT_EQ(doc.titles, QStringList({QStringLiteral("/data/v1.2/Halle#3"), QStringLiteral("forced#5")}));
    project.SetNameExt(QStringLiteral("/data/v1.2/README"), 1, 0);
    EXPECT_EQ(doc.title, "/data/v1.2/README") << "a dot in a folder name is no extension";

    KxFakeCoorDoc opened;
    // A document with a path counts as named from the start, so here even the first unforced call
    // changes nothing.
    opened.path = QStringLiteral("/data/proj/Musterhausen.M");
    opened.title = QStringLiteral("Musterhausen");
    KxCoorBase named;
    named.SetDoc(&opened);
    named.SetNameExt(QStringLiteral("/tmp/gelaende.dxf"), 0, 1);
    EXPECT_EQ(opened.title, "Musterhausen") << "a project opened from its file keeps its name";
    EXPECT_TRUE(opened.titles.isEmpty());
}

TEST_F(KxCoorBaseTest, ATitleEqualToTheProjectNameIsNotStored)
{
    KxFakeCoorDoc doc;
    doc.title = QStringLiteral("Halle.KX");
    KxCoorBase project;
    project.SetDoc(&doc);
    project.SetNameAlias(QStringLiteral("Neubau Halle"));
    EXPECT_EQ(project.GetNameAlias(), "Neubau Halle");
    // An alias equal to the document's title replaces "Neubau Halle", and reading it gives the
    // title's text.
    project.SetNameAlias(QStringLiteral("Halle.KX"));
    EXPECT_EQ(project.GetNameAlias(), "Halle.KX");
    project.SetNameAlias(QStringLiteral("halle.kx"));
    EXPECT_EQ(project.GetNameAlias(), "halle.kx") << "compared case-sensitively";
}

// ---- Modified state -----------------------------------------------------------------------------------------

TEST_F(KxCoorBaseTest, WasModifiedListsEachChangedPartWithItsBit)
{
    struct Case
    {
        KxCoorFacadeKind kind;
        // The bits double from part to part. Points and lines use 1, the background image 128 and
        // the project parameters 256, as the tests below show.
        unsigned bit;
        const char* line;
    };
    const Case cases[] = {
        {KxCoorFacadeKind::Dtm, 2, "- DGM\n"},
        {KxCoorFacadeKind::Net, 4, "- Netz\n"},
        {KxCoorFacadeKind::Geo, 8, "- Beobachtungen (polar,GNSS)\n"},
        {KxCoorFacadeKind::Axes, 16, "- Achsen\n"},
        {KxCoorFacadeKind::Profiles, 32, "- Profile\n"},
        {KxCoorFacadeKind::Objects3D, 64, "- 3D-Objekte\n"},
    };
    for (const Case& c : cases) {
        KxCoorBase project;
        project.SetFacade(c.kind, std::make_unique<KxFakeFacade>(1, 0, nullptr));
        // The two outputs behave differently: the old text is replaced, while the bits are added
        // to what is there, so 0x1000 becomes 0x1002 for the first row. A caller that wants only
        // the current state has to clear the bits first.
        QString list = QStringLiteral("old text");
        unsigned bits = 0x1000;
        EXPECT_EQ(project.WasModified(list, &bits), 1);
        EXPECT_EQ(list, QString::fromUtf8(c.line));
        EXPECT_EQ(bits, 0x1000u | c.bit) << "bits are only or-ed in";
    }
}

TEST_F(KxCoorBaseTest, WasModifiedPutsThePartsInTheirOrder)
{
    KxCoorBase project;
    // The parts are set in another order than the one expected in the list, and the terrain model
    // is present but unchanged, so it must not appear.
    project.SetFacade(KxCoorFacadeKind::Objects3D, std::make_unique<KxFakeFacade>(1, 0, nullptr));
    project.SetFacade(KxCoorFacadeKind::Dtm, std::make_unique<KxFakeFacade>(0, 0, nullptr));
    project.SetFacade(KxCoorFacadeKind::Net, std::make_unique<KxFakeFacade>(1, 0, nullptr));
    project.SetModifiedL(1);
    // Brings in the line of the background image with its bit 128. Other tests use the same call
    // simply to make a project count as changed.
    project.PrepareSaveAs();
    QString list;
    unsigned bits = 0;
    EXPECT_EQ(project.WasModified(list, &bits), 1);
    EXPECT_EQ(list, QStringLiteral("- Punkte / Linien\n- Netz\n- 3D-Objekte\n- Hintergrundbild\n"));
    EXPECT_EQ(bits, 1u | 4u | 64u | 128u);

    project.SetModifiedL(0);
    // Cleared by hand, because the call only adds bits and the 1 from before would otherwise
    // remain.
    bits = 0;
    project.WasModified(list, &bits);
    EXPECT_EQ(bits & 1u, 0u) << "saved points and lines are no change";
}

TEST_F(KxCoorBaseTest, ProjectParametersCountOnlyUnderSaveView)
{
    KxParamsProject project;
    // A new project has no parameters stored, so any text counts as different from the stored one.
    project.params = QStringLiteral("ZOOM=1|");
    QString list;
    unsigned bits = 0;
    EXPECT_EQ(project.WasModified(list, &bits), 0) << "SAVEVIEW off";
    // From here the same difference is reported; the fixture resets the setting afterwards.
    KxCoreServices::Get().SetSetting(1, 44);
    EXPECT_EQ(project.WasModified(list, &bits), 1);
    EXPECT_EQ(bits, 256u);
    EXPECT_EQ(list, QStringLiteral("- Projektparameter (Zoom, Ansichtsebenen, Projektion, usw.)\n"));
    project.params.clear();
    EXPECT_EQ(project.WasModified(list, &bits), 0) << "the same text as last stored";
}

TEST_F(KxCoorBaseTest, SaveModifiedOfAnUnchangedProjectAsksNothing)
{
    KxSavingProject project;
    // The result 1 means that closing may go on, here without a question or a save.
    EXPECT_EQ(project.SaveModified(feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_TRUE(project.saves.isEmpty());
}

TEST_F(KxCoorBaseTest, SaveModifiedAnswers)
{
    struct Case
    {
        const char* label;
        std::int64_t answer;
        int saveResult;
        // 1 lets the project close, 0 keeps it open.
        int expected;
        int saves;
    };
    // Only a save that worked or an explicit "Nein" lets the project close. A failed save returns
    // 0, so the changes are not dropped, and a box closed without an answer (2) counts like
    // "Abbrechen" (-3).
    const Case cases[] = {
        {"Ja saves", 1, 1, 1, 1},
        {"Ja and the save fails", 1, 0, 0, 1},
        {"Nein closes without saving", -2, 1, 1, 0},
        {"Abbrechen", -3, 1, 0, 0},
        {"box closed", 2, 1, 0, 0},
    };
    for (const Case& c : cases) {
        KxFakeCoorDoc doc;
        // The extension is in small letters on purpose: the save below is expected to go to
        // "Halle.KX".
        doc.path = QStringLiteral("/data/proj/Halle.kx");
        KxSavingProject project;
        project.SetDoc(&doc);
        project.saveResult = c.saveResult;
        project.PrepareSaveAs();
        KxRecordingFeedback answers;
        answers.AnswerNext(c.answer);
        EXPECT_EQ(project.SaveModified(answers), c.expected) << c.label;
        EXPECT_EQ(project.saves.size(), c.saves) << c.label;
        if (c.saves) {
            EXPECT_EQ(project.saves[0], "/data/proj/Halle.KX##10") << c.label;
        }
    }
}

TEST_F(KxCoorBaseTest, SaveModifiedQuestionNamesTheChangesAndTheFile)
{
    KxFakeCoorDoc doc;
    doc.path = QStringLiteral("/data/Halle.KX");
    KxSavingProject project;
    project.SetDoc(&doc);
    project.SetFacade(KxCoorFacadeKind::Dtm, std::make_unique<KxFakeFacade>(1, 0, nullptr));
    // The answer has to be queued before the call that asks; -2 is "Nein", so nothing is saved and
    // only the question is looked at.
    feedback.AnswerNext(-2);
    project.SaveModified(feedback);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& asked = feedback.Questions()[0].question;
    EXPECT_EQ(asked.module, "CoorBase");
    EXPECT_EQ(asked.helpId, 11350u);
    EXPECT_EQ(asked.picture, 1100u);
    EXPECT_EQ(asked.flags, 1u);
    // The list of changes stands between the fixed sentences, the file's path follows, and the
    // button texts come after the "|" signs.
    EXPECT_EQ(asked.Formatted(),
              QString::fromUtf8("Die folgenden Projektdaten wurden geändert oder neu erstellt:\n\n- DGM\n\n"
                                "Möchten Sie die geänderten Projektdaten auf Datei /data/Halle.KX speichern?"
                                "|&Ja|&Nein|&Abbrechen"));
}

TEST_F(KxCoorBaseTest, SaveModifiedOfANewProjectAsksForTheFile)
{
    KxFakeCoorDoc doc;
    doc.title = QStringLiteral("Neu");
    KxSavingProject project;
    project.SetDoc(&doc);
    project.PrepareSaveAs();

    // Two steps are needed for a project without a file: "Ja" to the question, then a file from
    // the dialog. savePath is still empty, so the dialog counts as cancelled, and the result is 0
    // without a save.
    feedback.AnswerNext(1);
    EXPECT_EQ(project.SaveModified(feedback), 0) << "file dialog cancelled";
    EXPECT_TRUE(project.saves.isEmpty());
    ASSERT_EQ(doc.asked.size(), 1);
    // The document's title is proposed as the file name, and the dialog gets the same help number
    // as the question.
    EXPECT_EQ(doc.asked[0], "ORTELA-Projekt (*.KX)|*.KX|Alle Dateien (*.*)|*.*||#Neu#11350");
    EXPECT_TRUE(feedback.Questions()[0].question.Formatted().contains(
        QString::fromUtf8("\nMöchten Sie die geänderten Projektdaten speichern?|&Ja")));

    // The cancelled attempt left the project changed, so it asks again. An answer is used up by
    // one question and has to be queued anew.
    doc.savePath = QStringLiteral("/data/Neu.KX");
    feedback.AnswerNext(1);
    EXPECT_EQ(project.SaveModified(feedback), 1);
    EXPECT_EQ(project.saves, QStringList({QStringLiteral("/data/Neu.KX##10")}));
}

// ---- Precision ------------------------------------------------------------------------------------------------

TEST_F(KxCoorBaseTest, PrecisionCheckOfHighPrecision)
{
    struct Case
    {
        const char* label;
        double x, y, z;
        int expected;
    };
    // The limits are those named in the message of the next test. The lowest height -9999 itself
    // still passes and -9999.001 does not; 99999.5 is above the upper limit 99999. Each failing
    // row breaks one limit only, so a failure points to its coordinate.
    const Case cases[] = {
        {"inside", 999000.0, -99000.0, 99999.0, 1},
        {"lowest height", 500.0, 500.0, -9999.0, 1},
        {"height just below", 500.0, 500.0, -9999.001, 0},
        {"height above", 500.0, 500.0, 99999.5, 0},
        {"east too large", 1000001.0, 500.0, 0.0, 0},
        {"north too small", 500.0, -100001.0, 0.0, 0},
    };
    for (const Case& c : cases) {
        KxSavingProject project;
        kxcoortest::AddPoints(project, {{QStringLiteral("1"), c.x, c.y, c.z, 7, QString(), QString()}});
        QString message;
        EXPECT_EQ(project.CheckPrecision(1, &message), c.expected) << c.label;
        // The text is filled exactly when the check fails, so an empty message and the result 1 go
        // together.
        EXPECT_EQ(message.isEmpty(), c.expected == 1) << c.label;
        EXPECT_EQ(project.CheckPrecision(0, &message), 1) << c.label << ": standard precision is never checked";
    }
}

TEST_F(KxCoorBaseTest, PrecisionMessageAndTheSkipAfterANamedSave)
{
    KxSavingProject project;
    kxcoortest::AddPoints(project, {{QStringLiteral("1"), 5e6, 5e6, 0.0, 7, QString(), QString()}});
    // The overload without a precision argument takes the project's own setting, so it has to be
    // switched to high precision first; standard precision would pass.
    project.SetPrecision(1);
    QString message;
    EXPECT_EQ(project.CheckPrecision(&message), 0);
    // Only the beginning is compared; whatever follows the recommended ranges is left open.
    EXPECT_TRUE(message.startsWith(QString::fromUtf8(
        "Die Koordinaten des Projekts sind für die eingestellte Genauigkeit zu groß. Empfohlen sind\n\n"
        "Rechtswerte -99999 ... 999999\nHochwerte -99999 ... 999999\nHöhen -9999 ... 99999\n\n")));
    EXPECT_EQ(project.CheckPrecision(nullptr), 0);
    // The coordinates are the same as in the two refused checks above, so the flag alone turns the
    // result to 1.
    project.SetNamedSave();
    EXPECT_EQ(project.CheckPrecision(&message), 1);
}

TEST_F(KxCoorBaseTest, PrecisionOfAnEmptyProjectPasses)
{
    KxCoorBase project;
    // Without points there is no coordinate to exceed a limit, and no message text is needed.
    EXPECT_EQ(project.CheckPrecision(1, nullptr), 1);
}

// ---- View state and the active item -------------------------------------------------------------------------------

TEST_F(KxCoorBaseTest, ZoomAndAttributeParametersRoundTrip)
{
    KxCoorBase project;
    const double zoom[4] = {1.5, 2.5, 0.25, 0.5};
    project.SetZoomState(zoom, QPoint(3, 4), 1);
    double out[4] = {};
    QPoint scroll;
    EXPECT_EQ(project.GetInitZoom(out, &scroll), 1);
    EXPECT_EQ(out[3], 0.5);
    EXPECT_EQ(scroll, QPoint(3, 4));

    const int maxAtt = KxCoreServices::Get().GetSetting(KxCoreServices::kMaxAtt);
    // Gives fewer entries than there are attributes. The result is filled up to the maximum with
    // "shown", so the first two come back false and the third true.
    std::vector<bool> show(2, false);
    project.SetAttrParameters(show, 3, 0);
    std::vector<bool> back;
    int form = 0;
    // Starts at 1 so that the 0 expected below must have been written by the call.
    int gaps = 1;
    project.GetAttrParameters(back, &form, &gaps);
    // Fatal on a wrong size, because the entries are then read by index.
    ASSERT_EQ(back.size(), static_cast<std::size_t>(maxAtt));
    EXPECT_FALSE(back[0]);
    EXPECT_FALSE(back[1]);
    EXPECT_TRUE(back[2]) << "entries not given stay shown";
    EXPECT_EQ(form, 3);
    EXPECT_EQ(gaps, 0);
}

TEST_F(KxCoorBaseTest, ActiveTextDescribesTheActiveItem)
{
    KxCoorBase project;
    kxcoortest::BuildSmallProject(project);
    EXPECT_EQ(project.GetActiveText(), QString());

    // The height is shown with one decimal fewer than the setting says, so the expected text is
    // built from the setting: with 3 decimals set, 103 reads "103.00".
    const int decimals = KxCoreServices::Get().GetDecimals(1) - 1;
    project.ActivatePoint(project.GetPointIndex(QStringLiteral("4")));
    EXPECT_EQ(project.GetActiveText(), QStringLiteral("Punkt: 4 / ") + QString::number(103.0, 'f', decimals) +
                                           QStringLiteral(" / GEB"));
    project.ActivatePoint(project.GetPointIndex(QStringLiteral("A7")));
    EXPECT_EQ(project.GetActiveText(), QStringLiteral("Punkt: A7 / - /")) << "no height: a dash, empty code";
    // The index counts from 0, so 1 is the second line of the small project, L2.
    project.ActivateLine(project.GetLine(1));
    EXPECT_EQ(project.GetActiveText(), QStringLiteral("Linie: L2 / ZAUN"));
    project.SetFacade(KxCoorFacadeKind::Axes, std::make_unique<KxFakeFacade>(0, 0, nullptr, QStringLiteral("A-")));
    // Kind 3 leads to the axes part, which is asked for the text of item 5 and answers "A-5"; the
    // database puts "Achse: " in front.
    project.ActivateItem(3u, std::int64_t{5});
    EXPECT_EQ(project.GetActiveText(), QStringLiteral("Achse: A-5"));
}

TEST_F(KxCoorBaseTest, RefreshViewReachesTheDocumentOnly)
{
    KxCoorBase standalone;
    // Without a document the call has to pass quietly. Its 4 differs from the 6 used below, so the
    // two cannot be mixed up in the list of hints.
    standalone.RefreshView(4);
    KxFakeCoorDoc doc;
    KxCoorBase project;
    project.SetDoc(&doc);
    project.RefreshView(6);
    EXPECT_EQ(doc.hints, QList<long>({6}));
}

TEST_F(KxCoorBaseTest, IsEmptyLooksAtPointsAndDataParts)
{
    KxCoorBase project;
    project.GetPointArray();
    // This part says that it holds data and still does not make the project non-empty, while the
    // observations part set further down does, with the same answer.
    project.SetFacade(KxCoorFacadeKind::User, std::make_unique<KxFakeFacade>(0, 0, nullptr));
    project.SetFacade(KxCoorFacadeKind::Dtm, std::make_unique<KxFakeFacade>(0, 1, nullptr));
    EXPECT_EQ(project.IsEmpty(), 1) << "an empty store, an empty terrain model; the user extension holds no data";
    project.SetFacade(KxCoorFacadeKind::Geo, std::make_unique<KxFakeFacade>(0, 0, nullptr));
    EXPECT_EQ(project.IsEmpty(), 0);
    KxCoorBase withPoints;
    kxcoortest::AddPoints(withPoints, {{QStringLiteral("1"), 0.0, 0.0, 0.0, 3, QString(), QString()}});
    EXPECT_EQ(withPoints.IsEmpty(), 0);
}
