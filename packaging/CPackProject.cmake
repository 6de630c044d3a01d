# Read by cpack when it starts packaging (CPACK_PROJECT_CONFIG_FILE).
#
# SOURCE_DATE_EPOCH dates every file, folder and archive member of the .deb, so two
# builds of one commit give the same bytes. It is taken now rather than at configure
# time, so a build folder packaged again after a new commit takes that commit's time.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "")
  if(CPACK_TESMAR_GIT)
    execute_process(COMMAND "${CPACK_TESMAR_GIT}" -C "${CPACK_TESMAR_SOURCE_DIR}"
                            log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE failed ERROR_QUIET)
    if(failed)
      set(epoch "")
    endif()
  endif()
  if(NOT epoch)
    # A source tree without its history: the release's date, as Debian takes it.
    set(epoch "${CPACK_TESMAR_RELEASE_EPOCH}")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
