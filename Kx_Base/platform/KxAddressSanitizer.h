#pragma once
// KX_ADDRESS_SANITIZER is defined in builds with AddressSanitizer, whatever the compiler: GCC names such a build by
// the macro __SANITIZE_ADDRESS__, clang by the feature address_sanitizer.

#if defined(__SANITIZE_ADDRESS__)
#define KX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KX_ADDRESS_SANITIZER 1
#endif
#endif
