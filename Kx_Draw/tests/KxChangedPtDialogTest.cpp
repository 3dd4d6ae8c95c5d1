// The list of changed points against an old point file, offscreen: the new, removed and changed points are
// listed and the new and changed ones selected, a record of the old file flagged as a header counts as absent,
// OK waits for a file and for something to do, equal names in the old file and a comparison without change keep
// the dialog open with their messages, and the project window's command opens the dialog.

#include "KxCoorTestSupport.h"
#include "KxListFileTestSupport.h"
#include "KxProjectTestSupport.h"
#include "KxProjectWindowTestSupport.h"

#include "app/KxReports.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxWnd.h"
#include "project/ui/KxCoorFrame.h"
#include "ptcompare/ui/KxChangedPtDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxchangedptdialogtest
{
using D = KxChangedPtDialog;

/// One record line of a native point file: name right-aligned in 16 columns, a blank or "-" (header), the
/// validity digit, east in 14, north in 14 and height in 13 columns, then the object type.
QByteArray KRecord(const char* name, bool header, int validity, double x, double y, double z)
{
    QString line = QString::fromLatin1(name).rightJustified(16, u' ');
    line += header ? u'-' : u' ';
    line += QString::number(validity);
    line += QString::number(x, 'f', 4).rightJustified(14, u' ');
    line += QString::number(y, 'f', 4).rightJustified(14, u' ');
    line += QString::number(z, 'f', 5).rightJustified(13, u' ');
    line += QStringLiteral(" |BAUM\r\n");
    return line.toLatin1();
}

const char* const kChangeTemplate = "[PtArray.ListNewComers]\n"
                                    "A  Punktveränderungen (<<<<<<<<<<<<<<<<<<<<)<$FILE>\n"
                                    "T  >>>>>>>>>> ########.###  ########.### ########.###  ########.### <$NAME>"
                                    "<EAST1><NORTH1><EAST2><NORTH2>\n";

class KxChangedPtDialogTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        WriteTemplates();
        // Project: "1" as before, "2" moved by 0.5 m, "4" kept, "5" new; the old file also holds "3".
        kxcoortest::AddPoints(project, {{QStringLiteral("1"), 1000.0, 2000.0, 10.0, 7, QStringLiteral("BAUM"), {}},
                                        {QStringLiteral("2"), 1020.5, 2000.0, 10.0, 7, QStringLiteral("BAUM"), {}},
                                        {QStringLiteral("4"), 1040.0, 2000.0, 10.0, 7, QStringLiteral("BAUM"), {}},
                                        {QStringLiteral("5"), 1050.0, 2000.0, 10.0, 7, QStringLiteral("BAUM"), {}}});
    }
    void WriteTemplates()
    {
        QString text = QString::fromUtf8(kChangeTemplate);
        QFile out(folders.program + QStringLiteral("ORTELA.GON"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write((QChar(0xFEFF) + text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"))).toUtf8());
    }
    /// Writes the old point file with the records and returns its path.
    QString OldFile(const QList<QByteArray>& records, const char* name = "ALT.K")
    {
        const QString path = temp.path() + u'/' + QString::fromLatin1(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        for (const QByteArray& record : records)
            file.write(record);
        return path;
    }
    QString StandardOldFile()
    {
        // "4" is a header record in the old file: absent there, so new in the project.
        return OldFile({KRecord("1", false, 7, 1000.0, 2000.0, 10.0), KRecord("2", false, 7, 1020.0, 2000.0, 10.0),
                        KRecord("3", false, 7, 1030.0, 2000.0, 10.0), KRecord("4", true, 7, 1040.0, 2000.0, 10.0)});
    }
    /// Puts the path into the dialog's read-only field as the file dialog does, and sets the two boxes.
    static void Prepare(kxw::test::UiProbe& ui, const QString& path, int select, int list)
    {
        ui.dialog()->SetDlgItemText(D::kPath, path);
        // Two clicks leave the box as it was and refresh the enabling, as the file choice does.
        ui.click(D::kSelect);
        ui.click(D::kSelect);
        if (ui.check(D::kSelect) != select) ui.click(D::kSelect);
        if (ui.check(D::kList) != list) ui.click(D::kList);
    }
    QString Selected()
    {
        QStringList names;
        for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
            if (project.IsSelPoint(i)) names << project.GetPointName(i, 0);
        return names.join(u' ');
    }
    int Run()
    {
        KxChangedPtDialog dialog(project, &mainWindow);
        return int(dialog.DoModal());
    }

    KxCoorBase project;
};

TEST_F(KxChangedPtDialogTest, ListsAndSelectsNewRemovedAndChangedPointsAndTakesAHeaderRecordAsAbsent)
{
    const QString path = StandardOldFile();
    kxw::test::ModalDriver modal;
    modal.onModal(D::kTemplateId, [path](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.caption(), QString::fromUtf8("Liste Punktveränderungen"));
        EXPECT_EQ(ui.comboItems(D::kFrom), (QStringList{QStringLiteral("Punktdatei"), QStringLiteral("Liniendatei")}));
        EXPECT_FALSE(ui.enabled(IDOK)) << "no file yet";
        Prepare(ui, path, 1, 1);
        EXPECT_TRUE(ui.enabled(IDOK));
        ui.click(IDOK);
    });
    EXPECT_EQ(Run(), IDOK);
    EXPECT_TRUE(modal.boxes().isEmpty());
    EXPECT_EQ(Selected(), QStringLiteral("2 4 5"));
    EXPECT_EQ(project.GetSelPointCount(), 3) << "the project counts the selection";
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("ALT.K"))) << list.toStdString();
    QStringList listed;
    for (const QString& line : list.split(u'\n'))
        if (line.startsWith(QStringLiteral("   ")) && !line.trimmed().isEmpty())
            listed << line.trimmed().section(u' ', 0, 0);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                   QStringLiteral("5")}))
        << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("1020.000")) && list.contains(QStringLiteral("1020.500")))
        << "the moved point with its old and new east";
}

