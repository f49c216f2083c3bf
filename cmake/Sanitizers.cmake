# HARIMO_SANITIZE=ON builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer; any report stops the process (halt_on_error is
# set for the test runs in tests/CMakeLists.txt).
option(HARIMO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(HARIMO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
