#pragma once
// KxExportDialog: the editor's text export (dialog 2260, "Datei-Export"): the whole text, the marked area or
// the marked lines of an editor window (view or control) into a file, overwriting or appending.
//
// The dialog offers only what the text has: "&Markierter Bereich" with a selection (its lines, and for a column
// block its width), "Markierte &Zeilen" with marked lines; a stored choice of 0 or one no longer available
// becomes the highest available one. The overwrite/append choice is open only for a file that exists with
// content; otherwise the export appends (that is, creates). Binary output is the user's choice only for a
// line-wise block; cutting only for the marked area.
//
// OK hands the request to the exporter the caller gave (the editor's export operation), with a feedback that shows
// its progress on the dialog's bar and lets the user cancel (the question 2264), then stores the values in section "ImExDialog" (shared with the import
// dialog) and ends with IDOK. UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxEditBox.h"
#include "framework/ui/KxProgressBar.h"

#include <cstdint>
#include <functional>

class KxEditCore;
class KxFeedback;

class KxExportDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 2260;
    static constexpr int kWholeId = 2261;
    static constexpr int kAreaId = 2262;
    static constexpr int kLinesId = 2263;
    static constexpr int kFileButtonId = 2264;
    static constexpr int kFileNameId = 2265;
    static constexpr int kAppendId = 2267;
    static constexpr int kOverwriteId = 2268;
    static constexpr int kBinaryId = 2270;
    static constexpr int kCutId = 2271;
    static constexpr int kProgressId = 2272;
    /// Open modes of the file (KxFile): create or overwrite, append.
    static constexpr int kCreate = 4;
    static constexpr int kAppend = 5;

    /// What OK asks the editor to export.
    struct Request
    {
        unsigned flags = 0;   ///< 0 the whole text, 3 the marked area, 16 the marked lines
        QString path;         ///< the target file
        int openMode = kAppend; ///< kCreate or kAppend
        int withLineEnds = 1; ///< binary output: each line with its own line end
        int deleteAfter = 0;  ///< cut the exported area (marked area only)
        bool operator==(const Request&) const = default;
    };
    /// Carries out the export; progress reports to the dialog (its bar and its cancel, KxDialogFeedback). The number
    /// of lines written.
    using Exporter = std::function<std::int64_t(const Request& request, KxFeedback& progress)>;

    /// On the text of `editor` (its selection and marks decide the choices), over `parent` (the editor's
    /// window); loads the values.
    KxExportDialog(KxEditCore* editor, kxw::Wnd* parent, Exporter exporter);
    ~KxExportDialog() override;

    /// The editor's export command: refused with the warning sound on an empty text, else the dialog over the
    /// editor's window. 1 when the export ran.
    static int Run(KxEditCore& editor, kxw::Wnd* parent, Exporter exporter);

    /// The request that OK would hand on now (from the controls).
    Request CurrentRequest() const;
    /// The file name that the dialog starts with when no history is stored: the default folder and "A.TMP".
    static QString DefaultFileName();

    bool OnInitDialog() override;
    void OnOK() override;
    /// Progress bar 2272 at the rounded percentage, then the base's progress handling; 0 after a cancel.
    int ShowProcess(double percent) override;
    using KxDialog::ShowProcess;

    // The stored values ("ImExDialog").
    QString m_strHistory; ///< "FILENAME": the file-name history, entries ended by 0x7F
    int m_nBinary = 1;    ///< "BINARY"
    int m_nCutMode = 0;   ///< "CUTMODE"
    int m_nSelType = 0;   ///< "SELTYPE": 0 whole file, 1 marked area, 2 marked lines
    int m_nAppend = 1;    ///< 1 append, 0 overwrite (not stored)
    /// The open mode that the file dialog proposed (kAppend at the start).
    int m_nOpenMode = kAppend;

    KXW_DECLARE_MAP();

private:
    void ShowSelectionChoices();
    void ChooseAvailableRange();
    /// The overwrite/append state for the named file.
    void UpdateOpenState();
    /// Binary output and cutting for the chosen range.
    void UpdateRangeOptions();
    void OnFile();
    void OnRangeChanged(unsigned id);
    void OnFileNameChanged();
    int ChosenRange() const;

    KxEditCore* m_pEditor = nullptr;
    Exporter m_exporter;
    KxEditBox m_FileBox;
    KxProgressBar m_Progress;
    unsigned m_nSelFlags = 0; ///< the editor's selection flags at the start
    int m_bAreaAvailable = 0;
    int m_bLinesAvailable = 0;
};
