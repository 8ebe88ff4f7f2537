# End-to-end checks of character combat and gore: armed teams fighting on their own on a
# few seeds, and the followed character's blows and throw on its keys.
foreach(check fight keys)
  add_test(NAME e2e_combat_${check}
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/combat.sh ${check} $<TARGET_FILE:arena> ${E2E_WORK}/combat_${check}
      ${E2E_CONTENT})
  set_tests_properties(e2e_combat_${check} PROPERTIES TIMEOUT 600 LABELS e2e FIXTURES_REQUIRED e2e_content)
endforeach()
