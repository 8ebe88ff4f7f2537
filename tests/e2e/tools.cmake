# End-to-end checks of the tools at the mouse: every tool used once on a prepared field,
# a tool held through its cooldowns, aiming with the right button.
foreach(check arsenal hold aim)
  add_test(NAME e2e_tools_${check}
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/tools.sh ${check} $<TARGET_FILE:arena> ${E2E_WORK}/tools_${check}
      ${E2E_CONTENT})
  set_tests_properties(e2e_tools_${check} PROPERTIES TIMEOUT 600 LABELS e2e FIXTURES_REQUIRED e2e_content)
endforeach()
