/*
 * Builds the page's dialog template and, in DoDataExchange, moves three check states and two angle
 * texts between controls and members; there is no other logic here, so no check or text affects
 * another.
 */
#include "tachy/ui/KxZtoPolarPage3.h"

#include "platform/KxDataExchange.h"
#include "platform/KxResourceRegistry.h"
#include "tachy/ui/KxZtoPolarAngle.h"

using namespace kxw;

KXW_REGISTER_RESOURCES(KxZtoPolarPage3)
{
    using P = KxZtoPolarPage3;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(21900, u"Richtungen").font(u"Microsoft Sans Serif", 8)
                    .check(P::kFirstZeroId, u"Ersten Zielpunkt auf Richtung = 0 reduzieren")
                    .check(P::kRenameId, u"&Zielpunkt umbenennen statt Teilkreisverstellung")
                    .check(P::kFaceOneId, u"&Neupunkt startet immer mit Lage I")
                    .group(-1, u"Richtungstoleranz auf 100 m")
                        .label(-1, u"&Konstant").edit(P::kConstantTolId)
                        .label(-1, u"&Streckenabhängig").edit(P::kDistanceTolId).end());
}

KxZtoPolarPage3::KxZtoPolarPage3()
    : KxPropertyPage(kTemplateId)
{
}

void KxZtoPolarPage3::DoDataExchange(DataExchange& dx)
{
    DDX_Check(dx, kFirstZeroId, m_firstZero);
    DDX_Check(dx, kRenameId, m_rename);
    DDX_Check(dx, kFaceOneId, m_faceOne);
    // Controls and members are paired by id, not by position: the constant part stands first in
    // the template though its id 21905 is higher than the 21904 of the distance part.
    KxZtoPolarAngle::Exchange(dx, kConstantTolId, m_constantEdit, m_constantTol);
    KxZtoPolarAngle::Exchange(dx, kDistanceTolId, m_distanceEdit, m_distanceTol);
}
