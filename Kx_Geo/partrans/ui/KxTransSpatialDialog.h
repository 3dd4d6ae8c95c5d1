#pragma once
// KxTransSpatialDialog: "Räumliche Transformation" (template 23060), the task that transforms the chosen points by a
// typed translation and a full 3x3 matrix. The matrix is shown element by element ("&Gesamtmatrix zeigen" ticked) or
// as a scale and three single rotations, each edited in KxRotMatrixDialog; switching to the rotations splits the
// matrix (KxSpatialParams::Split), which a mirrored or singular matrix refuses. A matrix that couples plane and
// height changes only points with position and height; without coupling the plane-and-height parameters change all
// chosen points. Sets are loaded from the stored types 3, 4, 6, 8, 9 and stored as type 4.
//
// UI thread only.

#include "partrans/KxSpatialParams.h"
#include "partrans/ui/KxParamDialog.h"

#include <QString>

class KxTransSpatialDialog : public KxParamDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23060,
        kMatrix11 = 23021,
        kMatrix12 = 23022,
        kMatrix21 = 23023,
        kMatrix22 = 23024,
        kScale = 23027,
        kMatrix33 = 23041,
        kWholeMatrix = 23061,
        kMatrix13 = 23062,
        kMatrix23 = 23063,
        kMatrix31 = 23064,
        kMatrix32 = 23065,
        kScaleLabel = 23066,
        kRotationsLabel = 23067,
        kRotation1 = 23068,
        kRotation2 = 23069,
        kRotation3 = 23070,
    };
    /// The nine matrix fields, row by row.
    static const unsigned kMatrixIds[9];

    /// Creates the modeless window on the project; with no project only the object.
    KxTransSpatialDialog(kxw::Wnd* parent, KxCoorBase* base);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    void OnParamChange();
    void OnReferenceChange();
    void OnViewSwitch();
    void OnRotation1() { EditRotation(0); }
    void OnRotation2() { EditRotation(1); }
    void OnRotation3() { EditRotation(2); }
    void OnLoad();
    void OnSave();

    /// The twelve parameters of the view shown (the fields, or the rotations and the scale), checked; with
    /// `message` a refusal says so (23003). False when invalid (the working transformation keeps its parameters).
    bool TakeParams(bool message);
    /// Whether the whole matrix is shown (else the rotations).
    bool ShowsWholeMatrix() const { return m_wholeMatrix; }
    const KxSingleRotation& Rotation(int i) const { return m_rotations[i]; }

    KXW_DECLARE_MAP();

protected:
    void OnPointCaught(std::int64_t index) override;

private:
    void EditRotation(int i);
    void ShowWholeMatrix();
    void ShowRotations(double scale);
    void ShowViewControls();
    void LabelRotations();
    void Preview();
    /// The translation fields (m).
    void ReadShift(double shift[3]) const;

    bool m_wholeMatrix = true;
    KxSingleRotation m_rotations[3] = {{0.0, 3}, {0.0, 2}, {0.0, 1}};
    QString m_strMove[3] = {QStringLiteral("0.0"), QStringLiteral("0.0"), QStringLiteral("0.0")};
    QString m_strMatrix[9] = {QStringLiteral("1.0"), QStringLiteral("0.0"), QStringLiteral("0.0"),
                              QStringLiteral("0.0"), QStringLiteral("1.0"), QStringLiteral("0.0"),
                              QStringLiteral("0.0"), QStringLiteral("0.0"), QStringLiteral("1.0")};
};
