// KxNetFacade: the ".N" network files - judging the kind a file holds, loading, merging and saving - and giving
// the network up with the user's consent.

#include "facade/KxNetFacade.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "facade/KxNetFileDecision.h"
#include "facade/KxNetTitleDecision.h"
#include "framework/KxUndoMemory.h"
#include "network/KxNetwork.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "points/KxCoorRecord.h"
#include "points/KxPointArray.h"
#include "stdfile/KxNetFile.h"
#include "utilities/KxFeedback.h"

#include <QStringList>
#include <bitset>

namespace
{
const QString kFilesModule = QStringLiteral("Net");
constexpr unsigned kFilesHelp = 27500;
constexpr unsigned kFilesPicture = 1085;
/// The strings of the messages and questions on loading, joining, saving and removing a network.
constexpr unsigned kFilesMixedText = 29358;
constexpr unsigned kFilesNoObsText = 29359;
constexpr unsigned kFilesContradictingText = 29360;
constexpr unsigned kFilesReplaceText = 29361;
constexpr unsigned kFilesPlannedText = 29362;
constexpr unsigned kFilesSaveText = 29363;
constexpr unsigned kFilesRemoveText = 29364;
// A letter's position is its record kind minus one, and both strings keep the same order, so E at
// index 2 is kind 3 whether observed or planned. Changing the order here also means changing the
// letter enum in Preload.
const QString kFilesObserved = QStringLiteral("FDERKLHVB");
const QString kFilesPlanned = QStringLiteral("fderklhvb");

/// The kind by the coordinate validities: 1 heights only, 2 positions only, 3 open; 0 after the mixed-points
/// message.
unsigned PreloadPointKind(KxNetFile& file, const QString& path, KxFeedback& feedback)
{
    // Starts open and narrows to the first point that has a position without a height, or the
    // reverse. Validities 7, 3, 7 give 2; a 3 followed by a 4 is a conflict and gives 0.
    unsigned kind = 3;
    for (std::int64_t line = 1; line <= file.GetLastCorLine(); ++line) {
        if (file.GetLineFlags(line) & (KxStdFile::kLineComment | KxStdFile::kLineEmpty))
            continue;
        KxCoorRecord record;
        if (file.ReadRecord(line, record) < 0 || record.validity == 0)
            continue;
        const std::uint32_t v = record.validity & 7u;
        // 3 is a position without a height and 4 a height alone. A complete point (7) or a partial
        // combination says nothing about the kind and is passed over.
        const unsigned said = v == 3 ? 2u : v == 4 ? 1u : 0u;
        if (said == 0)
            continue;
        // The first contradicting line ends the scan, and its number goes into the message so the
        // user can find it in the file.
        if (kind != 3 && kind != said) {
            feedback.Ask(kFilesModule, kFilesHelp, kFilesPicture, 0, kFilesMixedText, path, line);
            return 0;
        }
        kind = said;
    }
    return kind;
}

/// The record kinds (1 to 9) whose block headers follow the coordinates.
std::bitset<10> PreloadKinds(KxNetFile& file)
{
    // Bit 0 stays unused, so a bit number equals the record kind.
    std::bitset<10> present;
    // The loop has no upper limit of its own; a negative result from Read ends it.
    for (std::int64_t line = file.GetLastCorLine() + 1;; ++line) {
        char16_t buffer[260] = {};
        if (file.Read(buffer, 256, static_cast<std::uint64_t>(line), 0) < 0)
            break;
        const QString text = QString::fromUtf16(buffer).left(54);
        QString head = text.left(32);
        // Trailing blanks alone are dropped before the length test, so a leading blank still
        // counts: " E" has two characters and passes, while "  E" has three and is taken for data.
        while (!head.isEmpty() && head.back() == u' ')
            head.chop(1);
        if (text.startsWith(u'!') || head.isEmpty() || head.size() > 2)
            continue;
        // The reader takes a header's letter behind a leading blank as well.
        head = head.trimmed();
        // The first character decides and a second one is not examined. Capital and small letters
        // set the same bit, so a planned and an observed block count alike for the kind.
        const qsizetype observed = kFilesObserved.indexOf(head.at(0));
        const qsizetype planned = kFilesPlanned.indexOf(head.at(0));
        const qsizetype kind = observed >= 0 ? observed : planned;
        if (kind >= 0)
            present.set(static_cast<std::size_t>(kind + 1));
    }
    return present;
}
} // namespace

