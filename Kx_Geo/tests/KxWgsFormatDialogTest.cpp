// The import dialogs of the receivers' WGS point files, driven offscreen: the target proposed after the source and
// following the coordinate kind, the source shown in a viewer, appending offered only for an existing target, the
// source refused as target (24354), the dialog kept open while the conversion fails and closed without a conversion by
// its close box, the Leica info lines offered by the file, and the whole load from "WGS-Punkte laden" through the
// dialog into the native file, written once.

#include "KxObsListFiles.h"
#include "KxPtCalcTaskProject.h"
#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "editor/ui/KxEditCtrl.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxTextView.h"
#include "gps/KxWgsImportDecision.h"
#include "obsanalysis/KxWgsFileDecision.h"
#include "obsanalysis/KxWgsPointFiles.h"
#include "platform/KxIds.h"
#include "stdfile/KxCorFile.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "wgsfiles/KxWgsFileRoad.h"
#include "wgsfiles/ui/KxWgsFormatDialogs.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace wgsformatdialogtest
{
using D = KxWgsFormatDialog;

// Both helpers put a file into the test's temporary folder and return its full path, which the
// tests compare with the paths the dialog shows and proposes.
class KxWgsFormatDialogTest : public KxObsListFiles
{
protected:
    /// A copy of a receiver fixture in the test's folder (the target goes beside it).
    QString Source(const char* fixture, const QString& name)
    {
        const QString path = temp.filePath(name);
        // QFile::copy does not overwrite, so within one test each name can be used for one source
        // only.
        EXPECT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("wgspoints/") + QString::fromUtf8(fixture)), path));
        return path;
    }
    QString Write(const QString& name, const QByteArray& text)
    {
        const QString path = temp.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed, and its content written out, when the local object goes out of
        // scope; a caller that gets the path finds the complete file.
        file.write(text);
        return path;
    }
};

/// The point records of a native WGS point file.
int CountPoints(const QString& path, int type)
{
    KxCorFile file(type);
    // A file that cannot be opened gives -1, which keeps it apart from a file without points.
    if (!file.Open(path, 1)) return -1;
    // One character more than the name length, all zero, so the name stays terminated after Read
    // has filled it.
    char16_t name[KxStdFile::kNameLength + 1] = {};
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    int count = 0;
    // Lines count from 1 and a negative result ends the loop. Records with validity 0 are passed
    // over, so only points are counted.
    for (std::int64_t line = 1; file.Read(name, &validity, line, &x, &y, &z, nullptr, nullptr) >= 0; ++line)
        if (validity != 0) ++count;
    file.Close();
    return count;
}

/// A project that records the files it is asked to load.
class LoadProject : public KxPtCalcTaskProject
{
public:
    KxDatum* GetOrMakeDatum() override { return &datum; }
    QString ProposePointFileName(const QString& name) const override { return name; }
    void SetNameExt(const QString&, int, int) override {}
    int LoadPointFile(const QString& path, unsigned type, unsigned kind, int, int, KxFeedback&) override
    {
        loads.append({path, type, kind});
        return 1;
    }
    struct Call
    {
        QString path;
        unsigned type, kind;
    };
    QList<Call> loads;
    KxDatum datum;
};
} // namespace wgsformatdialogtest

using namespace wgsformatdialogtest;

