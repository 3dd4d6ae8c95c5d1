// Drawing hand-over archives: opening a ".MFZ" through the load-archive dialog (plan files beside the archive,
// entries leaving the folder refused before anything is written), the data collections of an archive taken over
// after OK, and packing the images, world files and the report of a hand-over.

#include "document/KxDrawArchivePack.h"

#include "KxDrawSheetTestSupport.h"
#include "KxProjectTestSupport.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxWorldFile.h"
#include "coorfiles/ui/KxLoadArchiveDialog.h"
#include "document/KxDrawDoc.h"
#include "document/KxDrawDocOpenTexts.h"
#include "document/ui/KxPlanDocument.h"
#include "files/KxZip.h"
#include "files/ui/KxFileDialog.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbols.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
using kxw::test::UiProbe;

const double kDrawArchiveParams[8] = {0.0, 0.0, 0.2, 0.0, 0.0, 0.2, 42.0, 29.7};

// A file that cannot be opened gives "<missing>" and not an empty array, so a comparison can tell
// a missing file from an empty one.
QByteArray DrawArchiveRead(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Creates the folders on the way and replaces an existing file. A failed ASSERT leaves only this
// helper, and the calling test goes on.
void DrawArchiveWrite(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QStringList DrawArchiveEntries(const QString& folder)
{
    // Hidden entries and folders are listed too, so a temporary folder left behind would show in
    // the comparisons.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

/// The names in an archive, in archive order.
QStringList DrawArchiveItems(const QString& archive)
{
    KxZip zip(archive);
    std::vector<KxZipInfo> items;
    // ASSERT needs a function without a return value, so a failure is only noted here and an empty
    // or partial list goes back to the caller.
    EXPECT_EQ(zip.GetRoot(items), 1) << archive.toStdString();
    QStringList names;
    for (const KxZipInfo& item : items)
        names << item.m_Name;
    return names;
}

/// Records the list fields of the report templates, one line per output: "<template>: $A=a; $B=b; ".
class KxDrawArchiveReports : public KxProjectTestReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        // Starts a new line. Whatever was collected for the template before it is dropped unless
        // OutputList has stored it.
        current = name + QStringLiteral(":");
        return 1;
    }
    void SetListValue(const QString& name, const QString& text) override
    {
        // Values are appended in the order they are set, and a name may come up again: several
        // $IMGNAME fields in one line stand for several images.
        current += QStringLiteral(" %1=%2;").arg(name, text);
    }
    int OutputList(int) override
    {
        lists << current;
        return 1;
    }
    QString current;
    QStringList lists;
};

class KxDrawArchiveApp : public KxProjectTestApp
{
public:
    // The cast holds because CreateReports below makes this very type.
    KxDrawArchiveReports& Lists() { return *static_cast<KxDrawArchiveReports*>(GetReports(1)); }

protected:
    std::unique_ptr<KxReports> CreateReports() override { return std::make_unique<KxDrawArchiveReports>(); }
};

class KxDrawArchiveTest : public ::testing::Test
{
protected:
    // Prepares a main window, the data folders and two folders: "pack" for what goes into an
    // archive and "ziel" for the archive and what comes out of it.
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // Read before the installation, so that TearDown returns to the folder the test program
        // was in.
        previousFolder = QDir::currentPath();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        QDir().mkpath(Path("pack"));
        QDir().mkpath(Path("ziel"));
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        // TearDown runs before the members are destroyed, and the window goes before the
        // application, so the pointer is cleared while both exist.
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }
    QString Path(const char* name) const { return QDir(temp.path()).filePath(QString::fromUtf8(name)); }

    /// A sheet "P<n>" with a line.
    static KxDrawSheet* AddSheet(KxDrawDoc& doc, int n)
    {
        KxDrawSheet* sheet = doc.StartSheet(kDrawArchiveParams, 0, kSheetSitePlan, QStringLiteral("P%1").arg(n), -1);
        // The sheet's number moves the line, so no two sheets are alike: n = 2 gives 1.0, 3.0 to
        // 5.0, 3.0.
        sheet->AddToLine(1.0, 1.0 + n, 0);
        sheet->AddToLine(5.0, 1.0 + n, 1);
        doc.EndSheet();
        return sheet;
    }
    /// A drawing file of `count` sheets, written by another document.
    void WriteDrawing(const QString& path, int count)
    {
        // A document of its own, so that the sheets reach the document under test only through the
        // file. The sheet pointers are used up before it goes out of scope.
        KxPlanDocument other;
        std::vector<KxDrawSheet*> sheets;
        for (int i = 0; i < count; ++i)
            sheets.push_back(AddSheet(other, i + 1));
        ASSERT_EQ(other.SaveMetaFile(path, 4, &sheets, 0, 0, 0, 0, KxFeedback::Default()), 1);
    }
    /// Packs the files of folder "pack" named into the archive.
    QString Pack(const char* archive, const QStringList& names)
    {
        std::vector<QString> files;
        for (const QString& name : names)
            files.push_back(QDir(Path("pack")).filePath(name));
        // Pack receives full paths together with the folder they lie in, and the entries end up as
        // bare names such as "GABE.M".
        KxZip zip(Path(archive));
        EXPECT_EQ(zip.Pack(Path("pack"), files, 5), 1);
        return Path(archive);
    }

    // Declared before the application and so destroyed after it: the folder is still there while
    // the application shuts down.
    QTemporaryDir temp;
    QString previousFolder;
    KxDrawArchiveApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
};
} // namespace

