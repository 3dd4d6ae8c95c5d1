/*
 * Collects input files with an output path for each, checks them, and either closes with IDOK or
 * writes a shell script with one program call per file. The rows are the shared state: adding,
 * removing and changing the output directory edit them, then FillList redraws the list and updates
 * the buttons. OK runs no conversion itself; GetFiles hands out the pairs. The folders last used
 * are loaded in the constructor and saved on OK and on Cancel.
 */
#include "KxBatchConvertDialog.h"

#include "files/KxPersistence.h"
#include "files/ui/KxFileDialog.h"
#include "files/ui/KxFolderChoice.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

KXW_REGISTER_RESOURCES(KxBatchConvertDialog)
{
    // The list's area is declared as a label with kListId, the same id that OnInitDialog passes
    // when it creates the list control.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(KxBatchConvertDialog::kTemplateId, u"Batch Process")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(330, 200)
                    .label(30555, u"&File selection")
                    .at(7, 7, 100, 10)
                    .button(KxBatchConvertDialog::kAddId, u"Add file(s)")
                    .at(150, 5, 80, 14)
                    .button(KxBatchConvertDialog::kRemoveId, u"Remove")
                    .at(240, 5, 80, 14)
                    .label(KxBatchConvertDialog::kListId, u"List")
                    .at(7, 22, 316, 110)
                    .label(30556, u"&Output directory")
                    .at(7, 140, 100, 10)
                    .edit(KxBatchConvertDialog::kOutputDirId)
                    .at(7, 152, 290, 13)
                    .button(KxBatchConvertDialog::kBrowseId, u"...")
                    .at(303, 152, 20, 13)
                    .button(KxBatchConvertDialog::kScriptId, u"&Create BAT File...")
                    .at(150, 178, 90, 14)
                    .defButton(IDOK, u"&Execute")
                    .at(248, 178, 75, 14));
}

