# The tools open under Xvfb on the generated content, fit a 1024 x 768 screen and picture
# every tab; --help and --version work without a display.
find_program(XVFB_RUN_E2E xvfb-run)
if(XVFB_RUN_E2E AND TARGET scenedit AND TARGET misedit AND TARGET teamedit AND TARGET animedit AND TARGET Setup)
  foreach(tool scenedit misedit teamedit animedit Setup)
    add_test(NAME e2e_${tool}_opens
      COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/editors.sh ${tool}_opens $<TARGET_FILE:${tool}>
        ${E2E_WORK}/${tool}_opens ${E2E_CONTENT})
    set_tests_properties(e2e_${tool}_opens PROPERTIES TIMEOUT 300 LABELS e2e FIXTURES_REQUIRED e2e_content)
  endforeach()
endif()
