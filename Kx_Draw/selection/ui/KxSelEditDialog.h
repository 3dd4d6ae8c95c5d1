#pragma once
// KxSelEditDialog: "Eigenschaften ändern", the modeless task of a drawing view that changes the layer, colour, line
// weight and the kind's display properties of every selected element on the view's plan and on the other plans
// ticked in its plan list (KxDrawMultiDialog). An embedded property sheet (KxSelEditSheet) holds the page "Manuell"
// (KxSelEditPage1), where the user sets values, and "von Quellelement" (KxSelEditPage2), where a picked element's
// values are copied. The values come from KxSelEditProperties over the ticked plans; OK writes them through
// KxSelEditApply, one undo group per plan under one shared id.
//
// Ticking another plan gathers the values again; when they differ from what the manual page shows after the user
// changed something, message 12016 says that the changes are lost, and the pages show the new values.
//
// Settings section "SelEditDialog": PAGE (1 manual, 2 source), LAYER, COLOR, WEIGHT (the source page's take-over
// switches), with the base's PLANCOR and the window position. Messages: module "DrawEdit".
//
// UI thread only.

#include "selection/KxSelEditApply.h"
#include "selection/KxSelEditProperties.h"
#include "selection/ui/KxDrawMultiDialog.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxDrawData;
class KxFeedback;
class KxSelEditSheet;

class KxSelEditDialog : public KxDrawMultiDialog
{
public:
    static constexpr unsigned kTemplateId = 12005;
    static constexpr unsigned kTaskId = 33094;
    static constexpr int kHeader = 11915;
    static constexpr int kSheetFrame = 12008;
    static constexpr int kProgress = 12028;
    /// Strings shared by the pages.
    static constexpr unsigned kDiffersText = 12010;
    static constexpr unsigned kKindNames = 12011;
    static constexpr unsigned kCountText = 12012;
    static constexpr unsigned kTypeText = 12025;
    static constexpr unsigned kPlansChangedText = 12016;
    static constexpr unsigned kQuestionPicture = 1075;
    static constexpr unsigned kWarningPicture = 1085;
    static QString Module() { return QStringLiteral("DrawEdit"); }
    /// "Verschieden".
    static QString DiffersText();
    /// The plural name of a kind (header) or, with `singular`, its singular name; "Verschieden" for a mixed
    /// selection, empty for none.
    static QString KindName(int kind, bool singular);

    /// The task on `sheet` of the drawing view `view`; the window is made here.
    KxSelEditDialog(kxw::Wnd* view, KxDrawSheet* sheet);
    ~KxSelEditDialog() override;

    /// The view's command 33094: the task on the view's sheet, messages to `feedback`; null without a sheet or
    /// when the window cannot be made.
    static std::unique_ptr<KxSelEditDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    // ---- The selection's properties -----------------------------------------------------------------------------

    /// The detected kind over the ticked plans (KxSelEditProperties::DetectElType).
    int DetectElType();
    /// Gathers the record over the ticked plans and the count of their selected elements; the plan list redrawn.
    void CollectProperties(SELPROPS& props);
    static int SameProperties(const SELPROPS& a, const SELPROPS& b);
    /// The record onto the manual page and the detected kind.
    void SetProperties(const SELPROPS& props);
    /// The header: the count of the unlocked selected elements (no map-service images) and the kind's name.
    void ShowSelectionInfo();

    // ---- For the pages ------------------------------------------------------------------------------------------

    int GetDetectedKind() const { return m_nKind; }
    std::int64_t GetElementCount() const { return m_nElements; }
    int IsModified() const { return m_bModified; }
    void SetModified(int modified) { m_bModified = modified; }
    int GetPlanCoordinates() const { return m_bPlanCor; }
    KxSelEditSheet& PropertySheet() const { return *m_pPropSheet; }
    KxDrawData* GetDrawData() const { return m_pDrawData; }
    int& TakeLayer() { return m_bTakeLayer; }
    int& TakeColor() { return m_bTakeColor; }
    int& TakeWeight() { return m_bTakeWeight; }
    /// The plan angle of the current plan (0 with plan coordinates).
    double CurrentPlanAngle() const;

    // ---- Overrides ----------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void ChangeSheet(KxDrawSheet* sheet) override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    /// A plan with at least one selected element that is neither locked nor a map-service image; mark 1.
    int CanProcessSheet(KxDrawSheet* sheet, int* mark) override;
    /// Message 1031 of the plan list: the values gathered anew over the ticked plans (see above).
    void OnPlanCheckChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    KXW_DECLARE_MAP();

private:
    void LoadSettings();
    /// The rows and values of the active page for KxSelEditApply.
    KxSelEditRequest BuildRequest() const;
    void ShowProgress(int percent);
    /// A plan's layer check for the manual page's chosen layer (KxDrawDialog::CheckLayerIsOn on that plan).
    bool CheckLayerOn(KxDrawSheet& sheet);

    std::unique_ptr<KxSelEditSheet> m_pPropSheet;
    KxDrawData* m_pDrawData = nullptr;
    int m_nKind = -1;
    std::int64_t m_nElements = 0;
    int m_bModified = 0;
    int m_nPage = 1;
    int m_bTakeLayer = 1;
    int m_bTakeColor = 0;
    int m_bTakeWeight = 0;
};
