// KxEdit3DsphereDialog: a sphere (and, through its kind, a circle) by its centre, axis and radius.

#include "objects3d/ui/KxEdit3DsphereDialog.h"

#include "facade/KxObjects3DFacade.h"
#include "objects3d/KxO3Dcircle.h"
#include "objects3d/KxO3Dsphere.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace
{
// A plain function, because Kind::make is a function pointer; the sphere is handed on as a pointer
// to its base class.
std::unique_ptr<KxObject3D> MakeSphere(const QString& definition)
{
    return std::make_unique<KxO3Dsphere>(definition, nullptr);
}
// 24612 appears twice with different roles: first as the dialog template, then as the id of the
// text for an unnamed sphere.
const KxEdit3DsphereDialog::Kind kSphereKind{KxEdit3DsphereDialog::kTemplate, KxObject3D::kSphere, "Edit3DsphereDialog",
                                             24612, &MakeSphere};
constexpr int kSphereShowModes = 4;
} // namespace

// Fills a template whose id and title the caller has already set, so another round object can use
// the same layout under its own number. The control ids are therefore common to all dialogs built
// with it.
void KxEdit3DsphereDialog::BuildTemplate(kxw::Dlg& d, bool fromObject)
{
    d.font(u"Microsoft Sans Serif", 8).size(180, 150).style(kxw::ws::DsSetFont);
    d.group(-1, u"Mittelpunkt").at(7, 3, 166, 52);
    d.label(-1, u"&Rechtswert").at(14, 15, 50, 8);
    d.edit(kEast).at(70, 13, 96, 12);
    d.label(-1, u"&Hochwert").at(14, 28, 50, 8);
    d.edit(kNorth).at(70, 26, 96, 12);
    d.label(-1, u"Höhe").at(14, 41, 50, 8);
    d.edit(kHeight).at(70, 39, 96, 12);
    d.end();
    d.group(-1, u"Richtung der Drehachse").at(7, 57, 166, 38);
    d.label(-1, u"&Hz-Richtung").at(14, 69, 50, 8);
    d.edit(kBearing).at(70, 67, 96, 12);
    d.label(-1, u"&Zenitwinkel").at(14, 82, 50, 8);
    d.edit(kZenith).at(70, 80, 96, 12);
    d.end();
    d.label(-1, u"Radius").at(7, 101, 50, 8);
    d.edit(kRadius).at(70, 99, 96, 12);
    d.label(-1, u"&Zeige").at(7, 115, 50, 8);
    d.dropList(kShow).at(70, 113, 96, 60);
    d.label(-1, u"&Name").at(7, 130, 50, 8);
    d.edit(kName).at(70, 128, 96, 12);
    if (fromObject) d.button(kFromObject, u"Von &Objekt...").at(7, 144, 70, 14);
    d.defButton(IDOK, u"OK").at(116, 144, 50, 14);
}

