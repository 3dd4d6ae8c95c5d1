/*
 * Turns the choice of a line method, two options and a vertex file into members for the caller.
 * The method drives the rest: OnMethodChanged shows or hides controls and then calls
 * UpdateEnabling, which ties the file button to both the method and the check. Handlers that write
 * members back to the controls read the controls first. m_writeMode and m_fileChosen have no
 * control: OnInitDialog resets them, OnVertexFile sets them, and ConfirmVertexFile asks its
 * question only while no file was chosen in the dialog.
 */
#include "tachy/ui/KxZtoPolarPage7.h"

#include "app/KxCoreServices.h"
#include "files/KxFileAPI.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/KxStdType.h"
#include "tachy/KxTachyTexts.h"
#include "tachy/ui/KxLineCodesDialog.h"
#include "utilities/KxStrings.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxZtoPolarPage7)
{
    using P = KxZtoPolarPage7;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 21941, QStringLiteral("Linien speichern"));
    // The position of a name is the method number, so a name inserted in the middle would shift
    // the numbers that OnMethodChanged tests.
    r.AddString(module, 21942, QStringLiteral("Keine Linienverbindung|Verbinde zum Rückpunkt|Linien-Nummer|"
                                              "Linien-Steuerung 1-2...2-3|Negative Punktart nach vorne verbinden|"
                                              "Negative Punktart nach hinten verbinden"));
    r.AddString(module, 21943,
                QStringLiteral("Es werden keine Linien von Messdatei geladen.|Der Zielpunkt ergibt mit dem "
                               "registrierten Verbindungspunkt eine Gerade, von denen sich mehrere zu einer Polylinie "
                               "zusammenschließen können.|Alle Zielpunkte mit gleicher Liniennummer werden zu einer "
                               "Linie verbunden. Zielpunkte mit Liniennummer = 0 werden nicht verbunden.|Eine Linie "
                               "beginnt mit Code 1, setzt sich fort über 2 und endet mit Code 3.|Ein Zielpunkt mit "
                               "negativer Punktart wird zum nächsten Zielpunkt verbunden. Die Linie endet auf einem "
                               "Punkt mit positivem Code."));
    r.AddString(module, 21944, QStringLiteral("Die V-Datei %s existiert bereits. Wie sollen die neuen "
                                              "Verbindungslinien gespeichert werden?|&Überschreiben|&Anhängen|"
                                              "Abbrechen"));
    r.AddDialog(module, Dlg(21940, u"Linien").font(u"Microsoft Sans Serif", 8)
                            .label(-1, u"&Methode").dropList(P::kMethodId)
                            .label(P::kInfoId, u"")
                            .check(P::kEqualTypesId, u"&Nur Punkte mit gleicher Objektart verbinden")
                            .check(P::kBreakId, u"&Linien unterbrechen bei Wechsel der Objektart")
                            .button(P::kLineCodesId, u"&Liniencodes...")
                            .label(-1, u"Die Punktfolgen werden auf V-Datei gespeichert. Nach Berechnung aller "
                                       u"Messpunkte laden Sie bitte die Linien von dieser Datei.")
                            .check(P::kCreateVertexId, u"").button(P::kVertexFileId, u"&V-Datei...")
                            .edit(P::kPathId, u"", Style(ws::EsReadOnly)));
}

namespace
{
// Must match the number of names in text 21942, as OnInitDialog adds just this many to the list.
constexpr int kLineMethodCount = 6;
} // namespace

KxZtoPolarPage7::KxZtoPolarPage7()
    : KxPropertyPage(kTemplateId)
{
}

bool KxZtoPolarPage7::OnInitDialog()
{
    // A file chosen or an answer given while the page was last open must not count again.
    m_writeMode = kOverwrite;
    m_fileChosen = 0;
    if (auto* methods = dynamic_cast<ComboBox*>(GetDlgItem(kMethodId))) {
        const QString names = kxtachy::Text(21942);
        for (int m = 0; m < kLineMethodCount; ++m)
            methods->AddString(StrPart(names, m, u'|'));
    }
    // The names have to be in the list before the base class runs, or there would be no entry for
    // m_method to select.
    const bool result = KxPropertyPage::OnInitDialog();
    // Both handlers are run once by hand to bring the controls in line with the loaded values. If
    // both line options come in as 1, the second call clears m_breakOnChange.
    OnMethodChanged();
    OnSameTypeOnly();
    return result;
}

void KxZtoPolarPage7::DoDataExchange(DataExchange& dx)
{
    DDX_CBIndex(dx, kMethodId, m_method);
    DDX_Check(dx, kEqualTypesId, m_equalTypes);
    DDX_Check(dx, kBreakId, m_breakOnChange);
    DDX_Check(dx, kCreateVertexId, m_createVertex);
    DDX_Text(dx, kPathId, m_vertexPath);
}

