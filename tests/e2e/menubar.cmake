# The in-game menu bar driven with the mouse through the harness.
foreach(check pages entrance)
  add_test(NAME e2e_menubar_${check}
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/menubar.sh ${check} $<TARGET_FILE:arena> ${E2E_WORK}/menubar_${check}
      ${E2E_CONTENT})
  set_tests_properties(e2e_menubar_${check} PROPERTIES TIMEOUT 300 LABELS e2e FIXTURES_REQUIRED e2e_content)
endforeach()