// Registers the German texts under the ids used in this source. The placeholders must match the
// order of the arguments given to Ask. Behind the text, | separates the button labels, and their
// order matters: callers read 1 as the first button and -2 as the second.
KXW_REGISTER_RESOURCES(KxNetFacadeFiles)
{
    const struct
    {
        unsigned id;
        const char* text;
    } strings[] = {
        {kFilesMixedText, "Fehler in der Netzdatei %s, Zeile %Id.\n\nUneinheitliche Gültigkeit der Punkte (Lage- und "
                          "Höhenpunkte gemischt)"},
        {kFilesNoObsText, "Keine Beobachtungen in der Netzdatei %s.\n\nBitte ein neues Netz aufbauen und in einer "
                          "N-Datei speichern."},
        {kFilesContradictingText, "Die in der Netzdatei %s gespeicherten Koordinaten ergeben ein %s, aber es gibt "
                                  "widersprechende Beobachtungsarten.\n\nBitte ein neues Netz aufbauen und in einer "
                                  "N-Datei speichern."},
        {kFilesReplaceText, "Im Projekt gibt es schon ein Netz. Soll es durch das neue Netz aus der Datei %s ersetzt "
                            "oder sollen beide Netze zusammengeführt werden?|&Ersetzen|&Zusammenführen|&Abbrechen"},
        {kFilesPlannedText, "Eines der beiden zusammengeführten Netze ist nur geplant und nicht beobachtet.\n\nDas "
                            "gemeinsame Netz erhält daher ebenfalls den Status 'geplant'.|OK|Abbrechen"},
        {kFilesSaveText,
         "Ein Netz wurde bearbeitet oder von Hand eingegeben. Soll es gespeichert werden?|&Ja|&Nein|&Abbrechen"},
        {kFilesRemoveText, "Das Netz muss entfernt werden. Das lässt sich nicht rückgängig machen."},
    };
    for (const auto& s : strings)
        r.AddString(QStringLiteral(KXW_MODULE_NAME), static_cast<int>(s.id), QString::fromUtf8(s.text));
}

// Works in two passes over the file: the coordinates narrow the kind, then the block letters
// confirm, contradict or settle it. The project is not touched, so a caller can run this before
// giving anything up.
unsigned KxNetFacade::Preload(const QString& path, KxFeedback& feedback)
{
    KxNetFile file(0);
    file.SetFeedback(&feedback);
    file.SetShowDialog(0);
    if (!file.Open(path, 1))
        return 0;
    if (file.GetLastCorLine() <= 0) {
        file.Close();
        return 0;
    }
    const unsigned byPoints = PreloadPointKind(file, path, feedback);
    // The block letters are read only when the points agree. A mixed file has already been
    // reported and would otherwise get a second message about lacking observations.
    const std::bitset<10> has = byPoints ? PreloadKinds(file) : std::bitset<10>();
    file.Close();
    if (byPoints == 0)
        return 0;
    auto any = [&has](std::initializer_list<int> kinds) {
        for (const int k : kinds)
            if (has.test(static_cast<std::size_t>(k))) return true;
        return false;
    };
    // Numbered from 1 in the order of the letter strings, so that each name is the bit
    // PreloadKinds sets for its letter.
    enum { F = 1, D, E, R, K, L, H, V, B };
    if (has.none()) {
        feedback.Ask(kFilesModule, kFilesHelp, kFilesPicture, 0, kFilesNoObsText, path);
        return 0;
    }
    // Reports the conflict and hands back 0, so that the decisions below can return its result
    // directly as the unusable kind.
    auto contradicts = [&](const QString& network) {
        feedback.Ask(kFilesModule, kFilesHelp, kFilesPicture, 0, kFilesContradictingText, path, network);
        return 0u;
    };
    if (byPoints == 1) return any({D, E, R, K, V, B}) ? contradicts(QStringLiteral("Höhennetz")) : 1u;
    if (byPoints == 2) {
        if (any({D, H, V, B})) return contradicts(QStringLiteral("Lagenetz"));
        return any({E, R, K}) ? 2u : 1u;
    }
    // From here the points left the kind open and the blocks decide. D alone makes it spatial;
    // without D, blocks F, L and H give vertical, E with R gives plan, and E with H gives spatial.
    if (any({D}))
        return 3;
    if (!any({E, R, K, V, B}))
        return 1;
    return any({H, V, B}) ? 3 : 2;
}

int KxNetFacade::Load(KxFeedback& feedback)
{
    // The network finds its points by name.
    if (!m_project.NeedUniquePointNames(feedback))
        return 0;
    KxNetFileDecision decision(false, GetFileName());
    if (!feedback.Decide(decision) || decision.path.isEmpty())
        return 0;
    return Load(decision.path, feedback);
}

