# Warnings travel as an INTERFACE target linked PRIVATE, so they apply to our
# own sources and never leak into anything that links us.
add_library(harimo_warnings INTERFACE)
add_library(harimo::warnings ALIAS harimo_warnings)
target_compile_options(harimo_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  $<$<BOOL:${HARIMO_WARNINGS_AS_ERRORS}>:-Werror>)
