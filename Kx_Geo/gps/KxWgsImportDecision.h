#pragma once
// KxWgsImportDecision: how a receiver's WGS point file (types 180 to 184) becomes a native WGS point file before it
// is loaded - asked in the import dialog of its format ("Import von Leica SKI", "Import von Trimble DC", "Import von
// GeoGenius / TTC", "Import von Ashtech", "Import von LandXML"): the target file, its coordinate kind, overwrite or
// append, the PKU conversion of names and object types, and for Leica SKI the info line that gives the object
// information. A decision that nobody takes converts nothing (accepted stays false).

#include "gps/KxWgsPointWriter.h"
#include "gps/KxWgsReceiverReader.h"
#include "utilities/KxDecision.h"

#include <QFileInfo>
#include <functional>

class KxWgsImportDecision : public KxDecision
{
public:
    /// format: the receiver's file type (KxWgsReceiverReader::Format); source: the file chosen; wgs 1 WGS 84, 0 the
    /// local ellipsoid.
    KxWgsImportDecision(KxWgsReceiverReader::Format format, QString source, int wgs)
        : KxDecision(DialogId(format), Title(format)), format(format), source(std::move(source)), wgs(wgs),
          target(TargetFor(this->source, KxWgsPointWriter::kGeographic))
    {}

    static unsigned DialogId(KxWgsReceiverReader::Format format)
    {
        switch (format) {
        case KxWgsReceiverReader::kLeicaSki:
            return 24360;
        case KxWgsReceiverReader::kTrimbleDc:
            return 24380;
        case KxWgsReceiverReader::kGeoGenius:
            return 24390;
        case KxWgsReceiverReader::kAshtech:
            return 24391;
        case KxWgsReceiverReader::kLandXml:
            return 24392;
        }
        return 0;
    }
    static QString Title(KxWgsReceiverReader::Format format)
    {
        return format == KxWgsReceiverReader::kAshtech
                   ? QStringLiteral("Import von Ashtech")
                   : QStringLiteral("Import von ") + KxWgsReceiverReader::FormatName(format);
    }
    /// The source with the extension "1" (geographic) or "0" (cartesian), as a full name.
    static QString TargetFor(const QString& source, int kind)
    {
        const QFileInfo info(source);
        const QString ext = kind == KxWgsPointWriter::kGeographic ? QStringLiteral("1") : QStringLiteral("0");
        return info.absolutePath() + u'/' + info.completeBaseName() + u'.' + ext;
    }

    const KxWgsReceiverReader::Format format;
    const QString source;
    const int wgs;
    /// The native WGS point file to write.
    QString target;
    int kind = KxWgsPointWriter::kGeographic;
    bool append = false;
    bool pku = false;
    /// Leica SKI: the info lines present ("@1".."@3" as bits 0..2, filled by the caller) and the one chosen (0 none).
    int skiInfos = 0;
    int pointKind = 0;
    bool accepted = false;
    /// Writes the native file as the decision stands (set by the converting caller; may be empty): the import
    /// dialog runs it on OK and stays open when it fails. true when written.
    std::function<bool()> convert;
    /// The native file is written (by convert); the caller does not write it again.
    bool converted = false;
};
