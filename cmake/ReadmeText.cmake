# The Japanese readme text for Windows users, made at build time from its
# template (packaging/windows/make-readme.py: the version from
# project(VERSION), the date from CHANGELOG.md), once in the build tree:
# the portable zip and the installer ship this file, and the tests of both
# builds read it. Its name in the build tree is ASCII, since makensis opens
# files by the locale's encoding; HARIMO_README_TEXT_NAME is the name the
# zip and the installer give it.
find_program(PYTHON3 python3 REQUIRED)
set(HARIMO_README_TEXT ${PROJECT_BINARY_DIR}/README.ja.txt)
set(HARIMO_README_TEXT_NAME "はじめにお読みください.txt")
set(readme_template ${PROJECT_SOURCE_DIR}/packaging/windows/readme-ja.txt.in)
add_custom_command(OUTPUT ${HARIMO_README_TEXT}
  COMMAND ${PYTHON3} ${PROJECT_SOURCE_DIR}/packaging/windows/make-readme.py ${readme_template}
          ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR} ${HARIMO_README_TEXT}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/windows/make-readme.py ${readme_template} ${PROJECT_SOURCE_DIR}/CHANGELOG.md
  COMMENT "Making the readme text ${HARIMO_README_TEXT_NAME}")
add_custom_target(readme_text ALL DEPENDS ${HARIMO_README_TEXT})
