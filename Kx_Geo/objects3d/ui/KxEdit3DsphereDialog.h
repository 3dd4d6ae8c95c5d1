#pragma once
// KxEdit3DsphereDialog: "Kugel" (template 24612) enters a new sphere or edits a stored one by its centre, the
// direction of its axis and its radius (control 24601); all four display modes, "Mittelpunkt" among them. Clicks
// fill the centre (the focus stays there, so a further click moves it again) or the bearing. A new sphere starts
// from the settings of "Edit3DsphereDialog" (scope 1) and saves them after it was stored.
//
// The circle dialog shares everything but its template, its kind and its settings through the protected
// constructor.
//
// UI thread only.

#include "objects3d/ui/KxO3Ddialog.h"

#include <memory>

namespace kxw
{
class Dlg;
}

class KxEdit3DsphereDialog : public KxO3Ddialog
{
public:
    enum : unsigned
    {
        kTemplate = 24612,
        kRadius = 24601,
    };

    /// The task of the project view: a new sphere (index < 0) or the stored one at the index.
    KxEdit3DsphereDialog(kxw::Wnd* parent, KxCoorBase* base, std::int64_t index);
    /// A child of the overview editing a copy of the object.
    KxEdit3DsphereDialog(kxw::Wnd* parent, KxCoorBase* base, const KxObject3D& object);

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

    /// The template of a round object: centre, axis direction, radius, display mode and name; with fromObject
    /// the button "Von &Objekt...".
    static void BuildTemplate(kxw::Dlg& d, bool fromObject);

    /// What a kind of round object is made of: its template, kind number, settings section, the string of its
    /// unnamed name and the maker of the object from its definition text.
    struct Kind
    {
        unsigned templateId;
        int type;
        const char* section;
        unsigned unnamed;
        std::unique_ptr<KxObject3D> (*make)(const QString& definition);
    };

    KXW_DECLARE_MAP();

protected:
    KxEdit3DsphereDialog(const Kind& kind, kxw::Wnd* parent, KxCoorBase* base, std::int64_t index);
    KxEdit3DsphereDialog(const Kind& kind, kxw::Wnd* parent, KxCoorBase* base, const KxObject3D& object);

    void ApplyOwnParameters() override;
    /// A radius taken (the circle's sub-dialog) becomes the radius, the focus then on OK; else on the radius.
    void TakeFromObject(const QString& size, int code) override;
    /// The radius of the edited sphere or circle (m) and its setter (the window is made inside the constructor,
    /// before a derived class exists, so these serve both kinds).
    double GetRadius() const;
    void SetRadius(double radius);
    void OnChanged() { UpdatePreview(); }
    void OnFocusField() { OnFocus(); }

    QString m_strRadius;

private:
    void Begin(const Kind& kind, std::int64_t index);
};