// ---- Opening an archive --------------------------------------------------------------------------------------

TEST_F(KxDrawArchiveTest, ADrawingArchiveWithItsProjectOpensThroughTheDialogBesideTheArchive)
{
    WriteDrawing(Path("pack/GABE.M"), 2);
    CopyProjectA(Path("pack"));
    const QString archive = Pack("ziel/GABE.MFZ", {"GABE.M", "a.KX", "a.L"});
    // An older file in the target folder, to bring about both the mark in the list and the
    // question about overwriting.
    DrawArchiveWrite(Path("ziel/a.L"), "old points");

    KxPlanDocument doc;
    modal.onModal(KxLoadArchiveDialog::kTemplateId, [this](UiProbe& ui) {
        auto& dialog = *dynamic_cast<KxLoadArchiveDialog*>(ui.dialog());
        EXPECT_EQ(dialog.GetWindowText(), QString::fromUtf8("Pläne von Archiv laden"));
        EXPECT_EQ(ui.text(KxLoadArchiveDialog::kTargetLabel), QStringLiteral("Extrahiere Plandateien nach"));
        EXPECT_EQ(ui.text(KxLoadArchiveDialog::kTargetEdit), Path("ziel"));
        KxListCtrl& files = *dialog.GetFileList();
        ASSERT_EQ(files.GetItemCount(), 3);
        // The second column marks files that already exist in the target folder. Only a.L was put
        // there beforehand, so only its row has the "x".
        const char* const rows[][2] = {{"GABE.M", ""}, {"a.KX", ""}, {"a.L", "x"}};
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(files.GetItemText(row, 0), QString::fromUtf8(rows[row][0])) << row;
            EXPECT_EQ(files.GetItemText(row, 1), QString::fromUtf8(rows[row][1])) << row;
            EXPECT_EQ(files.GetCheck(row), 1) << row;
        }
        ui.click(IDOK);
    });
    modal.onBoxContaining(QStringLiteral("\n\na.L\n"), 1); // overwrite the old points
    app.feedback.AnswerNext(-2);                           // keep the archive
    ASSERT_EQ(doc.OnOpenDocument(archive), 1);
    ASSERT_EQ(app.feedback.Questions().size(), 1);
    // The single question is about deleting the archive. The answer to it queued above is why
    // GABE.MFZ is still in the listing below.
    EXPECT_EQ(app.feedback.Questions().first().question.textId, kxdrawopen::kDeleteArchive);
    EXPECT_EQ(doc.GetSheetCount(), 2);
    EXPECT_EQ(doc.GetSheetName(0), QStringLiteral("P1"));
    EXPECT_EQ(doc.GetDrawingFileName(), Path("ziel/GABE"));
    EXPECT_EQ(DrawArchiveEntries(Path("ziel")), (QStringList{"GABE.M", "GABE.MFZ", "a.KX", "a.L"}))
        << "the plan files beside the archive, no temporary folder left";
    // The contents must equal the packed file; "old points" would mean that the file was kept
    // although overwriting had been confirmed.
    EXPECT_EQ(DrawArchiveRead(Path("ziel/a.L")), DrawArchiveRead(Path("pack/a.L")));

    KxCoorBase project;
    EXPECT_EQ(project.LoadDatabase(Path("ziel/a.KX"), 0, feedback), 1) << "the project came along whole";
}

