/*
 * Collects an angle and a leg length per traverse point and hands them to the wizard's model. On
 * entry the list is filled from the project's observations, but only when FillKey differs from the
 * key of the last filling. ShowRow copies the selected row into the two fields, OnNextRow writes
 * them back and moves on, and OnOK checks the cells and stores them together. Without a list
 * OnNextRow and OnOK return at once.
 */
#include "traverse/ui/KxTravPage3.h"

#include "app/KxCoreServices.h"
#include "controls/ui/KxHexEdit.h"
#include "facade/KxGeoFacade.h"
#include "framework/ui/KxNumberField.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "traverse/KxTraverseTexts.h"
#include "traverse/ui/KxTraverseDialog.h"
#include "utilities/KxNumbers.h"

namespace kxtravpage3
{
// Callers pass plain differences that may leave the circle: directions of 350 and 50 gon give 50 -
// 350 = -300, which has to become 100 gon before it is formatted for the user.
QString Angle(double gon)
{
    return KxHexEdit::GonToUser(kxtraverse::IntoCircle(gon), -11, 0);
}
} // namespace kxtravpage3

KXW_REGISTER_RESOURCES(KxTravPage3)
{
    using Page = KxTravPage3;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The numbers 23961 to 23964 name both a text here and a control of the page; texts are read
    // with Text(), controls with GetDlgItem(). The count and order of the %s must match the Format
    // calls in ShowRow.
    const std::pair<int, const char*> strings[] = {
        {23961, "Zielpunkt|Winkel|Entfernung (m)"},
        {23962, "Winkel auf %s nach %s"},
        {23963, "Abschlusswinkel auf %s"},
        {23964, "Brechungswinkel auf %s"},
        {23965, "Entfernung %s -> %s (m)"},
        {23966, "Bitte tragen Sie den Brechnungswinkel ein."},
        {23968, "Bitte tragen Sie die horizontale Richtung ein."},
    };
    for (const auto& [id, text] : strings)
        r.AddString(module, id, QString::fromUtf8(text));
    kxw::Dlg d(Page::kTemplate, u"&Messwerte");
    d.font(u"Microsoft Sans Serif", 8).size(230, 140);
    d.placeholder(Page::kList, kxw::Kind::ListView).at(7, 7, 216, 66);
    d.group(-1, u"Eingabe").at(7, 76, 216, 38);
    d.label(Page::kAngleLabel, u"").at(12, 86, 100, 8);
    d.edit(Page::kAngle).at(12, 96, 60, 12);
    d.label(Page::kDistanceLabel, u"").at(112, 86, 100, 8);
    d.edit(Page::kDistance).at(112, 96, 60, 12);
    d.button(Page::kNext, u">>").at(184, 95, 20, 14);
    d.defButton(IDOK, u"&Weiter >>").at(164, 119, 60, 14);
    d.end();
    r.AddDialog(module, d);
}

KXW_MAP(KxTravPage3, KxStepPage).onControl(kxm::BN_CLICKED, KxTravPage3::kNext, &KxTravPage3::OnNextRow);

KxTravPage3::KxTravPage3(KxTraverseDialog* wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

// Defined here because the header only forward declares KxListCtrl, and unique_ptr needs the
// complete type to delete it. The window is destroyed while the object still exists.
KxTravPage3::~KxTravPage3()
{
    if (m_list)
        m_list->DestroyWindow();
}

bool KxTravPage3::OnInitDialog()
{
    KxStepPage::OnInitDialog();
    m_list = KxTraverseDialog::MakeList(this, kList, 23961);
    if (!m_list)
        return true;
    return true;
}

bool KxTravPage3::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    // Refilled only after the points or a connection changed: the user's edits stay otherwise. (Going to a page
    // marks it invalid, so its validity cannot tell.)
    const QString filledFor = FillKey();
    // The key is remembered only after a filling. If the preceding step is not valid or there are
    // no more than two points, the old key stays and the next entry tries again.
    if (m_list && m_wizard->GetValid(2) && m_wizard->Model().GetPointCount() > 2 && filledFor != m_filledFor) {
        Fill();
        m_filledFor = filledFor;
    }
    GotoDlgCtrl(GetDlgItem(kAngle));
    return active;
}

