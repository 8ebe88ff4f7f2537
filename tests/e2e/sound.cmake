# The game without a sound device: it starts, plays a match silently and says so.
add_test(NAME e2e_sound_no_device
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/sound.sh no_device $<TARGET_FILE:arena> ${E2E_WORK}/sound_no_device
    ${E2E_CONTENT})
set_tests_properties(e2e_sound_no_device PROPERTIES TIMEOUT 300 LABELS e2e FIXTURES_REQUIRED e2e_content)