TEST_F(KxWgsFormatDialogTest, ProposesTheTargetAfterTheSourceAndFollowsTheKind)
{
    const QString source = Source("trimble.DC", QStringLiteral("feld.DC"));
    // This file makes "feld.0" an existing target. As "feld.1" does not exist, changing the kind
    // to cartesian is what makes appending available.
    const QString existing = Write(QStringLiteral("feld.0"), "!\r\n");
    KxWgsImportDecision decision(KxWgsReceiverReader::kTrimbleDc, source, 1);
    int conversions = 0;
    // The dialog calls this on OK. The counter shows how often it ran, and the result true lets
    // the dialog close.
    decision.convert = [&] {
        ++conversions;
        return true;
    };
    kxw::test::ModalDriver modal;
    modal.onModal(24380, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Import von Trimble DC"));
        EXPECT_EQ(d.text(D::kSource), source);
        // The target is the source's name with the extension of the kind: geographic, entry 1,
        // gives "feld.1", and cartesian gives "feld.0".
        EXPECT_EQ(d.text(D::kTarget), temp.filePath(QStringLiteral("feld.1")));
        EXPECT_EQ(d.comboItems(D::kKind),
                  (QStringList{QStringLiteral("Kartesisch (XYZ)"), QStringLiteral("Geographisch (LBh)")}));
        EXPECT_EQ(d.comboSel(D::kKind), 1);
        // With no file at the target there is nothing to choose: overwriting is checked and both
        // choices are disabled.
        EXPECT_FALSE(d.enabled(D::kOverwrite));
        EXPECT_FALSE(d.enabled(D::kAppend));
        EXPECT_EQ(d.check(D::kOverwrite), 1);
        EXPECT_FALSE(d.enabled(D::kPku)); // no conversion file in the installation
        EXPECT_FALSE(d.has(IDCANCEL));
        QString shown;
        // The viewer opens modally inside the click on "show source", so its handler has to be
        // registered before that click. The text is collected in a variable outside because the
        // viewer is gone when it is checked.
        modal.onModal(KxTextView::kTemplateId, [&](kxw::test::UiProbe& v) {
            KxEditCtrl* editor = dynamic_cast<KxTextView&>(*v.dialog()).GetEditor();
            // Without an editor the loop does not run; the text stays empty and the check below
            // fails instead of the test crashing.
            for (std::int64_t line = 0; editor && line < 2; ++line)
                shown += editor->GetLineText(line, 1);
            v.pressKey(Qt::Key_Escape);
        });
        d.click(D::kShowSource);
        EXPECT_TRUE(shown.contains(QStringLiteral("text before the header")) &&
                    shown.contains(QStringLiteral("00NMSC")))
            << "the source in the viewer: " << shown.toStdString();
        // The name is typed only to be lost: a change of the kind builds the target from the
        // source again.
        d.type(D::kTarget, temp.filePath(QStringLiteral("anders.1")));
        d.select(D::kKind, 0);
        EXPECT_EQ(d.text(D::kTarget), existing) << "the typed name is replaced";
        EXPECT_TRUE(d.enabled(D::kAppend));
        d.click(D::kAppend);
        d.click(IDOK);
    });
    KxTrimbleTo0Dialog dialog(decision, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(conversions, 1);
    EXPECT_TRUE(decision.accepted);
    EXPECT_TRUE(decision.converted);
    EXPECT_EQ(decision.target, existing);
    EXPECT_EQ(decision.kind, int(KxWgsPointWriter::kCartesian));
    EXPECT_TRUE(decision.append);
    EXPECT_FALSE(decision.pku);
    QString name, target;
    dialog.GetFormatName(name);
    EXPECT_EQ(name, QStringLiteral("Trimble DC"));
    EXPECT_EQ(dialog.GetTarget(target), D::kModeAppend);
    EXPECT_EQ(target, existing);
    // The dialog's own kind is not the index in the list: cartesian is entry 0 there, and GetKind
    // gives 1.
    EXPECT_EQ(dialog.GetKind(), 1);

    // The kind is kept for the next import; a target that does not exist is overwritten.
    KxWgsImportDecision next(KxWgsReceiverReader::kGeoGenius, Source("ttc.txt", QStringLiteral("ttc.CPB")), 1);
    modal.onModal(24390, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Import von GeoGenius / TTC"));
        EXPECT_EQ(d.comboSel(D::kKind), 0);
        EXPECT_EQ(d.text(D::kTarget), temp.filePath(QStringLiteral("ttc.0")));
        d.click(IDOK);
    });
    KxGeogenTo0Dialog second(next, nullptr);
    ASSERT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(next.kind, int(KxWgsPointWriter::kCartesian));
    EXPECT_FALSE(next.append);
    EXPECT_FALSE(next.converted) << "without a conversion the caller writes the file";
}

