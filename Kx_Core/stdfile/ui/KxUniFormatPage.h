#pragma once
// KxUniFormatPage: the page "Format" both user format editors share, KxUniCor2 (column formats) and KxUniGeo2
// (geographic formats). Its template holds the mode, the data line with its spin and the sample line, the point name,
// three coordinate columns, the code or attribute columns, the condition, the output template and the write test.
// The page keeps the values of the mode shown, draws the marker line under the sample line, proposes the output
// template and runs the write test; the editor's page says where its sheet keeps the format and the sample file,
// which coordinates a mode needs and how a change of mode carries the columns over.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"
#include "stdfile/KxUniFormatSample.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class KxUniFormatSheet;

namespace kxw
{
class Dlg;
}

class KxUniFormatPage : public KxPropertyPage
{
public:
    static constexpr int kModeId = 7281, kLineNumberId = 7282, kSpinId = 7283, kSampleId = 7284, kNameId = 7285,
                         kFirstId = 7286, kSecondId = 7287, kThirdId = 7288, kInfoChoiceId = 7289, kInfoId = 7290,
                         kConditionId = 7291, kTemplateEditId = 7292, kResultId = 7293, kProposeId = 7294,
                         kWriteTestId = 7295;
    /// Strings of the module: the mode names ("|" between), the code entry, an attribute entry ("%d" its number)
    /// and the message of a missing coordinate column.
    static constexpr unsigned kModeNames = 7274, kCodeEntry = 7275, kAttributeEntry = 7276, kMissingColumn = 7278;

    /// The page's template: the coordinates' labels with their ids (-1: a label the page never changes).
    static kxw::Dlg Template(unsigned templateId, const std::array<int, 3>& labelIds,
                             const std::array<const char16_t*, 3>& labels);

    /// `blanksStay`: the proposed template keeps blanks inside fixed columns (see KxUniFormatSample).
    KxUniFormatPage(unsigned templateId, KxUniFormatSheet* sheet, bool blanksStay);
    ~KxUniFormatPage() override;

    const QString& GetMarkerLine() const { return m_strMarker; }
    const QString& GetSampleLine() const { return m_strSample; }
    int GetMode() const { return m_nMode; }
    /// True when the sample line fulfils the condition shown (an empty or broken one counts as fulfilled).
    bool SampleFulfilsCondition() const;

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnKillActive() override;

    KXW_DECLARE_MAP();

protected:
    /// Where the sheet keeps the edited format: its per-mode arrays and how its lines are split.
    struct Format
    {
        QString* group = nullptr;
        QString* condition = nullptr;
        QString* outputTemplate = nullptr;
        const QString* separator = nullptr;
        int eachSeparator = 0;
        int fixedColumns = 0;
    };
    virtual Format Edited() const = 0;
    /// Whether the mode shown needs the coordinate column (0 to 2) for the write test.
    virtual bool NeedsCoordinate(int axis) const = 0;
    /// After a column edit was taken (0 name, 1 to 3 coordinates, 4 code or attribute).
    virtual void AfterColumnChange(int) {}
    /// After the data line changed and its sample was read.
    virtual void AfterLineNumberChange() {}
    virtual void OnModeChange() = 0;

    /// The stored values of the mode into the page's fields and columns (the controls stay as they are).
    void TakeMode(int mode);
    /// The page's fields into the controls, without the notifications changing anything.
    void PutFields();
    /// The page's values into the stored ones of the mode shown, and the columns anew.
    void StoreMode();
    /// With no coordinate column in the mode, the previous mode's columns go over, those `dropped` leaves out;
    /// true when they went over.
    bool InheritColumns(int mode, int previous, bool (*dropped)(int mode, size_t entry));
    void ReadSample();
    /// Selects the mode and the code/attribute entry shown and shows that entry's column.
    void SelectCombos();
    /// The code and attribute entries and the range of the data-line spin.
    void FillInfoChoice();
    void RedrawMarker();
    void ProposeTemplate();
    /// The output template the sample line proposes with the columns.
    QString ProposedTemplate() const;
    /// Sets the edit's text without the notifications changing anything.
    void PutText(int id, const QString& text);

    int m_nMode = 0;
    int m_nInfo = 0;
    std::int64_t m_nLineNumber = 1;
    QString m_strSample;
    QString m_strMarker;
    QString m_strName, m_strFirst, m_strSecond, m_strThird;
    std::vector<QString> m_infoColumns;
    QString m_strCondition;
    QString m_strTemplate;
    QString m_strResult;
    KxUniFormatSample::Columns m_columns;
    int m_bUpdating = 0;

private:
    /// The page's sheet (the editor of the format).
    KxUniFormatSheet* const m_pFormatSheet;
    void OnColumnChange(int edit);
    void OnNameChange() { OnColumnChange(0); }
    void OnFirstChange() { OnColumnChange(1); }
    void OnSecondChange() { OnColumnChange(2); }
    void OnThirdChange() { OnColumnChange(3); }
    void OnInfoChange() { OnColumnChange(4); }
    void OnInfoChoice();
    void OnLineNumberChange();
    void OnPropose();
    void OnWriteTest();

    const bool m_bBlanksStay;
};
