#pragma once
// KxGpsTraverseDialog: the GNSS traverse wizard ("GNSS-Zug"): the point sequence with the choice of what is computed
// (heights, positions or both), the baseline vectors of the legs from the project's network, and the computation
// that closes the chain on the given end. Accepting stores the points; the baselines stay in the network.

#include "traverse/ui/KxTraverseDialog.h"

class KxTravPage1;
class KxTravPage8;
class KxTravPage9;

class KxGpsTraverseDialog : public KxTraverseDialog
{
public:
    KxGpsTraverseDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo);
    ~KxGpsTraverseDialog() override;

    void SetStepValid(int step) override;
    void SetComputed(int pointsChanged) override;
    /// The chain of the computed points on every page but the point sequence.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KxTravPage1* SequencePage() const { return m_sequence.get(); }
    KxTravPage8* VectorPage() const { return m_vectors.get(); }
    KxTravPage9* ComputationPage() const { return m_computation.get(); }

private:
    std::unique_ptr<KxTravPage1> m_sequence;
    std::unique_ptr<KxTravPage8> m_vectors;
    std::unique_ptr<KxTravPage9> m_computation;
};