TEST_F(KxWgsFormatDialogTest, RefusesTheSourceAsTargetAndStaysOpenWhileTheConversionFails)
{
    const QString source = Source("ashtech.POS", QStringLiteral("c.POS"));
    KxWgsImportDecision decision(KxWgsReceiverReader::kAshtech, source, 1);
    int conversions = 0;
    // Fails on the first call and succeeds on the second, so one dialog run passes through both
    // outcomes of OK.
    decision.convert = [&] { return ++conversions > 1; };
    kxw::test::ModalDriver modal;
    // The box opens modally during the click on OK, so its answer is registered beforehand.
    modal.onBoxContaining(QStringLiteral("denselben Namen"), 1);
    modal.onModal(24391, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Import von Ashtech"));
        d.type(D::kTarget, source);
        d.click(IDOK);
        ASSERT_EQ(modal.boxes().size(), 1);
        EXPECT_EQ(modal.boxes()[0].tag, QStringLiteral("WgsFile"));
        EXPECT_EQ(modal.boxes()[0].picture, 1090u);
        EXPECT_EQ(modal.boxes()[0].text,
                  QStringLiteral("Die anzulegende Datei %1 hat denselben Namen wie die gegebene Datei.").arg(source));
        // After the refusal the focus is back on the target field, and no conversion has run that
        // could have overwritten the source.
        EXPECT_EQ(d.focusId(), D::kTarget);
        EXPECT_EQ(conversions, 0);
        d.type(D::kTarget, temp.filePath(QStringLiteral("c.1")));
        d.click(IDOK);
        EXPECT_EQ(conversions, 1) << "the failed conversion keeps the dialog open";
        // A failed conversion leaves the decision open; it counts as accepted only after the
        // second OK, when the conversion has succeeded.
        EXPECT_FALSE(decision.accepted);
        d.click(IDOK);
    });
    KxAshtechTo0Dialog dialog(decision, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(conversions, 2);
    EXPECT_TRUE(decision.accepted);

    // The close box cancels without a conversion.
    KxWgsImportDecision closed(KxWgsReceiverReader::kLandXml, Source("landxml.XML", QStringLiteral("l.XML")), 1);
    // The counter goes on from the first part. A call would raise it to 3 and return true, so the
    // unchanged 2 at the end shows that closing does not convert.
    closed.convert = [&] { return ++conversions > 0; };
    modal.onModal(24392, [](kxw::test::UiProbe& d) { d.close(); });
    EXPECT_FALSE(KxWgsFormatDialogs::Ask(closed));
    EXPECT_FALSE(closed.accepted);
    EXPECT_EQ(conversions, 2);
}

TEST_F(KxWgsFormatDialogTest, LeicaOffersTheInfoLinesTheFileHolds)
{
    const QString source = Source("leica.ASC", QStringLiteral("ski.ASC"));
    // The sample file holds both info lines, so each of the three entries can be chosen, and its
    // index is the point kind expected in the decision.
    const struct
    {
        int selection;
        int pointKind;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}};
    for (const auto& c : cases) {
        KxWgsImportDecision decision(KxWgsReceiverReader::kLeicaSki, source, 1);
        // A new driver for each round, so that a handler belongs to one run of the dialog only.
        kxw::test::ModalDriver modal;
        modal.onModal(24360, [&](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Import von Leica SKI"));
            EXPECT_EQ(d.comboItems(D::kPointKind),
                      (QStringList{QStringLiteral("Keine"), QStringLiteral("Von Info 1 (@1)"),
                                   QStringLiteral("Von Info 2 (@2)")}));
            // Each round starts with "Keine" again although the one before chose something else:
            // unlike the coordinate kind, this choice is not kept.
            EXPECT_EQ(d.comboSel(D::kPointKind), 0);
            d.select(D::kPointKind, c.selection);
            d.click(IDOK);
        });
        ASSERT_TRUE(KxWgsFormatDialogs::Ask(decision)) << c.selection;
        EXPECT_EQ(decision.pointKind, c.pointKind) << c.selection;
    }

    // A file without info lines offers only "Keine".
    KxWgsImportDecision plain(KxWgsReceiverReader::kLeicaSki, Source("leica_type23.ASC", QStringLiteral("t.ASC")), 1);
    kxw::test::ModalDriver modal;
    modal.onModal(24360, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.comboItems(D::kPointKind), QStringList{QStringLiteral("Keine")});
        d.click(IDOK);
    });
    ASSERT_TRUE(KxWgsFormatDialogs::Ask(plain));
    EXPECT_EQ(plain.pointKind, 0);
}

