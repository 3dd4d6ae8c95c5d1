/*
 * Collects the height difference and the length of each leg and stores them in the wizard's model
 * beside the angles already there. The list is filled from the project when FillKey shows that the
 * traverse changed, edited through ShowRow and OnNextRow, and checked as a whole in OnOK. In the
 * spatial wizard the lengths come from the measured values in the model and cannot be edited here.
 * The levelled or trigonometric method is written to the model on each click and again on
 * confirming.
 */
#include "traverse/ui/KxTravPage6.h"

#include "app/KxCoreServices.h"
#include "facade/KxGeoFacade.h"
#include "framework/ui/KxNumberField.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "traverse/KxTraverseTexts.h"
#include "traverse/ui/KxTraverseDialog.h"
#include "utilities/KxNumbers.h"

namespace kxtravpage6
{
QString Metres(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

/// The number of a cell, false for an empty or unreadable one.
bool CellValue(const QString& text, double& value)
{
    if (text.trimmed().isEmpty())
        return false;
    int error = 0;
    // The value may be overwritten even when the result is false, so callers must test the result
    // before using it.
    value = GetDouble(text, 0, 0, 0, &error);
    return error != 1;
}
} // namespace kxtravpage6

KXW_REGISTER_RESOURCES(KxTravPage6)
{
    using Page = KxTravPage6;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 23995, QStringLiteral("Polygonpunkt|Delta-H (m)|Strecke (m)"));
    r.AddString(module, 23996, QStringLiteral("Bitte tragen Sie den Höhenunterschied (m) ein."));
    // KxTravPage3 refuses short distances with this text too.
    r.AddString(module, 23967, QStringLiteral("Bitte tragen Sie die horizontale Entfernung (m) ein."));
    kxw::Dlg d(Page::kTemplate, u"&Delta-H");
    d.font(u"Microsoft Sans Serif", 8).size(230, 140);
    d.placeholder(Page::kList, kxw::Kind::ListView).at(7, 7, 216, 66);
    d.group(-1, u"Eingabe").at(7, 76, 216, 36);
    d.label(-1, u"Von").at(12, 86, 16, 8);
    d.label(Page::kFrom, u"").at(30, 86, 40, 8);
    d.label(-1, u"Nach").at(72, 86, 18, 8);
    d.label(Page::kTo, u"").at(92, 86, 40, 8);
    d.label(-1, u"&Delta-H").at(12, 98, 28, 8);
    d.edit(Page::kHeightDiff).at(42, 96, 50, 12);
    d.label(-1, u"&Strecke").at(98, 98, 28, 8);
    d.edit(Page::kDistance).at(128, 96, 50, 12);
    d.button(Page::kNext, u">>").at(184, 95, 20, 14);
    d.radio(Page::kLevelled, u"&Nivelliert").at(7, 118, 60, 10);
    d.radio(Page::kTrigonometric, u"&Trigonometrisch").at(70, 118, 70, 10);
    d.defButton(IDOK, u"&Weiter >>").at(164, 119, 60, 14);
    d.end();
    r.AddDialog(module, d);
}

KXW_MAP(KxTravPage6, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxTravPage6::kNext, &KxTravPage6::OnNextRow)
    .onControl(kxm::BN_CLICKED, KxTravPage6::kLevelled, &KxTravPage6::OnMethod)
    .onControl(kxm::BN_CLICKED, KxTravPage6::kTrigonometric, &KxTravPage6::OnMethod);

// The step is this page's position in its wizard; OnSetActive uses it to ask whether the page
// before, m_step - 1, is valid.
KxTravPage6::KxTravPage6(KxTraverseDialog* wizard, int step) : KxStepPage(kTemplate), m_wizard(wizard), m_step(step)
{}

KxTravPage6::~KxTravPage6()
{
    if (m_list)
        m_list->DestroyWindow();
}

