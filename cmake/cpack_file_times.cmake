# Run by cpack once it has staged the files and before it packs them: with
# SOURCE_DATE_EPOCH set, every staged file and folder takes that time, so
# that a package that records file times (the installer does) records the
# commit's, not the build's.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
    if(staged)
        execute_process(COMMAND touch -h -d @$ENV{SOURCE_DATE_EPOCH} ${CPACK_TEMPORARY_DIRECTORY} ${staged}
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
endif()
