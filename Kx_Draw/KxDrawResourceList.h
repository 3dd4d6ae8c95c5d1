// The sources of Kx_Draw that register resources: one KXW_RESOURCE_SOURCE(name) for each source that defines
// KXW_REGISTER_RESOURCES(name), in folder order. KxDrawRegisterResources() runs them; a test compares the list with
// the sources, so that a source missing here fails the tests (and an entry without its source fails the link).
// No include guard: the includer defines KXW_RESOURCE_SOURCE before each inclusion.

KXW_RESOURCE_SOURCE(KxCoorDisplayTexts)
KXW_RESOURCE_SOURCE(KxArchiveTexts)
KXW_RESOURCE_SOURCE(KxLoadArchiveDialog)
KXW_RESOURCE_SOURCE(KxSaveArchiveDialog)
KXW_RESOURCE_SOURCE(KxDrawDocOpenTexts)
KXW_RESOURCE_SOURCE(KxDrawDocTexts)
KXW_RESOURCE_SOURCE(KxDrawFrameMenu)
KXW_RESOURCE_SOURCE(KxDrawFrameTexts)
KXW_RESOURCE_SOURCE(KxLayerBox)
KXW_RESOURCE_SOURCE(KxDrawCoreInput)
KXW_RESOURCE_SOURCE(KxSheetView)
KXW_RESOURCE_SOURCE(KxDrawLoadDialog)
KXW_RESOURCE_SOURCE(KxDrawSaveDialog)
KXW_RESOURCE_SOURCE(KxCoorViewTexts)
KXW_RESOURCE_SOURCE(KxProjectTexts)
KXW_RESOURCE_SOURCE(KxCoorFrame)
KXW_RESOURCE_SOURCE(KxPrjViewSettingsDialog)
KXW_RESOURCE_SOURCE(KxProjectOverlayDialog)
KXW_RESOURCE_SOURCE(KxProjectWindowTexts)
KXW_RESOURCE_SOURCE(KxNewSheetDialog)
KXW_RESOURCE_SOURCE(KxSheetPropertiesDialog)
KXW_RESOURCE_SOURCE(KxDrawPrintDialog)
