// AddressSanitizer's defaults for the fuzz targets (ASAN_OPTIONS overrides them).
//
// ASan keeps the stack of every allocation in a depot that never shrinks. Its
// fast unwinder follows frame pointers, and Qt, SQLite and libpq are built
// without them: the stacks of their allocations come out with frames read
// from whatever the stack held, nearly every one new, so the depot grew
// about 100 MB per million inputs until libFuzzer stopped the run at its
// memory limit. Without allocation stacks (malloc_context_size=0) the
// process stays flat; a finding is replayed with ASAN_OPTIONS=malloc_context_size=30
// to see where its memory came from. The quarantine of freed memory, which
// finds use after free, is kept at 64 MB instead of 256.
extern "C" __attribute__((visibility("default"), used)) const char *__asan_default_options()
{
    return "malloc_context_size=0:quarantine_size_mb=64";
}
