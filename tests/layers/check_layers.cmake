# Builds the layer probes: every allowed one must compile, and every
# forbidden one must fail for want of its header (not for any other reason).
string(REPLACE "," ";" allowed "${ALLOWED}")
string(REPLACE "," ";" forbidden "${FORBIDDEN}")
string(REPLACE "," ";" headers "${HEADERS}")
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${allowed}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "a layer's own header does not compile:\n${out}")
endif()
foreach(target header IN ZIP_LISTS forbidden headers)
    # A header that is gone would fail for the wrong reason.
    if(NOT EXISTS ${SOURCE_DIR}/${header})
        message(FATAL_ERROR "${target} probes ${header}, which is not in the tree")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(result EQUAL 0)
        message(FATAL_ERROR "${target} compiled an include of ${header}")
    endif()
    string(FIND "${out}" "${header}: No such file or directory" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${target} failed, but not for want of ${header}:\n${out}")
    endif()
endforeach()

