#pragma once
// KxNASScan: one pre-scan of a NAS document (KxNASRead::PreScan). It walks the document once with the XML pull
// reader: the reference-system declarations of the root, then every feature member of the feature collections or
// transactions, whose properties fill a tagFEATUREMEMBER through the property table, the quality reader
// (ReadXMLAttributes) and the geometry reader (ReadXMLPosition and its parts).
//
// Element names are compared in full, prefix included, case-sensitively; the properties of the AdV schema are taken
// with and without "adv:". No tree is built; the walk depth is fixed by the grammar, and whatever the walk does not
// know is skipped by the reader without recursion, so that no nesting depth reaches the call stack.
//
// Errors: values of guarded properties that cannot be read are ignored; the quality reader absorbs its own errors;
// a coordinate pair that cannot be read is a warning 7538 (a note "NASRead"). Any other reader error ends the scan
// as the reader's KxXMLError.

#include "nas/KxNASFeatureMember.h"

#include <QString>
#include <QStringList>
#include <string>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class KxFeedback;
class KxXMLReader;

class KxNASScan
{
public:
    /// A scan of the file at `path`; every argument must outlive it.
    KxNASScan(const QString& path, QStringList* crsList, QString& defaultCrs, KxNASFeatures& features,
              bool withTexts, const std::vector<QString>& functions, KxFeedback& feedback);

    /// Walks the document: 1 at its end, 0 when the user stopped.
    int Run();

    /// The quality data inside `qualitaetsangaben` into the record; errors are absorbed.
    static void ReadXMLAttributes(KxXMLReader& reader, tagFEATUREMEMBER& record);

    /// A value of the current element: its next word, its text with blanks, its next number. An empty child element
    /// where the value should stand is no value: it is closed again, so that the walk stays on the value's element,
    /// and the reader's error (7369, 7372) is thrown as for a child that is not empty.
    static std::string Word(KxXMLReader& reader);
    static std::string Text(KxXMLReader& reader);
    static double Number(KxXMLReader& reader);
    /// Number without the error at the end of a value: false where Number fails with the reader's own error (a
    /// conversion error still throws), so that the end of a coordinate list costs no exception.
    static bool NextNumber(KxXMLReader& reader, double& value);

private:
    bool WalkRoot(KxXMLReader& reader);
    void ReadReferenceSystems(KxXMLReader& reader);
    void ReadReferenceSystem(KxXMLReader& reader);
    bool WalkContainer(KxXMLReader& reader);
    void ReadMember(KxXMLReader& reader);
    void ReadFeature(KxXMLReader& reader, tagFEATUREMEMBER& record);
    void ReadProperty(KxXMLReader& reader, tagFEATUREMEMBER& record, const std::string& name);
    void ReadGuarded(KxXMLReader& reader, tagFEATUREMEMBER& record, int row);
    void ReadRow(KxXMLReader& reader, tagFEATUREMEMBER& record, int row);
    void ReadNested(KxXMLReader& reader, tagFEATUREMEMBER& record, int row);
    void ReadNestedValue(KxXMLReader& reader, tagFEATUREMEMBER& record, int row);
    bool ShowProgress(KxXMLReader& reader);

    // ---- geometry
    void ReadXMLPosition(KxXMLReader& reader, tagFEATUREMEMBER& record);
    void ReadXMLPolyline(KxXMLReader& reader, tagFEATUREMEMBER& record);
    void ReadXMLPos(KxXMLReader& reader, tagFEATUREMEMBER& record, const QString& kind);
    void ReadXMLPosList(KxXMLReader& reader, tagFEATUREMEMBER& record, const QString& kind);
    void ReadMultiPoint(KxXMLReader& reader, tagFEATUREMEMBER& record);
    void ReadPoint(KxXMLReader& reader, tagFEATUREMEMBER& record, bool withCrs);
    void ReadCurve(KxXMLReader& reader, tagFEATUREMEMBER& record);
    void ReadSegment(KxXMLReader& reader, tagFEATUREMEMBER& record);
    void ReadSurface(KxXMLReader& reader, tagFEATUREMEMBER& record);
    void ReadBoundaries(KxXMLReader& reader, tagFEATUREMEMBER& record);
    void ReadRing(KxXMLReader& reader, tagFEATUREMEMBER& record);
    /// The short name of the current element's srsName into the record and the list; false when it gives none.
    bool ReadSrsName(KxXMLReader& reader, tagFEATUREMEMBER& record);
    void AddVertex(tagFEATUREMEMBER& record, const QString& kind, double x, double y);
    QString Kind(const std::string& name);

    QString m_path;
    QStringList* m_crsList;
    QString& m_defaultCrs;
    KxNASFeatures& m_features;
    bool m_withTexts;
    KxFeedback& m_feedback;
    const std::unordered_map<std::string, int>& m_rows; ///< property name (bare and "adv:") to its row
    std::unordered_set<std::string> m_functions; ///< function property names (bare and "adv:")
    std::unordered_map<std::string, QString> m_kinds; ///< vertex kinds, shared by all records
    std::uint64_t m_size = 0;
    double m_shown = 0.0;
    int m_warnings = 0;
};
