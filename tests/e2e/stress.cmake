# End-to-end check of the busy battle: the position grids leave the simulation exactly as
# testing every pair does.
foreach(check same_hash)
  add_test(NAME e2e_stress_${check}
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/stress.sh ${check} $<TARGET_FILE:arena> ${E2E_WORK}/stress_${check}
      ${E2E_CONTENT})
  set_tests_properties(e2e_stress_${check} PROPERTIES TIMEOUT 600 LABELS e2e FIXTURES_REQUIRED e2e_content)
endforeach()
