# makecontent's exit status: a file it cannot write fails the run; a user's file it keeps
# does not.
add_test(NAME e2e_makecontent_status
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/makecontent.sh $<TARGET_FILE:makecontent> ${E2E_WORK}/makecontent_status)
set_tests_properties(e2e_makecontent_status PROPERTIES TIMEOUT 900 LABELS e2e)
