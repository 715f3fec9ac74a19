// Built into every module that links the ffmpeg libraries (AVEncoder, koCoreHD, koplayer). The modules are
// loaded and freed around each operation, and the libraries they bring leave with them, but for those named
// here: once a module has brought one of them into the process, it stays until the process ends, as GLib,
// OpenSSL and p11-kit, which the modules bring too, keep themselves.
//
// pixman, which libavcodec brings through librsvg and cairo, builds its table of drawing routines (six
// blocks, 12 KiB) when it is loaded and has nothing that frees it when it is unloaded. Freed with the module,
// it would lose that table on every engine operation and build it again on the next.

#include <dlfcn.h>

namespace {

// By the names the libraries are linked under.
constexpr const char* KeptLibraries[] = { "libpixman-1.so.0" };

// Runs as the module is loaded, after the libraries it links have started.
[[gnu::constructor]] void keepLibraries()
{
    for (const char* name : KeptLibraries) {
        // Only a library the module brought is kept (RTLD_NOLOAD); the mark stays once set, so the count
        // this open took is given back at once.
        if (void* library = dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE))
            dlclose(library);
    }
}

} // namespace