void KxZtoPolarPage7::OnMethodChanged()
{
    const int method = GetIndexOf(kMethodId);
    // A negative index means that no method is selected; it must not reach StrPart or m_method.
    if (method < 0)
        return;
    const auto show = [this](int id, bool shown) {
        if (Wnd* control = GetDlgItem(id))
            control->ShowWindow(shown ? kxm::SW_SHOW : kxm::SW_HIDE);
    };
    // Method 0 hides both options, method 1 leaves only the break option, and methods 2 to 5 show
    // both. Hiding does not untick a check, so its member keeps its value.
    show(kEqualTypesId, method != 0 && method != 1);
    show(kBreakId, method != 0);
    show(kLineCodesId, method == 3);
    SetTextOf(kInfoId, StrPart(kxtachy::Text(21943), method, u'|'));
    m_method = method;
    UpdateEnabling();
}

void KxZtoPolarPage7::Exclude(int clickedId, int otherId)
{
    // Without this read, UpdateData(false) below would put old member values back over what the
    // user has just entered.
    UpdateData(true);
    int& clicked = clickedId == kEqualTypesId ? m_equalTypes : m_breakOnChange;
    int& other = clickedId == kEqualTypesId ? m_breakOnChange : m_equalTypes;
    // If the break option is 1 and the user ticks equal types, m_equalTypes becomes 1,
    // m_breakOnChange 0, and the break check is disabled. Unticking enables it again but does not
    // bring its 1 back.
    if (clicked)
        other = 0;
    UpdateData(false);
    if (Wnd* control = GetDlgItem(otherId))
        control->EnableWindow(clicked == 0);
}

void KxZtoPolarPage7::UpdateEnabling()
{
    UpdateData(true);
    if (Wnd* create = GetDlgItem(kCreateVertexId))
        create->EnableWindow(m_method != 0);
    // With method 2 and the check off, the check can be used but the button cannot; ticking it
    // enables the button.
    if (Wnd* choose = GetDlgItem(kVertexFileId))
        choose->EnableWindow(m_method != 0 && m_createVertex != 0);
}

void KxZtoPolarPage7::OnLinecodes()
{
    // The list starts empty and is dropped on return, so nothing from it reaches the page's
    // members.
    std::vector<QString> codes;
    KxLineCodesDialog::Edit(codes, this);
}

void KxZtoPolarPage7::OnVertexFile()
{
    UpdateData(true);
    KxStdType types(&KxCoreServices::Get());
    const int index = types.GetIndex(7, KxStdType::kVertices, 0, 1);
    KxFileDialog dialog(0, QString(), m_vertexPath, KxFileDialog::kOverwritePrompt,
                        types.GetFilterDesc(index, KxStdType::kVertices, 1) + u'|' +
                            types.GetFilter(index, KxStdType::kVertices, 1) + u'|',
                        this);
    dialog.m_pTitle = kxtachy::Text(21941);
    dialog.m_nFilterIndex = 1;
    dialog.m_ExistMode = 0;
    // Cancel or an empty path leaves the path, the write mode and m_fileChosen as they were.
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
        return;
    m_vertexPath = dialog.GetPathName();
    m_writeMode = dialog.m_SaveMode == KxFileDialog::kSaveAppend ? kAppend : kOverwrite;
    // Overwriting or appending has been settled in the file dialog, so ConfirmVertexFile will not
    // ask again.
    m_fileChosen = 1;
    UpdateData(false);
    UpdateEnabling();
}

int KxZtoPolarPage7::ConfirmVertexFile()
{
    // There is nothing to ask when no lines are made, no vertex file is wanted, the file was
    // picked in the dialog, or its size is below 0.5: 0 bytes hold nothing to lose, while from 1
    // byte on the question comes.
    if (m_method == 0 || !m_createVertex || m_fileChosen || KxFileAPI::SizeOf(m_vertexPath) < 0.5)
        return 1;
    const std::int64_t answer =
        QueryBox(QStringLiteral("RawDlgs"), kTemplateId, 1075, 0, kxtachy::Text(21944), m_vertexPath);
    // Answer 1 leaves m_writeMode as it is, kOverwrite since OnInitDialog; -2 switches to kAppend;
    // other answers return 0.
    if (answer == 1)
        return 1;
    if (answer == -2) {
        m_writeMode = kAppend;
        return 1;
    }
    return 0;
}

// A click on the create check goes straight to UpdateEnabling, whereas a new method reaches it
// through OnMethodChanged.
KXW_MAP(KxZtoPolarPage7, KxPropertyPage)
    .onControl(kxm::CBN_SELCHANGE, KxZtoPolarPage7::kMethodId, &KxZtoPolarPage7::OnMethodChanged)
    .onControl(kxm::BN_CLICKED, KxZtoPolarPage7::kEqualTypesId, &KxZtoPolarPage7::OnSameTypeOnly)
    .onControl(kxm::BN_CLICKED, KxZtoPolarPage7::kBreakId, &KxZtoPolarPage7::OnBreakOnTypeChange)
    .onControl(kxm::BN_CLICKED, KxZtoPolarPage7::kCreateVertexId, &KxZtoPolarPage7::UpdateEnabling)
    .onCommand(KxZtoPolarPage7::kVertexFileId, &KxZtoPolarPage7::OnVertexFile)
    .onCommand(KxZtoPolarPage7::kLineCodesId, &KxZtoPolarPage7::OnLinecodes);
