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
    static constexpr int kDxf = 1004;
    static constexpr int kLandXml = 1005;
    static constexpr int kTrimbleTin = 1006;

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
    /// Writes the model as an exchange file under the progress text "Schreibe DGM...". 1 when written; 0 when it
    /// failed or the code has no writer; -1 when the user cancelled a format's options.
    int Write(const QString& path, int code, KxFeedback& feedback);

private:
    QString SurfaceName() const;

    KxDtmBase& m_model;
    KxProject* m_pProject;
    KxCoreServices& m_services;
};
