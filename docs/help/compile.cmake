# Compiles the help project in a copy of its sources and puts the help file in place
# only when it came out whole. chmcmd answers 0 whatever happens, so its output is
# checked instead: any warning (a page or a link it cannot find) fails the build.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(GLOB sources ${SOURCE}/*.htm ${SOURCE}/*.css ${SOURCE}/morvick.hh?)
file(COPY ${sources} DESTINATION ${WORK})
file(COPY ${SOURCE}/images DESTINATION ${WORK})
execute_process(COMMAND ${CHMCMD} morvick.hhp WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(compiled ${WORK}/morvickhelp.chm)
if(NOT result EQUAL 0 OR output MATCHES "Warning|Error|rror:" OR NOT EXISTS ${compiled})
    message(FATAL_ERROR "chmcmd could not compile the help file:\n${output}")
endif()
file(READ ${compiled} signature LIMIT 4 HEX)
if(NOT signature STREQUAL "49545346") # "ITSF"
    message(FATAL_ERROR "chmcmd wrote ${compiled}, but it is no help file")
endif()
# A copy beside the final name, then a rename: the old file or the whole new one.
file(COPY_FILE ${compiled} ${OUTPUT}.new)
file(RENAME ${OUTPUT}.new ${OUTPUT})