namespace KxBatchConvertDialogNs
{
const QString kBatchSection = QStringLiteral("KxBatchConvertDialog");
const QString kBatchModule = QStringLiteral("RecorDlg");

QString Message(unsigned id)
{
    switch (id) {
    case KxBatchConvertDialog::kInvalidOutput:
        return QStringLiteral("One or more output filenames are invalid. Please correct the file list.");
    case KxBatchConvertDialog::kSameOutput:
        return QStringLiteral(
            "There are files with the same name and output directory. Please correct the file list.");
    case KxBatchConvertDialog::kOutputDirMissing:
        return QStringLiteral("One or more output directories do not exist. Please correct the file list.");
    default:
        // Check reaches this text with kInputOpen. A new failure code needs its own case, or it
        // would be reported as an open file.
        return QStringLiteral("One or more files which have been selected for batch processing are already open. "
                              "Please close these files first.");
    }
}

/// The directory with one "/" at its end (empty stays empty).
QString WithSeparator(const QString& directory)
{
    // Empty means "no output directory chosen". Adding a slash to it would turn it into the root
    // directory.
    if (directory.isEmpty() || directory.endsWith(QLatin1Char('/')))
        return directory;
    return directory + QLatin1Char('/');
}

/// A word of a POSIX shell line: single quotes, a quote inside as '\''.
QString ShellQuoted(const QString& text)
{
    // Example: it's becomes 'it'\''s', that is, close the quotes, add an escaped quote, open them
    // again. Between single quotes the shell takes every other character literally, so blanks and
    // $ need no care.
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

void Remember(int load, const QString& key, QString& value)
{
    // Without a persistence service the value stays as it is, so a folder that was never loaded
    // remains empty.
    KxPersistence* persist = KxServices::Get().GetPersist();
    if (!persist)
        return;
    if (load)
        persist->LoadKey(1, kBatchSection, key, &value);
    else
        persist->SaveKey(1, kBatchSection, key, &value);
}
} // namespace KxBatchConvertDialogNs
using namespace KxBatchConvertDialogNs;

KxBatchConvertDialog::KxBatchConvertDialog(const QString& macroFile, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_MacroFile(macroFile), m_Program(QCoreApplication::applicationFilePath())
{
    // The keys must be the same as in SaveValues, or a folder would not be found again.
    Remember(1, QStringLiteral("ADDDIR"), m_AddFolder);
    Remember(1, QStringLiteral("OUTDIR"), m_OutputFolder);
    Remember(1, QStringLiteral("BATDIR"), m_ScriptFolder);
}

KxBatchConvertDialog::~KxBatchConvertDialog() = default;

KxFeedback& KxBatchConvertDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

// ---- the rows ------------------------------------------------------------------------------------------------

void KxBatchConvertDialog::AddFiles(const QStringList& paths)
{
    // Example with output directory "/out": "/in/a.txt" becomes the row "a.txt", "/in/",
    // "/out/a.txt". With no output directory, the output path is the input path itself.
    const QString directory = WithSeparator(m_OutputDir);
    for (const QString& path : paths) {
        const QFileInfo info(path);
        const QString full = info.absoluteFilePath();
        // Case is ignored, so "/in/A.txt" and "/in/a.txt" count as one file. Rows added earlier in
        // this call are compared too, so a path given twice enters once.
        const bool known = std::any_of(m_Rows.begin(), m_Rows.end(), [&](const Row& row) {
            return Input(row).toUpper() == full.toUpper();
        });
        if (known)
            continue;
        const QString folder = WithSeparator(info.absolutePath());
        m_Rows.push_back(Row{info.fileName(), folder, directory.isEmpty() ? full : directory + info.fileName()});
    }
    FillList();
}

void KxBatchConvertDialog::RemoveRow(int row)
{
    if (row < 0 || row >= GetRowCount())
        return;
    m_Rows.erase(m_Rows.begin() + row);
    FillList();
    // Must follow FillList, which empties the list control. Removing row 2 of three rows leaves
    // two, so min(2, 1) selects row 1, the new last one.
    if (m_pList && GetRowCount() > 0)
        m_pList->SetCurSel(std::min(row, GetRowCount() - 1));
}

void KxBatchConvertDialog::SetOutputDirectory(const QString& directory)
{
    m_OutputDir = directory;
    const QString folder = WithSeparator(directory);
    for (Row& row : m_Rows) {
        // The name is taken from the present output, not from the input, and only the directory
        // changes: "/out/a.txt" with "/new" gives "/new/a.txt". An empty directory sends each
        // output back to the folder of its own input.
        const QString name = QFileInfo(row.output).fileName();
        row.output = (folder.isEmpty() ? row.folder : folder) + name;
    }
    FillList();
}

void KxBatchConvertDialog::GetFiles(QStringList& inputs, QStringList& outputs) const
{
    // Appends to both lists without clearing them, so pass empty ones. Entries with the same index
    // belong together.
    for (const Row& row : m_Rows) {
        inputs.append(Input(row));
        outputs.append(row.output);
    }
}

bool KxBatchConvertDialog::CanExecute() const
{
    return !m_Rows.empty() && (m_OutputDir.isEmpty() || QFileInfo(m_OutputDir).isDir());
}

bool KxBatchConvertDialog::CanWriteScript() const
{
    return CanExecute() && !m_MacroFile.isEmpty() && QFileInfo(m_MacroFile).isFile();
}

// Returns 0 when all is well, else the code of the failure, after showing its message. Each later
// test runs only if the earlier ones passed, so a single message appears however many rows are at
// fault.
unsigned KxBatchConvertDialog::Check(bool execute)
{
    unsigned failed = 0;
    QStringList outputs;
    for (const Row& row : m_Rows) {
        const QFileInfo info(row.output);
        if (!info.isAbsolute() || info.fileName().isEmpty() || row.output.contains(QChar(0)))
            failed = kInvalidOutput;
        // Cleaned and upper-cased so that different spellings of one target clash: "/out/./a.txt"
        // and "/out/A.TXT" both become "/OUT/A.TXT".
        outputs.append(QDir::cleanPath(row.output).toUpper());
    }
    // adjacent_find sees only neighbours, so equal paths must first be sorted together.
    std::sort(outputs.begin(), outputs.end());
    if (!failed && std::adjacent_find(outputs.begin(), outputs.end()) != outputs.end())
        failed = kSameOutput;
    // Open files matter only for OK; OnScript passes false and skips this test.
    if (!failed && execute)
        for (const Row& row : m_Rows)
            for (const QString& open : m_OpenFiles)
                if (QFileInfo(open).absoluteFilePath().toUpper() == Input(row).toUpper())
                    failed = kInputOpen;
    if (!failed)
        for (const Row& row : m_Rows)
            if (!QFileInfo(QFileInfo(row.output).absolutePath()).isDir())
                failed = kOutputDirMissing;
    if (failed)
        Feedback().Ask(kBatchModule, kTemplateId, 1090, 0, Message(failed));
    return failed;
}

// Each row becomes one line with program, input, macro file and output, each word quoted. Returns
// false when writing or renaming fails.
bool KxBatchConvertDialog::WriteScript(const QString& path) const
{
    QString text = QStringLiteral("#!/bin/sh\n");
    for (const Row& row : m_Rows)
        text += ShellQuoted(m_Program) + QLatin1Char(' ') + ShellQuoted(Input(row)) + QLatin1Char(' ') +
                ShellQuoted(m_MacroFile) + QLatin1Char(' ') + ShellQuoted(row.output) + QLatin1Char('\n');
    const QString temp = path + QStringLiteral(".tmp");
    QFile file(temp);
    // The script is written beside its target first, so a failed write leaves an existing script
    // untouched. The flush brings out errors that buffering would hide.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.flush()) {
        file.remove();
        return false;
    }
    file.close();
    // The execute right lets the script be started directly by its path.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    // QFile::rename does not overwrite, so an existing target has to go first.
    QFile::remove(path);
    return QFile::rename(temp, path);
}

// ---- the window ----------------------------------------------------------------------------------------------

void KxBatchConvertDialog::FillList()
{
    // The list is null before OnInitDialog and when its creation failed. The rows are kept either
    // way, so the other methods work without it.
    if (m_pList) {
        m_pList->DeleteAllItems();
        for (int i = 0; i < GetRowCount(); ++i) {
            const Row& row = m_Rows[size_t(i)];
            // The bars separate the columns, in the order of the title set in OnInitDialog.
            m_pList->InsertItem(i, row.name + QLatin1Char('|') + row.folder + QLatin1Char('|') + row.output);
        }
    }
    RefreshEnabling();
}

void KxBatchConvertDialog::RefreshEnabling()
{
    if (!GetWidget())
        return;
    if (kxw::Wnd* execute = GetDlgItem(IDOK))
        execute->EnableWindow(CanExecute());
    if (kxw::Wnd* script = GetDlgItem(kScriptId))
        script->EnableWindow(CanWriteScript());
    if (kxw::Wnd* remove = GetDlgItem(kRemoveId))
        remove->EnableWindow(!m_Rows.empty());
}

bool KxBatchConvertDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(kListId, this, nullptr))
        m_pList->SetTitle(QStringLiteral("Filename   |Directory             |Output                           "), 1.0);
    else
        m_pList.reset();
    SetTextOf(kOutputDirId, m_OutputDir);
    FillList();
    return true;
}