TEST_F(KxDrawArchiveTest, AnArchiveWhoseEntriesLeaveTheFolderIsRefusedWithNothingWritten)
{
    // Any message box is answered, so the refusal can report itself without stopping the test. No
    // script is queued for the archive dialog, which must not open.
    modal.onAnyBox(1);
    for (const char* fixture : {"slip_parent.kxz", "slip_absolute.kxz", "slip_drive.kxz", "slip_link.kxz"}) {
        const QString archive = Path("ziel/GABE.MFZ");
        // QFile::copy does not overwrite, and each round uses the same archive name.
        QFile::remove(archive);
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("coorbase/") + QString::fromUtf8(fixture)), archive));
        // An existing file next to the archive, whose old contents show that nothing was replaced.
        DrawArchiveWrite(Path("ziel/GABE.M"), "alt");
        // The folder above the target is recorded as well, because an entry that climbs one level
        // would land there.
        const QStringList before = DrawArchiveEntries(temp.path());

        KxPlanDocument doc;
        EXPECT_EQ(doc.OnOpenDocument(archive), 0) << fixture;
        EXPECT_EQ(doc.GetSheetCount(), 0) << fixture;
        EXPECT_EQ(DrawArchiveEntries(Path("ziel")), (QStringList{"GABE.M", "GABE.MFZ"})) << fixture;
        EXPECT_EQ(DrawArchiveRead(Path("ziel/GABE.M")), "alt") << fixture;
        EXPECT_EQ(DrawArchiveEntries(temp.path()), before) << fixture;
        // The absolute entry points outside the temporary folder, where the listings cannot see
        // it, so its path is checked directly.
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/kx-slip-absolute/proj.L"))) << fixture;
    }
    EXPECT_TRUE(modal.dialogs().isEmpty()) << "a refused archive shows no dialog";
}

TEST_F(KxDrawArchiveTest, ACancelledArchiveEndsALoadOfSeveralFilesAndKeepsWhatWasLoadedBeforeIt)
{
    WriteDrawing(Path("ziel/A.M"), 2);
    WriteDrawing(Path("ziel/B.M"), 1);
    WriteDrawing(Path("pack/GABE.M"), 3);
    const QString archive = Pack("ziel/GABE.MFZ", {"GABE.M"});
    const QStringList chosen{Path("ziel/A.M"), archive, Path("ziel/B.M")};
    // Queues one script for the file dialog. A script serves one dialog, so this is called again
    // before each load.
    auto choose = [&]() {
        modal.onModal(KxFileDialog::kTemplateId, [chosen](UiProbe& ui) {
            auto* dialog = dynamic_cast<KxFileDialog*>(ui.dialog());
            ASSERT_NE(dialog, nullptr);
            // Several files are passed as one string, with a zero character after each path, the
            // last one included. The count on the next line has to match the number of paths.
            dialog->m_Selection = chosen.join(QChar(0)) + QChar(0);
            dialog->m_nSelected = 3;
            dialog->EndDialog(IDOK);
        });
    };

    KxPlanDocument doc;
    choose();
    modal.onModal(KxLoadArchiveDialog::kTemplateId, [](UiProbe& ui) { ui.click(IDCANCEL); });
    // The files are taken in the order chosen: A.M brings two sheets, cancelling the archive ends
    // the load with 0, and B.M is not reached.
    EXPECT_EQ(doc.LoadDrawings(), 0);
    EXPECT_EQ(doc.GetSheetCount(), 2) << "the file before the archive stays loaded, the one after it is not";
    EXPECT_EQ(DrawArchiveEntries(Path("ziel")), (QStringList{"A.M", "B.M", "GABE.MFZ"})) << "nothing unpacked";

    choose();
    modal.onModal(KxLoadArchiveDialog::kTemplateId, [](UiProbe& ui) { ui.click(IDOK); });
    app.feedback.AnswerNext(-2); // keep the archive
    EXPECT_EQ(doc.LoadDrawings(), 1);
    // The first 2 are left from the cancelled load. The second load adds 2 from A.M, 3 from the
    // archive and 1 from B.M, which makes 8.
    EXPECT_EQ(doc.GetSheetCount(), 2 + 2 + 3 + 1);
    // Positions count from 0, so the two older sheets hold 0 and 1.
    EXPECT_EQ(doc.GetSheetIndex(), 2) << "the first sheet of this load";
    EXPECT_EQ(doc.GetDrawingFileName(), Path("ziel/A.M"));
}

