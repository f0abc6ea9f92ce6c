# Put on CMAKE_MODULE_PATH by the viewer-only configure test: a build without
# the tests must never look for GTest.
message(FATAL_ERROR "GTest was looked for")
