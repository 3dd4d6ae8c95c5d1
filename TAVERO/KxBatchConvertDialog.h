#pragma once
// KxBatchConvertDialog: the batch conversion dialog (30550 "Batch Process"). It collects the input files (each full
// path once, whatever its letter case), the output directory and the output names, checks them, and ends with
// "&Execute" for the program to convert the files through the macro; or it writes a shell script that converts
// them later by starting the program once per file in its command-line batch mode. Remembered values live in
// section "KxBatchConvertDialog".
//
// On Linux the script is a POSIX shell script, one line per input: the program, the input, the macro file and the
// output, each quoted with single quotes (a quote inside written as '\''), so that names with blanks, quotes, "%",
// "&" or "$" reach the program unchanged. Folders are written with "/".
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class KxFeedback;
class KxListCtrl;

class KxBatchConvertDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 30550;
    static constexpr int kListId = 30502;
    static constexpr int kAddId = 30551;
    static constexpr int kRemoveId = 30552;
    static constexpr int kOutputDirId = 30553;
    static constexpr int kBrowseId = 30554;
    static constexpr int kScriptId = 30558;
    /// The check messages.
    static constexpr unsigned kInvalidOutput = 30557;
    static constexpr unsigned kSameOutput = 30558;
    static constexpr unsigned kOutputDirMissing = 30559;
    static constexpr unsigned kInputOpen = 30561;

    /// macroFile: the macro's file (empty while the macro has unsaved changes: no script then).
    KxBatchConvertDialog(const QString& macroFile, kxw::Wnd* parent);
    ~KxBatchConvertDialog() override;

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    /// The program the script starts (the running one unless set).
    void SetProgram(const QString& program) { m_Program = program; }
    /// The full paths of documents open in the program (check 3).
    void SetOpenFiles(const QStringList& files) { m_OpenFiles = files; }

    /// Adds input files (a path already in the list, in any letter case, is left out).
    void AddFiles(const QStringList& paths);
    void RemoveRow(int row);
    /// Every row's output goes into the directory (empty: beside its input); names stay.
    void SetOutputDirectory(const QString& directory);
    int GetRowCount() const { return int(m_Rows.size()); }
    QString GetOutput(int row) const { return m_Rows[size_t(row)].output; }
    /// The checks in their order: 0 when all pass, else the number of the message shown.
    unsigned Check(bool execute);
    /// Writes the script of all rows; false when it cannot be written.
    bool WriteScript(const QString& path) const;
    /// Appends the inputs and outputs in row order.
    void GetFiles(QStringList& inputs, QStringList& outputs) const;
    /// Whether "&Execute" and "&Create BAT File..." may be used now.
    bool CanExecute() const;
    bool CanWriteScript() const;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    KXW_DECLARE_MAP();

private:
    struct Row
    {
        QString name;
        QString folder;
        QString output;
    };
    QString Input(const Row& row) const { return row.folder + row.name; }
    void FillList();
    void RefreshEnabling();
    void OnAdd();
    void OnRemove();
    void OnBrowse();
    void OnOutputDirChanged();
    void OnScript();
    void SaveValues();
    KxFeedback& Feedback() const;

    QString m_MacroFile;
    QString m_Program;
    QString m_OutputDir;
    QString m_AddFolder;
    QString m_OutputFolder;
    QString m_ScriptFolder;
    QStringList m_OpenFiles;
    std::vector<Row> m_Rows;
    std::unique_ptr<KxListCtrl> m_pList;
    KxFeedback* m_pFeedback = nullptr;
};