// ---- Data collections taken over ---------------------------------------------------------------------------------

TEST_F(KxDrawArchiveTest, CollectionsTakenOverAfterOkBecomeTheApplicationsAndTheDrawingUsesThem)
{
    KxCoreServices& core = KxCoreServices::Get();
    // Kept to compare with the new tables and to look into the old one at the end, which works
    // because the replaced table stays alive.
    KxSymbols* oldSymbols = core.GetSymbols();
    KxPatterns* oldPatterns = core.GetPatterns();
    const QString symbolFile = oldSymbols->GetFileName(3);
    const QString patternFile = oldPatterns->GetFileName(3);
    ASSERT_FALSE(symbolFile.isEmpty());
    // The file must not exist yet: the ticked box in the dialog and the contents read later both
    // depend on it.
    ASSERT_FALSE(QFileInfo::exists(symbolFile));
    // The entry bears the collection's own file name, so that unpacking can put it where the
    // symbol table has its file.
    DrawArchiveWrite(Path("pack/") + QFileInfo(symbolFile).fileName(), "[Archivkreuz]\r\np 0 0 0\r\np 1 1 1\r\n");
    DrawArchiveWrite(Path("pack/") + QFileInfo(patternFile).fileName(), "[Archivmuster]\r\n45, 0,0, 0,1\r\n");
    WriteDrawing(Path("pack/GABE.M"), 1);
    const QString archive =
        Pack("ziel/GABE.MFZ", {"GABE.M", QFileInfo(symbolFile).fileName(), QFileInfo(patternFile).fileName()});

    // A plan with an undo step: taking over drawing resources asks first.
    KxPlanDocument doc;
    KxDrawSheet* sheet = AddSheet(doc, 1);
    // Undo is set up before the edit, so that the replacement below is recorded as a step.
    sheet->GetUndo(1);
    sheet->EditReplace(sheet->GetLastElement(), nullptr, kxsheettest::Symbol(9.0), 1);
    // Without a step there would be no question, and the two answers queued below would be left
    // unused.
    ASSERT_GT(doc.GetSheetsCanUndo(), 0);

    modal.onModal(KxLoadArchiveDialog::kTemplateId, [](UiProbe& ui) {
        auto& dialog = *dynamic_cast<KxLoadArchiveDialog*>(ui.dialog());
        EXPECT_EQ(dialog.GetFileList()->GetItemCount(), 1) << "the collection files are not plan files";
        KxListCtrl& collections = *dialog.GetCollectionList();
        ASSERT_EQ(collections.GetItemCount(), 2);
        EXPECT_TRUE(collections.GetItemText(0, 0).startsWith(QStringLiteral("Symboldefinitionen (")));
        EXPECT_TRUE(collections.GetItemText(1, 0).startsWith(QString::fromUtf8("Flächenmuster (")));
        EXPECT_EQ(collections.GetCheck(0), 1) << "nothing of that collection in the project folder yet";
        EXPECT_TRUE(ui.check(KxLoadArchiveDialog::kDataCheck));
        // The first click meets the first queued answer, -2, and the dialog has to stay open. The
        // second click meets the answer 1 and goes through.
        ui.click(IDOK); // refused: the dialog stays and nothing moved yet
        ASSERT_TRUE(ui.dialog()->IsWindowVisible());
        ui.click(IDOK);
    });
    // The same text is queued twice with different answers, and the scripts are used up in the
    // order they were queued.
    modal.onBoxContaining(QString::fromUtf8("in den Plänen nicht mehr rückgängig"), -2);
    modal.onBoxContaining(QString::fromUtf8("in den Plänen nicht mehr rückgängig"), 1);
    int changed = 0;
    // The plan document is not passed in. It only has to be open for its undo steps to count and
    // for its sheet to be bound to the new symbols.
    ASSERT_EQ(KxCoorBase::UnzipArchive(archive, 0, &changed, feedback), 1);
    ASSERT_EQ(modal.boxes().size(), 2);

    EXPECT_EQ(DrawArchiveRead(symbolFile), "[Archivkreuz]\r\np 0 0 0\r\np 1 1 1\r\n");
    EXPECT_TRUE(QFileInfo::exists(Path("ziel/GABE.M")));
    KxSymbols* symbols = core.GetSymbols();
    KxPatterns* patterns = core.GetPatterns();
    EXPECT_NE(symbols, oldSymbols);
    EXPECT_NE(patterns, oldPatterns);
    EXPECT_NE(symbols->GetDataSet(QStringLiteral("Archivkreuz"), -1), nullptr);
    EXPECT_NE(patterns->GetDataSet(QStringLiteral("Archivmuster"), -1), nullptr);
    EXPECT_EQ(sheet->GetSymbols(), symbols) << "the drawing is bound to the new symbols";
    // The new symbol must be missing from the old table: the collection was read into a new table
    // and not added to the one in use.
    EXPECT_EQ(oldSymbols->GetDataSet(QStringLiteral("Archivkreuz"), -1), nullptr)
        << "the replaced table is kept, untouched";
}

