#pragma once
// KxObjLayerDialog ("Ansichtsebenen einstellen", dialog 10301): how the points and lines of each object type of
// the project are shown - visible or hidden, colour, symbol size, heights and lengths of the point texts - once per
// object type and once per layer, and which point attributes are shown. It edits working copies of the project's
// presentation records (KxObjTypeUsage); OK copies them into the project and marks it modified, closing without OK
// (Escape, the close box) leaves the project as it was, "&Zurücksetzen" included. Settings: section
// "ObjLayerDialog".
//
// Without a window it writes the usage reports of the project (Report).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "objtypes/KxObjTypeUsage.h"

#include <QString>
#include <array>
#include <memory>

class KxCoorBase;
class KxFeedback;
class KxObjLayerSheet;

class KxObjLayerDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10301;
    static constexpr unsigned kSheetFrame = 10315;

    /// `feedback` (not owned; null: the default one) asks question 10307.
    KxObjLayerDialog(KxCoorBase* project, kxw::Wnd* parent, KxFeedback* feedback = nullptr);
    ~KxObjLayerDialog() override;

    /// The usage report of fresh working lists: by layer, or by type in layer order; false when none was written.
    bool Report(bool byLayer);
    /// Default sizes on the working copies.
    void ResetSizes();

    KxCoorBase& GetProject() const { return *m_pBase; }
    KxObjTypeUsage& GetUsage() { return m_usage; }
    KxObjLayerSheet* GetSheet() const { return m_pSheet.get(); }
    /// Width factor and column widths of the list of page 0, 1 or 2.
    double Factor(int page) const { return m_factors[static_cast<std::size_t>(page)]; }
    const QString& Widths(int page) const { return m_widths[static_cast<std::size_t>(page)]; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void RegisterSettings();
    void AskViewLayerVisibility(int hidden);
    void ClearHiddenActivation();
    void StoreAttributeVisibility();
    void SaveSettings();

    KxCoorBase* m_pBase;
    KxFeedback* m_pFeedback;
    KxObjTypeUsage m_usage;
    std::unique_ptr<KxObjLayerSheet> m_pSheet;
    int m_nMode = 1;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::array<double, 3> m_factors{1.82, 1.82, 1.1};
    std::array<QString, 3> m_widths;
};
