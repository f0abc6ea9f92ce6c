# Put on CMAKE_MODULE_PATH by the viewer-only configure test: a build without
# the tests must never look for benchmark.
message(FATAL_ERROR "benchmark was looked for")
