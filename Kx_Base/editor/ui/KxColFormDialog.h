#pragma once
// KxColFormDialog: the number format of a column (dialog 2340, "Zahlenspalte formatieren"): the number in the
// selected column of every selected line is written anew into a number format with a rounding ("EDV", "DIN",
// "Geodätisch"), optionally lengthening short lines; a test line shows the result for one line. In working mode the
// format is derived from the first selected line each time the dialog opens; settings "ColFormDialog" ("ONLY",
// "RUND", "EXTEND"). Modes as KxColumnToolDialog tells.
//
// UI thread only.

#include "editor/ui/KxColumnToolDialog.h"

class KxColFormEvent;

class KxColFormDialog : public KxColumnToolDialog
{
public:
    static constexpr unsigned kTemplateId = 2340;
    static constexpr int kMarkedOnlyId = 2341;
    static constexpr int kFormatId = 2342;
    static constexpr int kExtendId = 2343;
    static constexpr int kEdvId = 2344;
    static constexpr int kDinId = 2345;
    static constexpr int kGeodeticId = 2346;
    static constexpr int kTestLineId = 2347;
    static constexpr int kSpinId = 2348;
    static constexpr int kPreviewId = 2349;
    static constexpr int kProgressId = 2350;

    KxColFormDialog(KxEditCore* editor, KxColFormEvent* event, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    void FillEvent(KxRecordEvent& event) override;
    /// The format of the number in the column of the first selected line: blanks before the first digit, the digits,
    /// ":" and the first "-" become "#"; "####.####" when the line has nothing in the column.
    QString FormatOfFirstLine() const;

    QString m_strFormat = QStringLiteral("####.####");
    int m_nRounding = 0;   ///< "RUND"
    int m_nExtend = 0;     ///< "EXTEND"
    int m_nMarkedOnly = 0; ///< "ONLY"

    KXW_DECLARE_MAP();

private:
    void ShowPreview();
    void TakeControls();
};
