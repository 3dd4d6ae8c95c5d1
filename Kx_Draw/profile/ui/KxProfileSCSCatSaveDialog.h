#pragma once
// KxProfileSCSCatSaveDialog (dialog 17870), "Regelquerschnitt speichern": the modeless task of a cross-section plan
// that saves profile lines of the plan's cross sections as a new standard cross section of the catalogue
// "SCSProf.DAT". The lower list holds a row per horizon and Elling line of each profile of the plan (KxSCSLineRows;
// checked when its layer is visible; the point range and the project can be edited); the reference ("Achse",
// "Gradiente" when the plan has a road-surface elevation, "Punkt" with a line code and a point mask) becomes the
// origin of the saved points; the radios choose the location, whose sections the upper list shows. OK refuses an
// empty name, a missing reference point and a location that cannot be written, each with a message, and keeps the
// task open with all its choices. On a plan sheet a click on a profile line picks the reference point, and the
// preview shows the rows to save and the reference marker.

#include "engine/ui/KxDrawDialog.h"
#include "profile/KxSCSLineRows.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class KxDrawSheet;
class KxFeedback;
class KxListCtrl;
class KxProfile;
class KxData;

class KxProfileSCSCatSaveDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 17870;
    static constexpr unsigned kTaskId = 33200;
    static constexpr int kLocations = 17851;
    static constexpr int kGroup = 17852;
    static constexpr int kGlobal = 17853;
    static constexpr int kRegional = 17854;
    static constexpr int kLocal = 17855;
    static constexpr int kNameLabel = 17858;
    static constexpr int kName = 17859;
    static constexpr int kLines = 17860;
    static constexpr int kReferenceLabel = 17861;
    static constexpr int kReference = 17862;
    static constexpr int kLineLabel = 17863;
    static constexpr int kLineText = 17864;
    static constexpr int kPointLabel = 17865;
    static constexpr int kPoint = 17866;
    /// The item data of the reference choices.
    enum Reference
    {
        kAxis = 0,
        kGradient = 1,
        kPointReference = 2
    };

    /// What the task saves from: the plan's profiles with the names of their projects, the elevation of the
    /// plan's best alignment at the plan's station and the reference elevation of its road surface there (each
    /// absent when unknown), and the sheet that shows the plan (null: none).
    struct Plan
    {
        std::vector<std::pair<KxProfile*, QString>> profiles;
        std::optional<double> axisElevation;
        std::optional<double> gradientElevation;
        KxDrawSheet* sheet = nullptr;
    };

    /// What the sheet's cross-section plan gives: its profiles named after the plan's band of their project (else
    /// the project's alias or name); the best alignment's elevation at the plan's station; when an open project's
    /// road surface for that alignment has the vertical alignment at a positive offset there, the elevation of
    /// that pavement edge (the alignment's elevation plus the pavement's rise up to it).
    static Plan PlanOf(KxDrawSheet& sheet);
    /// The plan view's command 33200: the task on the sheet's plan hosted by `view`, messages to `feedback`; null
    /// without a plan or when the window cannot be made.
    static std::unique_ptr<KxProfileSCSCatSaveDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet,
                                                            KxFeedback& feedback);

    /// The task of the plan hosted by `parent`; the catalogue is read at once with the questions going to
    /// `feedback` (null: the program's), and the window is made. Without the installed catalogue link there is no
    /// catalogue: the task then lists no locations and OK stores nothing.
    KxProfileSCSCatSaveDialog(kxw::Wnd* parent, Plan plan, KxFeedback* feedback = nullptr);
    /// The same on a catalogue made by the caller.
    KxProfileSCSCatSaveDialog(kxw::Wnd* parent, Plan plan, std::unique_ptr<KxData> catalogue,
                              KxFeedback* feedback);
    ~KxProfileSCSCatSaveDialog() override;

    /// The catalogue; only while there is one.
    KxData& GetCatalogue() const { return *m_catalogue; }
    KxListCtrl* GetLocationList() const { return m_pLocations.get(); }
    KxListCtrl* GetLineList() const { return m_pLines.get(); }
    /// The scope to save into (3 local, 2 regional, 1 global).
    int GetScope() const { return m_nScope; }
    /// The reference line (horizon n, Elling position -n, 0 any, 100 none) and its index.
    int GetReferenceLine() const { return m_nLine; }
    int GetReferenceIndex() const { return m_nIndex; }
    KxProfile* GetReferenceProfile() const { return m_pRefProfile; }

    /// The reference point picked by a left click on a profile line while the reference is "Punkt": its line code
    /// into the line field and the point's shortest mask into the point combo.
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    /// The reference marker, then the lines of the checked rows and of the current one (that one in the layers'
    /// selection colour) with a symbol at each of their points.
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    /// The marker's plan position (unset without one).
    KxPoint GetMarkerPosition() const;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnRadio(unsigned id);
    void OnReferenceChosen();
    void OnLineTextChanged();
    void OnPointChanged();

    KXW_DECLARE_MAP();

private:
    KxFeedback& Feedback() const;
    void AddBands();
    void CreateLists();
    void FillLocations();
    void FillLines();
    void InitOriginTexts();
    void FillReferences();
    int ReferenceKind() const;
    void UpdateReferenceControls();
    void UpdateReferenceLine();
    void FillPointCombo(const QString& text);
    std::vector<KxSCSLineRows::Row> RowsOfList() const;
    bool ReferenceOf(double& w, double& c);
    void UpdateMarker();
    /// The preview elements of the row (a polyline and a symbol per point); the caller owns them.
    std::vector<tagDRAWDESC*> RowElements(const KxSCSLineRows::Row& row) const;
    void DrawOwned(std::vector<tagDRAWDESC*>& elements, kxw::DC* dc, const double view[5], const QPoint& origin,
                   std::uint32_t colour, const QRegion* clip);

    Plan m_plan;
    std::unique_ptr<KxData> m_catalogue;
    KxFeedback* m_pFeedback = nullptr;
    std::unique_ptr<KxListCtrl> m_pLocations;
    std::unique_ptr<KxListCtrl> m_pLines;
    std::vector<KxSCSLineRows::Row> m_rows;
    int m_nScope = 3;
    int m_nRadio = 0;
    QString m_strLineText;
    QString m_strPointText;
    int m_nLine = 100;
    int m_nIndex = -1;
    KxProfile* m_pRefProfile = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    tagDRAWDESC* m_pMarker = nullptr;
};
