#pragma once
// KxGpsReformat: the conversion of chosen GNSS baseline files into the 8-file as the user starts it - the option
// dialog of the format family, then KxGPSfile::Convert with the dialog's options. The readers of the formats are
// registered with KxGPSfile on the first run.

#include <QString>
#include <QStringList>
#include <memory>

class KxDatum;
class KxFeedback;
class KxGpsFormatDialog;

namespace kxw
{
class Wnd;
}

class KxGpsReformat
{
public:
    /// The option dialog of the type: the method dialogs for 11 (GeoTracer SUM), 19 and 20 (Trimble SSF/SSK),
    /// the weeks of 12 (GeoTracer POS), the dates of 14 and 15 (GeoNAP, GePoS), the Leica (16) and Trimble
    /// report (22) dialogs, the common dialog with the type's caption otherwise.
    static std::unique_ptr<KxGpsFormatDialog> MakeDialog(unsigned type, const QStringList& files, kxw::Wnd* parent);

    /// Runs the dialog and the conversion; true with the written 8-file in `target`. Cancel, type 21 and a
    /// failed conversion give false (the conversion says why through the feedback). The native type (5) needs
    /// neither: the first file is the target.
    /// Registers the reader of every format once (types 10 to 20 and 22 to 28).
    static void RegisterReaders();

    static bool Run(unsigned type, const QStringList& files, const KxDatum* datum, KxFeedback& feedback,
                    kxw::Wnd* parent, QString& target);
};
