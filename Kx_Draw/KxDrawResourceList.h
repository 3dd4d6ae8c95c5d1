// The sources of Kx_Draw that register resources: one KXW_RESOURCE_SOURCE(name) for each computation source and one
// KXW_UI_RESOURCE_SOURCE(name) for each source of a ui/ folder that defines KXW_REGISTER_RESOURCES(name), in folder
// order. KxDrawRegisterComputationResources() runs the first, KxDrawRegisterResources() all; a test compares the
// list with the sources, so that a source missing here or under the wrong mark fails the tests (and an entry without
// its source fails the link).
// No include guard: the includer defines both marks before each inclusion.

KXW_RESOURCE_SOURCE(KxCoorDisplayTexts)
KXW_RESOURCE_SOURCE(KxArchiveTexts)
KXW_RESOURCE_SOURCE(KxDatumTexts)
KXW_UI_RESOURCE_SOURCE(KxLoadArchiveDialog)
KXW_UI_RESOURCE_SOURCE(KxAuthentificationDialog)
KXW_UI_RESOURCE_SOURCE(KxSaveArchiveDialog)
KXW_RESOURCE_SOURCE(KxDrawDocOpenTexts)
KXW_RESOURCE_SOURCE(KxWmsTexts)
KXW_RESOURCE_SOURCE(KxDrawDocTexts)
KXW_UI_RESOURCE_SOURCE(KxDrawFrameMenu)
KXW_UI_RESOURCE_SOURCE(KxDrawFrameTexts)
KXW_UI_RESOURCE_SOURCE(KxPlanBarTexts)
KXW_UI_RESOURCE_SOURCE(KxLayerBox)
KXW_UI_RESOURCE_SOURCE(KxDrawCoreInput)
KXW_UI_RESOURCE_SOURCE(KxSheetView)
KXW_UI_RESOURCE_SOURCE(KxDrawLoadDialog)
KXW_UI_RESOURCE_SOURCE(KxDrawSaveDialog)
KXW_RESOURCE_SOURCE(KxCoorViewTexts)
KXW_RESOURCE_SOURCE(KxCoorInteractionTexts)
KXW_RESOURCE_SOURCE(KxProjectTexts)
KXW_UI_RESOURCE_SOURCE(KxCoorFrame)
KXW_UI_RESOURCE_SOURCE(KxCoorFrameMenu)
KXW_UI_RESOURCE_SOURCE(KxCoorViewContext)
KXW_UI_RESOURCE_SOURCE(KxElementsDialog)
KXW_UI_RESOURCE_SOURCE(KxPrjViewSettingsDialog)
KXW_UI_RESOURCE_SOURCE(KxProjectOverlayDialog)
KXW_UI_RESOURCE_SOURCE(KxPurgeNameDialog)
KXW_UI_RESOURCE_SOURCE(KxProjectBarTexts)
KXW_UI_RESOURCE_SOURCE(KxProjectWindowTexts)
KXW_UI_RESOURCE_SOURCE(KxNewSheetDialog)
KXW_UI_RESOURCE_SOURCE(KxSheetPropertiesDialog)
KXW_UI_RESOURCE_SOURCE(KxDrawPrintDialog)
