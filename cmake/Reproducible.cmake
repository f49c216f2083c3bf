# The same sources build the same bytes wherever and whenever they are built:
# the compilers write paths under the source folder as relative ones (into
# __FILE__ and the debug information), and a Windows executable's header
# carries no link time. A release also takes its dates from SOURCE_DATE_EPOCH
# (scripts/release sets it to the last commit's time).
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>")
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" NORMALIZE binary_dir_in_source)
if(NOT binary_dir_in_source)
  add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=build>")
endif()
if(MINGW)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
