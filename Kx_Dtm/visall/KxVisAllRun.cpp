/*
 * Run takes the dialog's settings through one export and answers whether the dialog may close. It
 * wraps the caller's feedback in a counter, gets the version from a short-lived connector, and
 * hands counter, version and flags to a KxVisAll. Send may use that exporter only after Create has
 * succeeded. The number of notes that passed through the counter decides whether the closing error
 * message is asked.
 */
#include "visall/KxVisAllRun.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "visall/KxVisAll.h"
#include "visall/KxVisAllAutomation.h"
#include "visall/KxVisAllProvider.h"

namespace kxvisallrun
{
const char16_t* const kNotStartedText = u"VIS-All konnte nicht gestartet werden.";
const char16_t* const kSurfaceOnlyText = u"Der Export von Punkten und Linien wird mit der installierten VIS-All Version "
                                         u"zurzeit nicht unterstützt und es kann nur die DGM-Oberfläche exportiert "
                                         u"werden.";
const char16_t* const kErrorsText = u"Beim Export nach VIS-All sind Fehler aufgetretten.";
const char* const kConnectorClass = "{574A8DDA-EFB1-4380-B54F-F1F3C1AD4552}";
const char* const kVersionIid = "{894AAD8A-8764-4904-8E96-F4E9FD108635}";

// The run's feedback: everything goes on to the caller's, the error lines are counted as a sum report counts them.
class CountingFeedback : public KxFeedback
{
public:
    explicit CountingFeedback(KxFeedback& inner) : m_inner(inner) {}
    bool Progress(double percent) override { return m_inner.Progress(percent); }
    bool Progress(const QString& text) override { return m_inner.Progress(text); }
    std::int64_t Ask(const KxQuestion& question) override { return m_inner.Ask(question); }
    void Note(const QString& module, const QString& text) override
    {
        // Only notes count as errors. Questions pass through uncounted, so the surface-only notice
        // alone does not bring up the closing error message.
        ++m_notes;
        m_inner.Note(module, text);
    }
    void EndProgress() override { m_inner.EndProgress(); }
    bool Decide(KxDecision& decision) override { return m_inner.Decide(decision); }
    using KxFeedback::Ask;
    int Notes() const { return m_notes; }

private:
    KxFeedback& m_inner;
    int m_notes = 0;
};

// The order is fixed by position: triangles, breaklines, contours, points, lines, buildings. Any
// non-zero setting becomes 1, so the sum of the flags is the number of ticked entries: triangles
// and points give 1,0,0,1,0,0 and sum 2. The dtm setting is not among them.
KxUIntArray FlagsOf(const KxVisAllRunSettings& s)
{
    KxUIntArray flags;
    for (int flag : {s.triangles, s.breaklines, s.contours, s.points, s.lines, s.buildings})
        flags.Add(flag ? 1u : 0u);
    return flags;
}

void Send(KxVisAll& exporter, const KxVisAllRunSettings& s, KxVisAllTerrain* terrain, bool surfaceOnly)
{
    if (!surfaceOnly)
    {
        if (s.buildings)
            exporter.ExportBuildings(s.buildingSettings);
        if (s.points)
            exporter.ExportPoints(&s.pointSelection, s.symbols);
        // Without area codes a null pointer goes out, which keeps "no list given" apart from a
        // list that is given but empty.
        if (s.lines)
            exporter.ExportLines(&s.lineSelection, &s.profiles, s.areas, s.hasAreaCodes ? &s.areaCodes : nullptr);
    }
    // The surface is sent only when the lines call before it succeeded; without a terrain model
    // both are skipped.
    if (s.dtm && terrain && exporter.ExportDTMLines(*terrain))
        exporter.ExportDTM(*terrain);
}
} // namespace kxvisallrun