TEST_F(KxChangedPtDialogTest, OkWaitsForAFileWithContentAndForSomethingToDo)
{
    const QString empty = OldFile({}, "LEER.K");
    const QString path = StandardOldFile();
    struct Case
    {
        QString path;
        int select, list;
        bool enabled;
    };
    const QList<Case> cases = {{path, 0, 0, false}, {empty, 1, 1, false}, {path, 1, 0, true}, {path, 0, 1, true}};
    for (const Case& c : cases) {
        kxw::test::ModalDriver modal;
        modal.onModal(D::kTemplateId, [c](kxw::test::UiProbe& ui) {
            Prepare(ui, c.path, c.select, c.list);
            EXPECT_EQ(ui.enabled(IDOK), c.enabled) << c.path.toStdString() << " " << c.select << c.list;
            ui.click(IDCANCEL);
        });
        EXPECT_EQ(Run(), IDCANCEL);
    }
}

TEST_F(KxChangedPtDialogTest, EqualNamesInTheOldFileKeepTheDialogOpen)
{
    const QString path = OldFile({KRecord("1", false, 7, 1000.0, 2000.0, 10.0),
                                  KRecord("1", false, 7, 1001.0, 2000.0, 10.0)});
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("Es gibt gleichnamige Punkte in der von Ihnen angegebenen Datei."), IDOK);
    modal.onModal(D::kTemplateId, [path](kxw::test::UiProbe& ui) {
        Prepare(ui, path, 1, 0);
        ui.click(IDOK);
        EXPECT_TRUE(ui.visible(IDOK)) << "the dialog stays";
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(Run(), IDCANCEL);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].tag, QStringLiteral("CompDlg"));
    EXPECT_EQ(modal.boxes()[0].picture, 1095u);
    EXPECT_EQ(Selected(), QString()) << "nothing selected";
}

TEST_F(KxChangedPtDialogTest, WithoutChangeItSaysNothingWasDoneAndTheOldSelectionIsGone)
{
    const QString path = OldFile({KRecord("1", false, 7, 1000.0, 2000.0, 10.0),
                                  KRecord("2", false, 7, 1020.5, 2000.0, 10.0),
                                  KRecord("4", false, 7, 1040.0, 2000.0, 10.0),
                                  KRecord("5", false, 7, 1050.0, 2000.0, 10.0)});
    project.SetPointSel(0, 1);
    ASSERT_EQ(Selected(), QStringLiteral("1"));
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QString::fromUtf8("Die gewünschte(n) Operation(en) wurde(n) nicht ausgeführt."), IDOK);
    modal.onModal(D::kTemplateId, [path](kxw::test::UiProbe& ui) {
        Prepare(ui, path, 1, 0);
        ui.click(IDOK);
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(Selected(), QString());
    EXPECT_EQ(project.GetSelPointCount(), 0);
}

TEST_F(KxChangedPtDialogTest, TheFileButtonOffersTheTypesOfTheChosenKind)
{
    kxw::test::ModalDriver modal;
    // The file dialog: its caption and its list of file types (control 1160).
    QStringList captions;
    QList<QStringList> types;
    modal.onModal(
        1130,
        [&captions, &types](kxw::test::UiProbe& ui) {
            captions << ui.caption();
            types << ui.comboItems(1160);
            ui.click(IDCANCEL);
        },
        2);
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& ui) {
        ui.click(D::kChoose);
        ui.select(D::kFrom, 1);
        ui.click(D::kChoose);
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Punkte laden"), QStringLiteral("Polylinien laden")}));
    ASSERT_EQ(types.size(), 2);
    EXPECT_FALSE(types[0].isEmpty());
    EXPECT_NE(types[0], types[1]) << "point types, then line types";
}

TEST(KxChangedPtDialogCommandTest, TheCommandOpensTheDialogOnlyWithUniqueNames)
{
    kxprojecttest::ProjectWindows windows;
    kxprojecttest::OpenProject& opened = windows.Open(QStringLiteral("a"));
    opened.doc->takeCommands = false;
    KxCoorFrame& frame = opened.frame;
    KxCoorBase* base = frame.GetBase();
    ASSERT_NE(base, nullptr);
    ASSERT_EQ(base->GetPointArray()->GetMultipleNames(nullptr), 0);
    {
        kxw::test::ModalDriver modal;
        modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& ui) { ui.click(IDCANCEL); });
        frame.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(34398), 0);
        EXPECT_EQ(modal.dialogs(), QList<unsigned>{D::kTemplateId});
        EXPECT_TRUE(modal.boxes().isEmpty());
    }
    // A second point "1": the question about renaming, answered "&Nein", stops the task.
    kxcoortest::AddPoints(*base, {{QStringLiteral("1"), 10.0, 20.0, 5.0, 7, {}, {}}});
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("Die Aufgabe benötigt eindeutige Punktnamen."), 2);
    frame.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(34398), 0);
    EXPECT_TRUE(modal.dialogs().isEmpty());
    EXPECT_EQ(modal.boxes().size(), 1);
}
} // namespace kxchangedptdialogtest
