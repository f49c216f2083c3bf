# The unit tests, one program per layer, as both builds make them: this
# list is read by tests/CMakeLists.txt (Linux) and tests/windows (Windows).
# The *_POSIX lists hold what tests the POSIX and ICU realisations or their
# file system's own behaviour; the Windows build has its own in tests/windows.
set(HARIMO_UNIT_TEST_LAYERS platform logic form wizard)

set(HARIMO_PLATFORM_TESTS platform/cp932_forms_test.cpp platform/held_file_test.cpp platform/shown_path_test.cpp)
set(HARIMO_PLATFORM_TESTS_POSIX platform/cp932_test.cpp platform/user_locale_test.cpp)

set(HARIMO_LOGIC_TESTS
  logic/backup_test.cpp
  logic/keyboard_in_use_test.cpp
  logic/mivo_search_test.cpp
  logic/page_navigator_test.cpp
  logic/real_files_test.cpp
  logic/settings_reader_test.cpp
  logic/settings_text_test.cpp
  logic/write_check_test.cpp)
set(HARIMO_LOGIC_TESTS_POSIX
  logic/byte_named_folder_test.cpp
  logic/keyboard_sets_test.cpp
  logic/replaced_file_test.cpp
  logic/settings_reader_posix_test.cpp
  logic/settings_writer_test.cpp)

set(HARIMO_FORM_TESTS form/control_table_test.cpp)

set(HARIMO_WIZARD_TESTS
  wizard/command_line_test.cpp
  wizard/finishing_test.cpp
  wizard/flow_test.cpp
  wizard/folder_choice_test.cpp
  wizard/picture_test.cpp
  wizard/press_guard_test.cpp
  wizard/reaction_test_test.cpp
  wizard/restore_test.cpp
  wizard/single_line_test.cpp
  wizard/spinner_test.cpp
  wizard/start_from_file_test.cpp
  wizard/switch_keys_test.cpp
  wizard/switch_wait_test.cpp
  wizard/wizard_core_test.cpp)

# The tests' own helpers: temporary folders, settings checks, the recording
# dialog.
set(HARIMO_TEST_SUPPORT support/temp_folder.cpp support/settings_checks.cpp support/recording_dialog.cpp)
