#pragma once
// KxInstrIndexDialog: dialog 21760 "Indexverbesserung" - evaluates the vertical index correction of one instrument
// at a time from the face-I/face-II zenith pairs of the raw data (KxIndexCorrection), shows the list, and takes the
// result (index correction, zenith sigma, today's date) into the instrument's record. The instruments with face-II
// zenith angles are listed with their counts; the two sigma fields are typed in mgon and mgon*km, or in seconds of
// arc when the angle unit is not gon. On destruction the holder's instrument table saves its changes.

#include "framework/ui/KxDialog.h"

#include <memory>

class KxIndexCorrection;
class KxListCtrl;
class KxRawData;
class KxReports;

namespace kxw
{
class CmdUI;
struct ListClick;
} // namespace kxw

class KxInstrIndexDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 21760,
        kList = 21703,
        kConstSigma = 21761,
        kDistSigma = 21762,
        kConstLabel = 21763,
        kDistLabel = 21764,
        kCompute = 21765,
        kResult = 21766,
        kTakeOver = 21767,
        kInstruments = 21768,
    };

    /// The raw data (pre-read with the face-II counts) and the report writer of the lists.
    KxInstrIndexDialog(KxRawData& data, KxReports& reports, kxw::Wnd* parent);
    ~KxInstrIndexDialog() override;

    /// The face-II zenith counts per instrument number of the pre-reading (100 values).
    void SetCounts(const int64_t* counts);
    KxIndexCorrection& GetCorrection() const { return *m_index; }
    KxListCtrl* GetList() const { return m_list.get(); }
    /// The instrument in the first column of the selected row (-1 without one).
    int GetSelectedInstrument();

    /// The program's command: picks the raw Z-file, pre-reads its face-II zenith angles and runs the dialog; 1
    /// when it ran.
    static int Run(kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCompute();
    void OnResult();
    /// The result into a table of the instrument table dialog, which then opens at instrument n.
    void OnTakeOver();
    /// The instrument table of the raw data opens at instrument n; created or edited there, n takes the result.
    void OnInstruments();
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM list);
    void OnUpdateCompute(kxw::CmdUI* ui);
    void OnUpdateResult(kxw::CmdUI* ui);
    void OnUpdateTakeOver(kxw::CmdUI* ui);
    void OnUpdateInstruments(kxw::CmdUI* ui);

    KXW_DECLARE_MAP();

private:
    void FillInstrumentList();
    /// The sigma fields into instrument n; false (the message given, its values kept) when one holds no number.
    bool StoreSigmas(int n);
    void ShowSigmas(int n);
    /// Selects the list row of instrument n.
    void SelectInstrument(int n);
    /// The instrument list again after a table dialog, the row kept.
    void RefreshAfterTable(int n);
    static bool InGon();

    KxRawData& m_data;
    KxReports& m_reports;
    std::unique_ptr<KxIndexCorrection> m_index;
    std::unique_ptr<KxListCtrl> m_list;
    int m_shown = -1;
};
