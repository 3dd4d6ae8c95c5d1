#pragma once
// KxRebColumnsDialog: what the column dialogs of the REB data types 001 and 030 share (KxDa1FileDialog 6050,
// KxDa30FileDialog 6070): the ranges of the point name, the line number, the object code and attributes 1 to 8,
// a sample record of the file being loaded (its text line) or saved (a point of the project formatted with the
// ranges) with a ruler that marks the assigned columns, the check of the ranges and their settings. It answers
// the column decision of the file (KxRebColumnsDecision).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "reb/KxRebColumnRanges.h"

#include <memory>

class KxEditCtrl;
class KxRebColumnFile;

class KxRebColumnsDialog : public KxDialog
{
public:
    /// Control ids.
    enum : int
    {
        kFileName = 6051,
        kRecord = 6052,
        kRecordSpin = 6053,
        kSample = 6054,
        kFields = 6055,
        kRange = 6056,
        kName = 6057,
        kLineLabel = 6058,
        kLine = 6059,
    };

    /// `ranges`: the ranges shown first, replaced by the keys of the settings.
    KxRebColumnsDialog(KxRebColumnFile& file, bool loading, const KxRebColumnRanges& ranges, kxw::Wnd* parent);
    ~KxRebColumnsDialog() override;

    /// The ranges as confirmed.
    const KxRebColumnRanges& GetRanges() const { return m_ranges; }

    bool OnInitDialog() override;
    void OnOK() override;
    /// Another field chosen: the edited range is checked and kept, the new field's range shown.
    void OnSelectField();
    /// A range edited: the ruler follows.
    void OnRangeChanged();
    /// Another record number: the sample follows.
    void OnRecordChanged();

    /// Checks every range (messages: 6054 on the first refused one, with the focus on it; 001: question 6055
    /// when a range covers column 5 or 44) and hands them to the file; 1 when applied.
    int ApplyColumns(bool messages);
    /// The sample of record `record` (from 1): loading the text line, saving the point formatted.
    QString GetSampleRecord(std::int64_t record);
    /// The 80-character ruler: "P" over the name, "L" over the line number (polyline forms), "A" to "I" over the
    /// code and attributes.
    QString GetRuler() const;
    /// The text of the sample display: the sample record and the ruler.
    QString GetSampleText() const;

    KXW_DECLARE_MAP();

private:
    /// The edited range into the selected field; false (after message 6054) when it is refused.
    bool StoreCurrentRange(bool messages);
    /// The ranges of the controls: name, line number and the fields with the edited one.
    KxRebColumnRanges RangesOfControls() const;
    bool IsLineForm() const;
    bool CoversReservedColumns(const KxRebColumns& columns) const;
    void ShowSample();
    void RangeRefused(int focus);

    KxRebColumnFile& m_file;
    bool m_bLoading;
    KxRebColumnRanges m_ranges;
    int m_nField = 0;
    std::int64_t m_nRecord = 1;
    QString m_strSample;
    std::unique_ptr<KxEditCtrl> m_pSample;
};