void KxBatchConvertDialog::OnAdd()
{
    KxFileDialog dialog(1, QString(), QString(), KxFileDialog::kAllowMultiSelect | KxFileDialog::kFileMustExist,
                        QStringLiteral("All Files (*.*)|*.*||"), this);
    dialog.m_pTitle = QStringLiteral("Select Files");
    // The remembered folder may have been deleted since, so it is used only if it still exists.
    if (QFileInfo(m_AddFolder).isDir())
        dialog.m_pInitialDir = m_AddFolder;
    if (dialog.DoModal() != IDOK)
        return;
    QStringList paths;
    unsigned position = dialog.GetStartPosition();
    // GetNextPathName moves the position on; 0 ends the loop.
    while (position)
        paths.append(dialog.GetNextPathName(position));
    if (!paths.isEmpty())
        m_AddFolder = QFileInfo(paths.first()).absolutePath();
    // Read again so that the new rows get the directory now standing in the field.
    m_OutputDir = GetTextOf(kOutputDirId);
    AddFiles(paths);
}

void KxBatchConvertDialog::OnRemove()
{
    for (int row = GetRowCount() - 1; row >= 0; --row)
        if (m_pList && (m_pList->IsSelected(row) || m_pList->GetCurSel() == row)) {
            RemoveRow(row);
            // RemoveRow selects a neighbour, so going on could delete that too: after removing row
            // 2 of three, row 1 is selected and would be tested next.
            break;
        }
}

void KxBatchConvertDialog::OnBrowse()
{
    const QString folder = KxChooseFolder(QStringLiteral("Select Output Directory"), m_OutputFolder);
    if (folder.isEmpty())
        return;
    // This is only the folder where the next browse starts; SetOutputDirectory is what changes the
    // rows.
    m_OutputFolder = folder;
    SetTextOf(kOutputDirId, folder);
    SetOutputDirectory(folder);
}

void KxBatchConvertDialog::OnOutputDirChanged()
{
    SetOutputDirectory(GetTextOf(kOutputDirId));
}

void KxBatchConvertDialog::OnScript()
{
    if (Check(false))
        return;
    KxFileDialog dialog(0, QString(), m_ScriptFolder, KxFileDialog::kOverwritePrompt,
                        QStringLiteral("All Files (*.*)|*.*|Shell scripts (*.sh)|*.sh||"), this);
    dialog.m_pTitle = QStringLiteral("Create BAT File");
    dialog.m_nFilterIndex = 2;
    if (dialog.DoModal() != IDOK)
        return;
    const QString path = dialog.GetPathName();
    m_ScriptFolder = QFileInfo(path).absolutePath();
    WriteScript(path);
}

void KxBatchConvertDialog::SaveValues()
{
    Remember(0, QStringLiteral("ADDDIR"), m_AddFolder);
    Remember(0, QStringLiteral("OUTDIR"), m_OutputFolder);
    Remember(0, QStringLiteral("BATDIR"), m_ScriptFolder);
}

void KxBatchConvertDialog::OnOK()
{
    // Must precede Check, which tests the outputs derived from this text. Without a window, the
    // directory set before stays in force.
    if (GetWidget())
        SetOutputDirectory(GetTextOf(kOutputDirId));
    if (Check(true))
        return;
    SaveValues();
    EndDialog(IDOK);
}

void KxBatchConvertDialog::OnCancel()
{
    // The folders are kept even when the dialog is cancelled.
    SaveValues();
    KxDialog::OnCancel();
}

// EN_CHANGE comes with each edit of the field, so the output column follows the typing.
KXW_MAP(KxBatchConvertDialog, KxDialog)
    .onCommand(kAddId, &KxBatchConvertDialog::OnAdd)
    .onCommand(kRemoveId, &KxBatchConvertDialog::OnRemove)
    .onCommand(kBrowseId, &KxBatchConvertDialog::OnBrowse)
    .onCommand(kScriptId, &KxBatchConvertDialog::OnScript)
    .onControl(kxm::EN_CHANGE, kOutputDirId, &KxBatchConvertDialog::OnOutputDirChanged);
