// KxDrawDoc: the NAS import of drawings: reading the files into the reader's lists, and drawing the features of one
// reference system into a new or an existing plan.

#include "document/KxDrawDoc.h"

#include "nas/KxDrawNASImport.h"
#include "nas/KxNASRead.h"
#include "nas/KxNASRecords.h"
#include "sheet/KxDrawSheet.h"
#include "stdfile/KxXMLError.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <iterator>

namespace
{
// The sheet is a little larger than the placement, so that features on its border lie inside.
constexpr double kDrawDocNASSizeMargin = 0.00001;
constexpr unsigned kDrawDocNASXmlErrorText = 7535;
constexpr unsigned kDrawDocNASPicture = 1085;
const char* const kDrawDocNASFormat = "NAS-XML (ALKIS)";

/// The records of other reference systems, kept aside while one system is drawn.
template <class Record>
void DrawDocNASPutAside(std::vector<std::unique_ptr<Record>>& records, std::vector<std::unique_ptr<Record>>& aside,
                        const QString& system)
{
    // One pass, both parts in their order: no buffer of the whole list as a stable partition takes.
    auto kept = records.begin();
    for (auto record = records.begin(); record != records.end(); ++record) {
        if (!*record || (*record)->m_Crs != system) {
            aside.push_back(std::move(*record));
            continue;
        }
        if (kept != record) *kept = std::move(*record);
        ++kept;
    }
    records.erase(kept, records.end());
}

template <class Record>
void DrawDocNASPutBack(std::vector<std::unique_ptr<Record>>& records, std::vector<std::unique_ptr<Record>>& aside)
{
    std::move(aside.begin(), aside.end(), std::back_inserter(records));
    aside.clear();
}
} // namespace

int KxDrawDoc::ReadNASFiles(const QStringList& paths, KxNASFeatureLists& lists, KxNASMapSummary& summary,
                            QString& defaultCrs, const KxNASMapRequest& request, const QString& dataFolder,
                            KxFeedback& feedback)
{
    KxNASFeatures features;
    QStringList crsList;
    for (const QString& path : paths) {
        if (!KxNASRead::CheckIntegrity(path, 1, QString::fromLatin1(kDrawDocNASFormat), feedback)) return 0;
        try {
            QString standard;
            const int walked = KxNASRead::PreScan(path, &crsList, standard, features, 1, dataFolder, feedback);
            if (!standard.isEmpty()) defaultCrs = standard;
            if (!walked) {
                KxNASRead::FreeVector(features);
                return 0;
            }
        } catch (const KxXMLError& error) {
            KxNASRead::FreeVector(features);
            feedback.Ask(QStringLiteral("DrawDoc"), 0, kDrawDocNASPicture, 1, kDrawDocNASXmlErrorText, path,
                         QString::fromUtf8(error.what()));
            return 0;
        }
    }
    summary.crsList = crsList;
    return KxNASRead::MapToLists(features, defaultCrs, summary, lists, request, feedback);
}

int KxDrawDoc::LoadNASFile(const QString& planName, const double placement[8], KxDrawSheet* existing,
                           KxDrawData* data, const QString& system, int scope, const KxNASImportTables& tables,
                           const QStringList& paths, KxNASFeatureLists& features, KxFeedback& feedback,
                           std::unique_ptr<KxDrawSheet>* created, KxDrawSheet** result)
{
    *result = nullptr;
    std::unique_ptr<KxDrawSheet> fresh;
    KxDrawSheet* sheet = nullptr;
    bool switched = false;
    if (!existing) {
        fresh = std::make_unique<KxDrawSheet>(placement[6] + kDrawDocNASSizeMargin,
                                              placement[7] + kDrawDocNASSizeMargin, data, kSheetSitePlan, planName);
        if (!fresh->Start(placement, 1, 0, 1)) return -1;
        sheet = fresh.get();
    } else {
        sheet = existing;
        switched = !sheet->IsUtm();
        if (switched) sheet->PlanToUtm(0);
    }
    // Only the chosen system is drawn: the others wait aside and come back afterwards.
    KxNASFeatureLists aside;
    DrawDocNASPutAside(features.points, aside.points, system);
    DrawDocNASPutAside(features.lines, aside.lines, system);
    DrawDocNASPutAside(features.texts, aside.texts, system);
    int drawn = 0;
    for (const QString& path : paths) {
        drawn = sheet->LoadNASFile(path, scope, tables, features, feedback);
        if (drawn < 0) break;
    }
    DrawDocNASPutBack(features.points, aside.points);
    DrawDocNASPutBack(features.lines, aside.lines);
    DrawDocNASPutBack(features.texts, aside.texts);
    sheet->Close();
    if (drawn < 0) {
        if (switched) sheet->UtmToPlan(0);
        return -1;
    }
    // Sizes stay as they are: the import makes them in paper units (symbol sizes and text heights are millimetres
    // on paper), and those of an existing plan were never turned into world units.
    if (fresh || switched) sheet->UtmToPlan(0);
    *result = sheet;
    if (created) *created = std::move(fresh);
    return drawn;
}
