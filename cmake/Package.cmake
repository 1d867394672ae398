# Makes kz28-<version>.zip and its SHA-256 from the built files; run by the
# package target as cmake -P. The name follows the machine kz28.exe is built
# for, as its PE header says: kz28-<version>.zip is the 32-bit exe that
# ships, an x86-64 one is kz28-<version>-x64.zip, so no zip of that name can
# hold the other. The same commit gives the same bytes wherever
# and whenever it is built: the files' times are the commit's
# (SOURCE_DATE_EPOCH when set), their modes and order fixed, and the zip
# carries no owner or time zone.
# In: VERSION, SOURCE_DIR, OUT_DIR, EXE, BAT, BAT_REPEAT, README_IN.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/SourceDateEpoch.cmake)
kz28_source_date_epoch(epoch ${SOURCE_DIR})
if(epoch STREQUAL "")
  message(FATAL_ERROR "package: not a git checkout; set SOURCE_DATE_EPOCH to the release's time (seconds since 1970)")
endif()
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
# A zip's times start in 1980.
if(epoch LESS 315532800)
  message(FATAL_ERROR "package: SOURCE_DATE_EPOCH '${epoch}' is not a time from 1980 on")
endif()
# string(TIMESTAMP) takes SOURCE_DATE_EPOCH for the current time.
string(TIMESTAMP date "%Y-%m-%d" UTC)

# The PE header's place is at offset 60 (little-endian); its machine follows
# the signature "PE\0\0".
file(READ ${EXE} mz LIMIT 2 HEX)
file(READ ${EXE} at OFFSET 60 LIMIT 4 HEX)
if(NOT mz STREQUAL "4d5a" OR NOT at MATCHES "^(..)(..)(..)(..)$")
  message(FATAL_ERROR "package: ${EXE} is not a Windows program")
endif()
math(EXPR at "0x${CMAKE_MATCH_4}${CMAKE_MATCH_3}${CMAKE_MATCH_2}${CMAKE_MATCH_1}")
file(READ ${EXE} pe OFFSET ${at} LIMIT 6 HEX)
if(pe STREQUAL "504500004c01")
  set(machine "")
elseif(pe STREQUAL "504500006486")
  set(machine "-x64")
else()
  message(FATAL_ERROR "package: ${EXE} is neither a 32-bit x86 nor an x86-64 Windows program")
endif()

set(stage ${OUT_DIR}/package)
set(name kz28-${VERSION}${machine})
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage}/kz28)
file(COPY_FILE ${EXE} ${stage}/kz28/kz28.exe)
file(COPY_FILE ${BAT} ${stage}/kz28/kz28.bat)
file(COPY_FILE ${BAT_REPEAT} ${stage}/kz28/kz28r.bat)

# The readme names the version and the date; Notepad users read it in code
# page 932 with CR LF.
file(READ ${README_IN} readme)
string(REPLACE "@KZ28_VERSION@" "${VERSION}" readme "${readme}")
string(REPLACE "@KZ28_DATE@" "${date}" readme "${readme}")
file(WRITE ${stage}/readme.utf8 "${readme}")
execute_process(COMMAND ${CMAKE_COMMAND} -DIN=${stage}/readme.utf8 -DOUT=${stage}/kz28/readme.txt
                        -P ${CMAKE_CURRENT_LIST_DIR}/Cp932File.cmake COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${stage}/readme.utf8)

set(files kz28/kz28.exe kz28/kz28.bat kz28/kz28r.bat kz28/readme.txt)
execute_process(COMMAND chmod 0755 kz28 COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY ${stage})
execute_process(COMMAND chmod 0644 ${files} COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY ${stage})
execute_process(COMMAND touch -h -d @${epoch} kz28 ${files} COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY ${stage})

# Info-ZIP writes local time: UTC here. -X leaves out owners and extra
# times, -D the folder entry (unzipping makes the folder all the same).
file(REMOVE ${OUT_DIR}/${name}.zip ${OUT_DIR}/${name}.zip.sha256)
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -q -X -D -9 ${OUT_DIR}/${name}.zip ${files}
                WORKING_DIRECTORY ${stage} COMMAND_ERROR_IS_FATAL ANY)
file(SHA256 ${OUT_DIR}/${name}.zip hash)
# The form sha256sum -c reads.
file(WRITE ${OUT_DIR}/${name}.zip.sha256 "${hash}  ${name}.zip\n")
message(STATUS "${name}.zip ${hash}")
