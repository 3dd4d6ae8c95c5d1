#pragma once
// KxPlaneOffsetDialog: "Lote Punkte auf Ebene" (template 24730) relates the project's points with position and
// height (all of them, or only the selected ones) to one plane: "&Berechnen" lists each point's local u, v, w and
// its foot point on the plane into the dialog's temporary list; "&Fußpunkte..." asks for a name pattern ("*" or "?"
// the source name) and adds the foot points to the project as one undo step after listing them. The preview draws
// each point's perpendicular and the dotted box of the feet in the plane. With "Ergebnisse" ticked the computation
// writes the plane's name and the point's u, v and w into the attributes chosen by "In &Attribute..." (one undo
// step), kept in "PlaneOffsetDialog". A change of the selection or of the results returns to "not listed"; an
// outdated list is discarded when the dialog closes. Messages go to the feedback handed in with the
// module "O3Ddlgs". UI thread only.

#include "api/KxGeoObject3D.h"
#include "api/ui/KxTaskDialog.h"
#include "objects3d/KxO3DOffsets.h"
#include "objects3d/ui/KxO3DOffsetResults.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxFeedback;
class KxObjects3DFacade;
class KxReports;
namespace kxw
{
class Dlg;
}

class KxPlaneOffsetDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24730,
        kObjectText = 24631,
        kAllPoints = 24641,
        kSelectedPoints = 24642,
        kFootPoints = 24643,
        kPreview = 24644,
        kShowList = 24660,
        kWriteAttributes = 24731,
        kAttributes = 24732,
        kDevelop = 24770, ///< the cylinder's "&Projekt..."
    };
    enum Texts : unsigned
    {
        kNothingSelected = 24640,
        kNoValidPoint = 24641,
        kFootPrompt = 24731,
    };

    /// The plane at the index of the container's objects.
    KxPlaneOffsetDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base, std::int64_t index);
    /// The layout the dialogs of this family share.
    static void BuildTemplate(kxw::Dlg& d);
    ~KxPlaneOffsetDialog() override;

    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    /// The report writer of the lists (the program's by default).
    void SetReports(KxReports* reports) { m_pReports = reports; }
    /// 1 while the temporary list holds the result of the current options.
    int IsListed() const { return m_nListed; }
    /// 0 all points, 1 only the selected ones.
    int GetSelectionMode() const { return m_nSelection; }

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    /// "&Berechnen": the offsets listed.
    void OnOK() override;
    /// "Schließen": the assignment and the choice of writing kept.
    void OnCancel() override;
    int CatchPoint(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// "&Fußpunkte...": the name pattern asked, then StoreFootPoints.
    void OnFootPoints();
    /// The foot points named by the pattern into the project (one undo step) and the list; 0 when the pattern is
    /// refused (its message told) or nothing could be listed. The dialog ends on success.
    int StoreFootPoints(const QString& pattern);

    KXW_DECLARE_MAP();

protected:
    /// What tells the kinds apart: the list templates (the header, the row of a point and the row of a foot point),
    /// the labels of the results and the settings section.
    struct Kind
    {
        const char* header;
        const char* rows;
        const char* feet;
        unsigned resultLabels;
        const char* section;
    };
    /// The frame of a kind: the object at the index; the kind creates the window.
    KxPlaneOffsetDialog(unsigned templateId, KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base,
                        std::int64_t index, const Kind& kind);
    /// The point's place relative to the object and its foot on it.
    virtual KxO3DSurfaceOffset OffsetOf(double x, double y, double z) const;
    /// The kind's keys of a point's row after its name and coordinates.
    virtual void SetRowValues(KxReports& reports, const KxO3DSurfaceOffset& offset) const;
    /// The kind's own keys of a foot point's row (none for the plane).
    virtual void SetFootValues(KxReports& reports, const KxO3DSurfaceOffset& offset) const;
    /// The values of the results after the object's name, in the order of their ids.
    virtual std::vector<double> ResultValues(const KxO3DSurfaceOffset& offset) const;

    /// 1 unless only the selected points are asked for and none is selected (24640 told).
    int CheckSelection();
    KxObjects3DFacade& Objects() const { return m_objects; }
    KxFeedback& Feedback() const { return *m_pFeedback; }
    KxReports* Reports() const { return m_pReports; }

    const KxObject3D* m_object = nullptr;

private:
    void OnSelectionChanged();
    void OnPreviewChanged();
    void OnShowList();
    void OnWriteAttributes();
    void OnAttributes();
    void Reset();
    void SetButtons();
    /// 1 when the point takes part: position and height valid, and selected in selection mode 1.
    int IsChosen(std::int64_t index) const;
    /// The offsets listed; 0 when nothing was listed.
    int ListOffsets();
    int LongestChosenName() const;

    KxObjects3DFacade& m_objects;
    Kind m_kind;
    KxO3DOffsetResults m_results;
    int m_nListed = 0;
    int m_nSelection = 0;
    int m_nPreview = 0;
    KxFeedback* m_pFeedback = nullptr;
    KxReports* m_pReports = nullptr;
};
