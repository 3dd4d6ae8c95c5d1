// The members of the core services that make and replace the tables of the drawing objects; the locator itself
// (app/KxCoreServices.cpp) includes none of them.

#include "app/KxCoreServices.h"

#include "objects/KxDrawFont.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbols.h"

#include <utility>

KxObjectTypes* KxCoreServices::GetObjectTypes()
{
    if (!m_pObjectTypes) m_pObjectTypes = Own(std::make_unique<KxObjectTypes>(1, m_pFeedback));
    return m_pObjectTypes.get();
}

KxLayers* KxCoreServices::GetLayers()
{
    // A layer names its line type: the line types come first. While the layers are being made (their
    // line types may make temporary types, which ask for the layers) the answer is null.
    if (m_pLayers || m_makingLayers) return m_pLayers.get();
    m_makingLayers = 1;
    KxLineTypes* lineTypes = GetLineTypes();
    m_pLayers = Own(std::make_unique<KxLayers>(1, m_pFeedback));
    m_makingLayers = 0;
    if (m_pSymbols) m_pSymbols->ExpandGeometry();
    lineTypes->ExpandGeometry();
    return m_pLayers.get();
}

KxSymbols* KxCoreServices::GetSymbols()
{
    if (m_pSymbols) return m_pSymbols.get();
    // Loaded first; the geometry takes the layers and line types, which are made (or found) next.
    m_pSymbols = Own(std::make_unique<KxSymbols>(1, m_pFeedback));
    GetLayers();
    m_pSymbols->ExpandGeometry();
    return m_pSymbols.get();
}

std::unique_ptr<KxSymbols> KxCoreServices::SetSymbols(KxSymbols* symbols)
{
    return Replace(m_pSymbols, std::unique_ptr<KxSymbols>(symbols));
}

KxDrawFont* KxCoreServices::GetDrawFonts()
{
    if (!m_pDrawFonts) m_pDrawFonts = Own(std::make_unique<KxDrawFont>(1, m_pFeedback));
    return m_pDrawFonts.get();
}

KxLineTypes* KxCoreServices::GetLineTypes()
{
    // The geometry takes the default layer: GetLayers expands it once the layers stand.
    if (!m_pLineTypes) m_pLineTypes = Own(std::make_unique<KxLineTypes>(1, m_pFeedback));
    return m_pLineTypes.get();
}

KxPatterns* KxCoreServices::GetPatterns()
{
    if (!m_pPatterns) m_pPatterns = Own(std::make_unique<KxPatterns>(1, m_pFeedback));
    return m_pPatterns.get();
}

std::unique_ptr<KxPatterns> KxCoreServices::SetPatterns(std::unique_ptr<KxPatterns> patterns)
{
    return Replace(m_pPatterns, std::move(patterns));
}

std::unique_ptr<KxLineTypes> KxCoreServices::SetLineTypes(std::unique_ptr<KxLineTypes> lineTypes)
{
    return Replace(m_pLineTypes, std::move(lineTypes));
}

std::unique_ptr<KxLayers> KxCoreServices::SetLayers(std::unique_ptr<KxLayers> layers)
{
    return Replace(m_pLayers, std::move(layers));
}

std::unique_ptr<KxObjectTypes> KxCoreServices::SetObjectTypes(std::unique_ptr<KxObjectTypes> objectTypes)
{
    return Replace(m_pObjectTypes, std::move(objectTypes));
}
