#pragma once
// KxUniCor2: the page "Format" (dialog 7280) of the column format editor: for each of the modes "3D",
// "Nur Lage" and "Nur Höhe" the columns of the point name, the coordinates, the code and the attributes,
// the condition a line of the mode fulfils and the output template; the sample line with its marker line
// and the write test.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"
#include "stdfile/KxUniFormatSample.h"

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace kxw
{
class CmdUI;
}

class KxUniCorDialog;

class KxUniCor2 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 7280;
    static constexpr int kModeId = 7281, kLineNumberId = 7282, kSpinId = 7283, kSampleId = 7284, kNameId = 7285,
                         kXId = 7286, kYId = 7287, kZId = 7288, kInfoChoiceId = 7289, kInfoId = 7290,
                         kConditionId = 7291, kTemplateEditId = 7292, kResultId = 7293, kProposeId = 7294,
                         kWriteTestId = 7295;

    explicit KxUniCor2(KxUniCorDialog* sheet);
    ~KxUniCor2() override;

    /// Reads the sample line of the data-line number (before the page is shown too).
    void LoadSample();
    /// Takes the stored values of the mode shown after the sheet loaded a descriptor.
    void LoadModes();
    std::int64_t GetLineNumber() const { return m_nLineNumber; }
    /// The marker line under the sample line.
    const QString& GetMarkerLine() const { return m_strMarker; }
    const QString& GetSampleLine() const { return m_strSample; }
    int GetMode() const { return m_nMode; }
    /// The column of the code of the mode shown (field 17 of methods 4 and 5).
    QString GetCodeColumn() const;
    /// True when the sample line fulfils the condition shown (an empty or broken one counts as fulfilled).
    bool SampleFulfilsCondition() const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    KXW_DECLARE_MAP();

private:
    /// The stored values of a mode into the page.
    void ShowMode(int mode);
    /// The page's values into the stored ones of the mode shown, and the columns anew.
    void StoreMode();
    void ReadSample();
    /// Selects the mode and the code/attribute entry shown and shows that entry's column.
    void SelectCombos();
    void RedrawMarker();
    void ProposeTemplate();
    void EnableCoordinates();
    /// A column edit changed: quantity 0 name, 1 to 3 coordinates, 4 code or attribute.
    void OnColumnChange(int edit);
    void OnNameChange() { OnColumnChange(0); }
    void OnXChange() { OnColumnChange(1); }
    void OnYChange() { OnColumnChange(2); }
    void OnZChange() { OnColumnChange(3); }
    void OnInfoChange() { OnColumnChange(4); }
    void OnInfoChoice();
    void OnModeChange();
    void OnLineNumberChange();
    void OnPropose();
    void OnWriteTest();
    /// A column edit got the focus: 0 name, 1 to 3 coordinates, 4 code or attribute; -1 another edit.
    void RememberEdit(int edit);
    void OnNameFocus() { RememberEdit(0); }
    void OnXFocus() { RememberEdit(1); }
    void OnYFocus() { RememberEdit(2); }
    void OnZFocus() { RememberEdit(3); }
    void OnInfoFocus() { RememberEdit(4); }
    void OnOtherFocus() { RememberEdit(-1); }
    /// While idle with fixed columns: a selection inside the sample line goes into the column edit that
    /// had the focus last.
    void OnUpdateSample(kxw::CmdUI* ui);

    KxUniCorDialog* m_pSheet = nullptr;
    int m_nMode = 0;
    int m_nInfo = 0;
    std::int64_t m_nLineNumber = 1;
    QString m_strSample;
    QString m_strMarker;
    QString m_strName, m_strX, m_strY, m_strZ;
    std::vector<QString> m_infoColumns;
    QString m_strCondition;
    QString m_strTemplate;
    QString m_strResult;
    KxUniFormatSample::Columns m_columns;
    int m_nLastEdit = -1;
    std::pair<int, int> m_lastSelection{-1, -1};
    int m_bUpdating = 0;
};
