#pragma once
// KxRawLandXMLFile: a LandXML document of total-station observations (raw type 23). Its type check tells a LandXML
// document from any other file and collects the property keys of its CgPoints groups and of its Hexagon section,
// which the option sheet offers as point attributes (with ".|targetHeight|" and ".|prismConstant|" of the
// observations). As a reader of stake-out results it hands out, record by record, the stations of the first
// set-up of every Survey and the staked-out targets observed from them, with their coordinates (m) and the
// targets' standard errors (as written). The conversion into the native raw file is KxRawLandXMLConverter's.
//
// A broken document (it cannot be opened, a text or tag not ended, a start or end tag missing, wrong or
// malformed) is refused with its reason; another error of the reader ends the collecting of keys only.

#include "rawconv/KxLandXMLPoint.h"
#include "rawfile/KxRawFile.h"
#include "stdfile/KxLandXMLUnits.h"

#include <QString>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class KxXMLFileReader;

class KxRawLandXMLFile : public KxRawFile
{
public:
    static constexpr int kRawType = 23;

    explicit KxRawLandXMLFile(KxFeedback& feedback);
    ~KxRawLandXMLFile() override;

    /// 23 when `path` is a LandXML document, else 0 (with the question 7400 and the reason when `messages`).
    int Detect(const QString& path, bool messages, KxFeedback& feedback);
    unsigned GetRawTypeNew(const QString& file, int flag) override;
    /// Opens a LandXML document for reading its stake-out records; 0 for another file (7400 asked).
    int Open(const QString& name, int mode) override;
    /// The next station (10) or staked-out target (30) of the document, 0 at the end or when not open.
    unsigned ReadNext(QString& name, int64_t* line) override;

    /// The property keys of the documents checked, each "group|label|"; it only grows.
    const std::set<QString>& PropertyNames() const { return m_propertyNames; }

private:
    /// False when the document is refused; `reason` then says why (empty: no LandXML element).
    bool Scan(const QString& path, QString& reason);
    void CollectKeys(KxXMLFileReader& reader);
    void BuildQueue();
    void ReadSurveyRecords(KxXMLFileReader& reader);
    /// The items of the entry; its kind (10 or 30).
    unsigned SetItems(const std::pair<bool, const KxLandXMLPoint*>& entry);

    std::set<QString> m_propertyNames;
    std::map<std::string, KxLandXMLPoint> m_points;
    KxLandXMLUnits m_units;
    /// (station, point) in document order, pointing into m_points.
    std::vector<std::pair<bool, const KxLandXMLPoint*>> m_queue;
    std::size_t m_cursor = 0;
    int64_t m_records = 0;
};
