/*
 * Lets the user pick observation kinds, two layers and two sizes, and leaves the results in
 * members for the caller to read. LoadSettings fills layers and sizes, DoDataExchange moves kinds
 * and size texts between controls and members, and the layer buttons or preview clicks change the
 * layer names directly. OnOK derives the numeric sizes from the texts and saves before it closes
 * the dialog.
 */
#include "obsmodel/ui/KxDrawObsDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxNumberField.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "obsanalysis/KxObsAnalysisTexts.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QPainter>
#include <QWidget>

namespace kxdrawobsdialog
{
// Turns the size texts into the values handed out: "4.0" becomes 0.4 and "1.8" becomes 0.18.
constexpr double kSizeFactor = 0.1;

// Null without installed services; the dialog then still opens, but with a white background value,
// no previews and no layer choice.
KxLayers* ApplicationLayers()
{
    return KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetLayers() : nullptr;
}
} // namespace kxdrawobsdialog

KXW_REGISTER_RESOURCES(KxDrawObsDialog)
{
    using Dialog = KxDrawObsDialog;
    kxw::Dlg d(Dialog::kTemplate, u"Messwerte");
    d.font(u"Microsoft Sans Serif", 8).size(200, 196);
    d.group(-1, u"Terrestrisch").at(5, 5, 190, 80);
    // The order must match Kinds, because DoDataExchange pairs control kFirstKind + k with
    // m_kinds[k]. For k = 3 this is the zenith box, id 21084, at y = 17 + 36 = 53.
    const char16_t* const labels[4] = {u"&Strecken", u"&Richtungen", u"&Delta-H", u"&Zenitwinkel"};
    for (int k = 0; k < 4; ++k)
        d.check(Dialog::kFirstKind + k, labels[k], kxw::tpl::TabStop).at(12, 17 + 12 * k, 80, 10);
    d.button(Dialog::kLayer1, u"&Layer...").at(12, 66, 50, 14);
    d.picture(Dialog::kPreview1, kxw::ws::SsBlackFrame).at(68, 66, 120, 14);
    d.end();
    d.group(-1, u"GNSS").at(5, 88, 190, 40);
    d.check(Dialog::kFirstKind + 4, u"&GNSS-Vektoren", kxw::tpl::TabStop).at(12, 99, 80, 10);
    d.button(Dialog::kLayer2, u"Layer...").at(12, 110, 50, 14);
    d.picture(Dialog::kPreview2, kxw::ws::SsBlackFrame).at(68, 110, 120, 14);
    d.end();
    d.label(-1, u"&Länge des Richtungspfeils (mm)").at(7, 136, 130, 10);
    d.edit(Dialog::kSize1).at(145, 134, 45, 13);
    d.label(-1, u"Schriftgröße für &Punktnamen").at(7, 152, 130, 10);
    d.edit(Dialog::kSize2).at(145, 150, 45, 13);
    d.check(Dialog::kAsObserved, u"&Wie beobachtet", kxw::tpl::TabStop).at(7, 168, 100, 10);
    d.defButton(IDOK, u"OK").at(145, 176, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxDrawObsDialog, KxDialog)
    .on(kxm::WM_LBUTTONDOWN, &KxDrawObsDialog::OnLButtonDown)
    .onCommand(KxDrawObsDialog::kLayer1, &KxDrawObsDialog::OnLayer1)
    .onCommand(KxDrawObsDialog::kLayer2, &KxDrawObsDialog::OnLayer2);

// m_background is initialised from m_layers, so m_layers must stay declared before it in the
// class.
KxDrawObsDialog::KxDrawObsDialog(QPoint at, const Kinds& kinds, int asObserved, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_at(at), m_layers(kxdrawobsdialog::ApplicationLayers()),
      m_background(m_layers ? m_layers->GetBkColor() : 0xFFFFFF), m_kinds(kinds), m_asObserved(asObserved)
{}

// Defined here, where KxPaintClickFilter is a complete type, as the unique_ptr member needs it for
// deletion.
KxDrawObsDialog::~KxDrawObsDialog() = default;

void KxDrawObsDialog::LoadSettings()
{
    // Loads once per object, so a call before the dialog is shown is not repeated by OnInitDialog
    // and later changes are not overwritten.
    if (m_loaded) return;
    m_loaded = true;
    m_layer1 = m_layer2 = kxobsanalysis::Text(21096);
    m_size1 = QStringLiteral("4.0");
    m_size2 = QStringLiteral("1.8");
    LoadINI(QStringLiteral("LAYER1"), &m_layer1);
    LoadINI(QStringLiteral("LAYER2"), &m_layer2);
    LoadINI(QStringLiteral("SIZE1"), &m_size1);
    LoadINI(QStringLiteral("SIZE2"), &m_size2);
    LoadINI(1, QStringLiteral("DrawObs"));
    // Must follow the loading, since it works on the size texts that may have been replaced there.
    ComputeSizes();
}

void KxDrawObsDialog::ComputeSizes()
{
    m_arrowLength = GetDouble(m_size1, 0, 0, 0, nullptr) * kxdrawobsdialog::kSizeFactor;
    m_textSize = GetDouble(m_size2, 0, 0, 0, nullptr) * kxdrawobsdialog::kSizeFactor;
}

bool KxDrawObsDialog::OnInitDialog()
{
    // A point of (0, 0) is the null point, so the screen origin itself cannot be requested as
    // position.
    if (!m_at.isNull()) SetTopLeft(m_at.x(), m_at.y(), nullptr);
    // Comes before the base class sets up the dialog, so that the members already hold the
    // settings.
    LoadSettings();
    KxDialog::OnInitDialog();
    if (kxw::Wnd* observed = GetDlgItem(kAsObserved)) observed->EnableWindow(false);
    // The callback captures this; the filter is owned by m_pEvents and so goes with the dialog.
    m_pEvents = KxPaintClickFilter::Install(
        *this, [this](QPainter& painter) { PaintPreviews(painter); }, true);
    m_initialised = true;
    Invalidate();
    return true;
}

void KxDrawObsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    for (int k = 0; k < kKinds; ++k)
        kxw::DDX_Check(dx, kFirstKind + k, m_kinds[size_t(k)]);
    kxw::DDX_Check(dx, kAsObserved, m_asObserved);
    // The sizes are exchanged as text; the numbers follow only when ComputeSizes runs.
    DDX_Number(dx, kSize1, m_size1);
    DDX_Number(dx, kSize2, m_size2);
}

void KxDrawObsDialog::ChooseLayer(int button, QString& name)
{
    if (!m_layers) return;
    kxw::Menu menu;
    menu.CreatePopupMenu();
    QStringList names;
    const int count = m_layers->GetLayerCount(1);
    for (int i = 0; i < count; ++i) {
        const KxLayer* layer = m_layers->GetLayer(i, 1);
        if (!layer) continue;
        names.append(layer->GetName());
        const bool current = layer->GetName().compare(name, Qt::CaseInsensitive) == 0;
        // The command id is the position in names counted from 1, which leaves 0 for a menu closed
        // without a choice. Skipped null layers make no gap: with layers 0 and 2 present, the ids
        // are 1 and 2, and id 2 picks names[1].
        menu.AppendMenu(kxw::MF_STRING | (current ? kxw::MF_CHECKED : 0u), unsigned(names.size()), names.last());
    }
    kxw::Wnd* anchor = GetDlgItem(button);
    // The menu opens at the lower left corner of the button.
    const QPoint at = anchor ? anchor->ClientToScreen(QPoint(0, anchor->GetWidget()->height())) : QPoint();
    const int chosen = menu.TrackPopupMenu(kxw::TPM_LEFTALIGN | kxw::TPM_RETURNCMD, at.x(), at.y(), this);
    if (chosen > 0 && chosen <= names.size()) name = names[chosen - 1];
    Invalidate();
}

void KxDrawObsDialog::OnLayer1()
{
    ChooseLayer(kLayer1, m_layer1);
}

void KxDrawObsDialog::OnLayer2()
{
    ChooseLayer(kLayer2, m_layer2);
}

void KxDrawObsDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    if (!m_initialised) return;
    // The low 16 bits hold x and the next 16 hold y. The cast to short keeps the sign, so 0xFFFB
    // becomes -5.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    if (GetRectOf(kPreview1).contains(at))
        OnLayer1();
    else if (GetRectOf(kPreview2).contains(at))
        OnLayer2();
}

void KxDrawObsDialog::PaintPreviews(QPainter& painter) const
{
    if (!m_layers) return;
    m_layers->UpdatePreview(&painter, GetRectOf(kPreview1), m_background, m_layer1);
    m_layers->UpdatePreview(&painter, GetRectOf(kPreview2), m_background, m_layer2);
}

void KxDrawObsDialog::OnOK()
{
    // When the exchange fails, the dialog stays open and nothing is saved.
    if (!UpdateData(true)) return;
    // Needed before closing, because the caller reads the numeric sizes and not the edited texts.
    ComputeSizes();
    SaveINI(1);
    EndDialog(IDOK);
}
