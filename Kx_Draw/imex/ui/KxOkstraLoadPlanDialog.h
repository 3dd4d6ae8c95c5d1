#pragma once
// KxOkstraLoadPlanDialog: "Lade OKSTRA-Daten", shown after an OKSTRA file was opened and pre-read for the import of
// its plan objects as a new plan. It shows the file's header and coordinate range, proposes the plan name (the file
// name) and the scale at which the range fits on half a square metre, and assigns the file's feature meanings to
// layers and drawing properties on its six pages. OK draws the file into a new site plan through the drawing's
// OKSTRA import and keeps it for the caller; nothing ticked (or nothing drawn) gives no sheet. A scale below 0.0001
// is refused with 10174. The window size, the lists' column widths (section "OkstraLoadPlanDialog") and the trees'
// and slopes' choices ("OkstraLoadPlanTrees", "OkstraLoadPlanSlopes") are written on OK only.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "geometry/KxRect.h"
#include "imex/ui/KxOkstraLoadPlanSheet.h"
#include "okstra/KxDrawOkstraExchange.h"
#include "okstra/KxOkstraFeatureTable.h"

#include <QString>
#include <memory>

class KxDrawData;
class KxDrawSheet;
class KxFeedback;
class KxOkstraFile;

class KxOkstraLoadPlanDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10255;
    enum : unsigned
    {
        kEastMin = 10173,
        kNorthMin = 10174,
        kEastMax = 10175,
        kNorthMax = 10176,
        kPlanName = 10180,
        kScale = 10182,
        kPlanSize = 10183,
        kFile = 10251,
        kVersion = 10253,
        kCatalogue = 10255,
        kDescription = 10266,
        kAuthor = 10268,
        kOrganisation = 10270,
        kAuthorisation = 10272,
        kWidthText = 10273,
        kHeightText = 10274,
        kSheet = 10275,
    };

    /// The file is opened and pre-read (its counts known) and stays the caller's; the new plan is made on `data`.
    KxOkstraLoadPlanDialog(KxOkstraFile& file, KxDrawData* data, KxFeedback& feedback);
    ~KxOkstraLoadPlanDialog() override;

    /// After OK: the new plan (none when nothing was drawn); the caller takes it.
    std::unique_ptr<KxDrawSheet> TakeNewSheet();
    const KxOkstraImportTables& GetTables() const { return m_results; }
    const QString& GetCatalogueKey() const { return m_strCatalogue; }
    KxOkstraLoadPlanSheet& Sheet() { return *m_pSheet; }

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void LoadParameters();
    void HandPagesTheirData();
    void AddBands();
    void ShowExtents();
    void OnScaleChanged();
    /// Draws the file into a new plan at the scale; none when nothing was drawn.
    std::unique_ptr<KxDrawSheet> DrawPlan(double scale);

    KxOkstraFile& m_file;
    KxDrawData* m_pData = nullptr;
    KxFeedback& m_feedback;
    QString m_strFileName;
    QString m_strSchemaVersion;
    QString m_strCatalogue;
    QString m_strDescription;
    QString m_strAuthor;
    QString m_strOrganisation;
    QString m_strAuthorisation;
    QString m_strPlanName;
    QString m_strScale;
    KxRect m_extents;
    KxOkstraFeatureTable m_features;
    KxOkstraImportTables m_results;
    long m_nWidth = 0;
    long m_nHeight = 0;
    std::unique_ptr<KxOkstraLoadPlanSheet> m_pSheet;
    std::unique_ptr<KxDrawSheet> m_pNewSheet;
};