// "WGS-Punkte laden" with a Leica SKI file: the dialog writes the ".1" file on its OK, appending to it keeps the old
// points, and the project loads the native file - the conversion is not run a second time.
TEST_F(KxWgsFormatDialogTest, TheLoadConvertsThroughTheDialogOnceAndLoadsTheNativeFile)
{
    const QString source = Source("leica.ASC", QStringLiteral("ski.ASC"));
    const QString target = temp.filePath(QStringLiteral("ski.1"));
    LoadProject project;
    KxStdType registry(nullptr);
    KxRecordingFeedback feedback;
    // The load asks for two decisions. The choice of the file is answered here without a dialog;
    // the other has to be the import decision and goes to the real dialog. The cast to a reference
    // throws on any other type, so an unexpected decision cannot pass unnoticed.
    feedback.DecideWith([&](KxDecision& d) {
        if (auto* file = dynamic_cast<KxWgsFileDecision*>(&d)) {
            file->path = source;
            file->fileType = KxWgsReceiverReader::kLeicaSki;
            file->accepted = true;
            return true;
        }
        return KxWgsFormatDialogs::Ask(dynamic_cast<KxWgsImportDecision&>(d));
    });
    // Each run works on the file the one before has left: three points are written, three more
    // appended to make six, and the last run overwrites them so that three remain.
    const struct
    {
        bool append;
        int points;
    } runs[] = {{false, 3}, {true, 6}, {false, 3}};
    kxw::test::ModalDriver modal;
    for (const auto& run : runs) {
        // Cleared for each run, so that a size of 1 below means one load in this run.
        project.loads.clear();
        modal.onModal(24360, [&](kxw::test::UiProbe& d) {
            // Overwriting is the default even when the target exists, so the last run needs no
            // click for it.
            if (run.append) d.click(D::kAppend);
            d.click(IDOK);
        });
        KxWgsFileRoad road(feedback, project, &registry, nullptr, 1);
        QString last;
        ASSERT_EQ(KxWgsPointFiles::Load(project, &registry, last, 1, road), 1) << run.points;
        ASSERT_EQ(project.loads.size(), 1);
        EXPECT_EQ(project.loads[0].path, target);
        EXPECT_EQ(project.loads[0].type, 1u);
        // The appending run is the one that shows a repeated conversion: a second pass would leave
        // nine points instead of six, while an overwriting run would end with three either way.
        EXPECT_EQ(CountPoints(target, 1), run.points) << run.append;
        EXPECT_EQ(road.GetFormatName(), QStringLiteral("Leica SKI"));
    }
}

// "&Speichern..." on an existing file of type "Standard-XYZ (*.0)" answered with "&Daten anhängen": appending and the
// cartesian kind.
TEST_F(KxWgsFormatDialogTest, AnExistingTargetChosenToAppendToSetsAppendingAndItsKind)
{
    constexpr int kFileName = 1156;
    constexpr int kFileType = 1160;
    const QString existing = Write(QStringLiteral("alt.0"), "!\r\n");
    KxWgsImportDecision decision(KxWgsReceiverReader::kLandXml, Source("landxml.XML", QStringLiteral("l.XML")), 1);
    kxw::test::ModalDriver modal;
    // The question about the existing file comes up while the file dialog is handled, so its
    // answer is registered before either dialog opens.
    modal.onBoxContaining(QStringLiteral("existiert schon"), -2);
    modal.onModal(24392, [&](kxw::test::UiProbe& d) {
        // The dialog starts with the geographic kind, so the change to entry 0 after saving can
        // only come from the chosen file type.
        EXPECT_EQ(d.comboSel(D::kKind), 1);
        modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& f) {
            f.select(kFileType, 0);
            f.type(kFileName, existing);
            f.click(IDOK);
        });
        d.click(D::kTargetButton);
        EXPECT_EQ(d.text(D::kTarget), existing);
        EXPECT_EQ(d.comboSel(D::kKind), 0);
        EXPECT_TRUE(d.enabled(D::kAppend));
        EXPECT_EQ(d.check(D::kAppend), 1);
        d.click(IDOK);
    });
    ASSERT_TRUE(KxWgsFormatDialogs::Ask(decision));
    // One box in the whole run: OK does not ask about the existing file a second time.
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(decision.target, existing);
    EXPECT_TRUE(decision.append);
    EXPECT_EQ(decision.kind, int(KxWgsPointWriter::kCartesian));
}

// With a renaming table in the installation the PKU box is offered with the table's file and its check reaches the
// decision; without one it is neither offered nor taken.
TEST_F(KxWgsFormatDialogTest, OffersThePkuConversionOnlyWithARenamingTable)
{
    // The record begins with two columns of 16 characters, padded with blanks ("2*" with 14, "GP*"
    // with 13); the fields after them are separated by "|".
    const QString table = Write(QStringLiteral("TEST.PKU"), QStringLiteral("2*").leftJustified(16).toLatin1() +
                                                                QStringLiteral("GP*").leftJustified(16).toLatin1() +
                                                                "|GRENZ|vermarkt\r\n");
    KxObjectTypes* types = app.GetObjectTypes();
    ASSERT_NE(types, nullptr);
    // The table is set in the application's object types, not in the decision, so it stays in
    // force until the name is emptied again below.
    types->SetPkuFileName(table);
    KxWgsImportDecision decision(KxWgsReceiverReader::kGeoGenius, Source("ttc.txt", QStringLiteral("ttc.CPB")), 0);
    kxw::test::ModalDriver modal;
    modal.onModal(24390, [&](kxw::test::UiProbe& d) {
        EXPECT_TRUE(d.enabled(D::kPku));
        EXPECT_EQ(d.text(D::kPkuFile), table);
        // The box is offered but not checked, so the true in the decision comes from the click.
        EXPECT_EQ(d.check(D::kPku), 0);
        d.click(D::kPku);
        d.click(IDOK);
    });
    // The result is kept and checked after the table has been taken out again: a failing ASSERT
    // leaves the test at once and would skip that step.
    const bool asked = KxWgsFormatDialogs::Ask(decision);
    types->SetPkuFileName(QString());
    ASSERT_TRUE(asked);
    EXPECT_TRUE(decision.pku);
}

