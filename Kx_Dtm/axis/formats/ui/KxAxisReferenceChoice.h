#pragma once
// KxAxisReferenceChoice: the choice of the alignment along which a Verm.esn gradient is stationed
// (KxAxisReferenceDecision): the suite's selection dialog titled 16040 "Stationierungsachse wählen" with one row
// "name|description" per alignment (columns "Achsname" and "Beschreibung"). The resource registration makes it the
// dialog of the decision; a cancel keeps the file's stations.

class KxAxisReferenceDecision;

class KxAxisReferenceChoice
{
public:
    /// Shows the choice; true with the chosen row in the decision, false when cancelled.
    static bool Decide(KxAxisReferenceDecision& decision);
};
