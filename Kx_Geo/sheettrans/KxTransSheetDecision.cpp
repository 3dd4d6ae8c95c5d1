/*
 * Builds the question put to the user interface, taking the title from a two-part text by mode and
 * moving both callbacks into members.
 */
#include "sheettrans/KxTransSheetDecision.h"

#include <utility>

KxTransSheetDecision::KxTransSheetDecision(KxSheetFace& sheet, int mode, GetDatum getDatum, SetDatum setDatum,
                                           KxFeedback& feedback)
    : KxDecision(kDialogId, QStringLiteral("Datumstransformation|Parametertransformation").section(u'|', mode, mode)),
      m_sheet(sheet), m_mode(mode), m_getDatum(std::move(getDatum)), m_setDatum(std::move(setDatum)),
      m_feedback(feedback)
{}
