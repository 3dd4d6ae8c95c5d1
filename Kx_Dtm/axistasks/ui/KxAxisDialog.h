#pragma once
// KxAxisDialog: the base of the alignment tasks that work along one reference alignment ("&Bezugsachse", list
// 16765) and may take the stationing from a second alignment ("&Stationierung von", 16706, with list 16707 and
// the choice 16709 "&Fußpunkt" / 16710 "&Direkt": the station of the foot point or of the point itself). It adds the
// reduction switch 16704 "&Reduktion/Korrektion" with 16705 "&Definition..." (the project's reference-system
// sheet), and the switch 16763 "Ergebnisse" that writes results into point attributes, edited with 16764 "In
// &Attribute...". A click on an alignment in the view goes to the stationing alignment while list 16707 had the
// focus last, else to the reference alignment; the stationing alignment is drawn dash-dotted as preview.
//
// The base has no template and no settings of its own: the derived dialog passes a template with these controls,
// fills both lists in its OnInitDialog (FillAxisLists) and keeps the members in its own settings section.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "objects/KxObjectType.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <vector>

class KxAxesFacade;
class KxAxis;
class KxDatum;

class KxAxisDialog : public KxTaskDialog
{
public:
    enum : int
    {
        kReduce = 16704,
        kDatum = 16705,
        kStationSwitch = 16706,
        kStationAxisBox = 16707,
        kStationAxisRange = 16708,
        kFootMode = 16709,
        kDirectMode = 16710,
        kWriteAttributes = 16763,
        kAttributes = 16764,
        kAxisBox = 16765,
    };

    /// The task on the template over `parent`; `axis` (may be null) is the reference alignment to start with. The
    /// derived constructor creates the window.
    KxAxisDialog(unsigned templateId, KxCoorBase* project, KxAxesFacade* axes, KxAxis* axis, kxw::Wnd* parent);
    ~KxAxisDialog() override;

    /// Reads the controls, enables 16707 to 16710 by the stationing switch, focuses 16707, takes its alignment as
    /// a new selection there does and asks for a redraw.
    virtual void EnableStationAxis();
    /// After initialisation: the reduction box follows whether the project can reduce.
    virtual void UpdateControls();
    /// Makes the alignment the active one, selects it in 16765 (the first item when it is not listed) and keeps it
    /// as the reference.
    virtual void SetAxis(KxAxis* axis);
    /// The alignment of the selected item of 16765; null before initialisation or without a selection.
    virtual KxAxis* GetAxis();
    /// With an alignment: makes it active and selects it in 16707; in any case keeps it as the stationing one.
    virtual void SetStationAxis(KxAxis* axis);
    /// Null before initialisation or while stationing is off; else the alignment selected in 16707 (its first
    /// item without a selection).
    virtual KxAxis* GetStationAxis();

    int CatchAxis(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KxAxis* ReferenceAxis() const { return m_pAxis; }
    KxAxis* StoredStationAxis() const { return m_pStationAxis; }
    int StationingOn() const { return m_bStationAxis; }
    int StationingMode() const { return m_nStationMode; }
    int ReductionOn() const { return m_bReduce; }
    int WriteAttributesOn() const { return m_bWriteAttributes; }
    std::vector<tag_ATTRIB>& AttributeAssignment() { return m_attributes; }

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;
    KxAxesFacade* Axes() const { return m_pAxes; }
    /// Fills 16765 and 16707 with every alignment (name, pointer) and gives the reference (the constructor's,
    /// else the first) and the stationing alignment (the one named `stationName`, else the first).
    void FillAxisLists(const QString& stationName, KxAxis** reference, KxAxis** station);
    void EnableCtrl(int id, bool enable);
    /// UpdateData(false) with the initialised flag cleared, so that the controls' notifications do nothing.
    void WriteControls();
    bool IsReady() const { return KxDialog::m_nInitialised != 0; }
    /// Draws the alignment at the offset between the stations (extended along its end tangents) with the pen of the
    /// context.
    static void DrawAlong(kxw::DC& dc, const KxAxis& axis, double offset, double from, double to, double pixelX,
                          double orgX, double pixelY, double orgY);

    void OnDatum();
    void OnReduce();
    void OnWriteAttributes();
    void OnAttributes();
    void OnStationSwitch() { EnableStationAxis(); }
    void OnStationMode();
    void OnAxisSelected();
    void OnStationAxisSelected();
    void OnAxisBoxFocus() { NoteFocus(kAxisBox); }
    void OnStationBoxFocus() { NoteFocus(kStationAxisBox); }
    /// Remembers the control that took the focus last (of those that decide where a click goes).
    void NoteFocus(int id);
    /// KxTaskDialog::GotoCtrl, and the control counts as focused last when the focus moved.
    int MoveFocus(unsigned id, unsigned from1, unsigned from2, unsigned from3);
    /// Whether that control took the focus last: the control that has (or, while the window is inactive, would get)
    /// the focus when it is one of those that decide where a click goes, else the one remembered.
    bool WasFocused(int id) const;
    /// The controls whose focus decides where a click goes: the two lists.
    virtual bool IsFocusTracked(int id) const { return id == kAxisBox || id == kStationAxisBox; }

    KxAxesFacade* m_pAxes = nullptr;
    KxAxis* m_pAxis = nullptr;
    int m_bStationAxis = 0;
    QString m_stationAxisName;
    KxAxis* m_pStationAxis = nullptr;
    int m_nStationMode = 0;
    KxDatum* m_pDatum = nullptr;
    int m_bReduce = 0;
    int m_bWriteAttributes = 0;
    std::vector<tag_ATTRIB> m_attributes;
    QString m_attributesText;

private:
    KxAxis* ItemAxis(int id, int item) const;
    int FindItem(int id, const KxAxis* axis) const;

    int m_nLastFocus = 0;
};