TEST_F(KxDrawArchiveTest, WithoutUndoStepsOrWithoutDataCollectionsNothingIsAsked)
{
    KxCoreServices& core = KxCoreServices::Get();
    const QString patternFile = core.GetPatterns()->GetFileName(3);
    DrawArchiveWrite(Path("pack/") + QFileInfo(patternFile).fileName(), "[Archivmuster]\r\n45, 0,0, 0,1\r\n");
    // An archive may hold a data collection alone, without any drawing.
    const QString archive = Pack("ziel/GABE.MFZ", {QFileInfo(patternFile).fileName()});
    KxPlanDocument doc;
    AddSheet(doc, 1);

    // "&Extrahiere Datensammlungen nach" cleared: the collection stays in the archive.
    KxPatterns* before = core.GetPatterns();
    modal.onModal(KxLoadArchiveDialog::kTemplateId, [](UiProbe& ui) {
        ui.click(KxLoadArchiveDialog::kDataCheck);
        EXPECT_FALSE(ui.enabled(KxLoadArchiveDialog::kCollectionList));
        ui.click(IDOK);
    });
    // The argument for the change flag may be null when the caller has no use for it.
    ASSERT_EQ(KxCoorBase::UnzipArchive(archive, 0, nullptr, feedback), 1);
    EXPECT_FALSE(QFileInfo::exists(patternFile));
    EXPECT_EQ(core.GetPatterns(), before);

    // Taken over without undo steps in the plans: no question.
    modal.onModal(KxLoadArchiveDialog::kTemplateId, [](UiProbe& ui) {
        // The box may come up as the previous run left it, so it is clicked only when it is off; a
        // plain click could switch it off.
        if (!ui.check(KxLoadArchiveDialog::kDataCheck)) ui.click(KxLoadArchiveDialog::kDataCheck);
        ui.click(IDOK);
    });
    ASSERT_EQ(KxCoorBase::UnzipArchive(archive, 0, nullptr, feedback), 1);
    // Covers both runs, since the driver has collected the boxes from the start of the test.
    EXPECT_TRUE(modal.boxes().isEmpty());
    EXPECT_NE(core.GetPatterns()->GetDataSet(QStringLiteral("Archivmuster"), -1), nullptr);
}

