#pragma once
// KxO3DFitDialog: the frame of the dialogs that fit a 3D object by least squares to measured 3D points of the
// project. It lists the points that take part (the selection when it holds enough, else every point with
// position and height, unless the project holds more than 5000), each ticked, with its offset (the distance it
// lies outside the surface, typed in place or exchanged with a point attribute) and, after "&Berechnen", its
// residual. Any change of the list discards the result; Ctrl and a click on a listed point in the view toggle its
// tick. OK names the result, writes its list when asked and hands it to the project's container as one undo step;
// Cancel leaves the project as it was. The kinds say how they fit, what they show and what else they store.
//
// Messages go to the feedback handed in (the program's by default) with the module "O3Ddlgs". UI thread only.

#include "api/KxGeoO3DPrecision.h"
#include "api/KxGeoObject3D.h"
#include "geometry/KxPoint3D.h"
#include "api/ui/KxTaskDialog.h"
#include "objects3d/KxO3DOffsetFits.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class KxFeedback;
class KxListCtrl;
class KxObjects3DFacade;
class KxReports;
struct KxO3DView;
namespace kxw
{
class Dlg;
}

/// What a member of the family is: its template, its list and the numbers that differ.
struct KxO3DFitKind
{
    unsigned templateId = 0;
    unsigned titles = 0;     ///< string of the list titles
    int minimum = 3;         ///< ticked points needed, and the selection that is taken instead of all points
    bool offsets = true;     ///< an offset column that can be edited
    unsigned failure = 0;    ///< string of the failed fit
    unsigned storeBox = 0;   ///< check box "store the object"
    unsigned nameLabel = 0;  ///< its name label and edit
    unsigned nameEdit = 0;
    unsigned unnamed = 0;    ///< string of the default name
    const char* section = "";
    const char* nameKey = "";
    bool beepWithoutResult = true; ///< OK without result beeps (else it does nothing)
    unsigned reverseBox = 0;       ///< check box "&Richtung umkehren" (0: none)
    bool okWithoutResult = false;  ///< OK stays enabled without result (it beeps then)
    const char* exchange = "";     ///< section of the list data exchange (empty: none)
};

