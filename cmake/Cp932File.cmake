# Writes OUT from the UTF-8 text IN in code page 932 with CR LF, the form in
# which Jw_cad reads a batch file and Notepad a readme; run as cmake -P.
# OUT appears whole or not at all. In: IN, OUT.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND sh -c "sed 's/$/\\r/' \"$1\" | iconv -f UTF-8 -t CP932 > \"$2\"" sh ${IN} ${OUT}.tmp
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE ${OUT}.tmp)
  message(FATAL_ERROR "${IN}: not text of code page 932")
endif()
file(RENAME ${OUT}.tmp ${OUT})
