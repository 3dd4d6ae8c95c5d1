#pragma once
// KxObsReduceDialog: the modal dialog "Protokoll zur Messwert-Reduktion" (template 21150): the reference system
// that reduces the distances, the position used where a station has none (the middle of the project's points),
// the height used where a point has none, the height of the coordinate plane and the earth radius. OK stores the
// heights in the reference system and the radius in the geodetic part (an unusual radius only when confirmed),
// then lists the reduction of the checked stations; when nothing could be listed the user is told so and the
// dialog stays open.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "geometry/KxPoint.h"

#include <memory>

class KxDatum;
class KxGeoFacade;
class KxListCtrl;
class KxObsData;

class KxObsReduceDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 21150,
        kStations = 21117,
        kSiteLevel = 21145,
        kInfo3 = 21152,
        kInfo5 = 21153,
        kEast = 21154,
        kNorth = 21155,
        kZeroLevel = 21156,
        kRadius = 21157,
    };

    KxObsReduceDialog(KxGeoFacade& geo, KxObsData& data, kxw::Wnd* parent);
    ~KxObsReduceDialog() override;

    /// The reduction list of the project: sorts the stations, selects all and runs the dialog; 1 when listed.
    static int Run(KxGeoFacade& geo, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;

    KxListCtrl* GetList() const { return m_pList.get(); }
    int GetResult() const { return m_nResult; }
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }

private:
    /// The number fields hold numbers; else the message, the focus on the first that does not, and false.
    bool FieldsAreNumbers();
    /// The middle of the extent of the project's points with a position.
    KxPoint PointsCentre() const;

    KxGeoFacade& m_geo;
    KxObsData& m_data;
    KxDatum* m_pDatum;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_nResult = 0;
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback = nullptr;
};
