/*
 * Calls glibc's malloc_trim, keeping no spare space at the heap's top.
 */
#include "platform/core/HeapTrim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kickvale {

void HeapTrim::GiveBackFree() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace kickvale
