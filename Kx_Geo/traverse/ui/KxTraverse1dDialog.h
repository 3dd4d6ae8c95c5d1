/*
 * Declares a wizard that owns its three pages and lends out plain pointers to them, which hold
 * only as long as the dialog lives.
 */
#pragma once
// KxTraverse1dDialog: the height traverse wizard ("Polygonzug in Höhe"): point sequence, height differences, height
// computation.

#include "traverse/ui/KxTraverseDialog.h"

// Forward declarations are enough because the constructor and destructor are defined where the
// page types are complete.
class KxTravPage1;
class KxTravPage6;
class KxTravPage7;

class KxTraverse1dDialog : public KxTraverseDialog
{
public:
    KxTraverse1dDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo);
    ~KxTraverse1dDialog() override;

    void SetStepValid(int step) override;
    void SetComputed(int pointsChanged) override;

    KxTravPage1* SequencePage() const { return m_sequence.get(); }
    KxTravPage6* HeightPage() const { return m_heights.get(); }
    KxTravPage7* ComputationPage() const { return m_computation.get(); }

private:
    std::unique_ptr<KxTravPage1> m_sequence;
    std::unique_ptr<KxTravPage6> m_heights;
    std::unique_ptr<KxTravPage7> m_computation;
};
