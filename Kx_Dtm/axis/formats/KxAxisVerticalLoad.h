#pragma once
// KxAxisVerticalLoad: the gradient of an alignment read from a gradient file (gradient codes 2100 to 2113) into a
// copy of the alignment that has its horizontal elements and no gradient (KxAxis::LoadVertical). The gradient
// dialog takes the copy's gradient and rounding kind when the load succeeds.
//
// The files that may hold several alignments (2100 native, 2101 data type 021, 2102 data type 040 with 021, 2103
// data type 050 with 021) offer the names that carry gradient data; with several the user picks one (the name
// choice of the installed formats, KxAxisFileFormats::SelectAxisName), the copy takes that name and the file's
// reader fills its gradient.
// Gradient loading reads only the gradient: 2101 to 2103 add no horizontal element and leave those of the copy as
// they are. The readers of the other formats plug in with SetReader (2104 GEDO, 2105 LandXML, 2106 Leica GSI, 2107
// Novapoint, 2108 ProVI, 2109 Sinning, 2110 Toporail 2, 2112 Trimble DC, 2113 Verm.esn); a Toporail 2 gradient is
// moved to start at station 0 after it was read. 2111 (Toporail 3) has no reader: nothing is done (message 1004).
// A code without a reader reads nothing.
//
// The dispatch shows no message of its own: an unreadable file, a file without gradient data, a cancelled choice
// and a reader failure all give 0; the readers report their own findings. UI thread only.

#include <QString>
#include <QStringList>

#include <functional>

class KxAxis;
class KxFeedback;

class KxAxisVerticalLoad
{
public:
    /// The gradient file codes, in the order of the gradient file dialog.
    static constexpr int kNative = 2100;
    static constexpr int kReb021 = 2101;
    static constexpr int kReb040 = 2102;
    static constexpr int kReb050 = 2103;
    static constexpr int kGedo = 2104;
    static constexpr int kLandXml = 2105;
    static constexpr int kLeica = 2106;
    static constexpr int kNovapoint = 2107;
    static constexpr int kProvi = 2108;
    static constexpr int kSinning = 2109;
    static constexpr int kToporail2 = 2110;
    static constexpr int kToporail3 = 2111;
    static constexpr int kTrimbleDc = 2112;
    static constexpr int kVermEsn = 2113;
    /// The help id of the gradient dialog's name choice.
    static constexpr unsigned kGradientHelp = 16740;

    /// A gradient reader of another format: fills the gradient of the axis from the file; nonzero when it read.
    using Reader = std::function<int(KxAxis& axis, const QString& path, unsigned helpId, KxFeedback& feedback)>;

    /// Installs the reader of the code (2104 to 2113); an empty function removes it.
    static void SetReader(int code, Reader reader);
    static bool HasReader(int code);

    /// Reads the gradient of the file of the code into the axis; 1 when the axis has a gradient element
    /// afterwards, else 0.
    static int Load(KxAxis& axis, const QString& path, int code, unsigned helpId, KxFeedback& feedback);

    /// The names of a native alignment file that carry gradient lines, in the order of their first gradient line;
    /// their number (0 when the file cannot be opened).
    static int GatherNativeNames(const QString& path, QStringList& names);
    /// The index of the chosen name: 0 for a single name, the user's choice among several ("Achse auswählen", with
    /// the help id), -1 for none, a cancelled choice or a program without its formats installed.
    static int ChooseName(const QStringList& names, unsigned helpId);
    /// Moves the gradient's stations so that its first element starts at station 0.
    static void ShiftToZero(KxAxis& axis);
};
