#pragma once
// KxSetupPage1: "&Network Points", the first page of the set-up wizard. One ticked line per observed point of the
// geodetic library's examination (name and category), keyed by the point's store index. At first the points of the
// current part are ticked except the side-shots; "&Side-shots" ticks those too, "&Nodes" (vertical wizard with
// levelled height differences) keeps only line ends and junctions, "&Division..." chooses another part. A project
// that has a network ticks exactly its points. "&Next >>" hands the list to the wizard (at least two points).
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

#include <cstdint>
#include <memory>

class KxControlPtList;
class KxSetupDialog;

class KxSetupPage1 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 28100,
        kList = 28101,
        kTitles = 28101,
        kSideShots = 28103,
        kNodes = 28104,
        kDivision = 28102,
        kHint = 28225,
        kPartsText = 28162,
        kButtonMarker = 28224, ///< hidden: keeps "&Weiter >>" at the right edge
        kPartsCount = 28102,
        kPartPrompt = 28103,
    };

    explicit KxSetupPage1(KxSetupDialog& wizard);
    ~KxSetupPage1() override;

    KxControlPtList* List() const { return m_list.get(); }
    std::int64_t PartCount() const { return m_parts; }
    int CurrentPart() const { return m_part; }
    int SideShotCount() const { return m_sideShots; }

    /// The line of the point becomes current (invert: its tick is inverted first); 0 when the point has none.
    int CatchNetPoint(std::int64_t index, bool invert);
    /// Makes part (1 .. parts) the current one and ticks anew; another number is "nothing done".
    bool SelectPart(int part);
    /// Ticks the lines anew by the side-shot and node options and the current part.
    void UpdateChecks();

    bool OnInitDialog() override;
    bool OnKillActive() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnSideShots();
    void OnNodes();
    void OnDivision();
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM);

    KXW_DECLARE_MAP();

private:
    void FillList();
    void EnableControls(std::int64_t examined);

    KxSetupDialog& m_wizard;
    std::unique_ptr<KxControlPtList> m_list;
    std::int64_t m_examined = 0;
    std::int64_t m_parts = 0;
    int m_part = 1;
    int m_sideShots = 0;
    int m_withSideShots = 0;
    int m_nodesOption = 0;
    bool m_nodesExamined = false;
};
