#pragma once
// KxUtmGridDialog: "UTM-Meldegitter" (template 23700), the modeless task that converts between UTM coordinates of the
// project's reference system and military grid references. The user types or clicks coordinates ("&Zahlenwerte")
// and takes the reference with "<<" beside it, or types a reference ("&Meldegitter") and takes the coordinates with
// "<<" beside them; a clicked project point is converted at once. Every conversion is collected; OK lists them when
// "&Protokoll erstellen" is set and stores the typed ones as new points when "&Neue Punkte im Projekt speichern" is
// (KxUtmGridTask). The dialog is not ready while it writes its own fields, so that the edit handlers follow only the
// user's typing.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"
#include "refsys/KxUtmGridTask.h"

class KxDatum;

class KxUtmGridDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23700,
        kInputGroup = 23701,
        kNumbers = 23702,
        kGridInput = 23703,
        kCoordsFromGrid = 23704,
        kGridFromCoords = 23705,
        kEast = 23706,
        kNorth = 23707,
        kGrid = 23708,
        kStore = 23709,
        kReport = 23688,
    };

    /// Creates the modeless window on the project (its reference system is taken without asking).
    KxUtmGridDialog(kxw::Wnd* parent, KxCoorBase* base);

    /// Where the messages and the project's questions go: the dialog's own unless another is given (tests).
    void SetFeedback(KxFeedback& feedback);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;

    void OnChangeCoords();
    void OnChangeGrid();
    /// "<<" beside the coordinates and beside the grid reference: converts and collects the position.
    void OnCoordsFromGrid();
    void OnGridFromCoords();
    void OnInputMode();

    const KxUtmGridTask& Task() const { return m_task; }

    KXW_DECLARE_MAP();

private:
    /// The reference of the coordinate fields; with add the position is collected. 0 when there is none.
    int ShowGridFromCoords(bool add);
    /// The coordinates of the grid reference field; with add the position is collected. 0 when it is no reference.
    int ShowCoordsFromGrid(bool add);
    bool CoordinatesAreNumbers();
    void Collect(const KxUtmGridTask::Position& position);
    void WriteField(unsigned id, const QString& text);
    void Enable(unsigned id, bool enable);
    void Show(unsigned id, bool show);
    void SetReadOnly(unsigned id, bool readOnly);

    KxDatum* m_datum = nullptr;
    KxUtmGridTask m_task;
    int m_inputMode = 0;
    int m_report = 1;
    int m_store = 0;
    std::int64_t m_caughtPoint = -1;
    bool m_ready = false;
};
