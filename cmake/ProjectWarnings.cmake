# Every target of the project gets the same strict warnings; PARMIX_WERROR turns them into errors.
function(parmix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                           -Wimplicit-fallthrough)
  if(PARMIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
