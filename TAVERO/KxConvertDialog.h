#pragma once
// KxConvertDialog: "Convert Column" (30800) on the selected column: the conversion, its mask (each conversion
// keeps the mask of its format slot and the character of its decimal slot), the date and time formats for the
// time values, a test line of the selection converted as the settings stand, the hint how the line length
// changes and a ruler of the selected width under the mask. Live on a view (settings of section "ConvertDialog",
// one undo step, the step recorded while a macro is recorded) or on a recorded step (help 999; OK writes the step).
//
// UI thread only.

#include "editor/ui/KxColumnToolDialog.h"

#include <QString>
#include <array>

class KxConvertEvent;
class KxEditView;

class KxConvertDialog : public KxColumnToolDialog
{
public:
    static constexpr unsigned kTemplateId = 30800;
    static constexpr int kConversionId = 30801;
    static constexpr int kFormatId = 30802;
    static constexpr int kRulerId = 30803;
    static constexpr int kDecimalLabelId = 30804;
    static constexpr int kDecimalId = 30805;
    static constexpr int kTimeFormatId = 30806;
    static constexpr int kTimeTextId = 30807;
    static constexpr int kHintId = 30808;
    static constexpr int kTestLineId = 30809;
    static constexpr int kSpinId = 30810;
    static constexpr int kResultId = 30811;
    static constexpr int kMarkedOnlyId = 30812;
    static constexpr int kProgressId = 30813;

    /// Live exactly when no event is given.
    KxConvertDialog(KxEditView* view, KxConvertEvent* event, kxw::Wnd* parent);

    void FillEvent(KxRecordEvent& event) override;
    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnConversion();
    void OnTimeFormat();
    /// The mask typed and the decimal character chosen into the slots of the current conversion.
    void StoreEdits();
    void ShowConversion();
    void ShowHint();
    void ShowTimeText();
    void PlaceRuler();
    void Test();
    int Number() const;

    KxEditView* m_pView = nullptr;
    std::array<QString, 6> m_Forms;
    std::array<QString, 5> m_Decimals;
    QString m_DateFormat;
    QString m_TimeFormat;
    QString m_DateOrder;
    QString m_TimeOrder;
    int m_nRow = 0; ///< "TASK": the row of the conversion list, -1 for none
    int m_nMarkedOnly = 0;
    QString m_LastResult;
    std::int64_t m_TestLine = -1; ///< the line the caret was moved to for the test
};
