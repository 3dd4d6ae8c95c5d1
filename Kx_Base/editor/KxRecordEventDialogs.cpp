/*
 * Keeps one function pointer per type code in a 256-slot table and runs the one that matches a
 * step.
 */
#include "editor/KxRecordEventDialogs.h"

#include "editor/KxRecordEvent.h"

#include <array>

namespace KxRecordEventDialogsParts
{
std::array<KxRecordEventDialogs::Editor, 256>& Editors()
{
    static std::array<KxRecordEventDialogs::Editor, 256> editors{};
    return editors;
}
} // namespace KxRecordEventDialogsParts

void KxRecordEventDialogs::Install(std::uint8_t type, Editor editor)
{
    // An 8-bit type always fits the 256 slots; a second Install for it replaces the first.
    KxRecordEventDialogsParts::Editors()[type] = editor;
}

int KxRecordEventDialogs::Show(KxRecordEvent& event)
{
    const Editor editor = KxRecordEventDialogsParts::Editors()[event.m_Type];
    return editor ? editor(event) : 2;
}
