#pragma once
// KxTransSheetDecision: the transformation of one drawing sheet asked of the user interface (KxGeo::TransDrawSheet):
// the sheet, the mode (0 between reference systems, 1 by parameters), how the sheet's reference system is read
// and stored, and the feedback the dialog works with. Confirmed when the dialog ended with a run; nobody deciding
// leaves it unconfirmed.

#include "utilities/KxDecision.h"

#include <QString>
#include <functional>

class KxFeedback;
class KxSheetFace;

class KxTransSheetDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 23550;

    /// The sheet's reference system as its definition text (empty: none) with the geoid text.
    using GetDatum = std::function<QString(QString* geoid)>;
    /// Stores a reference system in the sheet (definition, geoid, record for undo).
    using SetDatum = std::function<void(const QString& definition, const QString& geoid, int record)>;

    KxTransSheetDecision(KxSheetFace& sheet, int mode, GetDatum getDatum, SetDatum setDatum, KxFeedback& feedback);

    KxSheetFace& GetSheet() const { return m_sheet; }
    int GetMode() const { return m_mode; }
    const GetDatum& GetDatumOfSheet() const { return m_getDatum; }
    const SetDatum& SetDatumOfSheet() const { return m_setDatum; }
    KxFeedback& GetFeedback() const { return m_feedback; }

private:
    KxSheetFace& m_sheet;
    int m_mode;
    GetDatum m_getDatum;
    SetDatum m_setDatum;
    KxFeedback& m_feedback;
};