int KxVisAllRun::VersionOf(KxVisAllProvider& provider)
{
    using namespace kxvisallrun;
    KxVisAllAutomation* connector =
        provider.CreateObject(QLatin1String(kConnectorClass), QLatin1String(kVersionIid));
    if (!connector)
        return 0;
    QVariantList parts;
    try
    {
        parts = connector->Invoke(KxVisAllAutomation::Slot(3), "GetVersion", {});
    }
    catch (const KxVisAllError&)
    {
        // A failed call ends up like a short answer: fewer than four parts, hence version 0. The
        // connector is released before that test, so both ways out give its reference back.
        parts.clear();
    }
    connector->Release();
    if (parts.size() < 4)
        return 0;
    return 1000 * parts[0].toInt() + 100 * parts[1].toInt() + 10 * parts[2].toInt() + parts[3].toInt();
}

int KxVisAllRun::Run(const KxVisAllRunSettings& settings, KxProject& project, KxVisAllTerrain* terrain,
                     KxVisAllProvider& provider, KxFeedback& feedback)
{
    using namespace kxvisallrun;
    // Contours, triangles and breaklines do not count here: ticked without one of these four they
    // start no export.
    if (!settings.points && !settings.lines && !settings.dtm && !settings.buildings)
        return 0;
    provider.MinimizeOrRestore(0);
    if (!settings.question.isEmpty() && (settings.points || settings.lines) &&
        feedback.Ask(QStringLiteral("VISAllDlg"), 0, 1050, 0, settings.question) != 1)
        return 0;
    KxUIntArray flags = FlagsOf(settings);
    int sum = 0;
    for (std::int64_t i = 0; i < flags.GetSize(); ++i)
        sum += static_cast<int>(flags.GetAt(i));
    CountingFeedback counted(feedback);
    const int version = VersionOf(provider);
    // A connector that gives no version cannot be trusted with an export.
    if (version == 0)
    {
        counted.Ask(QStringLiteral("VISAllDlg"), 0, 1050, 0, static_cast<unsigned>(kNotStarted));
        provider.MinimizeOrRestore(1);
        return 1;
    }
    // 2015 / 100 is 20 and (2015 / 10) % 10 is 1, so 2.0.1 is limited; 2020 gives 2 and exports
    // everything. With sum 0, as when only dtm is set, nothing would be left out and the notice is
    // not shown.
    const bool surfaceOnly = version / 100 == 20 && (version / 10) % 10 < 2 && sum > 0;
    if (surfaceOnly)
    {
        counted.Ask(QStringLiteral("VISAllDlg"), 0, 1085, 0, static_cast<unsigned>(kSurfaceOnly));
        // The exporter gets these flags while Send reads the settings, which stay as they were; so
        // the limit has to be applied twice, here and through surfaceOnly.
        for (std::int64_t i = 0; i < flags.GetSize(); ++i)
            flags.SetAt(i, 0);
    }
    {
        // The block destroys the exporter before the notes are counted, so whatever it notes up to
        // its end is included.
        KxVisAll exporter(&counted, version, &project, settings.newDocument, flags, &settings.mapping, QString());
        if (exporter.Create(provider, terrain))
        {
            exporter.SetOriginOfNewDocument();
            Send(exporter, settings, terrain, surfaceOnly);
            provider.MinimizeOrRestore(1);
        }
        else
            counted.Ask(QStringLiteral("VISAllDlg"), 0, 1050, 0, static_cast<unsigned>(kNotStarted));
    }
    // Asked of the caller's feedback directly, since counting is over. The result stays 1 even
    // when there were errors.
    if (counted.Notes() > 0)
        feedback.Ask(QStringLiteral("VISAllDlg"), 0, 1050, 0, static_cast<unsigned>(kErrors));
    return 1;
}

KXW_REGISTER_RESOURCES(KxVisAllRun)
{
    using namespace kxvisallrun;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, static_cast<int>(KxVisAllRun::kNotStarted), QString::fromUtf16(kNotStartedText));
    r.AddString(module, static_cast<int>(KxVisAllRun::kSurfaceOnly), QString::fromUtf16(kSurfaceOnlyText));
    r.AddString(module, static_cast<int>(KxVisAllRun::kErrors), QString::fromUtf16(kErrorsText));
}
