#pragma once
// KxJobXMLFieldBook: brings together what a JobXML job keeps apart. The reduced coordinates of a point
// ("Reductions") and its measured record ("FieldBook") are linked by a record ID, and a point's feature
// attributes and image files hang on the field-book record. ReadFeatures collects them per record ID;
// FillObjInfo makes a project point's object information from a JobXMLPoint: the object type from its code,
// the attributes from the feature entries the user assigned to attribute numbers.
//
// An attribute selection entry is a feature key followed by the 1-based number of the attribute that takes
// its value (".|Code|3", "Pipe|Material|1").

#include "stdfile/JobXMLPoint.h"

#include <QString>

#include <map>
#include <set>

class KxFeedback;
class KxObjectTypes;
class KxXMLError;
struct tag_OBJINFO;

/// Field-book feature entries per record ID; entries of one ID in the order they were found.
using KxJobXMLFeatureIndex = std::multimap<int, JobXMLPoint::Feature>;

class KxJobXMLFieldBook
{
public:
    /// The key under which an image or media file of a record is indexed.
    static QString ImageKey() { return QStringLiteral(".|Image|"); }

    /// Empties the index and fills it with the feature entries of every point record of the job's field book
    /// and the file names of its image and media records (".|Image|"); the number of entries. Reader errors
    /// (also an ID that is not hexadecimal, as its message code at the place of the record) pass to the caller as
    /// KxXMLError with the entries collected so far.
    static int ReadFeatures(const QString& path, KxJobXMLFeatureIndex& index, KxFeedback& feedback);

    /// The object information of the point: the object type of its code (the code before its last blank with
    /// `cutLastWord`; created when new; `convert` the code conversion of the lookup; none without `types`),
    /// and per selection entry in sorted order the value of the point's first feature with the entry's key in
    /// the attribute of the entry's number (1..attributeCount; any other number sets nothing).
    /// The reader's error as a message names it: "Fehler in Zeile %d, Spalte %d: ..." with the line counted from 1,
    /// as an editor shows it (the reader counts from 0).
    static QString ErrorText(const KxXMLError& error);
    /// Message 7554 "Fehler beim Lesen von Datei %s: %s" for the file and the reader's error, or the message code a
    /// conversion of the reader threw.
    static QString ReadFailure(const QString& path, const KxXMLError& error);
    static QString ReadFailure(const QString& path, int code);

    static void FillObjInfo(tag_OBJINFO& info, const JobXMLPoint& point, const std::set<QString>& selection,
                            bool convert, bool cutLastWord, KxObjectTypes* types, int attributeCount);
};
