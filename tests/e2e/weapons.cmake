# End-to-end checks of the special weapons: the four beams, lightning from the tool and
# from the storm, the ray of vengeance, and the chainsaw and hammer on a character.
foreach(check railgun electricity laser lightning storm ray melee)
  add_test(NAME e2e_weapons_${check}
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/weapons.sh ${check} $<TARGET_FILE:arena> ${E2E_WORK}/weapons_${check}
      ${E2E_CONTENT})
  set_tests_properties(e2e_weapons_${check} PROPERTIES TIMEOUT 600 LABELS e2e FIXTURES_REQUIRED e2e_content)
endforeach()