QString KxTravPage3::FillKey() const
{
    const KxTraverseModel& model = m_wizard->Model();
    QStringList key = model.Points().names;
    for (int end : {1, 2})
        key << QString::number(model.GetOrientation(end), 'g', 17)
            << QString::number(model.GetConnectionReading(end), 'g', 17);
    return key.join(u'|');
}

void KxTravPage3::Fill()
{
    const KxTraverseModel& model = m_wizard->Model();
    KxGeoFacade* geo = m_wizard->Geo();
    const qsizetype n = model.GetPointCount();
    const int decimals = std::max(KxCoreServices::Get().GetDecimals(2), 3);
    m_list->DeleteAllItems();
    // Builds each row as name|angle|distance. A missing value leaves its cell empty but keeps the
    // separator, as in "A||85.120", so the distance stays in its column; the last point starts no
    // leg and gets no distance.
    for (qsizetype i = 0; i < n; ++i) {
        const QString name = model.GetPointName(i);
        QString text = name + QLatin1Char('|');
        if (i == 0 && model.HasOrientation(1))
            text += kxtravpage3::Angle(model.GetConnectionReading(1));
        if (i > 0 && i + 1 < n && geo) {
            // The angle at an inner point is the direction to the next point minus the direction
            // to the previous one, so it needs both; with only one of them the cell stays empty
            // for the user.
            const auto directions = geo->GetAzimuths(name, {model.GetPointName(i - 1), model.GetPointName(i + 1)});
            if (directions && directions->size() == 2)
                text += kxtravpage3::Angle(directions->at(1).value - directions->at(0).value);
        }
        // The closing angle runs from the connection's target round to the previous point's
        // counterpart, the rest of the circle: a reading of 150 gon gives 400 - 150 = 250 gon.
        if (i + 1 == n && model.HasOrientation(2))
            text += kxtravpage3::Angle(400 - model.GetConnectionReading(2));
        if (i + 1 < n) {
            text += QLatin1Char('|');
            const auto distances = geo ? geo->GetHzDist(name, model.GetPointName(i + 1), 3)
                                       : QList<KxObsPairQuery::Found>();
            if (!distances.isEmpty())
                text += QString::number(distances.first().value, 'f', decimals);
        }
        m_list->InsertItem(int(i), text);
    }
    m_list->SetCurSel(0);
    ShowRow(0);
}

// Loads a row into the fields. An empty label marks a value the row does not have and disables its
// field: the angle at an end without orientation, the distance at the last point.
void KxTravPage3::ShowRow(int row)
{
    if (!m_list || row < 0 || row >= m_list->GetItemCount())
        return;
    const KxTraverseModel& model = m_wizard->Model();
    const int n = m_list->GetItemCount();
    const QString here = model.GetPointName(row), next = model.GetPointName(row + 1);
    QString angleLabel, distanceLabel;
    if (row == 0 && model.HasOrientation(1))
        angleLabel = kxw::Format(kxptcalc::Text(23962), here, next);
    else if (row > 0 && row + 1 < n)
        angleLabel = kxw::Format(kxptcalc::Text(23964), here);
    else if (row + 1 == n && model.HasOrientation(2))
        angleLabel = kxw::Format(kxptcalc::Text(23963), here);
    if (row + 1 < n)
        distanceLabel = kxw::Format(kxptcalc::Text(23965), here, next);
    SetDlgItemText(kAngleLabel, angleLabel);
    SetDlgItemText(kDistanceLabel, distanceLabel);
    SetDlgItemText(kAngle, m_list->GetItemText(row, 1));
    SetDlgItemText(kDistance, m_list->GetItemText(row, 2));
    GetDlgItem(kAngle)->EnableWindow(!angleLabel.isEmpty());
    GetDlgItem(kDistance)->EnableWindow(!distanceLabel.isEmpty());
    m_wizard->NotifyChanged(0, nullptr); // the selected leg is drawn in the active colour
}

