// Run-time defaults of the sanitizer builds, compiled into every program of such a build, so that
// the tests, the game and the generators behave the same however they are started.
//
// The leaks listed are the system libraries' own: caches that fontconfig, Mesa's drivers, OpenSSL
// (through libcurl) and GLib's type system keep until the process ends and never free.
extern "C" {

// Mesa unloads its driver when the last display closes, before the leak check runs: the driver's
// leaks would then show as "<unknown module>" and no suppression could name them. Libraries stay
// loaded until the exit instead.
int dlclose(void*) {
    return 0;
}

const char* __asan_default_options() {
    return "detect_stack_use_after_return=0:strict_string_checks=1:check_initialization_order=1:"
           "abort_on_error=0:print_suppressions=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libgallium\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libcrypto.so\n"
           "leak:libssl.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libdbus-1.so\n"
           "leak:libgstreamer-1.0.so\n";
}
}
