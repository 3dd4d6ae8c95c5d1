#pragma once
// KxDtmExchange: the terrain-model formats by their codes - the native file and the exchange files of other
// systems - as the user's own load and save offer them, and the reader and writer of each code. The facade wraps
// a read in its common steps (the project's name, the modified state, the border check); this class only picks
// the reader or writer and the options a format needs (the surface name of LandXML, its decimals).

#include "facade/KxDtmFileDecision.h"

#include <QList>
#include <QString>

class KxCoreServices;
class KxDtmBase;
class KxFeedback;
class KxProject;

class KxDtmExchange
{
public:
    static constexpr int kNative = 1000;
    static constexpr int kReb45Single = 1001;
    static constexpr int kReb45Double = 1002;
    static constexpr int kReb30 = 1003;
    static constexpr int kDxf = 1004;
    static constexpr int kLandXml = 1005;
    static constexpr int kTrimbleTin = 1006;
    static constexpr int kOkstra = 1007;
    static constexpr int kTp3 = 1008;

    /// The model (and its project, null for a model of its own) that is read or written.
    KxDtmExchange(KxDtmBase& model, KxProject* project, KxCoreServices& services);

    /// The formats with a reader and writer, in code order, with the filter texts and wildcards of the format
    /// registry where it describes them.
    static QList<KxDtmFileDecision::Format> OfferedFormats(KxCoreServices& services);
    /// True for a code of OfferedFormats.
    static bool IsOffered(int code);

    /// Reads an exchange file into the model. 0 when read (the readers' own answer); a negative value when the
    /// file could not be read, the user cancelled a choice or the code has no reader (the model then is as it
    /// was).
    int Read(const QString& path, int code, KxFeedback& feedback);
    /// Writes the model as an exchange file under the progress text "Schreibe DGM...". The REB codes ask for the
    /// horizon and the line records first and refuse point names longer than 7 characters; TP3 asks for the
    /// polylines and control points. 1 when written; 0 when it failed, was refused or the code has no writer; -1
    /// when the user cancelled a format's options.
    int Write(const QString& path, int code, KxFeedback& feedback);

private:
    int WriteReb(const QString& path, int code, KxFeedback& feedback);
    int WriteTp3(const QString& path, KxFeedback& feedback);
    /// The writer of the code under the progress text: 1 when it answered 0.
    int WriteWaiting(const QString& path, int code, KxFeedback& feedback);
    QString SurfaceName() const;

    KxDtmBase& m_model;
    KxProject* m_pProject;
    KxCoreServices& m_services;
};
