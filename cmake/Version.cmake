# The project's version, from project(VERSION ...), as a header that every
# target needing it includes: the caption, --version and the executable's
# version record all read it.
configure_file(${CMAKE_CURRENT_LIST_DIR}/harimo_version.h.in ${PROJECT_BINARY_DIR}/generated/harimo_version.h @ONLY)
add_library(harimo_version INTERFACE)
add_library(harimo::version ALIAS harimo_version)
target_include_directories(harimo_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
