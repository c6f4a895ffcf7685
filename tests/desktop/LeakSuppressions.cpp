// The system's libdbus leaks at SDL's start (see lsan.supp); this program's own leaks are still
// reported.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
