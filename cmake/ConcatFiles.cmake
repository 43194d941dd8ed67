# Joins text files into one, each followed by a blank line. Script mode:
#   cmake -DOUTPUT=file -DFILES="a;b;c" -P ConcatFiles.cmake
set(text "")
foreach(file ${FILES})
  file(READ "${file}" part)
  string(APPEND text "${part}\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "${text}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
