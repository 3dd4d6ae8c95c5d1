// KxNivCheckDialog: the check of a level by the two-set-up test.

#include "niv/ui/KxNivCheckDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "niv/KxNivTexts.h"
#include "niv/ui/KxNivCheckPicture.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "tachy/ui/KxSketchCtrl.h"

#include <QPaintDevice>
#include <QPainter>

KXW_REGISTER_RESOURCES(KxNivCheckDialog)
{
    using D = KxNivCheckDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplate, u"Prüfung eines Nivelliers");
    d.font(u"Microsoft Sans Serif", 8).size(256, 212);
    d.picture(D::kPicture).at(7, 7, 242, 108);
    d.label(-1, u"Rückblick").at(100, 121, 46, 8);
    d.label(-1, u"Vorblick").at(150, 121, 46, 8);
    d.label(-1, u"Delta-H").at(200, 121, 49, 8);
    d.label(-1, u"&Instrument in der Mitte").at(7, 134, 90, 8);
    d.edit(D::kBack1).at(100, 132, 46, 12);
    d.edit(D::kFore1).at(150, 132, 46, 12);
    // Read-only because UpdateResults writes the height differences; the four reading fields are
    // the only input.
    d.edit(D::kRise1, QString(), {kxw::ws::EsReadOnly}).at(200, 132, 49, 12);
    d.label(-1, u"Instrument bei &R-Latte").at(7, 150, 90, 8);
    d.edit(D::kBack2).at(100, 148, 46, 12);
    d.edit(D::kFore2).at(150, 148, 46, 12);
    d.edit(D::kRise2, QString(), {kxw::ws::EsReadOnly}).at(200, 148, 49, 12);
    d.label(D::kNominal, u"").at(7, 166, 242, 8);
    // Starts empty, and its text doubles as state: PictureState takes a filled verdict as the sign
    // that the test has a result.
    d.label(D::kVerdict, u"").at(7, 178, 242, 8);
    d.defButton(IDOK, u"OK").at(199, 192, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxNivCheckDialog, KxDialog)
    .onControl(kxm::EN_SETFOCUS, KxNivCheckDialog::kBack1, &KxNivCheckDialog::OnFocusBack1)
    .onControl(kxm::EN_SETFOCUS, KxNivCheckDialog::kFore1, &KxNivCheckDialog::OnFocusFore1)
    .onControl(kxm::EN_SETFOCUS, KxNivCheckDialog::kBack2, &KxNivCheckDialog::OnFocusBack2)
    .onControl(kxm::EN_SETFOCUS, KxNivCheckDialog::kFore2, &KxNivCheckDialog::OnFocusFore2)
    .onControl(kxm::EN_CHANGE, KxNivCheckDialog::kBack1, &KxNivCheckDialog::OnChange)
    .onControl(kxm::EN_CHANGE, KxNivCheckDialog::kFore1, &KxNivCheckDialog::OnChange)
    .onControl(kxm::EN_CHANGE, KxNivCheckDialog::kBack2, &KxNivCheckDialog::OnChange)
    .onControl(kxm::EN_CHANGE, KxNivCheckDialog::kFore2, &KxNivCheckDialog::OnChange);

KxNivCheckDialog::KxNivCheckDialog(kxw::Wnd* parent) : KxDialog(kTemplate, parent) {}

// Defaulted here, where KxSketchCtrl is a complete type, which deleting the owned picture
// requires.
KxNivCheckDialog::~KxNivCheckDialog() = default;

// Modal; any end other than IDOK gives 0. The readings live in the local dialog and are gone on
// return, so they leave it only through the report that OnOK writes.
int KxNivCheckDialog::Run(kxw::Wnd* parent)
{
    KxNivCheckDialog dialog(parent);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

bool KxNivCheckDialog::OnInitDialog()
{
    // The callback asks for the state and texts at each painting, so a change of state needs only
    // an Invalidate, not a new control. It captures this, which holds because the dialog owns the
    // picture.
    m_pPicture = std::make_unique<KxSketchCtrl>([this](QPainter& painter, double scale) {
        const QPaintDevice* device = painter.device();
        // A painter without a device gives an empty size instead of a null access.
        const QSize size = device ? QSize(device->width(), device->height()) : QSize();
        KxNivCheckPicture::Draw(painter, size, PictureState(), scale, kxniv::Text(KxNivCheck::kSightLetters),
                                kxniv::Text(KxNivCheck::kDistanceText));
    });
    ReplaceControl(kPicture, m_pPicture.get());
    const bool result = KxDialog::OnInitDialog();
    // Comes after the base initialisation because it reads the fields back and fills the result
    // texts.
    UpdateResults(1);
    return result;
}

void KxNivCheckDialog::DoDataExchange(kxw::DataExchange& dx)
{
    kxw::DDX_Text(dx, kBack1, m_readings.back1);
    kxw::DDX_Text(dx, kFore1, m_readings.fore1);
    kxw::DDX_Text(dx, kBack2, m_readings.back2);
    kxw::DDX_Text(dx, kFore2, m_readings.fore2);
}

// Takes the texts as typed, unfinished numbers included; interpreting them is left to KxNivCheck.
void KxNivCheckDialog::ReadFields()
{
    m_readings.back1 = GetDlgItemText(kBack1);
    m_readings.fore1 = GetDlgItemText(kFore1);
    m_readings.back2 = GetDlgItemText(kBack2);
    m_readings.fore2 = GetDlgItemText(kFore2);
}

// The picture to draw: the focus state, or 1 while none is set. State 4 becomes 5 once a verdict
// is shown; state 2 stays 2 even with a verdict, so going back to an earlier field shows that
// field's picture again.
int KxNivCheckDialog::PictureState() const
{
    const int state = m_focusState > 0 ? m_focusState : 1;
    if (state == 4 && !GetDlgItemText(kVerdict).isEmpty()) return 5;
    return state;
}

// Evaluates all four readings anew on each call, whichever field changed. The result texts must be
// set before the repaint, since PictureState reads the verdict back from its control.
void KxNivCheckDialog::UpdateResults(int state)
{
    ReadFields();
    const KxNivCheck::Result result = KxNivCheck::Evaluate(m_readings);
    SetDlgItemText(kRise1, result.rise1Text);
    SetDlgItemText(kRise2, result.rise2Text);
    SetDlgItemText(kNominal, result.nominalLine);
    SetDlgItemText(kVerdict, result.verdictLine);
    // With both rows complete even an unchanged state repaints, because a new verdict can turn
    // picture 4 into 5.
    if (state == m_focusState && !(result.row1 && result.row2)) return;
    m_focusState = state;
    if (kxw::Wnd* picture = GetDlgItem(kPicture)) picture->Invalidate();
}

void KxNivCheckDialog::OnOK()
{
    // Read once more so that the report holds what the fields show at this moment.
    ReadFields();
    // Without a report list nothing is written, yet the dialog still closes with IDOK. Whether the
    // rows are complete is not asked here: the readings go to WriteReport as they are.
    if (KxReports* reports = KxCoreServices::Get().GetReports(1)) KxNivCheck::WriteReport(*reports, m_readings);
    EndDialog(IDOK);
}
