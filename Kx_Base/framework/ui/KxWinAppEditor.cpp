// KxWinApp: the editor parameters and the find data the application keeps for all editor windows.

#include "framework/ui/KxWinApp.h"

#include "editor/KxFindData.h"
#include "framework/KxEditParams.h"

KxEditParams* KxWinApp::GetEditParams()
{
    if (!m_pEditParams)
        m_pEditParams = std::make_unique<KxEditParams>();
    return m_pEditParams.get();
}

unsigned KxWinApp::GetEditParam(unsigned index)
{
    return GetEditParams()->GetEditParam(index);
}

int KxWinApp::SetEditParam(unsigned index, unsigned value)
{
    return GetEditParams()->SetEditParam(index, value);
}

void KxWinApp::GetEditParam(unsigned type, QString* text)
{
    GetEditParams()->GetEditParam(type, text);
}

int KxWinApp::SetEditParam(unsigned type, const QString& text)
{
    return GetEditParams()->SetEditParam(type, text);
}

int KxWinApp::SeekDocSet(const QString& name)
{
    return GetEditParams()->SeekDocSet(name);
}

void KxWinApp::InsertDocSet(const QString& name, const QString& rest)
{
    GetEditParams()->InsertDocSet(name, rest);
}

std::int64_t KxWinApp::ParseDocSetCaret(int index, std::int64_t* top, std::int64_t* column)
{
    return GetEditParams()->ParseDocSetCaret(index, top, column);
}

int KxWinApp::ParseDocSetSel(int index, std::int64_t* start, std::int64_t* end, std::int64_t* length)
{
    return GetEditParams()->ParseDocSetSel(index, start, end, length);
}

KxFindData* KxWinApp::GetFindData()
{
    if (!m_pFindData)
        m_pFindData = std::make_unique<KxFindData>();
    return m_pFindData.get();
}
