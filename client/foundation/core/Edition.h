#pragma once

// The edition a source is compiled as: the build defines BRACKWEN_PLATFORM_<name>
// (Firebase, QPX, Steam or Vantrel) for each target, Vantrel when none is named.
#if defined(BRACKWEN_PLATFORM_Firebase) + defined(BRACKWEN_PLATFORM_QPX) + defined(BRACKWEN_PLATFORM_Steam) + \
        defined(BRACKWEN_PLATFORM_Vantrel) >                                                                     \
    1
#error "a source is compiled as one edition only"
#endif
#if defined(BRACKWEN_PLATFORM_Firebase)
#define BRACKWEN_EDITION Firebase
#define BRACKWEN_EDITION_NAMESPACE edition_firebase
#elif defined(BRACKWEN_PLATFORM_QPX)
#define BRACKWEN_EDITION QPX
#define BRACKWEN_EDITION_NAMESPACE edition_qpx
#elif defined(BRACKWEN_PLATFORM_Steam)
#define BRACKWEN_EDITION Steam
#define BRACKWEN_EDITION_NAMESPACE edition_steam
#else
#define BRACKWEN_EDITION Vantrel
#define BRACKWEN_EDITION_NAMESPACE edition_vantrel
#endif

// A class whose code differs between editions is declared inside this inline
// namespace: its name reads as it always does, while a program can hold another
// edition's copy of the class beside the tree's own (the QPX edition's tests
// build the QPX story sources into their program beside the Vantrel library).
// Forward declarations of such a class open the same namespace.
#define BRACKWEN_EDITION_BEGIN inline namespace BRACKWEN_EDITION_NAMESPACE {
#define BRACKWEN_EDITION_END }
