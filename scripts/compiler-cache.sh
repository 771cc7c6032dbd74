# Sourced by the build scripts: sets up the compiler cache, when the machine
# has one (scripts/install-deps.sh installs it), and leaves in cache_args the
# CMake options that use it.
#
# A build in any other checkout of the same sources hits the same entries:
# paths are taken relative to the checkout's top, and the build folder's own
# path is left out of the key.
cache_args=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
  # Precompiled headers (cmake/precompiled_headers.cmake) are cached too; the
  # objects that use one are keyed by its contents, not its time stamps.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  # A hit still hashes every file the object was made from, the precompiled
  # header among them (126 MB for the libraries'): 0.75 s a file. With the
  # hashes kept by inode and time stamps, each file is read once per build.
  export CCACHE_INODECACHE=1
  cache_args=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