int KxNetFacade::Save(KxFeedback& feedback)
{
    // Having nothing to save counts as success here, whereas SaveFile answers 0 without a network.
    if (!m_network)
        return 1;
    KxNetFileDecision decision(true, GetFileName());
    if (!feedback.Decide(decision) || decision.path.isEmpty())
        return 0;
    return SaveFile(decision.path, feedback);
}

int KxNetFacade::SetTitle(QPoint position, KxFeedback& feedback)
{
    if (!m_network)
        return 0;
    KxNetTitleDecision decision(position, m_network->GetTitle());
    if (!feedback.Decide(decision))
        return 0;
    m_network->SetTitle(decision.title);
    return 1;
}

int KxNetFacade::Load(const QString& path, KxFeedback& feedback)
{
    const unsigned kind = Preload(path, feedback);
    // The file is judged first, so an unusable one leaves the undo memory as it was. Refusing to
    // clear the undo memory ends the load with the current network untouched.
    if (kind == 0 || !m_project.ClearUndo(feedback))
        return 0;
    int loaded = 0;
    // The question is asked for a valid network only. One that exists but is not valid goes
    // straight to LoadFile, where DeleteContents(0) gives it up without asking.
    if (IsValid()) {
        const std::int64_t answer = feedback.Ask(kFilesModule, kFilesHelp, 1075, 0, kFilesReplaceText, path);
        // Replacing can bring a second question: LoadFile offers to save the old network if it was
        // modified, and cancelling there keeps it.
        if (answer == 1)
            loaded = LoadFile(path, kind, feedback);
        else if (answer == -2)
            loaded = MergeFile(path, kind, feedback);
    } else {
        loaded = LoadFile(path, kind, feedback);
    }
    if (!loaded)
        return 0;
    // LoadFile leaves the network unmodified, which suits the project file's load. A network the
    // user brings in is a change to the project and is marked here.
    SetModified(1);
    std::int64_t baselines = 0;
    m_network->GetObsBlock(kxNetBaseline, &baselines);
    const KxDatum* datum = m_project.GetDatum();
    // The user is asked to define a reference system only when there are three or more baselines
    // and no valid one exists. A network with two baselines is accepted without it.
    if (baselines >= 3 && !(datum && datum->IsValid(1)) && m_project.QueryReductions(nullptr, feedback) != 1) {
        // Baselines cannot be used without a reference system: the network goes, silently.
        DeleteContents(-1, feedback);
        return 0;
    }
    return 1;
}

int KxNetFacade::LoadFile(const QString& path, unsigned kind, KxFeedback& feedback)
{
    // The old network goes first, after the question about saving it. MergeFile moves its network
    // out beforehand, so this step is skipped there.
    if (m_network && (!DeleteContents(0, feedback) || !m_project.ClearUndo(feedback)))
        return 0;
    DropNetwork();
    if (kind < KxNetwork::kVertical || kind > KxNetwork::kSpatial)
        return 0;
    std::unique_ptr<KxNetwork> network = CreateNetwork(m_project, kind);
    kxw::Trace(QStringLiteral("Net.Load: NetType=%d m_pNetwork=%p"), static_cast<int>(kind),
               reinterpret_cast<std::uintptr_t>(network.get()));
    // The feedback is lent for the duration of the load and taken back below, because the network
    // outlives this call and must not keep a pointer to the caller's object.
    network->SetFeedback(&feedback);
    // The views draw nothing of the project while the file adds its points; unlocking counts them again.
    m_project.LockView(1);
    const bool loaded = network->LoadFile(path, feedback);
    m_project.LockView(0);
    network->SetFeedback(nullptr);
    m_kind = kind;
    if (!loaded) {
        // The project keeps no half-loaded network, nor its network marks.
        if (KxPointArray* points = m_project.GetPointArray())
            points->NetSubset().ClearFlags();
        return 0;
    }
    // The project takes ownership only after a successful load; until then the network is local
    // and is freed on the failure return.
    m_network = std::move(network);
    m_modified = 0;
    m_view.Reset();
    m_project.SetNameExt(path, 0, 1);
    return 1;
}

int KxNetFacade::LoadFile(const QString& path, KxFeedback& feedback)
{
    const unsigned kind = Preload(path, feedback);
    return kind ? LoadFile(path, kind, feedback) : 0;
}