// ---- Packing a hand-over ---------------------------------------------------------------------------------------

TEST_F(KxDrawArchiveTest, AHandOverPacksTheDrawingImagesAndWorldFilesAndReportsThem)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    QDir().mkpath(Path("bilder"));
    ASSERT_TRUE(image.save(Path("bilder/karte.png")));
    ASSERT_TRUE(image.save(Path("bilder/weg.png")));
    // Only karte.png gets a world file, so the number of world files in the report differs from
    // the number of images.
    DrawArchiveWrite(Path("bilder/karte.pgw"), "0.1\r\n0\r\n0\r\n-0.1\r\n100\r\n200\r\n");
    KxDrawSheet first(42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("P1"));
    first.Start(kDrawArchiveParams, 0, 1, 1);
    ASSERT_EQ(first.AddImage(1.0, 1.0, 0.5, 0.0, Path("bilder/karte.png"), 0, 0, nullptr, nullptr, nullptr, &feedback),
              1);
    first.Close();
    KxDrawSheet second(42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("P2"));
    second.Start(kDrawArchiveParams, 0, 1, 1);
    ASSERT_EQ(second.AddImage(1.0, 1.0, 0.5, 0.0, Path("bilder/weg.png"), 0, 0, nullptr, nullptr, nullptr, &feedback),
              1);
    // The same picture is used on both sheets, but it must be packed and counted once.
    ASSERT_EQ(second.AddImage(3.0, 1.0, 0.5, 0.0, Path("bilder/karte.png"), 0, 0, nullptr, nullptr, nullptr, &feedback),
              1);
    second.Close();
    // Deleted only after AddImage has accepted it. The sheet still names the image, which makes it
    // the missing one in the report.
    ASSERT_TRUE(QFile::remove(Path("bilder/weg.png"))) << "an image gone since it was loaded";
    const std::vector<KxDrawSheet*> sheets{&first, &second};

    // Type 1 asks through the dialog and takes the images along, type 2 takes them without asking,
    // and type 4 packs the drawing file alone.
    const struct
    {
        int type;
        const char* drawing;
        const char* archive;
        QStringList items;
    } cases[] = {
        {1, "GABE.M", "GABE.MFZ", {"GABE.M", "karte.png", "KARTE.PGW"}},
        {2, "GABE.DXF", "GABE.ZIP", {"GABE.DXF", "karte.png", "KARTE.PGW"}},
        {4, "GABE.DXF", "R12.ZIP", {"GABE.DXF"}},
    };
    for (const auto& c : cases) {
        // Each case gathers its files in a new folder, so nothing from the case before can slip
        // into the archive.
        QTemporaryDir gathering;
        const QString drawing = QDir(gathering.path()).filePath(QString::fromUtf8(c.drawing));
        DrawArchiveWrite(drawing, "drawing");
        // Only type 1 opens the dialog. A script queued for the others would stay unused and be
        // reported in TearDown.
        if (c.type == 1) {
            modal.onModal(10580, [](UiProbe& ui) {
                EXPECT_EQ(ui.dialog()->GetWindowText(), QString::fromUtf8("Pläne speichern zur Weitergabe"));
                // Clicked only if it is on, so that the box ends up cleared whatever its state
                // was.
                if (ui.check(10573)) ui.click(10573);
                ui.click(IDOK);
            });
        }
        KxRecordingFeedback packing;
        const QString archive = Path("ziel/") + QString::fromUtf8(c.archive);
        ASSERT_EQ(KxDrawArchivePack::Create(archive, drawing, gathering.path(), c.type, sheets, KxCoreServices::Get(),
                                            packing),
                  1)
            << c.type;
        // The order of the entries is compared too: the drawing, then the image, then its world
        // file, whose name is packed in capitals.
        EXPECT_EQ(DrawArchiveItems(archive), c.items) << c.type;
    }

    // The report of the drawing archive: two sheets, two images of which one is missing, one world file.
    const QStringList& lists = app.Lists().lists;
    // Fatal, since the next checks index the list directly. The first two lines stem from the
    // first case, which was packed first.
    ASSERT_GE(lists.size(), 2);
    // Three uses of images come down to two: karte.png counts once for both sheets, and weg.png
    // counts although it is gone, with the 1 in brackets for it.
    EXPECT_EQ(lists[0], QStringLiteral("Drawings.SaveForHandover: $DIR=%1/; $NAME=GABE.M; $ARCHIVE=GABE.MFZ; "
                                       "$DRWCOUNT=2; $IMGCOUNT=2 (1 nicht gefunden); $WLDCOUNT=1;")
                            .arg(Path("ziel")));
    // Found files come first with an empty $IMGERR, the missing one last. The world file's whole
    // path is in capitals, folders included, hence toUpper on all of it.
    EXPECT_EQ(lists[1], QStringLiteral("Drawings.SaveForHandover2: $IMGNAME=%1; $IMGERR=; $IMGNAME=%2; $IMGERR=; "
                                       "$IMGNAME=%3; $IMGERR=nicht gefunden;")
                            .arg(Path("bilder/karte.png"), Path("bilder/karte.pgw").toUpper(), Path("bilder/weg.png")));
}

