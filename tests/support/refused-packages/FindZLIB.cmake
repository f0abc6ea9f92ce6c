# Put on CMAKE_MODULE_PATH by the viewer-only configure test: a build without
# the tests must never look for ZLIB.
message(FATAL_ERROR "ZLIB was looked for")
