#pragma once
// KxRawJobXMLPrepared: what the JobXML conversion reads of a field book before it walks the records, kept for the
// passes of one run over the same file: the features by record (once their reading has completed), or the error that
// ended their reading with the warnings the XML reader wrote on the way, and the points with coordinates. A part that
// is missing is read by the pass that needs it.

#include "stdfile/JobXMLPoint.h"
#include "stdfile/KxJobXMLFieldBook.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLWarningLog.h"

#include <QString>

#include <map>
#include <optional>
#include <string>
#include <vector>

/// A reading that ended with an error: the error and the warnings written before it.
struct KxRawJobXMLFailure
{
    KxXMLError error;
    std::vector<KxXMLWarningLog::Entry> warnings;
};

struct KxRawJobXMLPrepared
{
    std::optional<KxJobXMLFeatureIndex> featureIndex;
    std::optional<KxRawJobXMLFailure> featureFailure;
    std::optional<std::map<std::string, JobXMLPoint>> points;
};

/// The prepared field books of one run by file name.
using KxRawJobXMLPreparedBooks = std::map<QString, KxRawJobXMLPrepared>;
