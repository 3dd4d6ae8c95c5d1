#pragma once
// KxStationsDialog (template 16600), "Stationen definieren": the station list along one alignment that another
// task dialog opens as its modeless sub-task. It edits a sorted copy of the caller's stations: a station range
// with a step ("Bereich": start, step, end; the grid start, start + step, ... up to the end), the alignment's main
// points, deletion of the selected rows or of all. Stations within half a unit of the last shown decimal count as
// one ("Nachkomma", 3 by default). OK (or Cancel) sends message 1045 to the owner, the calling task, which takes
// the result with GetArray1 (null after Cancel) and FormatInfo and deletes the dialog. While it is open the caller
// hands it the view's clicks (CatchCoords: a click fills the focused start or end field) and its preview (Draw:
// a circle and the station text at every station). A click on a row shows its station as the owner's hot place.
// The project is not locked here (the calling task holds it). Settings: section "StationsDialog" (STEP, RANGE,
// DECIMALS), written on OK.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxMessageMap.h"
#include "utilities/KxArrays.h"

#include <QString>

#include <cstdint>
#include <memory>

class KxAxis;
class KxFeedback;
class KxListCtrl;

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
        kAdd = 16616,
        kDelete = 16618,
        kDeleteAll = 16619,
        kDecimals = 16632,
    };

    /// The sub-task of `owner` (the calling task dialog, told by message 1045) over `view` on the alignment (must be
    /// given), starting from a sorted copy of `stations` (may be null; not touched later). Creates the window.
    KxStationsDialog(KxCoorBase* project, KxAxis* axis, kxw::Wnd* view, kxw::Wnd* owner, const KxDoubleArray* stations);
    ~KxStationsDialog() override;

    /// The edited stations (m, ascending) once the dialog was closed with OK, else null; owned by the dialog.
    const KxDoubleArray* GetArray1() const { return m_bOK ? &m_stations : nullptr; }
    /// The first three stations (3 decimals, trailing zeros dropped) joined by ", " and "..." when there are more.
    QString FormatInfo() const;
    /// The stations as they stand now (m, ascending).
    const KxDoubleArray& Stations() const { return m_stations; }

    /// Who is asked and told (the dialog itself unless a test sets another; not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    KxListCtrl* GetList() const { return m_pList.get(); }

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
    /// Adds what the fields and check boxes ask for; true when at least one station was added.
    bool OnAdd();
    void OnAddClicked() { OnAdd(); }
    void OnDelete();
    void OnDeleteAll();
    void OnRange();
    void OnRefresh();
    void OnDecimalsChanged();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnFieldFocus() { OnFocus(); }
    /// Inserts a station unless the range filter refuses it or it is already there.
    void AddStation(double station, double start, double end, double tolerance);
    void FillList();
    void SelectStation(double station);
    void ShowRange();
    void ProposeRange();
    void NotifyOwner(unsigned mode);
    KxTaskDialog* Owner() const;
    KxFeedback& Feedback();
    int Decimals() const;

    KxAxis* m_pAxis = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    KxDoubleArray m_stations{1};
    QString m_startText;
    QString m_endText;
    QString m_stepText = QStringLiteral("20.0");
    QString m_lastStepText = QStringLiteral("20.0");
    QString m_decimalsText = QStringLiteral("3");
    int m_bRange = 1;
    int m_bApplyToSpecial = 0;
    int m_bMainPoints = 0;
    int m_nDecimals = 3;
    int m_bAdded = 0;
    double m_firstAdded = 0.0;
    int m_bOK = 0;
    bool m_bStarted = false;
    KxDialogFeedback m_feedback{this};
    KxFeedback* m_pFeedback = nullptr;
};