bool KxTravPage6::OnInitDialog()
{
    KxStepPage::OnInitDialog();
    m_list = KxTraverseDialog::MakeList(this, kList, 23995);
    if (!m_list)
        return true;
    // The choice follows the model's method, so a method set before the page was built is kept.
    // Without a list the buttons are not set.
    CheckDlgButton(kLevelled, m_wizard->Model().GetHeightMethod() == 0);
    CheckDlgButton(kTrigonometric, m_wizard->Model().GetHeightMethod() == 1);
    return true;
}

bool KxTravPage6::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    // Refilled after the point list (in the spatial wizard also the measured distances) changed: the rows follow the
    // traverse, the user's edits stay otherwise. (Going to a page marks it invalid, so its validity cannot tell.)
    const QString filledFor = FillKey();
    // While the page before is not valid the old key is kept, so the filling is made up for at a
    // later entry.
    if (m_list && m_wizard->GetValid(m_step - 1) && filledFor != m_filledFor) {
        Fill();
        m_filledFor = filledFor;
    }
    GotoDlgCtrl(GetDlgItem(kHeightDiff));
    return active;
}

QString KxTravPage6::FillKey() const
{
    const KxTraverseModel& model = m_wizard->Model();
    QStringList key = model.Points().names;
    // The kind is part of the loop condition, so distances enter the key only in the spatial
    // wizard. With 17 digits any change of a double shows. For a plan traverse the names alone
    // decide.
    for (qsizetype i = 0; model.GetKind() == 3 && i < model.GetPointCount(); ++i)
        key << QString::number(model.Observations().distances[i], 'g', 17);
    return key.join(u'|');
}

void KxTravPage6::Fill()
{
    const KxTraverseModel& model = m_wizard->Model();
    KxGeoFacade* geo = m_wizard->Geo();
    const qsizetype n = model.GetPointCount();
    const int decimals = std::max(KxCoreServices::Get().GetDecimals(2), 3);
    m_list->DeleteAllItems();
    // A row reads name|rise|distance and describes the leg to the next point, so the last row
    // holds only its name. The second separator is added even without a rise, as in "A||85.120",
    // or the distance would land in the rise column.
    for (qsizetype i = 0; i < n; ++i) {
        QString text = model.GetPointName(i) + QLatin1Char('|');
        if (i + 1 < n && geo) {
            const QString from = model.GetPointName(i), to = model.GetPointName(i + 1);
            const auto heights = geo->GetHeight(from, to, 3);
            if (!heights.isEmpty())
                text += kxtravpage6::Metres(heights.first().value, decimals);
            text += QLatin1Char('|');
            const auto distances = geo->GetHzDist(from, to, 3);
            // The first source that applies wins: the measured values of the spatial wizard, then
            // an observed horizontal distance, and the rough distance only if none was observed.
            if (model.GetKind() == 3)
                text += kxtravpage6::Metres(model.Observations().distances[i], decimals); // the measured values
            else if (!distances.isEmpty())
                text += kxtravpage6::Metres(distances.first().value, decimals);
            else if (const KxObsPairQuery::Mean rough = geo->GetRoughDist(from, to); rough.found)
                text += kxtravpage6::Metres(rough.value, decimals);
        }
        m_list->InsertItem(int(i), text);
    }
    m_list->SetCurSel(0);
    ShowRow(0);
}

// Shows the leg that starts at the row's point, with its end taken from the name in the next row.
// The last row has no leg, so its target is empty and both fields are disabled.
void KxTravPage6::ShowRow(int row)
{
    if (!m_list || row < 0 || row >= m_list->GetItemCount())
        return;
    const bool leg = row + 1 < m_list->GetItemCount();
    SetDlgItemText(kFrom, m_list->GetItemText(row, 0));
    SetDlgItemText(kTo, leg ? m_list->GetItemText(row + 1, 0) : QString());
    SetDlgItemText(kHeightDiff, m_list->GetItemText(row, 1));
    SetDlgItemText(kDistance, m_list->GetItemText(row, 2));
    GetDlgItem(kHeightDiff)->EnableWindow(leg);
    // In the spatial wizard the distance belongs to the page of measured values, so it is shown
    // but locked.
    GetDlgItem(kDistance)->EnableWindow(leg && m_wizard->Model().GetKind() != 3);
}

