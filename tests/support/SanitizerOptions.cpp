// Default sanitizer options of every test program. LeakSanitizer gets the suppressions file
// that lists third-party libraries (Mesa, fontconfig, X11) whose allocations outlive a GL
// window; the project's own code is never suppressed.
#ifndef NQ_LSAN_SUPPRESSIONS
#define NQ_LSAN_SUPPRESSIONS ""
#endif

extern "C" {
__attribute__((used)) const char* __lsan_default_options() {
  return "suppressions=" NQ_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
__attribute__((used)) const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1";
}
}