TEST_F(KxDrawArchiveTest, ACancelledHandOverDialogPacksNothing)
{
    QTemporaryDir gathering;
    const QString drawing = QDir(gathering.path()).filePath(QStringLiteral("GABE.M"));
    DrawArchiveWrite(drawing, "drawing");
    modal.onModal(10580, [](UiProbe& ui) { ui.click(IDCANCEL); });
    KxRecordingFeedback packing;
    // The list of sheets may be empty, as the return value 0 comes from the cancelled dialog.
    EXPECT_EQ(KxDrawArchivePack::Create(Path("ziel/GABE.MFZ"), drawing, gathering.path(), 1, {}, KxCoreServices::Get(),
                                        packing),
              0);
    EXPECT_FALSE(QFileInfo::exists(Path("ziel/GABE.MFZ")));
    // No report either, since nothing was handed over.
    EXPECT_TRUE(app.Lists().lists.isEmpty());
}

TEST(KxDrawArchivePackTest, TheWorldFileTakesTheImagesLastLetterAndAW)
{
    QTemporaryDir folder;
    // The image itself is never created; the search goes by its name and looks only for the world
    // file beside it.
    const QString tif = QDir(folder.path()).filePath(QStringLiteral("plan.tif"));
    EXPECT_TRUE(KxWorldFileOf(tif).isEmpty()) << "none there";
    // The extension is built from the first and last letter of the image's own plus a "w": tif
    // gives tfw, and jpg below gives jgw.
    DrawArchiveWrite(QDir(folder.path()).filePath(QStringLiteral("PLAN.TFW")), "w");
    EXPECT_EQ(KxWorldFileOf(tif), QDir(folder.path()).filePath(QStringLiteral("PLAN.TFW")))
        << "found whatever its letter case";
    DrawArchiveWrite(QDir(folder.path()).filePath(QStringLiteral("bild.jgw")), "w");
    EXPECT_EQ(KxWorldFileOf(QDir(folder.path()).filePath(QStringLiteral("bild.jpg"))),
              QDir(folder.path()).filePath(QStringLiteral("bild.jgw")));
    // A name without an extension has no letters to build from and gives an empty result.
    EXPECT_TRUE(KxWorldFileOf(QStringLiteral("x")).isEmpty());
}
