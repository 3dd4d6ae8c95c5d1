#pragma once
// KxProjectByPlaneDialog: "Projekt von Ebene erstellen" (template 24620) makes a new project whose system is the
// local system of a plane of the current project (KxO3DProjectByPlane): the 3D points (all or the selected ones),
// the lines over 3D points (all or the selected ones), the plane itself as the horizontal plane, the other 3D
// objects and the current coordinate plane (previewed in the view) go over as ticked. The current project stays
// as it is; the new one stays open when the dialog ends. Nothing is kept in the settings. Messages go to the
// feedback handed in with the module "O3Ddlgs". UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <cstdint>

class KxFeedback;
class KxObject3D;
class KxObjects3DFacade;

class KxProjectByPlaneDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24620,
        kPoints = 24621,
        kLines = 24622,
        kActivePlane = 24623,
        kOtherObjects = 24624,
        kCoordinatePlane = 24625,
        kPointsMode = 24626,
        kLinesMode = 24627,
        kPlaneName = 24631,
        kProjectName = 24570,
    };
    enum Texts : unsigned
    {
        kCoordinatePlaneText = 24621,
        kPointModes = 24622,
        kLineModes = 24623,
        kEmptyName = 24571,
    };

    /// The plane at the index of the container's objects.
    KxProjectByPlaneDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base, std::int64_t index);

    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    /// The new project made; the dialog ends, or stays with a refused name or without a new project.
    void OnOK() override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

private:
    void OnSwitchChanged();
    void FillMode(unsigned combo, unsigned texts, bool offered);
    /// The mode chosen in the combo: 1 the selected ones; a hidden combo reads as all.
    bool SelectedOnly(unsigned combo);
    bool HasCoordinatePlane() const;
    void Enable(unsigned id, bool on);

    KxObjects3DFacade& m_objects;
    const KxObject3D* m_plane = nullptr;
    int m_nPoints = 0;
    int m_nLines = 0;
    int m_nActivePlane = 0;
    int m_nOtherObjects = 0;
    int m_nCoordinatePlane = 0;
    QString m_projectName;
    KxFeedback* m_pFeedback = nullptr;
};
