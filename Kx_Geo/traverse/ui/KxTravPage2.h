#pragma once
// KxTravPage2: the connection of one end of a position traverse (template 23940, "Orientierung &1" at the start,
// "Orientierung &2" at the end): target points with the directions read on the end station, the orientation of its
// circle computed from them (KxStationOrientation, outliers beyond 10 σ unticked when a row is added), and the
// reading to the neighbouring traverse point. Confirming hands orientation and reading to the wizard.

#include "wizard/ui/KxStepPage.h"

#include <QColor>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>

class QPainter;

class KxListCtrl;
class KxTraverseDialog;

class KxTravPage2 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 23940,
        kList = 23901,
        kTarget = 23902,
        kDirection = 23903,
        kDeleteRow = 23904,
        kOption = 23906,
        kNext = 23921,
        kCalculate = 23941,
        kNeighbourName = 23945,
        kNeighbourReading = 23946,
        kResult = 23947,
        kInfo = 23984,
    };

    /// The page of connection 1 (start) or 2 (end).
    KxTravPage2(KxTraverseDialog* wizard, int connection);
    ~KxTravPage2() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    int CatchPoint(std::int64_t index);

    void OnNextRow();
    void OnDeleteRow();
    void OnCalculate();
    void OnOption();
    /// The direction field gets the focus: with an orientation, the reading to the target is proposed.
    void OnFocusDirection();
    /// Computes the orientation over the ticked rows (factor above 1: the outlier test); 1 when one was formed.
    int ComputeOrientation(double factor);
    double GetOrientation() const { return m_orientation; }
    /// Maps project coordinates (east, north, m) into the view.
    using ViewMap = std::function<QPoint(double east, double north)>;
    /// The preview while the page is active: a line from the station along each target's reading on the oriented
    /// circle, as long as the distance to the target, and the orientation ray.
    void DrawDirections(QPainter& painter, const ViewMap& at, const QColor& colour) const;
    /// The dotted ray of 500 m from (east, north) in the direction of the orientation (gon); none below -999.
    static void DrawOrientationRay(QPainter& painter, const ViewMap& at, const QColor& colour, double east,
                                   double north, double orientation);
    KxListCtrl* List() const { return m_list.get(); }

    KXW_DECLARE_MAP();

private:
    void Fill();
    void ShowInfo(unsigned textId);
    int Neighbour() const;
    bool AddRow();

    KxTraverseDialog* m_wizard;
    int m_connection;
    std::unique_ptr<KxListCtrl> m_list;
    std::int64_t m_station = -1;
    double m_orientation;
    double m_sigma = 0;
};