void KxTravPage6::OnNextRow()
{
    if (!m_list)
        return;
    const int row = m_list->GetCurSel();
    // The last row has nothing to write back; the button then only shows it again.
    if (row >= 0 && row + 1 < m_list->GetItemCount()) {
        // Letters stay in their field and the row keeps its values.
        QString rise, distance;
        // Both fields are taken before either cell is written. A valid rise beside an unreadable
        // distance is therefore not stored halfway.
        if (!KxNumberField::Take(*this, kHeightDiff, rise, m_wizard->Feedback(), 0, kTemplate) ||
            !KxNumberField::Take(*this, kDistance, distance, m_wizard->Feedback(), 0, kTemplate))
            return;
        m_list->SetItemText(row, 1, rise.trimmed());
        m_list->SetItemText(row, 2, distance.trimmed());
    }
    // Limited to the last row: with 4 rows, row 3 gives min(4, 3) = 3, and a missing selection
    // (-1) gives 0.
    const int next = std::min(row + 1, m_list->GetItemCount() - 1);
    m_list->SetCurSel(next);
    ShowRow(next);
    GotoDlgCtrl(GetDlgItem(kHeightDiff));
    // Done at every step forward, without comparing old and new values; OnOK does so only if the
    // model reports a change.
    m_wizard->SetComputed(0);
}

void KxTravPage6::OnMethod()
{
    m_wizard->Model().SetHeightMethod(IsDlgButtonChecked(kTrigonometric) == 1 ? 1 : 0);
    m_wizard->SetComputed(0);
}

// First checks every leg, then stores, so a refused row leaves the model's observations untouched.
void KxTravPage6::OnOK()
{
    if (!m_list)
        return;
    KxTraverseModel& model = m_wizard->Model();
    const int rows = m_list->GetItemCount();
    // The same lower bound as for the measured distances: a tolerance of 0.002 refuses legs below
    // 0.02.
    const double minimum = 10 * KxCoreServices::Get().GetTolerance(2, 0);
    // The last point keeps 0 for both values, as the checks run over the legs only, one fewer than
    // the points.
    QList<double> rises(rows, 0.0), distances(rows, 0.0);
    auto refuse = [&](int row, const auto& message) {
        m_list->SetCurSel(row);
        ShowRow(row);
        m_wizard->Feedback().Ask(kxtraverse::TraverseModule(), kTemplate, 1090, 0, message);
    };
    for (int row = 0; row + 1 < rows; ++row) {
        const QString rise = m_list->GetItemText(row, 1), distance = m_list->GetItemText(row, 2);
        // Letters would read as a rise or a distance of their digits or 0.
        if (!KxNumberField::IsNumber(rise) || !KxNumberField::IsNumber(distance))
            return refuse(row, kxw::DataExchange::MsgNumber());
        if (!kxtravpage6::CellValue(rise, rises[row]))
            return refuse(row, 23996u);
        // The range is tested only after the cell was read; an empty, unreadable or too short
        // distance gets the same message.
        if (!kxtravpage6::CellValue(distance, distances[row]) || distances[row] < minimum)
            return refuse(row, 23967u);
    }
    int changed = 0;
    for (int row = 0; row < rows; ++row)
        changed |= model.SetObservation(row, model.Observations().angles.value(row), distances[row], rises[row]);
    // Stored even if neither button was clicked, and before KxStepPage::OnOK, so that whatever
    // follows finds the chosen method.
    model.SetHeightMethod(IsDlgButtonChecked(kTrigonometric) == 1 ? 1 : 0);
    if (changed)
        m_wizard->SetComputed(0);
    KxStepPage::OnOK();
}
