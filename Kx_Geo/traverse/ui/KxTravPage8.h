#pragma once
// KxTravPage8: the vectors of a GNSS traverse (template 24010 "&Vektoren"): the baseline of every leg as the project's
// network gives it, already in the terrestrial system (east, north, height components, m). Entering the page after a
// new point sequence fills the list, hands the components to the wizard and computes the traverse.

#include "wizard/ui/KxStepPage.h"

#include <QColor>
#include <QPoint>
#include <functional>
#include <memory>

class KxListCtrl;
class KxTraverseDialog;
class QPainter;

class KxTravPage8 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 24010,
        kList = 23901,
    };

    explicit KxTravPage8(KxTraverseDialog* wizard);
    ~KxTravPage8() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    /// "&Weiter >>": on only with a computation.
    void OnOK() override;
    KxListCtrl* List() const { return m_list.get(); }

    using ViewMap = std::function<QPoint(double east, double north)>;
    /// The chain from the first point through every following point with a plane position, with the names.
    void DrawChain(QPainter& painter, const ViewMap& at, const QColor& colour, double size) const;

private:
    void Fill();
    /// The components of every leg as the list shows them, into the wizard.
    void HandOver();

    KxTraverseDialog* m_wizard;
    std::unique_ptr<KxListCtrl> m_list;
};
