#pragma once
// KxStationsDialog (template 16600), "Stationen definieren": the station list along one alignment, the one station
// list editor of the suite. It edits a sorted copy of the caller's stations (and, in nominal mode, one nominal
// station "Nennstation" per station, editable in the list): a station range with a step ("Bereich": start, step,
// end; the grid start, start + step, ... up to the end, made denser in curves and roundings with "In Kurven
// verdichten"), the alignment's main points, the TS points, rounding starts and ends and high and low points of
// its gradient, the stations of the alignment's pavement book ("Von &Deckenbuch", chosen with KxSurfStatDialog) and
// of its cross sections ("Von &Querprofilen"), typed and clicked stations, stations loaded from a station file
// (".STA"), deletion of the selected rows or of all. One add offers the range's stations first, then the main points,
// the TS points, the rounding starts and ends, the high and low points, the pavement book's and the cross sections'
// stations; of two within the tolerance the one offered first stays. Stations within half a unit of the last shown
// decimal count as one ("Nachkomma", 3 by default).
//
// Two uses: as the modeless sub-task of another task dialog (first constructor; OK or Cancel sends message 1045 to
// the owner, which takes the result with GetArray1 / GetArray2 (null after Cancel) and FormatInfo and deletes the
// dialog; while it is open the caller hands it the view's clicks (CatchCoords) and its preview (Draw)), or modal
// (second constructor, DoModal, the result after IDOK). The project is not locked here.
//
// Settings: section "StationsDialog" (WIDTH, HEIGHT, FACTOR, STEP, RANGE, DECIMALS and the densification values
// MODEXY, VALUEXY, VALUEXY0..2, MODEZ, VALUEZ, VALUEZ0..2), written on OK. The window is resizable down to the
// template's size: the list takes the extra size, the fields beside it keep to the right edge, the buttons below
// keep to the bottom.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "axistasks/ui/KxIncreaseStatDialog.h"
#include "framework/ui/KxToolBarCtrl.h"
#include "platform/KxMessageMap.h"
#include "surface/KxSurfaceStations.h"
#include "utilities/KxArrays.h"

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxis;
class KxCoorBase;
class QAction;
namespace kxw
{
class CmdUI;
}
class KxLane;
class KxListCtrl;
class KxProfilesFacade;
class KxSurface;
struct KxStationDensifyOptions;
struct KxStationRequest;

class KxStationsDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16600;
    enum : int
    {
        kList = 16600,
        kRangeGroup = 16601,
        kRange = 16602,
        kStart = 16605,
        kStep = 16607,
        kEnd = 16609,
        kApplyToSpecial = 16610,
        kMainPoints = 16611,
        kTsPoints = 16612,
        kRoundings = 16613,
        kApexes = 16614,
        kSurface = 16615,
        kAdd = 16616,
        kToolBarPlace = 16617,
        kToolBarBitmap = 16601,
        kToolTips = 16601,
        kDelete = 16618,
        kDeleteAll = 16619,
        kLoad = 16620,
        kSave = 16621,
        kDensify = 16622,
        kDensifyOptions = 16623,
        kDecimals = 16632,
        kDecimalsSpin = 16633,
        kSurfaceOptions = 16642,
        kCrossSections = 16648,
    };
    /// Station ranges the dialog offers: of the horizontal elements, of the gradient, of the pavement book.
    enum : unsigned
    {
        kHorizontalRange = 0,
        kGradientRange = 1,
        kSurfaceRange = 2,
    };

    /// The sub-task of `owner` (the calling task dialog, told by message 1045) over `view` on the alignment (must be
    /// given), starting from a sorted copy of `stations` (may be null; not touched later) and, in nominal mode, of
    /// `nominal` (null: no nominal mode). With the pavement book's range kind a lane of the book (may be null; not
    /// owned) gives the range in place of the book. Creates the window.
    KxStationsDialog(KxCoorBase* project, KxAxis* axis, kxw::Wnd* view, kxw::Wnd* owner, const KxDoubleArray* stations,
                     const KxDoubleArray* nominal = nullptr, unsigned rangeKind = kHorizontalRange,
                     const KxLane* lane = nullptr);
    /// The modal dialog: no owner, no window until DoModal.
    KxStationsDialog(KxCoorBase* project, KxAxis* axis, const KxDoubleArray* stations, kxw::Wnd* parent,
                     const KxDoubleArray* nominal, unsigned rangeKind, const KxLane* lane = nullptr);
    ~KxStationsDialog() override;
    /// The modal dialog over the alignment, starting from the stations: 1 after OK with the edited stations.
    static int EditModal(KxCoorBase* project, KxAxis& axis, std::vector<double>& stations, kxw::Wnd* parent);

    /// The edited stations (m, ascending) once the dialog was closed with OK, else null; owned by the dialog.
    const KxDoubleArray* GetArray1() const { return m_bOK ? &m_stations : nullptr; }
    /// The nominal stations at the same indices under the same condition (empty without nominal mode).
    const KxDoubleArray* GetArray2() const { return m_bOK ? &m_nominal : nullptr; }
    /// The first three stations (3 decimals, trailing zeros dropped) joined by ", " and "..." when there are more.
    QString FormatInfo() const;
    /// The stations as they stand now (m, ascending), and their nominal stations.
    const KxDoubleArray& Stations() const { return m_stations; }
    const KxDoubleArray& NominalStations() const { return m_nominal; }
    /// The station range offered: 0, 1 or 2 (other kinds count as 0).
    void SetMinMaxType(unsigned kind) { m_rangeKind = kind <= kSurfaceRange ? kind : kHorizontalRange; }
    unsigned GetMinMaxType() const { return m_rangeKind; }

    /// The save dialog of a station file ("Stationen speichern"), starting at `fileName` ("Stationen.STA" when
    /// empty); the chosen path (empty when cancelled) and the open mode (overwrite 4 or append 5).
    static QString AskSaveFile(const QString& fileName, int* openMode);
    /// Asks for a file and writes the stations (with the nominal stations, may be null) with the decimals; the
    /// chosen path goes into `fileName`. 0 without asking for no stations, 0 when cancelled or not written, else 1.
    static int Save(const KxDoubleArray* stations, QString& fileName, int decimals, const KxDoubleArray* nominal);

    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The tool bar button of a command (kDelete, kDeleteAll); null before the bar exists.
    QAction* ToolButton(unsigned command) const { return m_toolBar.FindButton(command); }
    /// The densification values as the options dialog left them.
    const KxIncreaseStatValues& DensifyValues() const { return m_densify; }
    /// Which stations of the pavement book an add takes (not kept from one use to the next).
    const KxSurfaceStationOptions& SurfaceOptions() const { return m_surfaceOptions; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;
    void PostNcDestroy() override;

private:
    void Init(KxCoorBase* project, const KxDoubleArray* stations, const KxDoubleArray* nominal, unsigned rangeKind,
              const KxLane* lane);
    void LoadSettings();
    /// The tool bar with the two delete buttons in place of its hidden label.
    void CreateToolBar();
    void OnUpdateDelete(kxw::CmdUI* ui);
    /// Remembers where every control stands at the template's size: the list takes the extra width and height,
    /// what stands right of it moves with the right edge, what stands below it with the bottom edge.
    void KeepLayout();
    void OnSizeChanged();
    void LayOut();
    /// Adds what the fields and check boxes ask for; true when at least one station was added.
    bool OnAdd();
    void OnAddClicked() { OnAdd(); }
    KxStationRequest Request() const;
    /// The densification options of the current modes.
    KxStationDensifyOptions DensifyOptions() const;
    void OnDelete();
    void OnDeleteAll();
    void OnLoad();
    void OnSave();
    void OnRange();
    void OnRefresh();
    void OnDecimalsChanged();
    void OnIncreaseStat();
    void OnSurfStat();
    /// The stations of the pavement book and of the cross sections that the check boxes ask for, in this order.
    void AppendProfileStations(double tolerance, std::vector<double>& stations) const;
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnFieldFocus() { OnFocus(); }
    void WriteControls();
    void FillList();
    /// Reads the rows back into the arrays (the stations as shown, in-place edits of nominal mode taken over).
    void ListToArray();
    void SelectStation(double station);
    bool Range(double* first, double* last) const;
    void ShowRange();
    void ProposeRange();
    void EnableSpecials();
    void NotifyOwner(unsigned mode);
    KxTaskDialog* Owner() const;
    int Decimals() const;
    bool HasGradient() const;
    /// The project's profile collection as it is (none is made), or null.
    KxProfilesFacade* Profiles() const;
    /// The alignment's pavement book, or null.
    KxSurface* Surface() const;
    bool HasCrossSections() const;

    KxAxis* m_pAxis = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    KxDoubleArray m_stations{1};
    KxDoubleArray m_nominal;
    int m_bNominal = 0;
    unsigned m_rangeKind = kHorizontalRange;
    const KxLane* m_pLane = nullptr;
    KxSurfaceStationOptions m_surfaceOptions;
    QString m_fileName;
    QString m_startText;
    QString m_endText;
    QString m_stepText = QStringLiteral("20.0");
    QString m_lastStepText = QStringLiteral("20.0");
    int m_bRange = 1;
    int m_bApplyToSpecial = 0;
    int m_bMainPoints = 0;
    int m_bTsPoints = 0;
    int m_bRoundings = 0;
    int m_bApexes = 0;
    int m_bSurface = 0;
    int m_bCrossSections = 0;
    int m_bDensify = 0;
    KxIncreaseStatValues m_densify;
    int m_nDecimals = 3;
    int m_bAdded = 0;
    double m_firstAdded = 0.0;
    int m_bOK = 0;
    int m_bModal = 0;
    double m_listFactor = 1.0;
    /// The window's client size (pixels).
    int m_nWidth = 0;
    int m_nHeight = 0;
    /// The persisted forms of the densification values (the counts of sections are whole numbers).
    double m_valueXY = 0.1;
    double m_valueZ = 0.1;
    int m_sectionsXY = 2;
    int m_sectionsZ = 2;
    bool m_bStarted = false;
    KxToolBarCtrl m_toolBar;
    /// A control and how it follows the window: its rectangle at the template's size and whether it moves right,
    /// moves down, grows in width and grows in height with the extra size.
    struct Anchored
    {
        QPointer<QWidget> widget;
        QRect rect;
        bool right = false;
        bool down = false;
        bool grows = false;
    };
    std::vector<Anchored> m_layout;
    QSize m_layoutSize;
};
