#pragma once
// KxZtoPolarDialog: dialog 21870 "Tachymeter-Messwerte importieren", the conversion of a raw Z-file into polar
// observations. The option sheet (KxZtoPolarSheet) sits embedded over frame 21871; below it the Z-file name, or
// the station being reduced, and the progress bar. OK checks the earth radius, the instruments and prisms, the
// vertex file, then runs KxZtoPolarRun (the file must still be the pre-read one, at least one station ticked),
// shows whether warnings were written and ends with IDOK; the caller then takes the reduced stations over.
// Cancel, a stopped run or a failed reduction end with IDCANCEL and nothing is taken over.
//
// The options are kept in the settings: the tolerances as key lines of section "DA:MELVOR" (the settings chain),
// the list and line options in "ZtoPolarDialog", the date and time formats in "SelTimeDialog" (user settings).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "tachy/KxRawReading.h"

#include <array>
#include <memory>

class KxObsData;
class KxObsUndoLog;
class KxRawData;
class KxReports;
class KxZtoPolarRun;
class KxZtoPolarSheet;

class KxZtoPolarDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 21870;
    static constexpr int kFrameId = 21871;
    static constexpr int kLabelId = 21872;
    static constexpr int kFileId = 21873;
    static constexpr int kProgressId = 21874;
    /// The tolerance keys of "DA:MELVOR", in the order of `m_entries`.
    static constexpr int kEntryCount = 9;

    /// Lists and warnings go to `reports` (null: the application's report writer).
    explicit KxZtoPolarDialog(KxReports* reports, kxw::Wnd* parent = nullptr);
    ~KxZtoPolarDialog() override;

    /// Questions as message boxes, progress on this dialog's bar: the feedback to build the raw data with.
    KxFeedback& GetFeedback() { return m_feedback; }
    /// Pre-reads the Z-file into `data` (stations, used instruments and prisms) and hands its tables to the
    /// pages; false when the file cannot be read or holds nothing. `data` must outlive the dialog's run.
    bool Preload(KxRawData& data, const QString& path);
    /// The earth radius (m) shown on the heights page; after OK the one confirmed there.
    void SetEarthRadius(double metres);
    double GetEarthRadius() const { return m_earthRadius; }
    /// After OK: the forward/backward comparison flag; `listHeights` (may be null) the heights-list flag.
    int GetResult(int* listHeights) const;
    /// After OK: the reduced stations into the store as one undoable change; the number taken over.
    int64_t TakeOver(KxObsData& store, KxObsUndoLog* undo);
    KxZtoPolarSheet& GetSheet() { return *m_sheet; }

    /// Label and button of the idle (0) and running (1) state; idle shows the Z-file and an empty bar.
    void SetRunMode(int running);
    int ShowProcess(const QString& text) override;
    int ShowProcess(double percent) override;

    bool OnInitDialog() override;
    void OnOK() override;
    /// While the run goes, the OK button reads "Abbrechen": its click asks whether to stop.
    bool OnCommand(kxw::WPARAM wParam, kxw::LPARAM lParam) override;

private:
    /// The tolerance lines to and from the page fields.
    void EntriesToPages();
    void PagesToEntries();
    KxRawParams ParamsFromEntries() const;
    /// Shows the page and leaves the dialog idle.
    void Refuse(int page);
    /// The pre-read again after a refused run found the file changed; page 1 lists the new stations.
    void Reselect();
    void Finish(int result);

    KxReports* m_reports;
    KxDialogFeedback m_feedback;
    std::unique_ptr<KxZtoPolarSheet> m_sheet;
    std::unique_ptr<KxZtoPolarRun> m_run;
    KxRawData* m_pData = nullptr;
    QString m_path;
    std::array<QString, kEntryCount> m_entries;
    double m_earthRadius = 6371000.0;
    int m_compare = 0;
    int m_listHeights = 0;
};
