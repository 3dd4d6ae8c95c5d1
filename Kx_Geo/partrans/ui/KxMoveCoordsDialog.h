#pragma once
// KxMoveCoordsDialog: "Verschiebe Koordinaten" (template 23000), the task that multiplies each coordinate of the
// chosen points by a factor and adds a constant, separately for east, north and height. It shows one reference point
// before and after; typing a new coordinate, or clicking a target point while a constant or new field has the focus,
// solves the constant. The shift is drawn as an arrow in the view, changed parameters are written in red, and OK can
// write the report "Trans.MoveXYZ".
//
// UI thread only.

#include "partrans/ui/KxParamDialog.h"

class KxMoveCoordsDialog : public KxParamDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23000,
        kReset = 23016,
        kReport = 23017,
    };

    /// Creates the modeless window on the project; with no project only the object.
    KxMoveCoordsDialog(kxw::Wnd* parent, KxCoorBase* base);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    int ShowCursor(double x, double y, double tolerance) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    void OnOldChange();
    void OnParamChange();
    void OnNewEast();
    void OnNewNorth();
    void OnNewHeight();
    void OnReset();
    void OnFieldFocus();

    /// The parameters of the fields into the working transformation; with `message` a refusal says so.
    bool TakeParams(bool message);
    /// Whether the field is written in red (factors off 1, constants off 0 beyond the tolerance).
    bool IsMarked(unsigned id) const;

    KXW_DECLARE_MAP();

protected:
    void OnPointCaught(std::int64_t index) override;

private:
    /// Algorithm of the new values: with `reload` the active point replaces the old fields first.
    void Refresh(bool reload);
    void ShowOld(std::int64_t index);
    /// The constant of the row solved for the typed new value, written without its handler.
    void SolveFromNew(unsigned newId, unsigned oldId, unsigned factorId, unsigned constantId, std::uint32_t validity);
    bool PickFieldHasFocus() const;
    void UpdateColours();
    void Redraw();

    QString m_strFactor[3] = {QStringLiteral("1.0"), QStringLiteral("1.0"), QStringLiteral("1.0")};
    QString m_strMove[3] = {QStringLiteral("0.0"), QStringLiteral("0.0"), QStringLiteral("0.0")};
    int m_bReport = 1;
    std::uint32_t m_validity = 0;
};