void KxTravPage3::OnNextRow()
{
    if (!m_list)
        return;
    const int row = m_list->GetCurSel();
    if (row >= 0) {
        // Letters stay in the distance field and the row keeps its values.
        QString distance;
        // The last row has no distance, so its disabled field is not checked. A rejected distance
        // returns before the angle is written, so neither cell changes.
        if (row + 1 < m_list->GetItemCount() &&
            !KxNumberField::Take(*this, kDistance, distance, m_wizard->Feedback(), 0, kTemplate))
            return;
        m_list->SetItemText(row, 1, GetDlgItemText(kAngle).trimmed());
        if (row + 1 < m_list->GetItemCount())
            m_list->SetItemText(row, 2, distance.trimmed());
    }
    // Stays on the last row: with 5 rows, row 4 gives min(5, 4) = 4. Without a selection, -1 leads
    // to row 0.
    const int next = std::min(row + 1, m_list->GetItemCount() - 1);
    m_list->SetCurSel(next);
    ShowRow(next);
    GotoDlgCtrl(GetDlgItem(kAngle));
}

// Checks all rows before the first one is stored, so a refusal leaves the model as it was. The
// values come from the list's cells, which OnNextRow updates.
void KxTravPage3::OnOK()
{
    if (!m_list)
        return;
    KxTraverseModel& model = m_wizard->Model();
    const int n = m_list->GetItemCount();
    // A leg must be at least ten times the tolerance: with a tolerance of 0.002, legs below 0.02
    // are refused.
    const double minimum = 10 * KxCoreServices::Get().GetTolerance(2, 0);
    // Selects and shows the refused row before the message appears. The message may be a text
    // number or what MsgNumber() returns, hence the generic parameter.
    auto refuse = [&](int row, const auto& message) {
        m_list->SetCurSel(row);
        ShowRow(row);
        m_wizard->Feedback().Ask(kxtraverse::TraverseModule(), kTemplate, 1090, 0, message);
    };
    QList<double> distances(n, 0.0);
    // Stops before the last point, whose distance stays 0. The angle of row 0 is left out because
    // it is required only with a start orientation, which is tested after the loop.
    for (int row = 0; row + 1 < n; ++row) {
        if (row > 0 && m_list->GetItemText(row, 1).trimmed().isEmpty())
            return refuse(row, 23966u);
        if (!KxNumberField::IsNumber(m_list->GetItemText(row, 2)))
            return refuse(row, kxw::DataExchange::MsgNumber());
        int error = 0;
        distances[row] = GetDouble(m_list->GetItemText(row, 2), 0, 0, 0, &error);
        if (error == 1 || distances[row] < minimum)
            return refuse(row, 23967u);
    }
    if (model.HasOrientation(1) && m_list->GetItemText(0, 1).trimmed().isEmpty())
        return refuse(0, 23968u);
    if (model.HasOrientation(2) && m_list->GetItemText(n - 1, 1).trimmed().isEmpty())
        return refuse(n - 1, 23968u);
    int changed = 0;
    for (int row = 0; row < n; ++row) {
        const QString angle = m_list->GetItemText(row, 1).trimmed();
        // The |= calls SetObservation for every row even after one reported a change. Angles that
        // may be missing, at ends without orientation, are passed as 0.000003; the last argument
        // is the rise, which KxTravPage6 supplies.
        changed |= model.SetObservation(row, angle.isEmpty() ? 0.000003 : KxHexEdit::UserToGon(angle), distances[row],
                                        0);
    }
    if (changed)
        m_wizard->SetComputed(0);
    KxStepPage::OnOK();
}
