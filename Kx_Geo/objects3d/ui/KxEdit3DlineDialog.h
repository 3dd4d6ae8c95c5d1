#pragma once
// KxEdit3DlineDialog: "Raumgerade" (template 24580) enters a new spatial line or edits a stored one: its start
// point (the origin), its end point, its bearing, zenith angle and length, kept consistent with each other - a
// changed point gives direction and length, a changed direction or length gives the end point. "[" swaps start
// and end. Clicks fill the start point (the focus then moves to the end point), the end point (then OK) or the
// bearing. A new line starts from the settings of "Edit3DlineDialog" (scope 1) and saves them after it was
// stored; a line of length below 0.001 m is refused with 24572.
//
// The cylinder dialog shares the axis through the protected constructor and the axis-length hooks.
//
// UI thread only.

#include "objects3d/ui/KxO3Ddialog.h"

#include <memory>

class KxToolTipCtrl;
namespace kxw
{
class Dlg;
}

class KxEdit3DlineDialog : public KxO3Ddialog
{
public:
    enum : unsigned
    {
        kTemplate = 24580,
        kEndEast = 24581,
        kEndNorth = 24582,
        kEndHeight = 24583,
        kSwap = 24584,
        kLength = 24585,
        kRadius = 24601,
    };

    /// The task of the project view: a new line (index < 0) or the stored line at the index.
    KxEdit3DlineDialog(kxw::Wnd* parent, KxCoorBase* base, std::int64_t index);
    /// A child of the overview editing a copy of the object.
    KxEdit3DlineDialog(kxw::Wnd* parent, KxCoorBase* base, const KxObject3D& object);
    ~KxEdit3DlineDialog() override;

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// "[": start and end change places, the direction turns end for end.
    void SwapPoints();
    /// The template of an object along an axis: start, swap button, end, direction, length (with withRadius a
    /// radius below it), display mode, name, "Von &Objekt..." and OK.
    static void BuildTemplate(kxw::Dlg& d, bool withRadius);

    KXW_DECLARE_MAP();

protected:
    /// For the kinds with an axis of their own: no object, no window yet.
    KxEdit3DlineDialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* base);

    int UsePosition(double x, double y, double z, std::uint32_t validity) override;
    void OriginPicked() override;
    void BearingPicked() override;
    void ApplyOwnParameters() override;
    /// A length taken becomes the line's (the focus then on OK), else the focus goes to the length.
    void TakeFromObject(const QString& size, int code) override;
    /// The axis length of the edited object (m) and its setter.
    virtual double AxisLength() const;
    virtual void SetAxisLength(double length);
    /// The kind's own texts shown from the object (the line has only its length).
    virtual void ShowOwnParameters();
    /// The checks of OK beyond the name; 0 when refused.
    virtual int CheckOwn();
    /// The end point from start, direction and length.
    void ShowEndPoint();
    /// Direction and length from start and end point.
    void ShowDirection();
    /// A point text changed: direction, then the preview.
    void OnPointChanged();
    /// A direction or length text changed: end point, then the preview.
    void OnAxisChanged();
    void OnShowChanged() { UpdatePreview(); }
    void OnFocusField() { OnFocus(); }

    QString m_strLength;
    QString m_strEndEast;
    QString m_strEndNorth;
    QString m_strEndHeight;

private:
    std::unique_ptr<KxToolTipCtrl> m_pTips;
    QString m_strTip;
};
