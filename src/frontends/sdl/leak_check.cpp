#include "frontends/sdl/leak_check.h"

#if defined(__SANITIZE_ADDRESS__)
#define MM_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MM_LEAK_CHECK 1
#endif
#endif

#ifdef MM_LEAK_CHECK
#include <dlfcn.h>
#include <link.h>
#endif

namespace mmsdl {

void keepLibrariesForLeakCheck() {
#ifdef MM_LEAK_CHECK
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // Only raises the flag of a library already loaded; the handle is never closed.
        if (info->dlpi_name && *info->dlpi_name)
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

}  // namespace mmsdl
