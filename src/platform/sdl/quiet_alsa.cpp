#include "platform/sdl/quiet_alsa.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace atelier {
namespace {

// The handler's type as alsa/error.h declares it (snd_lib_error_handler_t), so that building needs
// no ALSA headers.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void toTheLog(const char* file, int line, const char* function, int, const char* fmt, ...) {
    char message[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(message, sizeof message, fmt, args);
    va_end(args);
    log::debug(
        str("sound: ALSA ", file ? file : "?", ":", line, " (", function ? function : "?", "): ", message));
}

}  // namespace

void routeAlsaMessagesToTheLog() {
    // RTLD_NOLOAD: only a library that is loaded already.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(toTheLog);
    dlclose(alsa);  // the library stays: SDL holds it
}

}  // namespace atelier
