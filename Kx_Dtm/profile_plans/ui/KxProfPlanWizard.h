#pragma once
// KxProfPlanWizard: what the longitudinal, cross-section and line-profile wizards share on KxProfPlanDialog - the
// layout, scale, height and create pages, the answers that come from them (plan height, layout file, bands, water
// level), their settings with the defaults of the section, and the opening: title, pages in step order, settings
// loaded, object types made from their texts, size.

#include "profile_plans/ui/KxProfPage3.h"
#include "profile_plans/ui/KxProfPage4.h"
#include "profile_plans/ui/KxProfPage6.h"
#include "profile_plans/ui/KxProfPage7.h"
#include "profile_plans/ui/KxProfPickPage.h"
#include "profile_plans/ui/KxProfPlanDialog.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxProfPage5;
class KxProfPage8;

class KxProfPlanWizard : public KxProfPlanDialog
{
public:
    /// The answers of the question whether the drawing's sheets go before a run (ClearSheets).
    static constexpr int kSaveSheetsFirst = 1;
    static constexpr int kRemoveSheets = -2;
    static constexpr int kKeepSheets = -3;

    KxProfPlanWizard(KxCoorBase* project, kxw::Wnd* parent);
    ~KxProfPlanWizard() override;

    KxProfPage3& LayoutPage() { return m_page3; }
    KxProfPage4& ScalePage() { return m_page4; }
    KxProfPage6& HeightPage() { return m_page6; }
    KxProfPage7& CreatePage() { return m_page7; }

    double GetPlanHeight() override;
    int GetBandCount() override;
    QString GetControlFile() override;
    int HasWaterLevel() override;

    /// The clicks go to the first page while it is shown (a taken one repaints the preview); the preview is the
    /// first page's on every step. Without a first page set, as a plain task dialog.
    unsigned Wanted() override;
    int CatchAxis(std::int64_t index) override;
    int CatchProf(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

protected:
    /// What differs in the opening of a wizard.
    struct Opening
    {
        unsigned titleId = 0;
        std::vector<KxStepPage*> pages;
        const QString* section = nullptr;
        const char16_t* lengthScale = u"1000";
        const char16_t* heightScale = u"100";
        /// The cross-section wizard keeps mirror, zero shift and the zero type.
        bool cross = false;
    };
    /// Title, pages, settings and types (see Opening), then the base opening and the size.
    bool Open(const Opening& opening);
    /// The values every wizard fills: 0 to 2 from the scale page, 5, 18 and 19 from the height page, 7, 8, 9 and 12
    /// from the layout page; the others 0.
    void FillCommonValues(double* values);
    /// FillCommonValues, then what a cross-section wizard adds: 3 and 4 from its width page, 21 and 22 (the zero
    /// shift) from the layout page, and the bands of its bands page in their order.
    void FillCrossValues(double* values, tagPROFBAND** bands, KxProfPage5& widthPage, KxProfPage8& bandPage);
    /// The plan request with the layout file and the object types.
    KxProfilePlanRequest TypedRequest(const KxProfile& profile, const double* values, tagPROFBAND** bands,
                                      const tag_OBJINFO* tsType, const tag_OBJINFO* zeroType,
                                      const tag_OBJINFO* waterType);
    /// Reports the percentage and the text to the progress page; false when the user stopped.
    static bool Report(KxStepPage* progress, double percent, const QString& text);
    /// The question before a run whether the drawing's sheets go first: its module, help id, picture and text
    /// (arguments: the number of plans, the overview text, the number of sheets; buttons "&Vorher sichern",
    /// "&Entfernen", "&Nicht entfernen", "&Abbrechen").
    struct SheetsQuestion
    {
        QString module;
        unsigned helpId = 0;
        unsigned picture = 0;
        unsigned textId = 0;
        int plans = 0;
        QString overview;
    };
    /// When the drawing has sheets, asks the question and saves and removes them as answered, then repaints the
    /// wizard; false when the run must not go on (another answer, or the save failed: the sheets stay).
    bool ClearSheets(KxProfilePlanDrawing& drawing, const SheetsQuestion& question);
    void StoreTypes() override;
    /// The first page, which takes the clicks (set by the wizard's constructor; not owned).
    void SetPickPage(const KxProfPickPage* page) { m_pPickPage = page; }

    KxProfPage3 m_page3;
    KxProfPage4 m_page4;
    KxProfPage6 m_page6;
    KxProfPage7 m_page7;

private:
    void RegisterSettings(bool cross);
    /// 1 when the first page is shown and took the click: the preview is repainted.
    int Picked(int taken);

    const KxProfPickPage* m_pPickPage = nullptr;
};