class KxO3DFitDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kList = 24632,
        kDummy = 24671,
        kOffsets = 24676,
        kCompute = 24651,
        kCount = 24677,
        kReport = 24660,
        kTooFew = 24673,
        kTooMany = 24672,
        kReverse = 24701,
        kAnglesTitle = 24674,
        kBearingLabel = 24574,
        kZenithLabel = 24575,
        kCentreTitle = 24654,
    };
    /// Projects with more points list only selected ones.
    static constexpr std::int64_t kMaxListed = 5000;

    /// The frame of the kind; the window follows with CreateWindow.
    KxO3DFitDialog(const KxO3DFitKind& kind, kxw::Wnd* parent, KxCoorBase* base);
    /// The kind of the member on the template (24670 plane, 24700 line, 24760 cylinder, 24820 sphere, 24650
    /// spatial circle).
    static KxO3DFitKind KindOf(unsigned templateId);
    ~KxO3DFitDialog() override;

    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    /// The report writer of the lists (the program's by default).
    void SetReports(KxReports& reports) { m_pReports = &reports; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The fitted object, still the dialog's; null without result.
    const KxObject3D* GetResult() const { return m_result.get(); }
    int GetCheckedCount() const { return m_nChecked; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int CatchPoint(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// "&Berechnen".
    void OnCompute();
    /// "&Abstände...": the offsets exchanged with a point attribute.
    void OnOffsets();
    /// A change of the list (a tick, an offset, a deleted row): the offsets are read again and the result is
    /// discarded.
    void OnListChanged();
    /// "&Richtung umkehren": the result turned end for end.
    void OnReverse();

    KXW_DECLARE_MAP();

    /// The top of a member's template: the buttons, the result labels (ids, one row each), the list and the
    /// count; answers the y (dialog units) where the member's own rows begin.
    static int BeginTemplate(kxw::Dlg& d, const unsigned* labels, int labelCount, bool offsets);
    /// The report box and OK at y; sizes the template and answers its height.
    static int EndTemplate(kxw::Dlg& d, int y);
    /// The rows of the kinds with a direction: "&Richtung umkehren", then "&Im Projekt speichern." with the name;
    /// then the report box and OK.
    static void EndAxisTemplate(kxw::Dlg& d, int y, unsigned store, unsigned label, unsigned edit);
    /// A row of a check box that stores something, with the label "Name" and the name's edit; the next row's y.
    static int AddStoreRow(kxw::Dlg& d, int y, unsigned box, const char16_t* text, unsigned label, unsigned edit);

protected:
    /// The window on the template; the member's constructor calls it once the member is complete.
    void CreateWindow(kxw::Wnd* parent);
    /// The kind's fit; null when it failed (the frame then shows the kind's failure message).
    virtual std::unique_ptr<KxObject3D> Fit(const KxO3DFitPoints& points) = 0;
    /// The residual of a point (m) against the result.
    virtual double Residual(const KxObject3D& result, double x, double y, double z, double offset) const = 0;
    /// The result's labels; emptied without result.
    virtual void ShowLabels(const KxObject3D* result) = 0;
    /// The kind's list of the result into the report writer.
    virtual void WriteList(KxReports& reports) = 0;
    /// 0 when the computation must not run (the kind said why); the kind's own checks before it.
    virtual int MayCompute() { return 1; }
    /// The kind's checks of OK before anything is stored; 0 refuses (the focus moved).
    virtual int CheckOwnNames() { return 1; }
    /// 1 when OK changes the project (the object or what the kind adds).
    virtual int StoresAnything() const { return StoresObject(); }
    /// What the kind adds to the project inside OK's undo group, before the object.
    virtual void StoreOwnItems(KxProject&) {}
    /// The enables of the kind's own controls after every refresh.
    virtual void EnableOwnControls() {}
    /// The kind's own settings registered before the section is loaded.
    virtual void LoadOwnSettings() {}
    /// The kind's own settings into its controls once they exist.
    virtual void ShowOwnSettings() {}
    /// The kind's own settings from its controls before the section is saved.
    virtual void TakeOwnSettings() {}
    /// The rows' further residual columns after a computation ("?" on the rows not ticked).
    virtual void ShowOtherResiduals() {}
    /// The result turned end for end (the kinds with a direction).
    virtual void ReverseResult() {}
    /// The labels emptied.
    void ClearLabels(std::initializer_list<unsigned> ids);
    /// The title and the bearing and zenith angle (gon) of the main axis into 24674, 24574 and 24575.
    void ShowAngles(unsigned title, const KxObject3D& object);
    /// "Mittelpunkt:" and the centre's coordinates into 24654 to 24657.
    void ShowCentre(const double centre[3]);
    /// The given radius of the box and edit: 0 when the box is not ticked; 0 with 24663 and the focus on the edit
    /// when the value is below 1e-6.
    int ReadFixedRadius(unsigned box, unsigned edit, double* radius);
    /// The point name of the edit checked when the box is ticked: 0 with the store's message and the focus on it.
    int CheckPointName(unsigned box, unsigned edit);
    /// The centre as a new project point of the edit's name, with position and height, in the open undo group.
    void AddCentrePoint(KxProject& project, unsigned edit, const double centre[3]);
    /// The object handed to the project's container as OK stores it.
    void StoreObject(KxProject& project, std::unique_ptr<KxObject3D> object);
    /// The failure message of the next computation (the kind's by default).
    unsigned m_nFailureText = 0;
    /// The arrays of all rows in list order (weight 1 ticked, 0 not) and each row's slot of the listed points.
    struct Arrays
    {
        std::vector<double> x, y, z, offsets, weights;
        std::vector<std::int32_t> rowSlots;
        KxO3DFitPoints Points() const;
    };
    int StoresObject() const;
    /// The result discarded and the frame refreshed.
    void DiscardResult(bool moveFocus = true);
    /// Labels, residuals kept, enables, focus (when asked) and a repaint.
    void Refresh(bool moveFocus);
    /// The residual as the list shows it: decimals of the distances less one, tiny negatives as 0.
    QString FormatResidual(double value) const;
    /// The formats of the labels.
    QString FormatRadius(double value) const;
    QString FormatSigma(double value) const;
    QString FormatCoordinate(double value, int quantity) const;
    /// A message of the dialog with a number argument (when not negative).
    void Tell(unsigned textId, std::int64_t argument = -1);
    void EnableItem(unsigned id, bool enable);
    /// The list rows' coordinates and offsets, ticked or not; the points key the rows.
    KxPoint3D PointOfRow(int row) const;
    double OffsetOfRow(int row);
    /// The number of the text (blanks and a decimal comma accepted).
    static double Number(const QString& text);
    /// A name check of OK for the object: 0 with the model's message and the focus on the edit.
    int CheckObjectName(unsigned editId, QString& name);
    /// The smallest and largest of a list's residuals, written as MIN and MAX.
    struct Extremes
    {
        double least = 1e300;
        double most = -1e300;
        void Add(double value);
        void Write(KxReports& reports) const;
    };
    /// The row's $NAME, EAST, NORTH and HEIGHT into the list; the row's point.
    KxPoint3D WritePoint(KxReports& reports, int row);
    /// The point's coordinates in the object's frame (u, v, w) into the list under the three keys ("A|B|C").
    static KxPoint3D WriteLocal(KxReports& reports, const KxObject3D& object, const KxPoint3D& p, const char* keys);
    /// One list template loaded; false when it cannot be (nothing more is written then).
    static bool Load(KxReports& reports, const char* name, int first);
    /// The residual column's index.
    int ResidualColumn() const { return m_kind.offsets ? 2 : 1; }

    KxO3DFitKind m_kind;
    KxObjects3DFacade* m_pObjects = nullptr;
    KxO3DPrecision m_precision;
    KxFeedback* m_pFeedback = nullptr;
    KxReports* m_pReports = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxObject3D> m_result;
    QString m_strName;
    QString m_strExchangeName = QStringLiteral("PointOffset");
    int m_nReport = 1;
    int m_nWidth = 0;
    int m_nHeight = 0;

private:
    void LoadSettings();
    void SaveSettings();
    void MakeList();
    /// The rows of the points that take part, in name order; 1 when the project was too large to list without a
    /// selection. uniqueNames: no two points of the store share a name (all points listed), or no two successive
    /// listed points do (the selection listed).
    int FillList(bool* uniqueNames);
    /// Ticks and offsets kept per point name in the list data files (when the names are unique, or nothing was
    /// listed because the project was too large).
    void EnableExchange();
    void CountChecked();
    /// Ticks changed: the count, and the result discarded.
    void TicksChanged();
    /// A row's tick into the computation's arrays.
    void TakeTick(int row, int state);
    /// The listed points' slots kept beside the list: the point's coordinates, its offset 0.
    void AddListed(std::int64_t index, const KxPoint3D& p);
    /// The slot of a row's point; -1 when the row's key lists no point.
    std::int32_t SlotOfRow(int row) const;
    /// The computation's arrays from the rows in list order: their ticks, and the points and offsets of their
    /// slots; the offsets read from the rows' texts first when they may have changed.
    void ReadRows(bool texts);
    /// The residuals of the rows from the arrays the fit took; the residual column answers from them.
    void ShowResiduals(const Arrays& arrays);
    /// The residual column's text of the row with the key.
    QString ResidualText(std::uint64_t key) const;
    void Store();
    void OnTooFew();
    void OnTooMany();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM);
    void OnListCheck(kxw::WPARAM, kxw::LPARAM);
    void OnListChange(kxw::WPARAM, kxw::LPARAM);
    void OnStoreBox();
    void DrawPoints(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY) const;
    /// The arrowhead at the end of a fitted axis (line, cylinder): it shows the way the axis runs.
    void DrawAxisArrow(kxw::DC& dc, const KxO3DView& view, std::uint32_t colour, double size) const;

    int m_nChecked = 0;
    int m_nStore = 1;
    /// The listed points beside the list, one slot each in the order the list was filled, so that a computation
    /// reads no texts: coordinates, offsets (kept in step with every change of the list's texts) and the residuals
    /// of the last computation with the ticks it took. A row's key, the point's index, finds its slot.
    struct Listed
    {
        std::vector<double> x, y, z, offsets, residuals;
        std::vector<unsigned char> ticked;
        std::vector<std::int32_t> slotOfPoint;
        std::vector<std::int32_t> positionOfSlot; ///< in m_rows; -1 for a slot whose row was deleted
    };
    Listed m_listed;
    /// The arrays the computation takes, in list order as of the last change of the rows.
    Arrays m_rows;
    /// Set once the list is filled, cleared when the dialog goes: list changes are handled only between.
    bool m_bReady = false;
};
