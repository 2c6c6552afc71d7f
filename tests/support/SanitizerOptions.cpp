// Default sanitizer options of every test program. LeakSanitizer gets the suppressions file
// that lists third-party libraries (Mesa, fontconfig, X11) whose allocations outlive a GL
// window; the project's own code is never suppressed.
#ifndef NQ_LSAN_SUPPRESSIONS
#define NQ_LSAN_SUPPRESSIONS ""
#endif

extern "C" {
// AddressSanitizer's own record of dynamic TLS blocks (made by intercepting __tls_get_addr)
// can hold a broken entry for a block of a library loaded at run time (Mesa's driver), and
// LeakSanitizer then crashes on it at exit ("Tracer caught signal 11"), depending on memory
// layout only. Without the record, those blocks are scanned as the heap chunks they are.
__attribute__((used)) const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
__attribute__((used)) const char* __lsan_default_options() {
  return "suppressions=" NQ_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
__attribute__((used)) const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1";
}
}
