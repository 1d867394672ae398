# Moves the debug information of EXE into EXE.debug beside it and leaves EXE
# with a link to that file; run after the link as cmake -P. objcopy writes the
# PE time stamp anew: the commit's time, so that every build of a commit
# gives the same bytes. In: OBJCOPY, EXE, SOURCE_DIR.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/SourceDateEpoch.cmake)
kz28_source_date_epoch(epoch ${SOURCE_DIR})
if(NOT epoch STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
get_filename_component(dir ${EXE} DIRECTORY)
get_filename_component(name ${EXE} NAME)
execute_process(COMMAND ${OBJCOPY} --only-keep-debug ${name} ${name}.debug WORKING_DIRECTORY ${dir}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${OBJCOPY} --strip-all --add-gnu-debuglink=${name}.debug ${name} WORKING_DIRECTORY ${dir}
                COMMAND_ERROR_IS_FATAL ANY)
