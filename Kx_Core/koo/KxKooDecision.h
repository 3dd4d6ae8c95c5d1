#pragma once
// KxKooDecision: the options of a KOO or KSD file that the user confirms before it is read or written - the offsets
// of shortened coordinates (added to easting and northing when reading, subtracted when writing) and, for the line
// files, whether the pieces of a line are joined (KNÜPFER). Four dialogs answer it: "KOO-Linien laden" (6500),
// "KOO-Punkte speichern" / "KOO-Linien speichern" (6501), "KOO-Punkte laden" (6502) and "KSD-Linien laden" (6520,
// which shows the stored JOINLINES without letting it change). The offsets proposed follow the project's points;
// they are not stored.

#include "utilities/KxDecision.h"

#include <QString>

class KxPersistence;
class KxPointArray;

class KxKooDecision : public KxDecision
{
public:
    enum Kind : unsigned { kLoadLines = 6500, kSave = 6501, kImportPoints = 6502, kKsdLoadLines = 6520 };
    /// The settings scope of JOINLINES (the user's own file).
    static constexpr int kSettingsScope = 1;
    static constexpr double kEastOffset = 2500000.0;
    static constexpr double kNorthOffset = 5600000.0;

    /// `type`: the file's type number (17 or 64 names the saved kind).
    KxKooDecision(Kind kind, int type);

    Kind GetKind() const { return m_kind; }
    bool HasOffsets() const { return m_kind != kKsdLoadLines; }
    bool HasJoinLines() const { return m_kind == kLoadLines || m_kind == kKsdLoadLines; }
    /// "KooLoadDialog" or "KsdLoadDialog".
    QString Section() const;

    /// 2500000 and 5600000 (three decimals), each 0 when the project's points reach below it.
    void ProposeOffsets(KxPointArray* points);
    /// JOINLINES of the section; 0 without a stored value.
    void LoadJoinLines(KxPersistence* persist);
    /// The offset texts read as numbers (a decimal comma as a point; empty gives 0).
    double OffsetX() const;
    double OffsetY() const;

    QString xOffset;
    QString yOffset;
    int joinLines = 0;

private:
    Kind m_kind;
};