KXW_REGISTER_RESOURCES(KxEdit3DsphereDialog)
{
    kxw::Dlg d(KxEdit3DsphereDialog::kTemplate, u"Kugel");
    KxEdit3DsphereDialog::BuildTemplate(d, false);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// The radius updates the preview just as the centre and the axis do. The name is mapped for focus
// only, not for changes of its text.
KXW_MAP(KxEdit3DsphereDialog, KxO3Ddialog)
    .onControl(kxm::EN_CHANGE, KxEdit3DsphereDialog::kEast, &KxEdit3DsphereDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, KxEdit3DsphereDialog::kNorth, &KxEdit3DsphereDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, KxEdit3DsphereDialog::kHeight, &KxEdit3DsphereDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, KxEdit3DsphereDialog::kBearing, &KxEdit3DsphereDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, KxEdit3DsphereDialog::kZenith, &KxEdit3DsphereDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, KxEdit3DsphereDialog::kRadius, &KxEdit3DsphereDialog::OnChanged)
    .onControl(kxm::CBN_SELCHANGE, KxEdit3DsphereDialog::kShow, &KxEdit3DsphereDialog::OnChanged)
    .onControl(kxm::EN_SETFOCUS, KxEdit3DsphereDialog::kName, &KxEdit3DsphereDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxEdit3DsphereDialog::kEast, &KxEdit3DsphereDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxEdit3DsphereDialog::kNorth, &KxEdit3DsphereDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxEdit3DsphereDialog::kHeight, &KxEdit3DsphereDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxEdit3DsphereDialog::kBearing, &KxEdit3DsphereDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxEdit3DsphereDialog::kZenith, &KxEdit3DsphereDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxEdit3DsphereDialog::kRadius, &KxEdit3DsphereDialog::OnFocusField);

// Both public constructors only add kSphereKind; the protected ones do the work.
KxEdit3DsphereDialog::KxEdit3DsphereDialog(kxw::Wnd* parent, KxCoorBase* base, std::int64_t index)
    : KxEdit3DsphereDialog(kSphereKind, parent, base, index)
{}

KxEdit3DsphereDialog::KxEdit3DsphereDialog(kxw::Wnd* parent, KxCoorBase* base, const KxObject3D& object)
    : KxEdit3DsphereDialog(kSphereKind, parent, base, object)
{}

// Begin must come before Create: the window is set up from m_object during Create, and a missing
// object would leave the fields without its values.
KxEdit3DsphereDialog::KxEdit3DsphereDialog(const Kind& kind, kxw::Wnd* parent, KxCoorBase* base, std::int64_t index)
    : KxO3Ddialog(kind.templateId, parent, base)
{
    Begin(kind, index);
    Create(kind.templateId, parent);
    m_nWanted = kWantPoint;
}

// Only the template id of the kind is used here. Settings, section and maker matter for a new
// object, and this one is copied from an existing object.
KxEdit3DsphereDialog::KxEdit3DsphereDialog(const Kind& kind, kxw::Wnd* parent, KxCoorBase* base,
                                           const KxObject3D& object)
    : KxO3Ddialog(kind.templateId, parent, base)
{
    m_object = object.Copy();
    Create(kind.templateId, parent);
    m_nWanted = kWantPoint;
}

// Leaves m_object ready in both cases. A stored object returns early, so the settings for new
// objects do not touch it; without a facade even a valid index falls through to a new object.
void KxEdit3DsphereDialog::Begin(const Kind& kind, std::int64_t index)
{
    if (index >= 0 && m_pObjects) {
        m_nEditIndex = index;
        m_object = m_pObjects->CopyObject3D(index);
        return;
    }
    LoadBaseSettings(kind.unnamed);
    // The default stands before the address is passed on, and the definition is built after the
    // section call, so it takes the radius as it then is.
    m_strRadius = QStringLiteral("10.0");
    LoadINI(QStringLiteral("RAD"), &m_strRadius);
    LoadINI(1, QString::fromLatin1(kind.section));
    // The radius is the last field and closes with a bar, so the default adds 10.0| to the base
    // definition.
    const QString definition = BaseDefinition(kind.type) + m_strRadius + u'|';
    // Made through the pointer in the kind, not a virtual method: this runs in the base
    // constructor, where a call would not yet reach an override in a derived dialog.
    m_object = kind.make(definition);
}

void KxEdit3DsphereDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxO3Ddialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kRadius, m_strRadius);
}

// Tries the sphere first, then the circle. With no object, or one of another kind, both casts give
// null and the result is 0.0.
double KxEdit3DsphereDialog::GetRadius() const
{
    if (const auto* sphere = dynamic_cast<const KxO3Dsphere*>(m_object.get())) return sphere->GetRadius();
    const auto* circle = dynamic_cast<const KxO3Dcircle*>(m_object.get());
    return circle ? circle->GetRadius() : 0.0;
}

// Does nothing if the object is neither of the two kinds or is missing.
void KxEdit3DsphereDialog::SetRadius(double radius)
{
    if (auto* sphere = dynamic_cast<KxO3Dsphere*>(m_object.get())) sphere->SetRadius(radius);
    if (auto* circle = dynamic_cast<KxO3Dcircle*>(m_object.get())) circle->SetRadius(radius);
}

// Runs while the constructor is still at work, so for a derived dialog too it is this version that
// is called from there; hence GetRadius, which knows both kinds. The radius text is taken from the
// object again, so a new sphere also shows its radius in the form Format gives it.
bool KxEdit3DsphereDialog::OnInitDialog()
{
    if (m_object) {
        ShowBaseParameters(*m_object);
        m_strRadius = Format(GetRadius(), 2);
    }
    KxO3Ddialog::OnInitDialog();
    FillShowModes(kSphereShowModes);
    SetReady();
    return true;
}

// Parses the member text, which is only current after a data exchange; OnOK does that first.
void KxEdit3DsphereDialog::ApplyOwnParameters()
{
    SetRadius(Number(m_strRadius));
}

// Code 3 marks the size as a radius. Any other code leaves the radius alone and puts the focus
// there for typing.
void KxEdit3DsphereDialog::TakeFromObject(const QString& size, int code)
{
    if (code != 3) {
        GotoCtrl(kRadius, 0, 0, 0);
        return;
    }
    m_strRadius = size;
    // The control has to follow the member, otherwise the next UpdateData(true) would bring back
    // the old text.
    PutText(kRadius, m_strRadius);
    GotoCtrl(IDOK, 0, 0, 0);
}

void KxEdit3DsphereDialog::OnOK()
{
    // The object is tested before it is dereferenced, and CheckName comes after UpdateData so that
    // it can judge the name just typed.
    if (!MayEnd() || !m_object || !UpdateData(true) || !CheckName()) return;
    ApplyBaseParameters(*m_object);
    ApplyOwnParameters();
    // A negative m_nEditIndex tells Store that the object is new; Begin sets the index only for a
    // stored one.
    Store(m_nEditIndex < 0);
}
