#pragma once
// KxProfAlignDialog ("Achsgradiente zeichnen", template 17650): how the gradient of the active alignment is drawn
// with a longitudinal plan - the profile's intermediate stations, the gradient and curvature bands, and from the
// alignment's pavement book ("Deckenbuch") the crossfall and width bands with the left and right lane they show.
// Without a pavement book the book's controls are disabled and its two bands come back off. Modal; on OK the chosen
// lanes become the pavement book's selected lanes at once, so they stay with the book even when the wizard is
// cancelled later.

#include "framework/ui/KxDialog.h"
#include "platform/KxMessageMap.h"

class KxLane;
class KxSurface;

class KxProfAlignDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 17650;
    static constexpr int kIntermediateStations = 17651;
    static constexpr int kGradientBand = 17652;
    static constexpr int kCurvatureBand = 17653;
    static constexpr int kCrossfallBand = 17654;
    static constexpr int kWidthBand = 17655;
    static constexpr int kLeftLane = 17656;
    static constexpr int kRightLane = 17657;

    KxProfAlignDialog(int intermediateStations, int gradientBand, int curvatureBand, int crossfallBand, int widthBand,
                      kxw::Wnd* parent = nullptr);

    /// The pavement book of the active alignment (not owned; null: none), before the dialog is shown.
    void SetSurface(KxSurface* surface) { m_surface = surface; }
    /// The five switches in the order of the constructor (each pointer may be null).
    void GetValues(int* intermediateStations, int* gradientBand, int* curvatureBand, int* crossfallBand,
                   int* widthBand) const;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    /// Lists the lanes of one side with their index as item data; stops at an item that cannot be added.
    void FillLanes(int id, bool left);
    /// The lane chosen in the box of the side, or null.
    const KxLane* ChosenLane(int id, bool left) const;

    int m_intermediateStations = 0;
    int m_gradientBand = 0;
    int m_curvatureBand = 0;
    int m_crossfallBand = 0;
    int m_widthBand = 0;
    KxSurface* m_surface = nullptr;
};
