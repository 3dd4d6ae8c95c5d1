#pragma once
// KxVisAll: the exporter of one VIS-All export run. The export dialog makes one per run; the constructor gathers what
// the run needs (names, switches, the first feature number, the progress share) and sends nothing; the connection
// step hands over the automation interfaces it got (Attach); the destructor switches back off what the connection
// switched on (VIS-All 2500 and later) and releases the interfaces.

#include "utilities/KxArrays.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class KxDtm;
class KxFeedback;
class KxProject;
class KxVisAllAutomation;

class KxVisAll
{
public:
    /// Texts of the three terrain-model layers.
    enum Texts : unsigned
    {
        kContourLayer = 18650,
        kTriangleLayer = 18651,
        kBreaklineLayer = 18652,
    };

    /// parent: where the run's status texts and progress go. version: the connected VIS-All's version (thousands,
    /// hundreds, tens and units of its four parts). newDocument 1: the run makes a new VIS-All document, 0: it uses
    /// the open one. switches: one entry per kind of data, 1 when that kind is exported; entries 0 to 2 are the
    /// terrain model's switches. names: the dialog's name list, not owned. folder: the working folder.
    KxVisAll(KxFeedback* parent, int version, KxProject* project, int newDocument, const KxUIntArray& switches,
             const QStringList* names, const QString& folder);
    ~KxVisAll();
    KxVisAll(const KxVisAll&) = delete;
    KxVisAll& operator=(const KxVisAll&) = delete;

    /// The connection step's application interface and second interface (either may be null); the exporter owns
    /// one reference to each from now on.
    void Attach(KxVisAllAutomation* application, KxVisAllAutomation* second);

    /// The project's name with every "-" as "_": the name of the VIS-All document and of the feature types.
    const QString& GetDocumentName() const { return m_documentName; }
    /// The first feature number: the seconds since 1970 of the suite's clock times 1024 in unsigned 32-bit
    /// arithmetic with bit 31 cleared (0 to 2^31 - 1).
    std::int32_t GetNumberBase() const { return m_numberBase; }
    /// The share of the progress bar each switched-on kind of data takes (0 when none is switched on).
    double GetProgressShare() const { return m_progressShare; }
    /// Layer names of the contour lines, the triangle sides and the breaklines.
    const QString& GetLayerName(int index) const { return m_layerNames[index]; }
    int GetTerrainSwitch(int index) const { return m_terrainSwitches[index]; }
    /// The project's terrain model, taken as it is (none is made for the run).
    KxDtm* GetTerrainModel() const { return m_terrainModel; }
    const QString& GetFolder() const { return m_folder; }
    int IsNewDocument() const { return m_newDocument; }
    double GetFactor() const { return m_factor; }
    int IsCancelled() const { return m_cancelled; }
    double GetProgressDone() const { return m_progressDone; }

    /// The first feature number for the seconds since 1970 (see GetNumberBase).
    static std::int32_t NumberBaseOf(std::int64_t seconds);

private:
    void SwitchOffFeatureTypesState();

    KxFeedback* m_parent = nullptr;
    KxProject* m_project = nullptr;
    const QStringList* m_names = nullptr;
    int m_version = 0;
    KxVisAllAutomation* m_application = nullptr;
    KxVisAllAutomation* m_second = nullptr;
    KxDtm* m_terrainModel = nullptr;
    int m_newDocument = 0;
    int m_terrainSwitches[3] = {0, 0, 0};
    QString m_layerNames[3];
    QString m_folder;
    QString m_documentName;
    std::unique_ptr<KxUIntArray> m_buildingVertices;
    std::unique_ptr<KxUIntArray> m_buildingLines;
    double m_factor = 0.1;
    std::int32_t m_numberBase = 0;
    int m_cancelled = 0;
    QString m_statusText;
    double m_progressDone = 0.0;
    double m_progressShare = 0.0;
};
