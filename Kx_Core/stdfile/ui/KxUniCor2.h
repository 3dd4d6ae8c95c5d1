#pragma once
// KxUniCor2: the page "Format" (dialog 7280) of the column format editor: for each of the modes "3D",
// "Nur Lage" and "Nur Höhe" the columns of the point name, the coordinates, the code and the attributes,
// the condition a line of the mode fulfils and the output template; the sample line with its marker line
// and the write test.
//
// UI thread only.

#include "stdfile/ui/KxUniFormatPage.h"

#include <QString>
#include <cstdint>
#include <utility>

namespace kxw
{
class CmdUI;
}

class KxUniCorDialog;

class KxUniCor2 : public KxUniFormatPage
{
public:
    static constexpr unsigned kTemplateId = 7280;
    /// The coordinate columns by their names in a column format.
    static constexpr int kXId = kFirstId, kYId = kSecondId, kZId = kThirdId;

    explicit KxUniCor2(KxUniCorDialog* sheet);
    ~KxUniCor2() override;

    /// Reads the sample line of the data-line number (before the page is shown too).
    void LoadSample();
    /// Takes the stored values of the mode shown after the sheet loaded a descriptor.
    void LoadModes();
    std::int64_t GetLineNumber() const { return m_nLineNumber; }
    /// The column of the code of the mode shown (field 17 of methods 4 and 5).
    QString GetCodeColumn() const;

    bool OnInitDialog() override;
    bool OnSetActive() override;

    KXW_DECLARE_MAP();

protected:
    Format Edited() const override;
    /// "Nur Lage" needs no height, "Nur Höhe" no position.
    bool NeedsCoordinate(int axis) const override;
    void AfterLineNumberChange() override { RememberEdit(-1); }
    void OnModeChange() override;

private:
    /// The stored values of a mode into the page.
    void ShowMode(int mode);
    void EnableCoordinates();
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
    int m_nLastEdit = -1;
    std::pair<int, int> m_lastSelection{-1, -1};
};
