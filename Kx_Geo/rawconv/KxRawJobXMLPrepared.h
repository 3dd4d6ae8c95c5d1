#pragma once
// KxRawJobXMLPrepared: what the JobXML conversion reads of a field book before it walks the records, kept for the
// passes of one run over the same file: the features by record (once their reading has completed) and the points
// with coordinates. A part that is missing is read by the pass that needs it.

#include "stdfile/JobXMLPoint.h"
#include "stdfile/KxJobXMLFieldBook.h"

#include <QString>

#include <map>
#include <optional>
#include <string>

struct KxRawJobXMLPrepared
{
    std::optional<KxJobXMLFeatureIndex> featureIndex;
    std::optional<std::map<std::string, JobXMLPoint>> points;
};

/// The prepared field books of one run by file name.
using KxRawJobXMLPreparedBooks = std::map<QString, KxRawJobXMLPrepared>;
