# The committed translations are what lupdate makes of the sources, and finished: lupdate is
# run into a temporary copy of the .ts files with the build's options, and the check fails on
# any difference, on any text left unfinished and on any entry that is no longer in the
# sources (obsolete or vanished).
# -DLUPDATE=... -DSOURCES_LIST=<file, one source a line> -DINCLUDE_DIR=... -DTS_FILES=a;b;c
# -DWORK_DIR=... -DOPTIONS=a;b
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(copies "")
foreach(ts ${TS_FILES})
    get_filename_component(name ${ts} NAME)
    file(COPY_FILE ${ts} ${WORK_DIR}/${name})
    list(APPEND copies ${WORK_DIR}/${name})
endforeach()
execute_process(COMMAND ${LUPDATE} ${OPTIONS} -I ${INCLUDE_DIR} @${SOURCES_LIST} -ts ${copies}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${rc}):\n${out}${err}")
endif()
set(failed "")
foreach(ts ${TS_FILES})
    get_filename_component(name ${ts} NAME)
    file(READ ${ts} committed)
    file(READ ${WORK_DIR}/${name} updated)
    if(NOT committed STREQUAL updated)
        execute_process(COMMAND diff -u ${ts} ${WORK_DIR}/${name} OUTPUT_VARIABLE delta)
        string(APPEND failed "${name} is not what lupdate makes of the sources "
               "(build the target update_translations):\n${delta}\n")
    endif()
    foreach(kind unfinished obsolete vanished)
        string(REGEX MATCHALL "type=\"${kind}\"" marks "${updated}")
        list(LENGTH marks count)
        if(count GREATER 0)
            string(REGEX MATCHALL "<source>[^<]*</source>\n[^\n]*type=\"${kind}\"" hits
                   "${updated}")
            string(REPLACE ";" "\n" hits "${hits}")
            string(APPEND failed "${name}: ${count} ${kind} entries:\n${hits}\n")
        endif()
    endforeach()
endforeach()
if(failed)
    message(FATAL_ERROR "${failed}")
endif()
message(STATUS "translations up to date and finished: ${TS_FILES}")