// "&Speichern..." offers the native types and the user's own formats, never the receivers'; a "GEO" format chosen
// makes the target geographic, a cartesian one cartesian.
TEST_F(KxWgsFormatDialogTest, TheTargetMayBeSavedAsTheUsersOwnFormatsWhoseKindItTakes)
{
    constexpr int kFileName = 1156;
    constexpr int kFileType = 1160;
    KxStdType* registry = app.GetStdType();
    ASSERT_NE(registry, nullptr);
    const QChar separator(KxStdType::kSeparator);
    const QStringList geo{QStringLiteral("MEINGEO"), QStringLiteral("GEO"),   QStringLiteral("2"),
                          QStringLiteral("3"),       QStringLiteral("*.mgo"), QStringLiteral("Mein GEO (*.mgo)")};
    // Starts as a copy of the first format. Only name, kind, pattern and description are replaced;
    // the third and fourth fields stay the same.
    QStringList xyz = geo;
    xyz[0] = QStringLiteral("MEINXYZ"), xyz[1] = QStringLiteral("XYZ"), xyz[4] = QStringLiteral("*.mxy");
    xyz[5] = QStringLiteral("Mein XYZ (*.mxy)");
    // The order of registration matters: the file dialog lists the own formats after the two
    // native types in this order.
    ASSERT_EQ(registry->AddUserGeoFormat(geo.join(separator)), 1);
    ASSERT_EQ(registry->AddUserGeoFormat(xyz.join(separator)), 1);
    struct Case
    {
        const char* what;
        int startKind; ///< the kind chosen before "&Speichern..."
        const char* type;
        const char* file;
        int kind;
    };
    // Each case starts from the kind opposite to the one it expects, so a dialog that ignored the
    // file type would fail in all of them.
    const Case cases[] = {
        {"a GEO format from cartesian", 0, "Mein GEO (*.mgo)", "p.mgo", int(KxWgsPointWriter::kGeographic)},
        {"a cartesian format from geographic", 1, "Mein XYZ (*.mxy)", "p.mxy", int(KxWgsPointWriter::kCartesian)},
        {"the native geographic type", 0, "Standard-LBh (*.1)", "p.1", int(KxWgsPointWriter::kGeographic)},
    };
    const QString source = Source("landxml.XML", QStringLiteral("l.XML"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxWgsImportDecision decision(KxWgsReceiverReader::kLandXml, source, 1);
        const QString target = temp.filePath(QString::fromLatin1(c.file));
        QStringList offered;
        // No entry has the index -1, so the comparison fails if the handler never gets as far as
        // reading the list.
        int shownKind = -1;
        kxw::test::ModalDriver modal;
        modal.onModal(24392, [&](kxw::test::UiProbe& d) {
            d.select(D::kKind, c.startKind);
            modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& f) {
                // The entry is looked up by its text in the list just read. The list is kept
                // outside the handler because it is compared after both dialogs have closed.
                offered = f.comboItems(kFileType);
                f.select(kFileType, int(offered.indexOf(QString::fromLatin1(c.type))));
                f.type(kFileName, target);
                f.click(IDOK);
            });
            d.click(D::kTargetButton);
            shownKind = d.comboSel(D::kKind);
            d.click(IDOK);
        });
        ASSERT_TRUE(KxWgsFormatDialogs::Ask(decision));
        EXPECT_EQ(offered, (QStringList{QStringLiteral("Standard-XYZ (*.0)"), QStringLiteral("Standard-LBh (*.1)"),
                                        QStringLiteral("Mein GEO (*.mgo)"), QStringLiteral("Mein XYZ (*.mxy)")}));
        EXPECT_EQ(shownKind, c.kind);
        EXPECT_EQ(decision.kind, c.kind);
        // Compared as files and not as text, so a different spelling of the same path does not
        // matter.
        EXPECT_EQ(QFileInfo(decision.target), QFileInfo(target));
        // None of the targets exists beforehand, so saving under the new name must not switch to
        // appending.
        EXPECT_FALSE(decision.append);
    }
}
