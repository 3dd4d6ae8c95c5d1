// Fixture of the resource list check: KxFooDialog missing, KxGone without a source, KxBarTexts twice.
KXW_RESOURCE_SOURCE(KxBarTexts)
KXW_RESOURCE_SOURCE(KxBaz)
KXW_RESOURCE_SOURCE(KxGone)
KXW_RESOURCE_SOURCE(KxBarTexts)
