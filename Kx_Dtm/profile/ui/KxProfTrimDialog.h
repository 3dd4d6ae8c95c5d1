#pragma once
// KxProfTrimDialog (template 17380), "Querprofile stutzen": the task in which the user cuts cross sections back at
// a cut edge, another cross section or a polyline of the project. The cross section to trim is chosen in 17381
// (alignment) and 17382 (station) or by a pick in the view, the cut edge in 17385 and 17386 or 17387 or by a pick
// while the focus is on a cut-edge control. "&Stutzen" records a trim (KxProfTrim::FindCut) for the projects checked
// in the list of the open projects holding the same cross section; "&Zurück" drops the last record. Nothing changes
// before "&Übernehmen", which carries out every record in one undo group of each project concerned
// (KxProfTrim::Apply) and ends the task. No settings of its own.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"
#include "profile/KxProfTrim.h"

#include <QString>

#include <memory>
#include <vector>

class KxListCtrl;
class KxProfile;
class KxProfilesFacade;

class KxProfTrimDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 17380;
    static constexpr int kAxisBox = 17381;
    static constexpr int kStationBox = 17382;
    static constexpr int kProjects = 17360;
    static constexpr int kStatus = 17389;
    static constexpr int kCutProfile = 17383;
    static constexpr int kCutLine = 17384;
    static constexpr int kCutAxisBox = 17385;
    static constexpr int kCutStationBox = 17386;
    static constexpr int kLineBox = 17387;
    static constexpr int kTrim = 17388;
    static constexpr int kBack = 17344;
    /// The picks the task wants: profiles and lines.
    static constexpr unsigned kWanted = 8 | 2;

    /// The task on the project; index: the collection index of the profile to trim, -1 none.
    KxProfTrimDialog(KxCoorBase* base, kxw::Wnd* parent, std::int64_t index);
    ~KxProfTrimDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    int CatchLine(std::int64_t index) override;
    int CatchProf(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    const std::vector<KxProfTrim::Record>& Records() const { return m_records; }
    KxListCtrl* GetList() const { return m_pList.get(); }

    KXW_DECLARE_MAP();

private:
    void OnAxisSelected();
    void OnStationSelected();
    void OnCutAxisSelected();
    void OnCutStationSelected();
    void OnLineSelected();
    void OnCutModeChanged();
    void OnTrim();
    void OnBack();
    void UpdatePrompt();
    void FillAxes(int box, const QString& select);
    void FillStations(int box, int axisBox, const KxProfile* select);
    void FillLines();
    void FillProjectList();
    void ChooseProfile(std::int64_t index);
    /// The profile chosen in the station box, or null.
    KxProfile* ChosenProfile(int box) const;
    /// The cut edge of the chosen mode as plan vertices.
    std::vector<KxPoint> CutEdge();
    bool FocusOnCutEdge() const;
    KxProfilesFacade* Profiles() const;
    /// The name of the project's active alignment, empty when none is active.
    QString ActiveAxisName() const;
    /// The first cross section of the alignment name (empty: of any) in the collection, or null.
    static const KxProfile* FirstCrossSection(const KxProfilesFacade& profiles, const QString& axisName);

    std::unique_ptr<KxListCtrl> m_pList;
    std::vector<KxProfTrim::Record> m_records;
    std::int64_t m_startIndex;
    std::int64_t m_line = -1;
    int m_cutMode = 0;
};
