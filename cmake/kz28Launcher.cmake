# kz28_cp932_file(OUT IN): a build step that makes OUT, a file Jw_cad or
# Notepad reads (code page 932, CR LF), from the UTF-8 text IN; a batch file
# that launches a tool is kept as UTF-8 and made this way. A target must
# depend on OUT. Installed with the package, so a tool of one's own calls it
# as kz28 does.
set(_KZ28_CP932_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/Cp932File.cmake)

function(kz28_cp932_file out in)
  get_filename_component(dir ${out} DIRECTORY)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -DIN=${in} -DOUT=${out} -P ${_KZ28_CP932_SCRIPT}
    DEPENDS ${in} ${_KZ28_CP932_SCRIPT}
    VERBATIM)
endfunction()
