#pragma once
// KxOkstraSavePlanDialog: "Speichere OKSTRA-Daten", shown before a site plan is written as an OKSTRA plan. It shows
// the target file, offers the schema versions and feature-meaning catalogues of the class library, takes the four
// metadata texts and maps the sheet's elements onto feature meanings on its six pages. It counts the sheet's elements
// (hidden layers too), keeps every choice in section "OkstraSavePlanDialog" (written on OK only) and, after OK, holds
// the header and mapping tables the drawing's OKSTRA writer takes. OK is refused without a schema version or a
// catalogue of the register (the writer would get no table name).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "imex/ui/KxOkstraSavePlanSheet.h"
#include "okstra/KxDrawOkstraExchange.h"
#include "okstra/KxOkstraFeatureTable.h"
#include "okstra/KxOkstraFile.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class KxDrawSheet;
class KxFeedback;

class KxOkstraSavePlanDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10250;
    enum : unsigned
    {
        kFileLabel = 10250,
        kFile = 10251,
        kVersionLabel = 10252,
        kVersion = 10253,
        kCatalogueLabel = 10254,
        kCatalogue = 10255,
        kDescriptionLabel = 10265,
        kDescription = 10266,
        kAuthorLabel = 10267,
        kAuthor = 10268,
        kOrganisationLabel = 10269,
        kOrganisation = 10270,
        kAuthorisationLabel = 10271,
        kAuthorisation = 10272,
        kSheet = 10275,
    };

    KxOkstraSavePlanDialog(const QString& fileName, KxDrawSheet* sheet, KxFeedback& feedback);
    ~KxOkstraSavePlanDialog() override;

    /// Refills the element-count map of the kind ("Punkt", "Linie", "Flaeche", "Text"), by name when the flag is 1.
    void CountElements(const QString& kind, int useNames);
    /// Counts the four kinds with their pages' flags, the symbols per layer of the trees and the slope hatchings.
    void CountAll();

    /// After OK: description, author, organisation, authorisation; their number.
    int GetMetaData(QStringList& texts) const;
    int GetSlopeExport() const { return m_nSlopeExport; }
    const QString& GetSchemaVersion() const { return m_strSchemaVersion; }
    const QString& GetCatalogueKey() const { return m_strCatalogue; }
    const KxOkstraFeatureTables& GetCatalogues() const { return m_catalogues; }
    /// The file, the schema version, the catalogue's entry and the metadata as the writer takes them.
    KxOkstraSaveHeader GetHeader() const;
    const KxOkstraExportTables& GetTables() const { return m_results; }
    const KxOkstraCountMap& GetCounts(int kind) const { return m_counts[size_t(kind)]; }
    std::int64_t GetSlopeCount() const { return m_nSlopeCount; }

    KxOkstraSavePlanSheet& Sheet() { return *m_pSheet; }

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void LoadParameters();
    void LoadChosenTable();
    void HandPagesTheirData();
    void AddBands();
    void FillVersionCombo();
    void FillCatalogueCombo();
    void OnSelectFeatureList();
    QString ChosenText(unsigned id) const;
    /// The mapping results of the four feature kinds, in the order of the pages.
    std::array<KxOkstraCodeMap*, 4> FeatureResults();

    KxDrawSheet* m_pDrawSheet = nullptr;
    KxFeedback& m_feedback;
    QString m_strFileName;
    QString m_strSchemaVersion;
    QString m_strCatalogue;
    QString m_strDescription;
    QString m_strAuthor;
    QString m_strOrganisation;
    QString m_strAuthorisation;
    KxOkstraFeatureTables m_catalogues;
    KxOkstraFeatureTable m_features;
    KxOkstraExportTables m_results;
    /// Points, lines, areas, texts and the symbols per layer of the trees.
    std::array<KxOkstraCountMap, 5> m_counts;
    std::int64_t m_nSlopeCount = 0;
    int m_nSlopeExport = 0;
    long m_nWidth = 0;
    long m_nHeight = 0;
    std::unique_ptr<KxOkstraSavePlanSheet> m_pSheet;
};