int KxNetFacade::MergeFile(const QString& path, unsigned kind, KxFeedback& feedback)
{
    if (!m_network)
        return LoadFile(path, kind, feedback);
    // The names are collected while the network is still in place and its points are marked. Merge
    // later needs each name list together with its own network.
    const QStringList firstNames = m_network->GetNetPointNames();
    // Moving the network out makes LoadFile see an empty project, so it neither asks about the
    // first network nor deletes it. The local pointer now owns it, and an early return frees it.
    std::unique_ptr<KxNetwork> first = std::move(m_network);
    if (KxPointArray* points = m_project.GetPointArray())
        points->NetSubset().ClearFlags();
    if (!LoadFile(path, kind, feedback))
        return 0;
    const QStringList secondNames = m_network->GetNetPointNames();
    std::unique_ptr<KxNetwork> second = std::move(m_network);
    if (KxPointArray* points = m_project.GetPointArray())
        points->NetSubset().ClearFlags();
    // Equal kinds are kept: plan with plan stays 2. Different kinds, such as vertical 1 and plan
    // 2, need both position and height and become spatial 3.
    const unsigned merged = first->GetType() == second->GetType() ? first->GetType() : KxNetwork::kSpatial;
    int observed = first->IsMeasured();
    // Only a mixture of planned and observed needs consent. Any answer but 1 ends the merge, and
    // both networks are freed with their local pointers.
    if (first->IsMeasured() != second->IsMeasured()) {
        if (feedback.Ask(kFilesModule, kFilesHelp, kFilesPicture, 0, kFilesPlannedText) != 1) return 0;
        observed = 0;
    }
    m_network = CreateNetwork(m_project, merged);
    m_kind = merged;
    kxw::Trace(QStringLiteral("Net.Merge: Type3=%d m_pNetwork=%p"), static_cast<int>(merged),
               reinterpret_cast<std::uintptr_t>(m_network.get()));
    if (!m_network->Merge(firstNames, *first, secondNames, *second))
        return 0;
    m_network->SetMeasured(observed);
    SetModified(1);
    m_view.Reset();
    return 1;
}

int KxNetFacade::SaveFile(const QString& path, KxFeedback& feedback)
{
    if (!m_network)
        return 0;
    const bool saved = m_network->SaveFile(path, feedback);
    // A project without a name is named after the file, whether the writer succeeded or not.
    m_project.SetNameExt(path, 0, 1);
    if (!saved)
        return 0;
    // What is in the file is no longer a change to ask about.
    SetModified(0);
    return 1;
}

int KxNetFacade::SaveModified(KxFeedback& feedback)
{
    if (!GetModified() || !IsValid())
        return 1;
    const std::int64_t answer = feedback.Ask(kFilesModule, 27510, 1100, 1, kFilesSaveText);
    if (answer == 1)
        return Save(feedback);
    // Declining (-2) lets the caller go on but leaves the modified mark set; any other answer
    // counts as cancelling.
    return answer == -2 ? 1 : 0;
}

// Builds one question out of up to two texts. Mode 1 with a modified network shows the removal
// warning followed by the save question; mode 0 with an unmodified one has no text and passes
// without asking.
int KxNetFacade::ConfirmDiscard(int mode, KxFeedback& feedback, bool& clearUndo)
{
    clearUndo = false;
    if (mode < 0 || !IsValid())
        return 1;
    const bool modified = GetModified() != 0;
    QString text;
    if (mode > 0) text = kxw::LoadString(kFilesRemoveText);
    // The save question must come last, since its text ends with the button labels.
    if (modified) {
        if (!text.isEmpty())
            text += QStringLiteral("\n\n");
        text += kxw::LoadString(kFilesSaveText);
    }
    if (text.isEmpty())
        return 1;
    const std::int64_t answer = feedback.Ask(kFilesModule, 27750, kFilesPicture, 0, text);
    // Without changes there is just the warning to confirm, and the undo memory is not marked for
    // clearing.
    if (!modified)
        return answer == 1 ? 1 : 0;
    // A failed save, or no file chosen, keeps the network, so changes the user wanted to save are
    // not lost.
    if (answer == 1 && Save(feedback) != 1)
        return 0;
    if (answer != 1 && answer != -2)
        return 0;
    clearUndo = true;
    return 1;
}

int KxNetFacade::DeleteContents(int mode, KxFeedback& feedback)
{
    if (!m_network)
        return 1;
    bool clearUndo = false;
    // Consent, including a possible save, has to come before DropNetwork, because Save writes the
    // network that is still held.
    if (!ConfirmDiscard(mode, feedback, clearUndo))
        return 0;
    if (KxUndoMemory* undo = m_project.GetUndoMemory(); undo && clearUndo)
        undo->Free();
    DropNetwork();
    return 1;
}
